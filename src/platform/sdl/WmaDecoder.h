#pragma once
// Music files that the mixer does not read, WMA above all, decoded with FFmpeg's libraries
// into 16-bit interleaved samples at a given rate and channel count.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Platform::Sdl {
class TWmaDecoder {
public:
  // Opens `file` and decodes its first samples. Null when FFmpeg finds no audio in it that it
  // can decode. Only the local file is read.
  static std::unique_ptr<TWmaDecoder> Open(const std::string& file, int rate, int channels);
  ~TWmaDecoder();
  TWmaDecoder(const TWmaDecoder&) = delete;
  TWmaDecoder& operator=(const TWmaDecoder&) = delete;

  // Writes up to `frames` frames into `out`; fewer (down to none) once the file has ended.
  // Packets that do not decode are skipped; a file that goes on without one that does ends.
  size_t Read(int16_t* out, size_t frames);

  // True when a file begins with the header of Microsoft's Advanced Systems Format, which
  // holds WMA.
  static bool IsAsfFile(const std::string& file);

  struct TState;

private:
  explicit TWmaDecoder(std::unique_ptr<TState> state);
  std::unique_ptr<TState> FState;
};
} // namespace Platform::Sdl
