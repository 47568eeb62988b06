// The tiles family: one small shape per cell of a grid, all growing together, and
// "Random squares appear", whose cells switch on in a fixed random order. A shape made at
// the origin and moved gives the same pixels as one made in place: the fill rules depend
// only on positions relative to the integer grid.
#include "transitions/EffectFamilies.h"
#include "transitions/RegionBuilders.h"

#include "core/Arith.h"
#include "core/Random.h"

namespace {
EFFECT_PROC(RectangularShred) {
  if (W <= 0 || H <= 0 || W > RegionRasterLimit || H > RegionRasterLimit) return;
  const int32_t n = std::min(W, H) / 10 + 1, a = MulDiv(n, P, 100);
  TComplexRegion region;
  for (int32_t x = 0; x < W; x += 2 * n)
    for (int32_t y = 0; y < H; y += 2 * n)
      region.AddRect(x + n - a, y + n - a, x + n + a, y + n + a);
  DrawThroughRegion(Work, Next, W, H, region.CreateRegion());
}

EFFECT_PROC(CircularShred) {
  if (W <= 0 || H <= 0 || W > RegionRasterLimit || H > RegionRasterLimit) return;
  const int32_t a = std::min(W, H) / 10 + 1, b = MulDiv(3 * a, P, 200);
  const TRegion circle = TRegion::Ellipse(a - b, a - b, a + b, a + b);
  std::vector<TRect> rects;
  for (int32_t x = 0; x < W; x += 2 * a)
    for (int32_t y = 0; y < H; y += 2 * a) circle.AppendRects(rects, x, y);
  DrawThroughRegion(Work, Next, W, H, TRegion::FromRects(rects));
}

EFFECT_PROC(DiamondShred) {
  if (W <= 0 || H <= 0 || W > RegionRasterLimit || H > RegionRasterLimit) return;
  const int32_t n = std::min(W, H) / 10 + 1, b = MulDiv(n, P, 50);
  const TRegion diamond = PolygonRegion({{-b, 0}, {0, -b}, {b, 0}, {0, b}});
  std::vector<TRect> rects;
  for (int32_t x = n; x - n < W; x += 2 * n)
    for (int32_t y = n; y - n < H; y += 2 * n) diamond.AppendRects(rects, x, y);
  DrawThroughRegion(Work, Next, W, H, TRegion::FromRects(rects));
}

// Triangles pointing down.
EFFECT_PROC(TriangularShred) {
  if (W <= 0 || H <= 0 || W > RegionRasterLimit || H > RegionRasterLimit) return;
  const int32_t cw = W / 10 + 1, ch = H / 10 + 1;
  const int32_t hw = MulDiv(cw, P, 50), hh = MulDiv(ch, P, 50);
  const TRegion triangle = TriangleRegion({-hw, -hh}, {0, hh}, {hw, -hh});
  std::vector<TRect> rects;
  for (int32_t x = cw; x - cw < W; x += 2 * cw)
    for (int32_t y = ch; y - ch < H + ch; y += 2 * ch) triangle.AppendRects(rects, x, y);
  DrawThroughRegion(Work, Next, W, H, TRegion::FromRects(rects));
}

EFFECT_PROC(RandomSquaresAppear) {
  if (W <= 0 || H <= 0 || W > RegionRasterLimit || H > RegionRasterLimit) return;
  const int32_t m = std::min(W, H), cell = (m / 50) * 2 + 2;
  TComplexRegion region;
  {
    // The seed depends on the size alone, so a square once shown stays shown as P grows.
    Rng::TSavedState keep;
    Rng::SetState(uint32_t(m / 50 + 1) * uint32_t(W + H));
    for (int32_t x = 0; x < W; x += cell)
      for (int32_t y = 0; y < H; y += cell)
        if (Rng::Random(100) < P) region.AddRect(x, y, x + cell, y + cell);
  }
  DrawThroughRegion(Work, Next, W, H, region.CreateRegion());
}

constexpr TEffectRow Rows[] = {
    {120, "Triangular shred", TriangularShred},
    {129, "Random squares appear", RandomSquaresAppear},
    {144, "Rectangular shred", RectangularShred},
    {152, "Circular shred", CircularShred},
    {164, "Diamond shred", DiamondShred},
};
} // namespace

std::span<const TEffectRow> TileEffectRows() {
  return Rows;
}
