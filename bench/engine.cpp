// Times TAnimEngine::Step on a picture that is water everywhere, next to a plain copy of one
// frame of the same size, and prints their ratio. Allocations during Step are counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>

#include "AllocationCounter.h"
#include "BestTimes.h"
#include "picture/AnimEngine.h"
#include "picture/AreaMap.h"
#include "overlays/Overlays.h"

namespace {
// Six bands of water: reflecting, perspective, sway, jitter, column wave, plain row wave.
TProject WaterEverywhere(int w, int h) {
  TProject p;
  p.Picture.SetSize(w, h);
  p.AreaMap.SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      p.Picture.Pixel(x, y) = Color32(uint8_t(x * 7), uint8_t(y * 3), uint8_t(x ^ y));
      // The quotient y * 6 / h runs from 0 to 5, so the codes run from 1 to 6. At h = 768 a band
      // is 128 rows: row 127 gets code 1, row 128 code 2 and row 767 code 6.
      p.AreaMap.Pixel(x, y) = AreaColorOfCode(1 + std::min(5, y * 6 / h));
    }
  p.LoadedWidth = w;
  p.LoadedHeight = h;
  p.Waves.fill(TWaveParam::Defaults());
  // This must come before the per-band settings, or Waves[1] would lose the perspective it is
  // given below. Waves[5] gets no setting of its own and stays the plain band.
  for (TWaveParam& wave : p.Waves) wave.Perspective = 0;
  p.Waves[0].Reflection = 1;
  p.Waves[1].Perspective = 1;
  p.Waves[2].Sway = 1;
  p.Waves[3].Jitter = 5;
  p.Waves[4].Direction = 3;
  return p;
}

// The first argument of each benchmark here indexes this table, and main() rebuilds the benchmark
// names from the same index, so a new size also needs the argument ranges and the loops in main()
// extended.
const std::pair<int, int> Sizes[] = {{1024, 768}, {1920, 1080}, {3840, 2160}};

// One kind of wave over the whole picture: what each costs on its own.
const char* const KindNames[] = {"Row",    "Perspective", "Sway",
                                 "Jitter", "Column",      "ColumnRight", "ColumnPerspective"};
// `kind` indexes KindNames. The six bands of the area map stay, but all waves become the same,
// which also drops the reflection of Waves[0].
TProject WaterOfOneKind(int w, int h, int kind) {
  TProject p = WaterEverywhere(w, h);
  TWaveParam wave = TWaveParam::Defaults();
  wave.Perspective = kind == 1 || kind == 6;
  wave.Sway = kind == 2;
  wave.Jitter = kind == 3 ? 5 : 0;
  // Kinds 4 and 6 get direction 3, kind 5 gets 2 and the rest 1; kind 6 differs from kind 4 only
  // by its perspective.
  wave.Direction = kind == 4 || kind == 6 ? 3 : kind == 5 ? 2 : 1;
  p.Waves.fill(wave);
  return p;
}

