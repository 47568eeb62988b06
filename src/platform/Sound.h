#pragma once
// What the system plays: the eight effect buffers with the simple sound call beside them,
// and the music player of the media control interface. Windows fills these with DirectSound,
// PlaySound and MCI; the `lagoon` tool with a recorder.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {
// Plain PCM samples as a WAV file's "fmt " chunk describes them, already checked: 1 or 2
// channels, 8-bit unsigned or 16-bit signed little-endian samples, interleaved.
struct TPcmFormat {
  uint16_t Channels = 0;
  uint32_t SampleRate = 0; // frames a second
  uint16_t BitsPerSample = 0;
  uint32_t BlockAlign() const { return uint32_t(Channels) * BitsPerSample / 8; }
};

// Effect sounds: eight buffers, each holding one sound, with volume and looped or single
// play; and the system's simple sound call, which plays one file at a time.
class ISoundOutput {
public:
  static constexpr int BufferCount = 8;
  virtual ~ISoundOutput() = default;
  // True when the eight buffers can be used (on Windows: DirectSound started). When false,
  // only the simple sound call plays.
  virtual bool BuffersStarted() = 0;
  // Buffer `index` (0..7) takes the samples (`size` bytes, whole frames), replacing what it
  // held. `file` names their source. False when the buffer cannot take them.
  virtual bool LoadBuffer(int index, const std::string& file, const TPcmFormat& format,
                          const uint8_t* samples, size_t size) = 0;
  // Plays buffer `index` from its start at `volume` hundredths of a decibel (0 is full,
  // −10000 silent), looping when `loop`. An empty buffer plays nothing.
  virtual void PlayBuffer(int index, bool loop, int32_t volume) = 0;
  // Stops every buffer; their sounds stay loaded.
  virtual void StopBuffers() = 0;
  // The simple sound call: plays a WAV file asynchronously, without the system's default
  // sound when the file does not play, looping when `loop`; it replaces what played before.
  virtual void PlayFile(const std::string& file, bool loop) = 0;
  // Stops what the simple sound call plays.
  virtual void StopFile() = 0;
};

// Background music: one file at a time, opened by name. When a play that asked for it has
// ended, the host is told (on Windows by the notification message to the window), and calls
// the player's MediaPlayerNotify.
class IMusicOutput {
public:
  virtual ~IMusicOutput() = default;
  // Opens a file (closing what was open). False when the system cannot play it.
  virtual bool Open(const std::string& file) = 0;
  // Starts playing the open file from its start and asks for one notification of its end.
  virtual bool Play() = 0;
  // The audio volume of the open device, 0 to 1000; devices that do not know it keep theirs.
  virtual void SetVolume(uint32_t value) = 0;
  // True when the open file has played to its end (its position is at or past its length).
  virtual bool AtEnd() = 0;
  virtual void Close() = 0;
};
} // namespace Platform
