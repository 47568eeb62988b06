// Times rain, snow and the clock at 1920 x 1080 next to a plain copy of one frame of the
// same size, and prints their ratios. Allocations per frame are counted.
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
#include "core/Random.h"
#include "overlays/Clock.h"
#include "overlays/Rain.h"
#include "overlays/Snow.h"

namespace {
constexpr int W = 1920, H = 1080;

TBitmap32 Picture() {
  TBitmap32 b(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      b.Pixel(x, y) = Color32(uint8_t(x * 7), uint8_t(y * 3), uint8_t(x ^ y));
  return b;
}

void CountAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs_per_frame"] = double(Allocations() - before) / double(state.iterations());
}

// 1000 drops of the longest default kind: weight 4, length 4, drop length factor 10.
void BM_Rain(benchmark::State& state) {
  TBitmap32 target = Picture();
  Rng::SetState(1);
  TRain rain(target);
  rain.SetDropCount(1000);
  rain.Init();
  for (TRain::TDrop& d : rain.Drops) d.Weight = d.Length = 4;
  const TWeatherParam weather{2, 1000, 10, 80, 10, 6};
  const uint64_t before = Allocations();
  for (auto _ : state) {
    rain.Advance(33, 100, weather);
    benchmark::DoNotOptimize(target.Bits());
    benchmark::ClobberMemory();
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_Rain)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// 1000 flakes of the largest default size, 4: twelve pixels each.
void BM_Snow(benchmark::State& state) {
  TBitmap32 target = Picture();
  Rng::SetState(1);
  TSnow snow(target);
  snow.SetFlakeCount(1000);
  snow.Init();
  const TWeatherParam weather{1, 1000, 10, 4, 0, 9};
  const uint64_t before = Allocations();
  for (auto _ : state) {
    for (TSnow::TFlake& k : snow.Flakes) k.Size = 4;
    snow.Advance(33, 100, weather);
    benchmark::DoNotOptimize(target.Bits());
    benchmark::ClobberMemory();
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_Snow)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// What the engine does for the clock each frame: capture, render, copy back. 240 x 240.
void BM_Clock(benchmark::State& state) {
  TBitmap32 output = Picture();
  TClock clock;
  clock.SetColor(0xFFFFFF, 180);
  clock.SetSize(W / 8, W / 8);
  clock.SetCorner(3);
  uint32_t time = ((10 * 60 + 10) * 60 + 30) * 1000;
  // The marks are worked out once per size and colour, at the start of a picture.
  clock.Render();
  const uint64_t before = Allocations();
  for (auto _ : state) {
    int32_t x = 0, y = 0;
    clock.GetPosition(W, H, x, y);
    clock.SetTime(time += 33);
    clock.CaptureBackground(output, x, y);
    output.Draw(x, y, clock.Render());
    benchmark::DoNotOptimize(output.Bits());
    benchmark::ClobberMemory();
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_Clock)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_FrameCopy(benchmark::State& state) {
  TBitmap32 from(W, H, 0xFF336699), to(W, H);
  for (auto _ : state) {
    std::memcpy(to.Bits(), from.Bits(), from.PixelCount() * sizeof(TColor32));
    benchmark::DoNotOptimize(to.Bits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMicrosecond)->Repetitions(5);
} // namespace

int main(int argc, char** argv) {
  return RunWithBestTimes(argc, argv, [](const TBestTimes& times) {
    auto copy = times.find("BM_FrameCopy");
    if (copy == times.end()) return;
    for (const char* name : {"BM_Rain", "BM_Snow", "BM_Clock"}) {
      auto it = times.find(name);
      if (it == times.end()) continue;
      std::printf("Ratio.%s=%.3f (best %.1f us, best copy %.1f us at %dx%d)\n", name + 3,
                  it->second / copy->second, it->second * 1e6, copy->second * 1e6, W, H);
    }
  });
}
