#include "transitions/RegionBuilders.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Arith.h"
#include "core/Random.h"

namespace {
// The banded builders loop over the rows and columns of the screen; larger sizes than the
// raster limit are not screens and make no region.
bool ScreenSize(int32_t W, int32_t H) {
  return W >= 0 && H >= 0 && W <= RegionRasterLimit && H <= RegionRasterLimit;
}
} // namespace

void TComplexRegion::Clear() {
  FRects.clear();
  FRects.shrink_to_fit();
  FCapacity = 0;
  FBounds = {2147483647, 2147483647, -2147483647, -2147483647};
}

void TComplexRegion::AddRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The storage itself grows geometrically so that many rectangles cost linear time.
  if (Count() == FCapacity) FCapacity += Growth;
  FRects.push_back({left, top, right, bottom});
  FBounds.Left = std::min(FBounds.Left, left);
  FBounds.Top = std::min(FBounds.Top, top);
  FBounds.Right = std::max(FBounds.Right, right);
  FBounds.Bottom = std::max(FBounds.Bottom, bottom);
}

std::optional<TRegion> TComplexRegion::CreateRegion() const {
  if (FCapacity == 0) return std::nullopt;
  return TRegion::FromRects(FRects);
}

std::optional<TRegion> BarsRegion(int32_t XP, int32_t YP, int32_t W, int32_t H, int32_t RowMode,
                                  int32_t ColMode) {
  if (!ScreenSize(W, H)) return std::nullopt;
  TComplexRegion region;
  const int32_t t = std::min(W, H) / 50 + 1;
  if (XP <= W) {
    for (int32_t f = 0; f < H + t; f += 2 * t) {
      if (RowMode == 1 || RowMode == 5) {
        region.AddRect(W - XP, f, W, f + t);
      } else if (RowMode == 2 || RowMode == 4) {
        region.AddRect(0, f, XP, f + t);
      } else if (RowMode == 3) {
        region.AddRect(0, f + t, XP, f + 2 * t);
        region.AddRect(W - XP, f, W, f + t);
      }
    }
  } else {
    for (int32_t f = t; f < H + t; f += 2 * t) {
      if (RowMode == 1 || RowMode == 4)
        region.AddRect(2 * W - XP, f, W, f + t);
      else if (RowMode == 2 || RowMode == 5)
        region.AddRect(0, f, XP - W, f + t);
      region.AddRect(0, f - t, W, f);
    }
  }
  if (YP <= H) {
    for (int32_t c = 0; c < W + t; c += 2 * t) {
      if (ColMode == 1 || ColMode == 5) {
        region.AddRect(c, H - YP, c + t, H);
      } else if (ColMode == 2 || ColMode == 4) {
        region.AddRect(c, 0, c + t, YP);
      } else if (ColMode == 3) {
        region.AddRect(c, H - YP, c + t, H);
        region.AddRect(c + t, 0, c + 2 * t, YP);
      }
    }
  } else {
    for (int32_t c = t; c < W + t; c += 2 * t) {
      if (ColMode == 1 || ColMode == 4)
        region.AddRect(c, 2 * H - YP, c + t, H);
      else if (ColMode == 2 || ColMode == 5)
        region.AddRect(c, 0, c + t, YP - H);
      region.AddRect(c - t, 0, c, H);
    }
  }
  return region.CreateRegion();
}

std::optional<TRegion> ShredRegion(int32_t XP, int32_t YP, int32_t W, int32_t H, int32_t RowMode,
                                   int32_t ColMode) {
  if (!ScreenSize(W, H)) return std::nullopt;
  TComplexRegion region;
  const int32_t t = std::min(W, H) / 200 + 1;
  const int32_t rH = H % t, rW = W % t, mW = W / 2, mH = H / 2;
  if (RowMode != 0) {
    const int32_t amp = XP < W ? W / 10 : 0;
    for (int32_t row = 0; row < H; row += t) {
      int32_t r = Rng::Random(2 * amp) - amp + XP;
      const int32_t bottom = row + t + rH;
      if (RowMode == 1) {
        region.AddRect(W - r, row, W, bottom);
      } else if (RowMode == 2) {
        region.AddRect(0, row, r, bottom);
      } else if (RowMode == 3) {
        r /= 2;
        region.AddRect(mW - r, row, mW, bottom);
        region.AddRect(mW, row, mW + r, bottom);
      } else {
        r /= 2;
        region.AddRect(W - r, row, W, bottom);
        region.AddRect(0, row, r, bottom);
      }
    }
  }
  if (ColMode != 0) {
    const int32_t amp = YP < H ? H / 10 : 0;
    for (int32_t col = 0; col < W; col += t) {
      int32_t r = Rng::Random(2 * amp) - amp + YP;
      const int32_t right = col + t + rW;
      if (ColMode == 1) {
        region.AddRect(col, H - r, right, H);
      } else if (ColMode == 2) {
        region.AddRect(col, 0, right, r);
      } else if (ColMode == 3) {
        r /= 2;
        region.AddRect(col, mH - r, right, mH);
        region.AddRect(col, mH, right, mH + r);
      } else {
        r /= 2;
        region.AddRect(col, H - r, right, H);
        region.AddRect(col, 0, right, r);
      }
    }
  }
  return region.CreateRegion();
}

