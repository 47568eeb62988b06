#pragma once
// The raster operations that rain, snow and the clock draw with: blended pixels and runs,
// clipped lines whose end point is left out, and an antialiased polygon fill with the
// even-odd rule. Coordinates are 64-bit so that far-off shapes clip instead of overflowing;
// nothing is drawn outside the target and no call allocates once a filler has grown.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/Bitmap32.h"

namespace Raster {
// round(v) with halves to even, held to +-2^40 so that any position converts safely.
int64_t RoundCoord(double v);
// The low 8 bits of round(v) (halves to even): what packing a computed alpha into a colour
// keeps of it, so that 256 gives 0 and -1 gives 255.
uint8_t PackedAlpha(double v);
// The speed in percent of a speed step; a step outside the table takes its nearest end.
int32_t FallSpeedPercent(int32_t speedIndex);

// Blends the red, green and blue of `rgb` over `dst` with `alpha`: every channel becomes
// colour * alpha / 255 + old * (255 - alpha) / 255, rounded; the alpha channel blends as if
// the colour's alpha were 255.
inline void BlendPixel(TColor32& dst, TColor32 rgb, uint8_t alpha) {
  if (alpha == 0) return;
  const uint32_t keep = 255u - alpha;
  const TColor32 src = rgb | 0xFF000000u;
  TColor32 out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t t = ((src >> shift) & 0xFF) * alpha + ((dst >> shift) & 0xFF) * keep + 128;
    out |= ((t + (t >> 8)) >> 8) << shift; // t / 255 rounded, exactly
  }
  dst = out;
}

// Blends one pixel when it lies inside `target`.
void BlendAt(TBitmap32& target, int64_t x, int64_t y, TColor32 rgb, uint8_t alpha);
// Blends the pixels x0 to x1 (both included) of row y, clipped to `target`.
void BlendRun(TBitmap32& target, int64_t x0, int64_t x1, int64_t y, TColor32 rgb, uint8_t alpha);

// Ends further out than this are first cut down to a box of this size around the origin, so
// that the stepping works in exact 64-bit integers.
constexpr int64_t CoordLimit = int64_t(1) << 28;
// Cuts the segment to the square [-CoordLimit, CoordLimit]^2; false when nothing is left.
bool CutToLimit(int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1);

// The pixels of a straight line from (x0, y0) towards (x1, y1) that lie in [0, w) x [0, h),
// from the start on: one per step along the longer axis, the other coordinate rounded from
// the exact line (halves toward larger values), the end point left out. Only the steps
// inside the area are visited: visit(x, y) for each.
template <class Visit>
void TraceLine(int64_t w, int64_t h, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
               Visit&& visit) {
  if (w <= 0 || h <= 0) return;
  const auto far = [](int64_t v) { return v < -CoordLimit || v > CoordLimit; };
  if (far(x0) || far(y0) || far(x1) || far(y1))
    if (!CutToLimit(x0, y0, x1, y1)) return;
  const int64_t dx = x1 - x0, dy = y1 - y0;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const int64_t n = std::max(adx, ady);
  if (n == 0) return;
  const bool xMajor = adx >= ady;
  // Major axis a = a0 + sa * k for k in [0, n); minor b = b0 + floor((2 k db + n) / 2n).
  const int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
  const int64_t sa = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t db = xMajor ? dy : dx;
  const int64_t aSize = xMajor ? w : h, bSize = xMajor ? h : w;
  const int64_t kLo = sa > 0 ? std::max<int64_t>(0, -a0) : std::max<int64_t>(0, a0 - aSize + 1);
  const int64_t kHi = sa > 0 ? std::min<int64_t>(n, aSize - a0) : std::min<int64_t>(n, a0 + 1);
  if (kLo >= kHi) return;
  const int64_t twoN = 2 * n, step = 2 * db, num = 2 * kLo * db + n;
  int64_t q = num / twoN;
  if (num % twoN != 0 && num < 0) --q;
  int64_t r = num - q * twoN; // in [0, 2n)
  for (int64_t k = kLo; k < kHi; ++k) {
    const int64_t a = a0 + sa * k, b = b0 + q;
    if (b >= 0 && b < bSize) {
      if (xMajor)
        visit(int32_t(a), int32_t(b));
      else
        visit(int32_t(b), int32_t(a));
    }
    r += step;
    if (r >= twoN) {
      r -= twoN;
      ++q;
    } else if (r < 0) {
      r += twoN;
      --q;
    }
  }
}

// Blends the pixels of TraceLine into `target`.
void BlendLine(TBitmap32& target, int64_t x0, int64_t y0, int64_t x1, int64_t y1, TColor32 rgb,
               uint8_t alpha);

struct TPointF {
  double X = 0, Y = 0;
};

// Antialiased polygons with the even-odd rule: pixel (x, y) is the square [x, x + 1) x
// [y, y + 1), and its share inside the polygon, measured on 16 sub-rows with exact
// horizontal spans, scales the alpha it is drawn with. The filler keeps its coverage row
// between calls, so repeated fills of the same width allocate nothing.
class TPolygonFiller {
public:
  static constexpr int SubRows = 16;
  static constexpr int MaxPoints = 32;

