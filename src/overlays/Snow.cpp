/*
 * Moves a list of snowflakes down and sideways over the target and blends each as a white blob.
 * The engine's frame call stores time, speed and weather in fields, and the Advance without
 * parameters reads them, moves all flakes and then draws them. A count given to SetFlakeCount
 * takes effect at the next Init, which rebuilds the list.
 */
#include "overlays/Snow.h"

#include <algorithm>
#include <cmath>

#include "core/Random.h"
#include "overlays/Raster.h"

namespace {
constexpr TColor32 White = Color32(255, 255, 255);
}

void TSnow::SetFlakeCount(int32_t n) {
  FFlakeCount = std::clamp(n, 0, MaxFlakes);
}

void TSnow::Init() {
  const int32_t w = Target.Width(), h = Target.Height();
  Flakes.assign(size_t(FFlakeCount), TFlake{});
  for (TFlake& f : Flakes) {
    f.X = Rng::Random(w);
    f.Y = Rng::Random(h);
    f.Drift = 1 - Rng::Random(3);
    f.Size = int64_t(MaxSize) - Rng::Random(3);
  }
}

double TSnow::FallFactor() const {
  // Elapsed becomes a double first, so short frames keep their fraction. With 70 ms and both
  // percentages at 100 the factor is 1, and a flake of size 8 falls 8 pixels.
  return double(Elapsed) / 70 * Raster::FallSpeedPercent(SpeedIndex) / 100 * SpeedPercent / 100;
}

uint8_t TSnow::CoreAlpha(int64_t s) const {
  const double d = double(int64_t(MaxSize) - s);
  // At opacity 9 the largest size gives 9 * 250 / 10 = 225, one size smaller 171 and two smaller
  // 117.
  return Raster::PackedAlpha(double(Opacity) * (250 - 60 * d) * 10 / 100);
}

uint8_t TSnow::HaloAlpha(int64_t s) const {
  const double d = double(int64_t(MaxSize) - s);
  return Raster::PackedAlpha(double(Opacity) * (180 - 60 * d) * 10 / 100);
}

void TSnow::Advance(uint32_t elapsedMs, int32_t speedPercent, const TWeatherParam& weather) {
  // Capped before the cast, as a larger value could turn negative and make the flakes rise.
  Elapsed = int32_t(std::min<uint32_t>(elapsedMs, INT32_MAX));
  SpeedPercent = speedPercent;
  SpeedIndex = weather.FallSpeed;
  Opacity = weather.Opacity;
  MaxSize = weather.SizeOrAngle;
  Advance();
}

void TSnow::Advance() {
  const double w = Target.Width(), h = Target.Height();
  const double f = FallFactor();
  const int64_t largest = MaxSize, smallest = int64_t(MaxSize) - 2;
  for (TFlake& k : Flakes) {
    k.Y = k.Y + f * double(k.Size);
    k.X = k.X + f * k.Drift;
    if (Rng::Random(20) == 0) k.Size = k.Size + Rng::Random(3) - 1;
    if (k.X < 0)
      k.X = Rng::Random(50) + w;
    else if (k.X > w)
      k.X = -Rng::Random(50);
    // Undoes a random step out of range, and also pulls flakes into the new range when the weather
    // changes MaxSize.
    if (k.Size < smallest) k.Size = smallest;
    if (k.Size > largest) k.Size = largest;
    if (k.Y > h - 1) k.Y = -Rng::Random(100);
  }
  for (const TFlake& k : Flakes)
    DrawFlake(Raster::RoundCoord(k.X), Raster::RoundCoord(k.Y), k.Size);
}

void TSnow::DrawFlake(int64_t x, int64_t y, int64_t s) {
  const uint8_t core = CoreAlpha(s);
  Raster::BlendAt(Target, x, y, White, core);
  if (s == 2) {
    const uint8_t a = Raster::PackedAlpha(double(Opacity) * 800 / 100);
    Raster::BlendAt(Target, x + 1, y, White, a);
    Raster::BlendAt(Target, x, y + 1, White, a);
  } else if (s == 3) {
    const uint8_t side = Raster::PackedAlpha(double(Opacity) * 2000 / 100);
    const uint8_t corner = Raster::PackedAlpha(double(Opacity) * 600 / 100);
    static constexpr int Sides[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    static constexpr int Corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& o : Sides) Raster::BlendAt(Target, x + o[0], y + o[1], White, side);
    for (const auto& o : Corners) Raster::BlendAt(Target, x + o[0], y + o[1], White, corner);
  } else if (s == 4) {
    // With the centre a round blob four pixels across.
    static constexpr int Blob[11][2] = {{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {2, 0}, {-1, 1},
                                        {0, 1},  {1, 1},  {2, 1},  {0, 2}, {1, 2}};
    // Eleven offsets and the centre make 12 pixels: a 4 x 4 square without its corners.
    for (const auto& o : Blob) Raster::BlendAt(Target, x + o[0], y + o[1], White, core);
  } else if (s > 4) {
    // Size 8 gets a halo of radius 4 and a core of radius 3, so the inner pixels are blended by
    // both.
    DrawDisc(x, y, s / 2, HaloAlpha(s));
    DrawDisc(x, y, s / 2 - 1, core);
  }
}

void TSnow::DrawDisc(int64_t x, int64_t y, int64_t r, uint8_t alpha) {
  if (r < 0 || alpha == 0) return;
  // Only the rows inside the target: each row y + i (and y - i) is visited once.
  const int64_t top = std::max<int64_t>(0, y - r);
  const int64_t bottom = std::min<int64_t>(int64_t(Target.Height()) - 1, y + r);
  const double r2 = double(r) * double(r);
  for (int64_t row = top; row <= bottom; ++row) {
    const int64_t i = row < y ? y - row : row - y;
    // The row limits keep i within r, so the root's argument is never negative. For r = 4, row
    // offset 3 gives sqrt(7), rounded to 3, and offset 4 gives a single pixel.
    const int64_t e = Raster::RoundCoord(std::sqrt(r2 - double(i) * double(i)));
    Raster::BlendRun(Target, x - e, x + e, row, White, alpha);
  }
}
