// The rotating shape family: a polygon that grows with P and turns one full turn over the
// transition.
#include <numbers>

#include "transitions/EffectFamilies.h"
#include "transitions/RegionBuilders.h"

namespace {
void DrawTurned(TBitmap32& Work, const TBitmap32& Next, int32_t W, int32_t H, int32_t P,
                std::vector<TPoint> points, int32_t cx, int32_t cy) {
  RotatePoints(points, cx, cy, P * std::numbers::pi / 50);
  DrawThroughRegion(Work, Next, W, H, PolygonRegion(points));
}

std::vector<TPoint> CentredRect(int32_t W, int32_t H, int32_t X, int32_t Y) {
  const int32_t cx = W / 2, cy = H / 2, hx = X / 2, hy = Y / 2;
  return {{cx - hx, cy - hy}, {cx + hx, cy - hy}, {cx + hx, cy + hy}, {cx - hx, cy + hy}};
}

EFFECT_PROC(RotationalRectangleInCenter) {
  DrawTurned(Work, Next, W, H, P, CentredRect(W, H, X, Y), W / 2, H / 2);
}

// A star of four long points whose inner corners are those of the centred rectangle.
EFFECT_PROC(RotationalStarInCenter) {
  const int32_t cx = W / 2, cy = H / 2, hx = X / 2, hy = Y / 2;
  DrawTurned(Work, Next, W, H, P,
             {{cx - 2 * X, cy},
              {cx - hx, cy - hy},
              {cx, cy - 2 * Y},
              {cx + hx, cy - hy},
              {cx + 2 * X, cy},
              {cx + hx, cy + hy},
              {cx, cy + 2 * Y},
              {cx - hx, cy + hy}},
             cx, cy);
}

// Turned about the moving point (X, Y).
EFFECT_PROC(SpiralRectangle) {
  DrawTurned(Work, Next, W, H, P, CentredRect(W, H, X, Y), X, Y);
}

constexpr TEffectRow Rows[] = {
    {149, "Rotational rectangle in center", RotationalRectangleInCenter},
    {150, "Rotational star in center", RotationalStarInCenter},
    {151, "Spiral rectangle", SpiralRectangle},
};
} // namespace

std::span<const TEffectRow> RotatingEffectRows() {
  return Rows;
}
