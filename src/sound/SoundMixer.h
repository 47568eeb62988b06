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

// The mix is limited, not scaled: a look-ahead peak limiter leaves every frame whose
// neighbourhood stays within Ceiling as it is, and where sounds that overlap would pass it,
// it brings the gain of both sides down smoothly over the LookAhead frames before the loudest
// frame, just enough for that frame to stay at Ceiling, and lets it recover with a time
// constant of ReleaseFrames. Fed the frames in order, in blocks of any size, it gives the same
// values.
class TPeakLimiter {
public:
  static constexpr float Ceiling = 32000.0f / 32767.0f; // -0.2 dB
  static constexpr size_t LookAhead = MixRate / 200;    // 5 ms
  static constexpr double ReleaseFrames = MixRate / 10;  // 100 ms

  // `mix` holds the left and right values of `count` frames followed by those of the
  // LookAhead frames after them (silence where nothing is known yet); the first `count`
  // frames are limited in place.
  void Limit(std::vector<float>& mix, size_t count);

private:
  // The look-ahead minimum of the gains each frame allows, for the last LookAhead frames, and
  // their sum: their mean brings the gain down over LookAhead frames.
  std::vector<float> FMinima = std::vector<float>(LookAhead, 1.0f);
  size_t FAt = 0;
  double FSum = double(LookAhead);
  double FGain = 1.0;
  bool FFirst = true;
  std::vector<float> FAllowed;
};

// A value of the mix as the 16-bit sample that the WAV file holds.
inline int16_t Pcm16OfMix(float v) {
  return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// Writes `durationMs` of the mix to `path` as a 44.1 kHz 16-bit stereo WAV file, a block at
// a time. False with a reason in `error` when the file cannot be written or would pass the
// 4 GiB a WAV file can hold.
bool WriteMix(const std::vector<TMixVoice>& voices, uint64_t durationMs, const std::string& path,
              std::string& error);
