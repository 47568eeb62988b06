// The diamond and zigzag family.
#include "transitions/EffectFamilies.h"
#include "transitions/RegionBuilders.h"

#include "core/Arith.h"

namespace {
EFFECT_PROC(RevealDiamondOutFromCentre) {
  const int32_t cx = W / 2, cy = H / 2;
  DrawThroughRegion(Work, Next, W, H,
                    PolygonRegion({{cx - X, cy}, {cx, cy - Y}, {cx + X, cy}, {cx, cy + Y}}));
}

EFFECT_PROC(RevealDiamondInToCentre) {
  const int32_t cx = W / 2, cy = H / 2;
  TRegion region = TRegion::Rect(0, 0, W, H);
  region.Xor(PolygonRegion({{X - cx, cy}, {cx, Y - cy}, {3 * cx - X, cy}, {cx, 3 * cy - Y}}));
  DrawThroughRegion(Work, Next, W, H, region);
}

// A ring between a growing and a shrinking diamond.
EFFECT_PROC(DiagonalBoxOut) {
  const int32_t cx = W / 2, cy = H / 2, a = X / 2, b = Y / 2;
  TRegion region = PolygonRegion({{-a, cy}, {cx, -b}, {2 * cx + a, cy}, {cx, 2 * cy + b}});
  region.Xor(PolygonRegion({{a, cy}, {cx, b}, {2 * cx - a, cy}, {cx, 2 * cy - b}}));
  DrawThroughRegion(Work, Next, W, H, region);
}

// The zigzag band along a side of length L: 12 vertices L div 10 apart, alternately on two
// centre lines a fifth of the breadth B apart, the band reaching c to either side of them.
// `at` makes a screen point from a position along the band and one across it.
template <typename F> TRegion ZigzagBand(int32_t L, int32_t B, int32_t D, int32_t P, F at) {
  const int32_t step = L / 10;
  const int32_t c = MulDiv(B / 10, P, 100) + D / 2;
  const int32_t even = B / 10 + B / 2, odd = B / 2 - B / 10;
  std::vector<TPoint> points;
  points.reserve(24);
  for (int32_t k = 0; k <= 11; ++k) points.push_back(at(k * step, (k % 2 ? odd : even) - c));
  for (int32_t k = 11; k >= 0; --k) points.push_back(at(k * step, (k % 2 ? odd : even) + c));
  return PolygonRegion(points);
}

EFFECT_PROC(ZigzagHorizontal) {
  DrawThroughRegion(Work, Next, W, H, ZigzagBand(W, H, Y, P, [](int32_t a, int32_t b) {
                      return TPoint{a, b};
                    }));
}

EFFECT_PROC(ZigzagVertical) {
  DrawThroughRegion(Work, Next, W, H, ZigzagBand(H, W, X, P, [](int32_t a, int32_t b) {
                      return TPoint{b, a};
                    }));
}

constexpr TEffectRow Rows[] = {
    {162, "Zigzag Horizontal", ZigzagHorizontal},
    {163, "Zigzag Vertical", ZigzagVertical},
    {165, "Reveal diamond out from centre", RevealDiamondOutFromCentre},
    {166, "Reveal diamond in to centre", RevealDiamondInToCentre},
    {167, "Diagonal Box Out", DiagonalBoxOut},
};
} // namespace

std::span<const TEffectRow> DiamondEffectRows() {
  return Rows;
}
