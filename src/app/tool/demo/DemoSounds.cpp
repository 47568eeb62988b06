#include "app/tool/demo/DemoSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/Random.h"
#include "sound/WaveFile.h"

namespace Demo {
namespace {
constexpr double Pi = 3.14159265358979323846;
constexpr uint32_t SoundRate = 22050;

std::string Pcm16(const std::vector<double>& samples) {
  std::string pcm;
  pcm.reserve(samples.size() * 2);
  for (double v : samples) {
    const int32_t s = int32_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
    pcm += char(s & 255);
    pcm += char((s >> 8) & 255);
  }
  return EncodeWave({1, SoundRate, 16}, pcm);
}

// A slow arpeggio of soft bell tones over a held fifth: `notes` in Hz, one every `step`
// seconds, `seconds` long in all.
std::string Music(const std::vector<double>& notes, double root, double step, double seconds) {
  std::vector<double> out(size_t(seconds * SoundRate));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / SoundRate;
    // The drone fades in and out over the piece, so that the pieces join without a click.
    const double swell = std::sin(Pi * t / seconds);
    double v =
        0.12 * swell * (std::sin(2 * Pi * root * t) + 0.6 * std::sin(2 * Pi * root * 1.5 * t));
    for (size_t k = 0; k * step < seconds; ++k) {
      const double start = double(k) * step;
      if (t < start) break;
      const double age = t - start, f = notes[k % notes.size()];
      if (age > 3) continue;
      const double env = std::exp(-age * 1.6) * std::min(1.0, age * 200);
      v += 0.25 * env * (std::sin(2 * Pi * f * age) + 0.3 * std::sin(2 * Pi * f * 2 * age));
    }
    out[i] = v * std::min(1.0, (seconds - t) * 4);
  }
  return Pcm16(out);
}

// Surf on a shore: noise, softened, that swells and ebbs twice in a loop of `seconds`.
std::string Surf(double seconds) {
  Rng::TSavedState keep;
  Rng::SetState(2024);
  std::vector<double> out(size_t(seconds * SoundRate));
  double low = 0, lower = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / SoundRate;
    const double noise = Rng::RandomFloat() * 2 - 1;
    low += 0.08 * (noise - low);
    lower += 0.02 * (low - lower);
    const double swell = 0.35 + 0.65 * std::pow(std::sin(Pi * 2 * t / seconds), 2);
    out[i] = 2.2 * (low - lower) * swell;
  }
  return Pcm16(out);
}

// A bird: two quick chirps that rise.
std::string Bird() {
  std::vector<double> out(size_t(0.45 * SoundRate));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / SoundRate;
    const double local = std::fmod(t, 0.2), f = 2600 + 9000 * local;
    phase += 2 * Pi * f / SoundRate;
    const double env = local < 0.14 && t < 0.4 ? std::sin(Pi * local / 0.14) : 0;
    out[i] = 0.4 * env * std::sin(phase);
  }
  return Pcm16(out);
}
} // namespace

std::vector<TDemoFile> DemoSounds() {
  // A5 A4 E5 C#5 ... over A3, and D5 F#5 A5 ... over D3: 12 seconds each.
  return {{"Tide.wav", Music({880, 659.26, 554.37, 659.26, 440, 554.37}, 220, 0.75, 12)},
          {"Dusk.wav", Music({587.33, 739.99, 880, 739.99, 587.33, 440}, 146.83, 1.0, 12)},
          {"Surf.wav", Surf(4)},
          {"Bird.wav", Bird()}};
}
} // namespace Demo
