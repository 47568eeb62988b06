// One frame of every transition effect at 1920 x 1080 and P = 50, against the plain copy of
// one frame (the old picture onto the work image, as every frame begins). The summary at the
// end gives each effect's time as a ratio to that copy, slowest first; a whole frame is the
// effect plus one copy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/Random.h"
#include "transitions/EffectTable.h"
#include "transitions/TransitionRunner.h"

namespace {
constexpr int Width = 1920, Height = 1080, Progress = 50;

TTransitionImages& Images() {
  static TTransitionImages images = [] {
    TTransitionImages im;
    im.OldImage.SetSize(Width, Height);
    im.NewImage.SetSize(Width, Height);
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) {
        im.OldImage.Pixel(x, y) = Color32(uint8_t(x), uint8_t(y), uint8_t(x ^ y));
        im.NewImage.Pixel(x, y) = Color32(uint8_t(y * 3), uint8_t(x + y), uint8_t(x * 5));
      }
    im.WorkImage = im.OldImage;
    return im;
  }();
  return images;
}

void BM_Copy(benchmark::State& state) {
  TTransitionImages& im = Images();
  for (auto _ : state) {
    im.WorkImage = im.OldImage;
    benchmark::DoNotOptimize(im.WorkImage.Bits());
    benchmark::ClobberMemory();
  }
}

// The effect routine alone; the fresh copy of the old picture that every frame starts from
// is made outside the timing, but timed too: the counter Ratio is the effect's time over
// that copy's, both taken in the same iterations, so a machine busy with other work
// skews neither side.
void BM_Effect(benchmark::State& state, int index) {
  using Clock = std::chrono::steady_clock;
  TTransitionImages& im = Images();
  int32_t X, Y;
  TransitionXY(Width, Height, Progress, X, Y);
  const TEffectProc proc = EffectTable[size_t(index)].Proc;
  Rng::SetState(1);
  Clock::duration copyTime{}, effectTime{};
  for (auto _ : state) {
    state.PauseTiming();
    const auto c0 = Clock::now();
    im.WorkImage = im.OldImage;
    benchmark::ClobberMemory();
    copyTime += Clock::now() - c0;
    state.ResumeTiming();
    const auto e0 = Clock::now();
    proc(im.WorkImage, im.NewImage, Width, Height, X, Y, Progress);
    benchmark::DoNotOptimize(im.WorkImage.Bits());
    benchmark::ClobberMemory();
    effectTime += Clock::now() - e0;
  }
  if (copyTime.count() > 0)
    state.counters["Ratio"] = double(effectTime.count()) / double(copyTime.count());
}

// Keeps every run's time per iteration for the summary.
class TCollector : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> Times, Ratios;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      Times[r.benchmark_name()] = r.GetAdjustedRealTime();
      auto ratio = r.counters.find("Ratio");
      if (ratio != r.counters.end()) Ratios[r.benchmark_name()] = ratio->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};
} // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Copy", BM_Copy)->Unit(benchmark::kMillisecond);
  for (int i = 0; i < EffectCount; ++i) {
    const std::string name = "Effect/" + std::to_string(i + 1);
    benchmark::RegisterBenchmark(name.c_str(), BM_Effect, i)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  TCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();

  auto copy = collector.Times.find("Copy");
  struct TRatio {
    int Number;
    double Paired, Plain;
  };
  std::vector<TRatio> ratios;
  for (int i = 0; i < EffectCount; ++i) {
    const std::string name = "Effect/" + std::to_string(i + 1);
    auto paired = collector.Ratios.find(name);
    auto time = collector.Times.find(name);
    if (paired == collector.Ratios.end() || time == collector.Times.end()) continue;
    const double plain =
        copy != collector.Times.end() && copy->second > 0 ? time->second / copy->second : 0;
    ratios.push_back({i + 1, paired->second, plain});
  }
  std::sort(ratios.begin(), ratios.end(),
            [](const TRatio& a, const TRatio& b) { return a.Paired > b.Paired; });
  std::printf("\nOne effect call over one frame copy (%dx%d, P = %d), slowest first.\n"
              "Paired: against the copy made in the same iterations; Copy: against the\n"
              "Copy benchmark of this run.\n",
              Width, Height, Progress);
  std::printf("  Num  %-42s %6s %6s\n", "Effect", "Paired", "Copy");
  for (const TRatio& r : ratios)
    std::printf("  %3d  %-42s %6.2f %6.2f\n", r.Number, EffectTable[size_t(r.Number - 1)].Name,
                r.Paired, r.Plain);
  return 0;
}