namespace {
// The squares of one row (or column) of a speckle zone: for i = n down to 1, one draw
// rand(i); a square i steps ahead is kept with probability 2 / i up to `near` steps, 1 / i
// beyond. `add` gets the step number of every square kept.
template <typename F> void DrawSpeckles(int32_t n, int32_t near, F add) {
  for (int32_t i = n; i >= 1; --i) {
    int32_t r = Rng::Random(i);
    if (i <= near ? r <= 1 : r == 0) add(i);
  }
}
} // namespace

std::optional<TRegion> SpeckleRegion(int32_t XP, int32_t YP, int32_t W, int32_t H, int32_t RowMode,
                                     int32_t ColMode) {
  if (!ScreenSize(W, H)) return std::nullopt;
  TComplexRegion region;
  if (RowMode != 0) {
    const int32_t zone = XP < W ? W / 10 : 0;
    const int32_t s = std::max(zone / 20, 2), half = s / 2, n = zone / s;
    const int32_t near = (3 * zone) / (4 * s);
    for (int32_t row = 0; row < H; row += half) {
      if (RowMode == 1) {
        region.AddRect(W - XP, row, W, row + s);
        DrawSpeckles(n, near, [&](int32_t i) {
          int32_t L = W - XP - i * s;
          region.AddRect(L, row, L + s, row + s);
        });
      } else {
        region.AddRect(0, row, XP, row + s);
        DrawSpeckles(n, near, [&](int32_t i) {
          int32_t R = XP + i * s;
          region.AddRect(R - s, row, R, row + s);
        });
      }
    }
  }
  if (ColMode != 0) {
    const int32_t zone = YP < H ? H / 10 : 0;
    const int32_t s = std::max(zone / 20, 2), half = s / 2, n = zone / s;
    const int32_t near = (3 * zone) / (4 * s);
    for (int32_t col = 0; col < W; col += half) {
      if (ColMode == 1) {
        region.AddRect(col, H - YP, col + s, H);
        DrawSpeckles(n, near, [&](int32_t i) {
          int32_t T = H - YP - i * s;
          region.AddRect(col, T, col + s, T + s);
        });
      } else {
        region.AddRect(col, 0, col + s, YP);
        DrawSpeckles(n, near, [&](int32_t i) {
          int32_t B = YP + i * s;
          region.AddRect(col, B - s, col + s, B);
        });
      }
    }
  }
  return region.CreateRegion();
}

TRegion PolygonRegion(const std::vector<TPoint>& points) {
  return TRegion::Polygon(points);
}

TRegion PolygonRegion(const std::vector<int32_t>& coordinates) {
  std::vector<TPoint> points(coordinates.size() / 2);
  for (size_t i = 0; i < points.size(); ++i)
    points[i] = {coordinates[2 * i], coordinates[2 * i + 1]};
  return TRegion::Polygon(points);
}

void RotatePoints(std::vector<TPoint>& points, int32_t cx, int32_t cy, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  for (TPoint& p : points) {
    const double dx = double(p.X) - cx, dy = double(p.Y) - cy;
    p = {cx + RoundHalfEven(dx * c - dy * s), cy + RoundHalfEven(dx * s + dy * c)};
  }
}

void DrawThroughRegion(TBitmap32& Work, const TBitmap32& Next, int32_t W, int32_t H,
                       const TRegion& region) {
  const int32_t w = std::min({W, Work.Width(), Next.Width()});
  const int32_t h = std::min({H, Work.Height(), Next.Height()});
  if (w <= 0 || h <= 0) return;
  for (const TRegion::TBand& band : region.Bands()) {
    if (band.Bottom <= 0) continue;
    if (band.Top >= h) break;
    const TSpan* spans = region.Spans(band);
    // Spans are sorted: find the ones that reach into 0 ... w - 1 once per band.
    uint32_t first = 0, last = band.Count;
    while (first < last && spans[first].Right <= 0) ++first;
    while (last > first && spans[last - 1].Left >= w) --last;
    if (first == last) continue;
    const int32_t y0 = std::max(band.Top, 0), y1 = std::min(band.Bottom, h);
    if (last - first == 1 && spans[first].Left <= 0 && spans[first].Right >= w &&
        w == Work.Width() && w == Next.Width()) {
      // Whole rows lie back to back: one block copy.
      std::memcpy(Work.Row(y0), Next.Row(y0), size_t(y1 - y0) * size_t(w) * sizeof(TColor32));
      continue;
    }
    for (int32_t y = y0; y < y1; ++y) {
      TColor32* dest = Work.Row(y);
      const TColor32* src = Next.Row(y);
      for (uint32_t i = first; i < last; ++i) {
        const int32_t l = std::max(spans[i].Left, 0), r = std::min(spans[i].Right, w);
        std::memcpy(dest + l, src + l, size_t(r - l) * sizeof(TColor32));
      }
    }
  }
}

void DrawThroughRegion(TBitmap32& Work, const TBitmap32& Next, int32_t W, int32_t H,
                       const std::optional<TRegion>& region) {
  if (region) DrawThroughRegion(Work, Next, W, H, *region);
}
