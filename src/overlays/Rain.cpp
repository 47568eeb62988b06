/*
 * Moves a list of drops down the target and blends each as a two-part streak. The engine's Advance
 * copies the frame's values into the public fields, and the plain Advance then moves and draws
 * from those fields. Init has to run first, since without it the list is empty.
 */
#include "overlays/Rain.h"

#include <algorithm>

#include "core/Arith.h"
#include "core/Random.h"
#include "overlays/Raster.h"

// Only stores the number; the drops themselves change at the next Init.
void TRain::SetDropCount(int32_t n) {
  FDropCount = std::clamp(n, 0, MaxDrops);
}

void TRain::Init() {
  const int32_t w = Target.Width(), h = Target.Height();
  Drops.assign(size_t(FDropCount), TDrop{});
  for (TDrop& d : Drops) {
    d.X = Rng::Random(w);
    d.Y = Rng::Random(h);
    d.Weight = Rng::Random(3) + 2;
    d.Length = Rng::Random(4) + 1;
  }
}

// With 50 ms and both percentages at 100 the factor is 1, and Advance then drops a weight of 2 by
// 2 * 1 * 3 = 6 pixels.
double TRain::FallFactor() const {
  return double(Elapsed) / 50 * Raster::FallSpeedPercent(SpeedIndex) / 100 * SpeedPercent / 100;
}

// Integer division gives 218, 227 and 255 for weights 2, 3 and 4.
int32_t TRain::GreyOf(int32_t weight) {
  return 55 / (5 - std::clamp(weight, 2, 4)) + 200;
}

// Weight 2 at opacity 6 gives (150 - 60) * 60 / 100 = 54 before packing; the head gets 117.
uint8_t TRain::TailAlpha(int32_t weight, int32_t opacity) {
  const int32_t q = 100 - 20 * std::clamp(weight, 2, 4);
  return Raster::PackedAlpha(double(150 - q) * opacity * 10 / 100);
}

uint8_t TRain::HeadAlpha(int32_t weight, int32_t opacity) {
  const int32_t q = 100 - 20 * std::clamp(weight, 2, 4);
  return Raster::PackedAlpha(double(255 - q) * opacity * 10 / 100);
}

void TRain::Advance(uint32_t elapsedMs, int32_t speedPercent, const TWeatherParam& weather) {
  Elapsed = int32_t(std::min<uint32_t>(elapsedMs, INT32_MAX));
  SpeedPercent = speedPercent;
  SpeedIndex = weather.FallSpeed;
  DropLength = weather.DropLength;
  Opacity = weather.Opacity;
  // 180 - SizeOrAngle, taken modulo a full turn so that no value of the file overflows.
  Angle = int32_t((180 - int64_t(weather.SizeOrAngle)) % 360);
  Advance();
}

void TRain::Advance() {
  const double w = Target.Width(), h = Target.Height();
  const double f = FallFactor();
  // Sideways pixels per pixel fallen: 0 at 90 degrees, where the rain falls straight.
  const double slant = CosDeg(Angle);
  for (TDrop& d : Drops) {
    const double y0 = d.Y;
    d.Y = d.Y + d.Weight * f * 3;
    d.X = d.X + slant * (d.Y - y0);
    if (d.X < -20)
      d.X = w + Rng::Random(100);
    else if (d.X > w + 20)
      d.X = -Rng::Random(100);
    d.Weight = std::clamp(d.Weight, 2, 4);
    // Comes after the sideways step, which needs the distance really fallen and not the jump back
    // to the top.
    if (d.Y > h) d.Y = -Rng::Random(100);
  }
  for (const TDrop& d : Drops) DrawDrop(d);
}

void TRain::DrawDrop(const TDrop& drop) {
  const int32_t weight = std::clamp(drop.Weight, 2, 4);
  const uint8_t g = uint8_t(GreyOf(weight));
  const TColor32 grey = Color32(g, g, g);
  const double slant = CosDeg(Angle);
  const int64_t x0 = Raster::RoundCoord(drop.X), y0 = Raster::RoundCoord(drop.Y);
  // Weight 4, length 4 and DropLength 10 make a streak 16 pixels high.
  const int64_t y1 =
      Raster::RoundCoord(double(weight) * drop.Length * DropLength / 10 + double(y0));
  const int64_t x1 = Raster::RoundCoord(slant * double(y1 - y0) + double(x0));
  // The tail takes the upper six eighths: 12 of 16 pixels, leaving 4 for the head.
  const int64_t ys = Raster::RoundCoord(double(y0) + double(6 * y1 - 6 * y0) / 8);
  const int64_t xs = Raster::RoundCoord(double(x0) + double(6 * x1 - 6 * x0) / 8);
  Raster::BlendLine(Target, x0, y0, xs, ys, grey, TailAlpha(weight, Opacity));
  Raster::BlendLine(Target, xs, ys, x1, y1, grey, HeadAlpha(weight, Opacity));
}
