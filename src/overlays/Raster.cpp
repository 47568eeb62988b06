/*
 * Blends pixels, runs, lines and polygons into a 32-bit bitmap, and turns computed positions,
 * alphas and speed steps into bounded integers. The drawing calls keep to the target's area and
 * leave the colour arithmetic to BlendPixel. For lines and polygons the templates TraceLine and
 * Cover find the pixels, and the lambdas passed to them here do the blending; TraceLine calls
 * CutToLimit when an end lies far out.
 */
#include "overlays/Raster.h"

#include <algorithm>
#include <cmath>

#include "core/Arith.h"
#include "core/SpeedTable.h"

namespace Raster {
// Narrows the range t0 to t1 of the segment that lies inside, one side of the square at a time.
// From (0, 0) to (2^30, 0) the right side gives r = 0.25, so t1 drops to 0.25 and the end becomes
// (2^28, 0).
bool CutToLimit(int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) {
  const double ax = double(x0), ay = double(y0), dx = double(x1) - ax, dy = double(y1) - ay;
  double t0 = 0, t1 = 1;
  const double lim = double(CoordLimit);
  auto clip = [&](double p, double q) { // p * t <= q
    // Parallel to this side, the segment is wholly within it or wholly beyond.
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  if (!clip(-dx, ax + lim) || !clip(dx, lim - ax) || !clip(-dy, ay + lim) || !clip(dy, lim - ay))
    return false;
  x0 = std::clamp(int64_t(std::llround(ax + t0 * dx)), -CoordLimit, CoordLimit);
  y0 = std::clamp(int64_t(std::llround(ay + t0 * dy)), -CoordLimit, CoordLimit);
  x1 = std::clamp(int64_t(std::llround(ax + t1 * dx)), -CoordLimit, CoordLimit);
  y1 = std::clamp(int64_t(std::llround(ay + t1 * dy)), -CoordLimit, CoordLimit);
  return true;
}

int64_t RoundCoord(double v) {
  constexpr int64_t Limit = int64_t(1) << 40;
  return std::clamp(RoundHalfEven64(v), -Limit, Limit);
}

uint8_t PackedAlpha(double v) {
  if (!std::isfinite(v)) return 0;
  // fmod keeps the sign, so -1 stays -1 until 256 is added below.
  double r = std::fmod(std::nearbyint(v), 256.0);
  if (r < 0) r += 256;
  return uint8_t(r);
}

int32_t FallSpeedPercent(int32_t speedIndex) {
  return SpeedTable[size_t(std::clamp(speedIndex, 0, SpeedIndexCount - 1))];
}

void BlendAt(TBitmap32& target, int64_t x, int64_t y, TColor32 rgb, uint8_t alpha) {
  if (x < 0 || y < 0 || x >= target.Width() || y >= target.Height()) return;
  BlendPixel(target.Row(int(y))[x], rgb, alpha);
}

void BlendRun(TBitmap32& target, int64_t x0, int64_t x1, int64_t y, TColor32 rgb, uint8_t alpha) {
  if (y < 0 || y >= target.Height() || alpha == 0) return;
  x0 = std::max<int64_t>(x0, 0);
  x1 = std::min<int64_t>(x1, target.Width() - 1);
  TColor32* row = target.Row(int(y));
  for (int64_t x = x0; x <= x1; ++x) BlendPixel(row[x], rgb, alpha);
}

void BlendLine(TBitmap32& target, int64_t x0, int64_t y0, int64_t x1, int64_t y1, TColor32 rgb,
               uint8_t alpha) {
  if (target.Empty() || alpha == 0) return;
  // The pixels of a stretch of steps are found and fetched first, then blended: the steps of
  // a steep line lie in different rows, and their cache misses overlap this way.
  constexpr int Chunk = 64;
  TColor32* pixels[Chunk];
  int count = 0;
  TColor32* const bits = target.Bits();
  const size_t stride = size_t(target.Width());
  auto flush = [&] {
    for (int i = 0; i < count; ++i) BlendPixel(*pixels[i], rgb, alpha);
    count = 0;
  };
  TraceLine(target.Width(), target.Height(), x0, y0, x1, y1, [&](int32_t x, int32_t y) {
    TColor32* p = bits + size_t(y) * stride + size_t(x);
    __builtin_prefetch(p, 1);
    pixels[count++] = p;
    if (count == Chunk) flush();
  });
  // Blends the remainder: 150 pixels flush twice at 64 and leave 22 for here.
  flush();
}

void TPolygonFiller::Fill(TBitmap32& target, const TPointF* points, int count, TColor32 rgb,
                          uint8_t alpha) {
  Cover(target.Width(), target.Height(), points, count, alpha,
        [&](int y, int x0, const uint8_t* alphas, int n) {
          TColor32* row = target.Row(y) + x0;
          for (int i = 0; i < n; ++i) BlendPixel(row[i], rgb, alphas[i]);
        });
}
} // namespace Raster
