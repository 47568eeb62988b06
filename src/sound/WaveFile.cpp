/*
 * Parses a WAV image in one forward pass and builds one from raw samples. ParseWave walks the
 * chunks, hands the first fmt body to ReadFormat and remembers the first data body; it fills in
 * the sound only once both have passed. The result borrows the caller's bytes, so those must
 * outlive it. WaveHeader and EncodeWave go the other way and share the little-endian helpers' byte
 * order.
 */
#include "sound/WaveFile.h"

#include <cstring>

namespace {
constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;

// Assembling the value byte by byte works at odd addresses and on a host of either byte order.
uint16_t U16(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void Put16(std::string& s, uint32_t v) {
  s += char(v & 255);
  s += char((v >> 8) & 255);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

bool ReadFormat(const uint8_t* p, size_t size, Platform::TPcmFormat& format, std::string& error) {
  if (size < 16) {
    error = "its fmt chunk is too short";
    return false;
  }
  uint16_t tag = U16(p);
  if (tag == FormatExtensible) {
    // cbSize, valid bits, channel mask, then the subformat GUID whose first two bytes are the
    // format tag.
    if (size < 40 || U16(p + 16) < 22) {
      error = "its extensible fmt chunk is too short";
      return false;
    }
    // Offset 24 is the 16 basic bytes plus cbSize (2), valid bits (2) and channel mask (4); the
    // 16-byte GUID then ends at 40.
    tag = U16(p + 24);
  }
  if (tag != FormatPcm) {
    error = "it is not plain PCM (format " + std::to_string(tag) + ")";
    return false;
  }
  format.Channels = U16(p + 2);
  format.SampleRate = U32(p + 4);
  format.BitsPerSample = U16(p + 14);
  const uint16_t blockAlign = U16(p + 12);
  if (format.Channels < 1 || format.Channels > 2) {
    error = "it has " + std::to_string(format.Channels) + " channels (1 or 2 play)";
    return false;
  }
  if (format.BitsPerSample != 8 && format.BitsPerSample != 16) {
    error = "it has " + std::to_string(format.BitsPerSample) + "-bit samples (8 or 16 play)";
    return false;
  }
  if (format.SampleRate < MinSampleRate || format.SampleRate > MaxSampleRate) {
    error = "its sample rate " + std::to_string(format.SampleRate) + " Hz is out of range";
    return false;
  }
  // Frames are later counted by BlockAlign(), so the file must agree: 16-bit stereo needs 4.
  if (blockAlign != format.BlockAlign()) {
    error = "its block size " + std::to_string(blockAlign) + " does not fit its samples";
    return false;
  }
  return true;
}
} // namespace

uint64_t TWaveSound::DurationMs() const {
  return Format.SampleRate ? uint64_t(Frames()) * 1000 / Format.SampleRate : 0;
}

bool ParseWave(std::string_view bytes, TWaveSound& sound, std::string& error) {
  // Clearing first means a failed parse leaves no view of earlier bytes.
  sound = TWaveSound();
  const auto* base = reinterpret_cast<const uint8_t*>(bytes.data());
  if (bytes.size() < 12 || std::memcmp(base, "RIFF", 4) != 0 ||
      std::memcmp(base + 8, "WAVE", 4) != 0) {
    error = "it is not a WAV file";
    return false;
  }
  // The RIFF size may lie either way: the chunks end where the file or the RIFF ends.
  const uint64_t riffEnd = uint64_t(U32(base + 4)) + 8;
  // A RIFF end below 12 skips the loop and ends in the missing fmt error.
  const size_t end = riffEnd < bytes.size() ? size_t(riffEnd) : bytes.size();
  bool haveFormat = false, haveData = false;
  Platform::TPcmFormat format;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t pos = 12;
  while (pos < end && end - pos >= 8) {
    const uint8_t* chunk = base + pos;
    const uint64_t claimed = U32(chunk + 4);
    const size_t body = pos + 8;
    const size_t available = end - body;
    const size_t size = claimed < available ? size_t(claimed) : available;
    if (!haveFormat && std::memcmp(chunk, "fmt ", 4) == 0) {
      if (!ReadFormat(base + body, size, format, error)) return false;
      haveFormat = true;
    } else if (!haveData && std::memcmp(chunk, "data", 4) == 0) {
      data = base + body;
      dataSize = size;
      haveData = true;
    }
    // A chunk that reaches or overruns the end is the last one, and stopping here also keeps a
    // huge claim out of the position sum.
    if (claimed >= available) break;
    // An odd body has a pad byte its size leaves out: 5 bytes at position 12 put the next chunk at
    // 26.
    pos = body + size + (size & 1);
    if (pos > end) break;
  }
  if (!haveFormat) {
    error = "it has no fmt chunk";
    return false;
  }
  if (!haveData) {
    error = "it has no data chunk";
    return false;
  }
  const size_t block = format.BlockAlign();
  // With 4-byte frames, 10 bytes become 8.
  dataSize -= dataSize % block;
  if (dataSize == 0) {
    error = "it holds no samples";
    return false;
  }
  sound.Format = format;
  sound.Samples = data;
  sound.Size = dataSize;
  return true;
}

std::string WaveHeader(const Platform::TPcmFormat& format, uint32_t dataSize) {
  std::string s = "RIFF";
  // 36 is "WAVE" (4), the fmt chunk (24) and the data chunk's head (8). The pad byte counts here
  // but not in the data size: 5 bytes of samples give 42 here and 5 there.
  Put32(s, 36 + dataSize + (dataSize & 1));
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, FormatPcm);
  Put16(s, format.Channels);
  Put32(s, format.SampleRate);
  Put32(s, format.SampleRate * format.BlockAlign());
  Put16(s, format.BlockAlign());
  Put16(s, format.BitsPerSample);
  s += "data";
  Put32(s, dataSize);
  return s;
}

std::string EncodeWave(const Platform::TPcmFormat& format, std::string_view samples) {
  std::string s = WaveHeader(format, uint32_t(samples.size()));
  s += samples;
  if (samples.size() & 1) s += '\0';
  return s;
}
