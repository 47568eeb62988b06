// Region building and the masked copy: how the cost grows with the number of rectangles
// (expected linear or n log n, never quadratic) and what a copy through a fine region costs
// next to a plain frame copy at 1920 x 1080.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "transitions/RegionBuilders.h"

namespace {
// Small squares scattered over a 1920 x 1080 screen (rows of speckles, random squares).
std::vector<TRect> Scattered(int64_t n) {
  std::mt19937 gen(1);
  std::vector<TRect> rects(static_cast<size_t>(n));
  for (TRect& r : rects) {
    int32_t x = int32_t(gen() % 1910), y = int32_t(gen() % 1070);
    r = {x, y, x + 9, y + 9};
  }
  return rects;
}

// Wide, tall, overlapping columns with staggered tops: each band of the result is a single
// span crossed by about half of the rectangles, the hardest case for a plain sweep.
std::vector<TRect> Columns(int64_t n) {
  std::mt19937 gen(2);
  std::vector<TRect> rects(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) {
    int32_t x = int32_t(i * 1920 / n), top = int32_t(gen() % 100000);
    rects[size_t(i)] = {x, top, x + 600, top + 100000};
  }
  return rects;
}

void BM_UnionScattered(benchmark::State& state) {
  std::vector<TRect> rects = Scattered(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(TRegion::FromRects(rects));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnionScattered)->RangeMultiplier(4)->Range(256, 262144)->Complexity();

void BM_UnionColumns(benchmark::State& state) {
  std::vector<TRect> rects = Columns(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(TRegion::FromRects(rects));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnionColumns)->RangeMultiplier(4)->Range(64, 65536)->Complexity();

constexpr int32_t W = 1920, H = 1080;

void BM_FrameCopy(benchmark::State& state) {
  TBitmap32 from(W, H, 1), to(W, H, 2);
  for (auto _ : state) {
    std::memcpy(to.Bits(), from.Bits(), from.PixelCount() * sizeof(TColor32));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameCopy);

// Half the screen in vertical stripes `range` pixels wide.
void BM_DrawThroughStripes(benchmark::State& state) {
  TBitmap32 next(W, H, 1), work(W, H, 2);
  const int32_t w = int32_t(state.range(0));
  TComplexRegion builder;
  for (int32_t x = 0; x < W; x += 2 * w) builder.AddRect(x, 0, x + w, H);
  TRegion region = *builder.CreateRegion();
  for (auto _ : state) {
    DrawThroughRegion(work, next, W, H, region);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawThroughStripes)->Arg(4)->Arg(22)->Arg(109)->Arg(480);
} // namespace

BENCHMARK_MAIN();