// The second argument is the engine's PassThreads: 1 the calling thread only, 0 the threads
// the engine picks (up to four).
void BM_Step(benchmark::State& state) {
  const int w = Sizes[state.range(0)].first, h = Sizes[state.range(0)].second;
  // Declared before the engine, which is given its address, so that it is destroyed after the
  // engine.
  TProject project = WaterEverywhere(w, h);
  TAnimEngine engine(StandardOverlays());
  engine.PassThreads = int32_t(state.range(1));
  engine.Start(&project, TEngineOptions(), 1);
  // Read after Start, so the setup is left out, while anything the first Step allocates is
  // counted. The counter is shared by all threads of the process.
  uint64_t before = Allocations();
  for (auto _ : state) {
    engine.Step(33);
    benchmark::DoNotOptimize(engine.GetOutput().Bits());
  }
  // An average over the iterations: a single allocation in 100 steps shows as 0.01, not as 0.
  state.counters["allocs_per_step"] = double(Allocations() - before) / double(state.iterations());
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(BM_Step)->ArgsProduct({{0, 1, 2}, {1, 0}})->Unit(benchmark::kMillisecond)->Repetitions(5);

// Step with the clock on, on the threads the engine picks.
void BM_StepWithClock(benchmark::State& state) {
  const int w = Sizes[state.range(0)].first, h = Sizes[state.range(0)].second;
  TProject project = WaterEverywhere(w, h);
  TAnimEngine engine(StandardOverlays());
  TEngineOptions options;
  options.ClockOn = true;
  options.ClockCorner = 3;
  engine.Start(&project, options, 1);
  for (auto _ : state) {
    engine.Step(33);
    benchmark::DoNotOptimize(engine.GetOutput().Bits());
  }
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(BM_StepWithClock)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The calling thread only, one kind of wave everywhere.
void BM_StepKind(benchmark::State& state) {
  const int w = Sizes[state.range(0)].first, h = Sizes[state.range(0)].second;
  TProject project = WaterOfOneKind(w, h, int(state.range(1)));
  TAnimEngine engine(StandardOverlays());
  engine.PassThreads = 1;
  engine.Start(&project, TEngineOptions(), 1);
  for (auto _ : state) {
    engine.Step(33);
    benchmark::DoNotOptimize(engine.GetOutput().Bits());
  }
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h) + " " + KindNames[state.range(1)]);
}
// The smallest size is left out, so main() finds no entry for index 0 here and skips it.
BENCHMARK(BM_StepKind)
    ->ArgsProduct({{1, 2}, {0, 1, 2, 3, 4, 5, 6}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);

void BM_FrameCopy(benchmark::State& state) {
  const int w = Sizes[state.range(0)].first, h = Sizes[state.range(0)].second;
  TBitmap32 from(w, h, 0xFF336699), to(w, h);
  for (auto _ : state) {
    // The yardstick of every ratio main() prints. ClobberMemory below makes the compiler treat the
    // copied pixels as read, so it can't drop the copy.
    std::memcpy(to.Bits(), from.Bits(), from.PixelCount() * sizeof(TColor32));
    benchmark::DoNotOptimize(to.Bits());
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(BM_FrameCopy)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Repetitions(5);
} // namespace

int main(int argc, char** argv) {
  // Runs once all benchmarks are done. The times are wall-clock seconds, so work spread over
  // threads shows as a shorter Step.
  return RunWithBestTimes(argc, argv, [](const TBestTimes& times) {
    for (int i = 0; i < 3; ++i)
      for (const char* threads : {"1", "0"}) {
        // The name must match the registered arguments in their order, size and then threads:
        // "BM_Step/1/0" is 1920 x 1080 on the engine's choice of threads.
        auto step = times.find("BM_Step/" + std::to_string(i) + "/" + threads);
        auto copy = times.find("BM_FrameCopy/" + std::to_string(i));
        // A benchmark left out by a command-line filter has no entry, and its ratio is skipped.
        if (step == times.end() || copy == times.end()) continue;
        // A best Step of 6 ms against a best copy of 2 ms prints 3.00; the factor 1e3 turns
        // seconds into milliseconds.
        std::printf("Ratio.%dx%d.%s=%.2f (best Step %.3f ms, best copy %.3f ms)\n", Sizes[i].first,
                    Sizes[i].second, threads[0] == '1' ? "OneThread" : "Threads",
                    step->second / copy->second, step->second * 1e3, copy->second * 1e3);
      }
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 7; ++k) {
        // KindNames supplies only the printed label; the lookup uses the number k, as the
        // benchmark was registered.
        auto step = times.find("BM_StepKind/" + std::to_string(i) + "/" + std::to_string(k));
        auto copy = times.find("BM_FrameCopy/" + std::to_string(i));
        if (step == times.end() || copy == times.end()) continue;
        std::printf("Ratio.%dx%d.%s=%.2f (best Step %.3f ms)\n", Sizes[i].first, Sizes[i].second,
                    KindNames[k], step->second / copy->second, step->second * 1e3);
      }
    for (int i = 0; i < 3; ++i) {
      auto step = times.find("BM_StepWithClock/" + std::to_string(i));
      auto copy = times.find("BM_FrameCopy/" + std::to_string(i));
      if (step == times.end() || copy == times.end()) continue;
      std::printf("Ratio.%dx%d.Clock=%.2f (best Step %.3f ms)\n", Sizes[i].first, Sizes[i].second,
                  step->second / copy->second, step->second * 1e3);
    }
  });
}
