// The wedge family: the next picture shows through triangles.
#include <array>

#include "transitions/EffectProcs.h"
#include "transitions/RegionBuilders.h"

namespace {
TRegion UnionOf(std::initializer_list<TRegion> parts) {
  TRegion region;
  for (const TRegion& part : parts) region.Union(part);
  return region;
}
} // namespace

EFFECT_PROC(EffRevealDiagonalFromTopLeft) { // 113
  DrawThroughRegion(Work, Next, W, H, TriangleRegion({0, 0}, {2 * X, 0}, {0, 2 * Y}));
}

EFFECT_PROC(EffRevealDiagonalFromTopRight) { // 114
  DrawThroughRegion(Work, Next, W, H, TriangleRegion({W, 0}, {W - 2 * X, 0}, {W, 2 * Y}));
}

EFFECT_PROC(EffRevealDiagonalFromBottomLeft) { // 115
  DrawThroughRegion(Work, Next, W, H, TriangleRegion({0, H}, {2 * X, H}, {0, H - 2 * Y}));
}

EFFECT_PROC(EffRevealDiagonalFromBottomRight) { // 116
  DrawThroughRegion(Work, Next, W, H, TriangleRegion({W, H}, {W - 2 * X, H}, {W, H - 2 * Y}));
}

EFFECT_PROC(EffDiagonalSweepAnticlockwise) { // 117
  DrawThroughRegion(Work, Next, W, H,
                    UnionOf({TriangleRegion({0, H}, {0, 0}, {X, H}),
                             TriangleRegion({W, H}, {W, 0}, {W - X, 0})}));
}

EFFECT_PROC(EffDiagonalSweepClockwise) { // 118
  DrawThroughRegion(Work, Next, W, H,
                    UnionOf({TriangleRegion({W, 0}, {0, 0}, {W, Y}),
                             TriangleRegion({W, H}, {0, H}, {0, H - Y})}));
}

EFFECT_PROC(EffStarburstClockwiseFromCenter) { // 119
  const TPoint c{W / 2, H / 2};
  DrawThroughRegion(
      Work, Next, W, H,
      UnionOf({TriangleRegion(c, {0, 0}, {X, 0}), TriangleRegion(c, {0, H}, {0, H - Y}),
               TriangleRegion(c, {W, H}, {W - X, H}), TriangleRegion(c, {W, 0}, {W, Y})}));
}

EFFECT_PROC(EffStarburstAnticlockwiseFromCenter) { // 161
  const TPoint c{W / 2, H / 2};
  DrawThroughRegion(
      Work, Next, W, H,
      UnionOf({TriangleRegion(c, {0, 0}, {0, Y}), TriangleRegion(c, {0, H}, {X, H}),
               TriangleRegion(c, {W, H}, {W, H - Y}), TriangleRegion(c, {W, 0}, {W - X, 0})}));
}

EFFECT_PROC(EffRevealVFromLeft) { // 153
  const int32_t cy = H / 2;
  DrawThroughRegion(Work, Next, W, H, TriangleRegion({0, cy - Y}, {2 * X, cy}, {0, cy + Y}));
}

EFFECT_PROC(EffRevealVFromRight) { // 154
  const int32_t cy = H / 2;
  DrawThroughRegion(Work, Next, W, H, TriangleRegion({W, cy - Y}, {W - 2 * X, cy}, {W, cy + Y}));
}

EFFECT_PROC(EffRevealVFromTop) { // 155
  const int32_t cx = W / 2;
  DrawThroughRegion(Work, Next, W, H, TriangleRegion({cx - X, 0}, {cx, 2 * Y}, {cx + X, 0}));
}

EFFECT_PROC(EffRevealVFromBottom) { // 156
  const int32_t cx = W / 2;
  DrawThroughRegion(Work, Next, W, H, TriangleRegion({cx - X, H}, {cx, H - 2 * Y}, {cx + X, H}));
}

EFFECT_PROC(EffBowTieHorizontal) { // 157: X deep from each side
  const int32_t cy = H / 2;
  DrawThroughRegion(Work, Next, W, H,
                    UnionOf({TriangleRegion({0, cy - Y}, {X, cy}, {0, cy + Y}),
                             TriangleRegion({W, cy - Y}, {W - X, cy}, {W, cy + Y})}));
}

EFFECT_PROC(EffBowTieVertical) { // 158: 2Y deep from each edge
  const int32_t cx = W / 2;
  DrawThroughRegion(Work, Next, W, H,
                    UnionOf({TriangleRegion({cx - X, 0}, {cx, 2 * Y}, {cx + X, 0}),
                             TriangleRegion({cx - X, H}, {cx, H - 2 * Y}, {cx + X, H})}));
}

namespace {
// The four triangles pointing in from the middles of the screen's edges: the side ones a
// deep and 2b high, the top and bottom ones 2a wide and b deep.
std::array<TRegion, 4> CrossTriangles(int32_t W, int32_t H, int32_t a, int32_t b) {
  const int32_t cx = W / 2, cy = H / 2;
  return {TriangleRegion({0, cy - b}, {a, cy}, {0, cy + b}),
          TriangleRegion({W, cy - b}, {W - a, cy}, {W, cy + b}),
          TriangleRegion({cx - a, 0}, {cx, b}, {cx + a, 0}),
          TriangleRegion({cx - a, H}, {cx, H - b}, {cx + a, H})};
}
} // namespace

EFFECT_PROC(EffDiagonalCrossIn) { // 159
  TRegion region;
  for (const TRegion& part : CrossTriangles(W, H, X / 2, Y / 2)) region.Union(part);
  DrawThroughRegion(Work, Next, W, H, region);
}

EFFECT_PROC(EffDiagonalCrossOut) { // 160: the screen minus four shrinking quarters
  TRegion region = TRegion::Rect(0, 0, W, H);
  for (const TRegion& part : CrossTriangles(W, H, (W - X) / 2, (H - Y) / 2)) region.Xor(part);
  DrawThroughRegion(Work, Next, W, H, region);
}
