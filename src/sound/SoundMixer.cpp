#include "sound/SoundMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/Files.h"

namespace {
// Sample `channel` of frame `frame`, in [-1, 1].
float SampleAt(const TWaveSound& s, size_t frame, int channel) {
  const int ch = s.Format.Channels == 1 ? 0 : channel;
  const uint8_t* p = s.Samples + frame * s.Format.BlockAlign();
  // Eight-bit WAV samples are unsigned with silence at 128, so 0 becomes -1 and 255 about 0.992.
  if (s.Format.BitsPerSample == 8) return (float(p[ch]) - 128.0f) / 128.0f;
  const int16_t v = int16_t(uint16_t(p[2 * ch] | p[2 * ch + 1] << 8));
  return float(v) / 32768.0f;
}

uint64_t FrameOfMs(uint64_t ms) {
  // 1500 ms gives 66150 frames. A time too large to multiply becomes UINT64_MAX, which also lets
  // the default EndMs mean no end.
  return ms >= UINT64_MAX / MixRate ? UINT64_MAX : ms * MixRate / 1000;
}

// The 32-bit RIFF size counts 36 header bytes besides the sample data.
constexpr uint64_t MaxWaveData = 0xFFFFFFFFull - 36;
} // namespace

double GainOfCentibels(int32_t volume) {
  return std::pow(10.0, double(volume) / 2000.0);
}

void MixVoices(const std::vector<TMixVoice>& voices, uint64_t first, size_t count,
               std::vector<float>& mix) {
  mix.assign(2 * count, 0.0f);
  const uint64_t last = first + count;
  for (const TMixVoice& v : voices) {
    const size_t frames = v.Sound.Frames();
    if (frames == 0 || v.Sound.Format.SampleRate == 0) continue;
    const uint64_t start = FrameOfMs(v.StartMs), end = FrameOfMs(v.EndMs);
    // Since from is never below start, the subtraction n - start in the loop cannot wrap.
    const uint64_t from = std::max(first, start), to = std::min(last, end);
    const uint64_t rate = v.Sound.Format.SampleRate;
    for (uint64_t n = from; n < to; ++n) {
      // Position in the source: (n − start) × rate / MixRate frames.
      const uint64_t num = (n - start) * rate;
      // For a 22050 Hz source, output frame 3 gives 66150 / 44100: source frame 1 with fraction
      // 0.5, halfway to frame 2.
      uint64_t i = num / MixRate;
      const float frac = float(num % MixRate) / float(MixRate);
      if (i >= frames) {
        // Positions only grow with n, so a voice that has run out stays silent for the rest of the
        // range.
        if (!v.Loop) break;
        i %= frames;
      }
      uint64_t j = i + 1;
      // The last frame blends into the first when looping, and otherwise into itself, so nothing
      // is read past the end.
      if (j >= frames) j = v.Loop ? 0 : i;
      const size_t out = size_t(n - first) * 2;
      for (int c = 0; c < 2; ++c) {
        const float a = SampleAt(v.Sound, size_t(i), c), b = SampleAt(v.Sound, size_t(j), c);
        mix[out + size_t(c)] += float(v.Gain) * (a + (b - a) * frac);
      }
    }
  }
}

