#pragma once
// WAV files: reading the RIFF chunks of an untrusted file into a view of its PCM samples,
// and writing PCM samples as a WAV file.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Sound.h"

// The PCM samples of a WAV file, pointing into the bytes it was read from.
struct TWaveSound {
  Platform::TPcmFormat Format;
  const uint8_t* Samples = nullptr;
  size_t Size = 0; // bytes, whole frames
  size_t Frames() const { return Format.BlockAlign() ? Size / Format.BlockAlign() : 0; }
  // The play time in milliseconds, rounded down.
  uint64_t DurationMs() const;
};

// The sample rates a sound may have, in frames a second.
constexpr uint32_t MinSampleRate = 100;
constexpr uint32_t MaxSampleRate = 200000;

// Reads a WAV file held in `bytes`: "RIFF" ... "WAVE", then chunks, each padded to an even
// size, in any order; a "fmt " chunk of plain PCM (format 1, or the extensible format with
// a PCM subformat) with 1 or 2 channels, 8 or 16 bits and a rate in [MinSampleRate,
// MaxSampleRate], and a "data" chunk. A "data" chunk that claims more than the file holds
// is cut to what is there; a partial last frame is left out. False with a one-line reason in
// `error` otherwise. Nothing is allocated: `sound` points into `bytes`.
bool ParseWave(std::string_view bytes, TWaveSound& sound, std::string& error);

// A WAV file of plain PCM holding `samples` (whole frames of `format`).
std::string EncodeWave(const Platform::TPcmFormat& format, std::string_view samples);
// The 44-byte header of such a file for `dataSize` bytes of samples.
std::string WaveHeader(const Platform::TPcmFormat& format, uint32_t dataSize);