  // For every row of the polygon inside [0, w) x [0, h): visit(y, x0, alphas, count), the
  // alphas of the pixels x0 ... x0 + count - 1 (0 where nothing is covered). Polygons of more
  // than MaxPoints points, empty ones and those wholly outside visit nothing.
  template <class Visit>
  void Cover(int w, int h, const TPointF* points, int count, uint8_t alpha, Visit&& visit);
  // Blends the covered pixels into `target`.
  void Fill(TBitmap32& target, const TPointF* points, int count, TColor32 rgb, uint8_t alpha);
  // Grows the coverage row for areas up to `width` pixels wide.
  void Reserve(int width) {
    if (width + 1 > int(FCoverage.size())) {
      FCoverage.resize(size_t(width) + 1);
      FAlphas.resize(size_t(width) + 1);
    }
  }

private:
  std::vector<int32_t> FCoverage; // 0 between calls
  std::vector<uint8_t> FAlphas;
};

template <class Visit>
void TPolygonFiller::Cover(int w, int h, const TPointF* points, int count, uint8_t alpha,
                           Visit&& visit) {
  if (count < 3 || count > MaxPoints || alpha == 0 || w <= 0 || h <= 0) return;
  // The edges that are not horizontal, top end first: x at y is X0 + (y - Y0) * Slope.
  struct TEdge {
    double Y0, Y1, X0, Slope;
  } edges[MaxPoints];
  int edgeCount = 0;
  double minX = points[0].X, maxX = minX, minY = points[0].Y, maxY = minY;
  for (int i = 0; i < count; ++i) {
    const TPointF& a = points[i];
    const TPointF& b = points[(i + 1) % count];
    if (!std::isfinite(a.X) || !std::isfinite(a.Y)) return;
    minX = std::min(minX, a.X);
    maxX = std::max(maxX, a.X);
    minY = std::min(minY, a.Y);
    maxY = std::max(maxY, a.Y);
    if (a.Y == b.Y) continue;
    const TPointF& top = a.Y < b.Y ? a : b;
    const TPointF& bottom = a.Y < b.Y ? b : a;
    edges[edgeCount++] = {top.Y, bottom.Y, top.X, (bottom.X - top.X) / (bottom.Y - top.Y)};
  }
  const int row0 = int(std::max(0.0, std::floor(minY)));
  const int row1 = int(std::min(double(h), std::ceil(maxY)));
  const int col0 = int(std::max(0.0, std::floor(minX)));
  const int col1 = int(std::min(double(w), std::ceil(maxX)));
  if (row0 >= row1 || col0 >= col1 || edgeCount < 2) return;
  const int width = col1 - col0;
  Reserve(width);
  int32_t* cov = FCoverage.data();
  uint8_t* alphas = FAlphas.data();
  constexpr int32_t Full = SubRows * 256;
  const double left = col0, right = col1;
  for (int py = row0; py < row1; ++py) {
    const TEdge* active[MaxPoints]; // the edges that reach into this row
    int activeCount = 0;
    for (int i = 0; i < edgeCount; ++i)
      if (edges[i].Y0 < py + 1 && edges[i].Y1 > py) active[activeCount++] = &edges[i];
    if (activeCount < 2) continue;
    int lo = width + 1, hi = -1;
    for (int j = 0; j < SubRows; ++j) {
      const double sy = py + (j + 0.5) / SubRows;
      double crossings[MaxPoints];
      int m = 0;
      for (int i = 0; i < activeCount; ++i) {
        const TEdge& e = *active[i];
        if (sy < e.Y0 || sy >= e.Y1) continue;
        const double x = e.X0 + (sy - e.Y0) * e.Slope;
        int k = m++;
        while (k > 0 && crossings[k - 1] > x) {
          crossings[k] = crossings[k - 1];
          --k;
        }
        crossings[k] = x;
      }
      for (int i = 0; i + 1 < m; i += 2) {
        const double xl = std::max(crossings[i], left), xr = std::min(crossings[i + 1], right);
        if (!(xr > xl)) continue;
        // Both are at least `left`: the conversions round to the nearest 1/256.
        const int32_t fl = int32_t((xl - left) * 256 + 0.5), fr = int32_t((xr - left) * 256 + 0.5);
        if (fr <= fl) continue;
        const int32_t a = fl >> 8, b = fr >> 8;
        lo = std::min(lo, a);
        hi = std::max(hi, b);
        if (a == b) {
          cov[a] += fr - fl;
          continue;
        }
        cov[a] += 256 - (fl & 255);
        for (int32_t p = a + 1; p < b; ++p) cov[p] += 256;
        cov[b] += fr & 255; // b <= width, the spare last entry
      }
    }
    if (hi < 0) continue;
    const int last = std::min(hi, width - 1);
    for (int x = lo; x <= last; ++x) {
      const uint32_t c = uint32_t(std::min(cov[x], Full));
      alphas[x] = uint8_t((alpha * c + Full / 2) / Full);
    }
    std::fill(cov + lo, cov + hi + 1, 0);
    if (last >= lo) visit(py, col0 + lo, alphas + lo, last - lo + 1);
  }
}
} // namespace Raster