void TPeakLimiter::Limit(std::vector<float>& mix, size_t count) {
  const size_t total = mix.size() / 2;
  // The gain each frame allows: 1, or what brings its louder side to Ceiling.
  FAllowed.resize(total);
  for (size_t n = 0; n < total; ++n) {
    const float peak = std::max(std::fabs(mix[2 * n]), std::fabs(mix[2 * n + 1]));
    FAllowed[n] = peak > Ceiling ? Ceiling / peak : 1.0f;
  }
  if (FFirst) {
    // Before the first frame all is silence: the windows that begin there hold the first
    // frames.
    FFirst = false;
    float least = 1.0f;
    FSum = 0;
    for (size_t i = 0; i < LookAhead; ++i) {
      if (i < total) least = std::min(least, FAllowed[i]);
      FMinima[i] = least;
      FSum += double(least);
    }
    FAt = 0;
  }
  // m(n) = the least of the allowed gains of frames n to n + LookAhead (those of the block),
  // by a queue of the frames that may still be a window's least.
  std::vector<size_t> queue;
  queue.reserve(LookAhead + 1);
  size_t head = 0;
  size_t next = 0; // the next frame to enter the window
  for (size_t n = 0; n < count; ++n) {
    const size_t last = std::min(n + LookAhead, total - 1);
    for (; next <= last; ++next) {
      while (queue.size() > head && FAllowed[queue.back()] >= FAllowed[next]) queue.pop_back();
      queue.push_back(next);
    }
    while (queue[head] < n) ++head;
    if (head > LookAhead) {
      queue.erase(queue.begin(), queue.begin() + std::ptrdiff_t(head));
      head = 0;
    }
    const float least = FAllowed[queue[head]];
    // The mean of m over frames n − LookAhead + 1 to n: each of those windows holds frame n,
    // so the mean never passes the gain frame n allows.
    FSum += double(least) - double(FMinima[FAt]);
    FMinima[FAt] = least;
    FAt = (FAt + 1) % LookAhead;
    const double mean = std::min(FSum / double(LookAhead), 1.0);
    FGain = std::min(mean, FGain + (1.0 - FGain) / ReleaseFrames);
    if (FGain < 1.0) {
      mix[2 * n] = float(double(mix[2 * n]) * FGain);
      mix[2 * n + 1] = float(double(mix[2 * n + 1]) * FGain);
    }
  }
  // The sum is made again now and then, so that rounding does not pile up.
  double sum = 0;
  for (float m : FMinima) sum += double(m);
  FSum = sum;
}

bool WriteMix(const std::vector<TMixVoice>& voices, uint64_t durationMs, const std::string& path,
              std::string& error) {
  const uint64_t frames = FrameOfMs(durationMs);
  if (frames > MaxWaveData / 4) {
    error = "the mix would pass the 4 GiB a WAV file holds";
    return false;
  }
  // A file of that name stays as it was until the whole mix is written.
  auto file = Platform::TSafeWrite::Open(path, error);
  if (!file) return false;
  // The voices in order of their start, each with the frame where it falls silent, so that a
  // block looks only at the voices it hears.
  struct TTimed {
    const TMixVoice* Voice;
    uint64_t Start, End;
  };
  std::vector<TTimed> timed;
  for (const TMixVoice& v : voices) {
    if (v.Sound.Frames() == 0 || v.Sound.Format.SampleRate == 0) continue;
    uint64_t end = FrameOfMs(v.EndMs);
    if (!v.Loop)
      end =
          std::min(end, FrameOfMs(v.StartMs) +
                            (uint64_t(v.Sound.Frames()) * MixRate + v.Sound.Format.SampleRate - 1) /
                                v.Sound.Format.SampleRate +
                            1);
    timed.push_back({&v, FrameOfMs(v.StartMs), end});
  }
  std::stable_sort(timed.begin(), timed.end(),
                   [](const TTimed& a, const TTimed& b) { return a.Start < b.Start; });

  const Platform::TPcmFormat format{2, MixRate, 16};
  const std::string header = WaveHeader(format, uint32_t(frames * 4));
  bool ok = file->Write(header.data(), header.size());
  std::vector<float> mix;
  std::vector<uint8_t> block;
  std::vector<TMixVoice> heard;
  std::vector<TTimed> active;
  size_t next = 0;
  TPeakLimiter limiter;
  constexpr size_t BlockFrames = MixRate;
  for (uint64_t at = 0; ok && at < frames; at += BlockFrames) {
    const size_t count = size_t(std::min<uint64_t>(BlockFrames, frames - at));
    const uint64_t ahead = at + count + TPeakLimiter::LookAhead;
    while (next < timed.size() && timed[next].Start < ahead) active.push_back(timed[next++]);
    std::erase_if(active, [&](const TTimed& t) { return t.End <= at; });
    heard.clear();
    for (const TTimed& t : active) heard.push_back(*t.Voice);
    MixVoices(heard, at, count + TPeakLimiter::LookAhead, mix);
    limiter.Limit(mix, count);
    block.resize(count * 4);
    for (size_t k = 0; k < 2 * count; ++k) {
      const int32_t v = Pcm16OfMix(mix[k]);
      block[2 * k] = uint8_t(v & 255);
      block[2 * k + 1] = uint8_t((v >> 8) & 255);
    }
    ok = file->Write(block.data(), block.size());
  }
  if (!ok || !file->Commit()) {
    error = file->Error();
    return false;
  }
  return true;
}
