#pragma once
// Mixing what a show would sound like: the voices of music and effects added into one
// 44.1 kHz stereo stream, written as a 16-bit WAV file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "sound/WaveFile.h"

constexpr uint32_t MixRate = 44100;

// One sound heard in the mix: the samples of a WAV file from StartMs on, once or looped,
// until EndMs, scaled by Gain.
struct TMixVoice {
  TWaveSound Sound; // points into bytes that the caller keeps
  uint64_t StartMs = 0;
  uint64_t EndMs = UINT64_MAX;
  bool Loop = false;
  double Gain = 1.0;
};

// The linear gain of a volume in hundredths of a decibel (0 is 1, −2000 is 0.1).
double GainOfCentibels(int32_t volume);

// Adds the voices' samples for the output frames [first, first + count) into `mix`, which
// holds 2 × count values (left, right, ...), each sample in [-1, 1]. Sources of any rate are
// resampled linearly; mono is heard on both sides.
void MixVoices(const std::vector<TMixVoice>& voices, uint64_t first, size_t count,
               std::vector<float>& mix);

// A value of the mix as the 16-bit sample that the WAV file holds.
inline int16_t Pcm16OfMix(float v) {
  return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// Writes `durationMs` of the mix to `path` as a 44.1 kHz 16-bit stereo WAV file, a block at
// a time. False with a reason in `error` when the file cannot be written or would pass the
// 4 GiB a WAV file can hold.
bool WriteMix(const std::vector<TMixVoice>& voices, uint64_t durationMs, const std::string& path,
              std::string& error);
