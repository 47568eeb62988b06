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

namespace {
// The banded builders describe their horizontal shapes once: strips across rows 0 ... H - 1
// that fill along x within 0 ... W - 1. The vertical shapes are the same with x and y
// exchanged, which the adder below does.
struct TAdder {
  TComplexRegion& Region;
  bool Transposed;
  void operator()(int32_t l, int32_t t, int32_t r, int32_t b) const {
    if (Transposed)
      Region.AddRect(t, l, b, r);
    else
      Region.AddRect(l, t, r, b);
  }
};

// Modes: 1 from the far end (right), 2 from the near end (left), 3 both at once, 4 near end
// then far end, 5 the reverse.
void AddBars(const TAdder& add, int32_t XP, int32_t W, int32_t H, int32_t t, int32_t mode) {
  if (XP <= W) {
    for (int32_t f = 0; f < H + t; f += 2 * t) {
      if (mode == 1 || mode == 5) {
        add(W - XP, f, W, f + t);
      } else if (mode == 2 || mode == 4) {
        add(0, f, XP, f + t);
      } else if (mode == 3) {
        add(0, f + t, XP, f + 2 * t);
        add(W - XP, f, W, f + t);
      }
    }
  } else {
    for (int32_t f = t; f < H + t; f += 2 * t) {
      if (mode == 1 || mode == 4)
        add(2 * W - XP, f, W, f + t);
      else if (mode == 2 || mode == 5)
        add(0, f, XP - W, f + t);
      add(0, f - t, W, f);
    }
  }
}

// Modes: 1 from the far end, 2 from the near end, 3 out from the middle line, 4 in from both
// ends. One draw per strip.
void AddShreds(const TAdder& add, int32_t XP, int32_t W, int32_t H, int32_t t, int32_t mode) {
  const int32_t amp = XP < W ? W / 10 : 0, rest = H % t, mid = W / 2;
  for (int32_t row = 0; row < H; row += t) {
    int32_t r = Rng::Random(2 * amp) - amp + XP;
    const int32_t bottom = row + t + rest;
    if (mode == 1) {
      add(W - r, row, W, bottom);
    } else if (mode == 2) {
      add(0, row, r, bottom);
    } else if (mode == 3) {
      r /= 2;
      add(mid - r, row, mid, bottom);
      add(mid, row, mid + r, bottom);
    } else {
      r /= 2;
      add(W - r, row, W, bottom);
      add(0, row, r, bottom);
    }
  }
}

// Mode 1 from the far end, any other from the near end. For i = n down to 1, one draw
// rand(i); a square i steps ahead is kept with probability 2 / i up to `near` steps, 1 / i
// beyond.
void AddSpeckles(const TAdder& add, int32_t XP, int32_t W, int32_t H, int32_t mode) {
  const int32_t zone = XP < W ? W / 10 : 0;
  const int32_t s = std::max(zone / 20, 2), half = s / 2, n = zone / s;
  const int32_t near = (3 * zone) / (4 * s);
  for (int32_t row = 0; row < H; row += half) {
    if (mode == 1)
      add(W - XP, row, W, row + s);
    else
      add(0, row, XP, row + s);
    for (int32_t i = n; i >= 1; --i) {
      const int32_t r = Rng::Random(i);
      if (i <= near ? r > 1 : r != 0) continue;
      const int32_t l = mode == 1 ? W - XP - i * s : XP + (i - 1) * s;
      add(l, row, l + s, row + s);
    }
  }
}
} // namespace

std::optional<TRegion> BarsRegion(int32_t XP, int32_t YP, int32_t W, int32_t H, int32_t RowMode,
                                  int32_t ColMode) {
  if (!ScreenSize(W, H)) return std::nullopt;
  TComplexRegion region;
  const int32_t t = std::min(W, H) / 50 + 1;
  AddBars({region, false}, XP, W, H, t, RowMode);
  AddBars({region, true}, YP, H, W, t, ColMode);
  return region.CreateRegion();
}

std::optional<TRegion> ShredRegion(int32_t XP, int32_t YP, int32_t W, int32_t H, int32_t RowMode,
                                   int32_t ColMode) {
  if (!ScreenSize(W, H)) return std::nullopt;
  TComplexRegion region;
  const int32_t t = std::min(W, H) / 200 + 1;
  if (RowMode != 0) AddShreds({region, false}, XP, W, H, t, RowMode);
  if (ColMode != 0) AddShreds({region, true}, YP, H, W, t, ColMode);
  return region.CreateRegion();
}

std::optional<TRegion> SpeckleRegion(int32_t XP, int32_t YP, int32_t W, int32_t H, int32_t RowMode,
                                     int32_t ColMode) {
  if (!ScreenSize(W, H)) return std::nullopt;
  TComplexRegion region;
  if (RowMode != 0) AddSpeckles({region, false}, XP, W, H, RowMode);
  if (ColMode != 0) AddSpeckles({region, true}, YP, H, W, ColMode);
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
