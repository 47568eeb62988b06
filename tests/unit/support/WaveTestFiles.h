/*
 * Builds WAV bytes from the inside out: Samples or Tone gives the data body and Fmt the format
 * record, Chunk wraps each with its id and length, and Riff puts the file header before the joined
 * chunks.
 */
#pragma once
// WAV files for the sound tests, byte by byte: chunks, format records, tones.
#include <cmath>
#include <cstdint>
#include <string>

namespace WaveTest {
inline void Put16(std::string& s, uint32_t v) {
  s += char(v & 255);
  s += char((v >> 8) & 255);
}
inline void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
inline std::string Chunk(const std::string& id, const std::string& body, bool pad = true) {
  std::string s = id;
  Put32(s, uint32_t(body.size()));
  s += body;
  // The length written above leaves the pad byte out: a 3-byte body says 3 but takes 4 bytes.
  if (pad && (body.size() & 1)) s += '\0';
  return s;
}
inline std::string Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                       int blockAlign = -1) {
  std::string s;
  Put16(s, tag);
  Put16(s, channels);
  Put32(s, rate);
  // A blockAlign of 0 is kept and makes the byte rate 0 too; only a negative one is derived.
  const uint32_t block = blockAlign >= 0 ? uint32_t(blockAlign) : uint32_t(channels * bits / 8);
  Put32(s, rate * block);
  Put16(s, uint16_t(block));
  Put16(s, bits);
  return s;
}
inline std::string Riff(const std::string& chunks, int64_t claimed = -1) {
  std::string s = "RIFF";
  // The 4 counts the "WAVE" tag; a claimed size may contradict the data.
  Put32(s, uint32_t(claimed >= 0 ? claimed : int64_t(chunks.size()) + 4));
  return s + "WAVE" + chunks;
}
inline std::string Samples(size_t bytes) {
  std::string s(bytes, '\0');
  // Wraps at 256: byte 7 is 259, stored as 3.
  for (size_t i = 0; i < bytes; ++i) s[i] = char(i * 37);
  return s;
}

// A sine tone of `hz` as 16-bit mono PCM.
inline std::string Tone(double hz, uint32_t rate, double seconds) {
  std::string s;
  const size_t n = size_t(rate * seconds);
  for (size_t i = 0; i < n; ++i)
    Put16(s, uint16_t(int16_t(
                 std::lround(12000 * std::sin(2 * 3.14159265358979 * hz * double(i) / rate)))));
  return s;
}
} // namespace WaveTest
