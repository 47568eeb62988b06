// The wedge family: the next picture shows through triangles.
#include <array>

#include "transitions/EffectFamilies.h"
#include "transitions/RegionBuilders.h"

namespace {
// Merges the parts into an initially empty region. Pixels shared by several parts stay in, which
// the overlapping triangles of BowTieVertical rely on.
TRegion UnionOf(std::initializer_list<TRegion> parts) {
  TRegion region;
  for (const TRegion& part : parts) region.Union(part);
  return region;
}

// A right triangle in the corner on the Right (else left) and Bottom (else top) sides, its
// legs 2X and 2Y long.
template <bool Right, bool Bottom> EFFECT_PROC(RevealDiagonal) {
  const int32_t cx = Right ? W : 0, cy = Bottom ? H : 0;
  // The legs run inward, hence the minus signs at the right and bottom. They are doubled because
  // the slanted edge reaches the opposite corner only once the legs are 2W and 2H long.
  const int32_t dx = Right ? -2 * X : 2 * X, dy = Bottom ? -2 * Y : 2 * Y;
  DrawThroughRegion(Work, Next, W, H, TriangleRegion({cx, cy}, {cx + dx, cy}, {cx, cy + dy}));
}

// Two edges turn about the top left and bottom right corners, starting on the left and right sides
// of the screen. At full progress both lie on the diagonal between those corners, so the two
// triangles fill the screen.
EFFECT_PROC(DiagonalSweepAnticlockwise) {
  DrawThroughRegion(Work, Next, W, H,
                    UnionOf({TriangleRegion({0, H}, {0, 0}, {X, H}),
                             TriangleRegion({W, H}, {W, 0}, {W - X, 0})}));
}

// The same two pivots, but the edges start on the top and bottom sides and reach that diagonal
// from the other direction.
EFFECT_PROC(DiagonalSweepClockwise) {
  DrawThroughRegion(Work, Next, W, H,
                    UnionOf({TriangleRegion({W, 0}, {0, 0}, {W, Y}),
                             TriangleRegion({W, H}, {0, H}, {0, H - Y})}));
}

// Each triangle has its tip at the centre and a base that grows from one corner along one side.
// The bases are empty at progress 0 and span whole sides at 100, where the four triangles fill the
// screen.
EFFECT_PROC(StarburstClockwiseFromCenter) {
  const TPoint c{W / 2, H / 2};
  DrawThroughRegion(
      Work, Next, W, H,
      UnionOf({TriangleRegion(c, {0, 0}, {X, 0}), TriangleRegion(c, {0, H}, {0, H - Y}),
               TriangleRegion(c, {W, H}, {W - X, H}), TriangleRegion(c, {W, 0}, {W, Y})}));
}

// The bases start at the same corners but grow along the other side that meets there, which
// reverses the turn.
EFFECT_PROC(StarburstAnticlockwiseFromCenter) {
  const TPoint c{W / 2, H / 2};
  DrawThroughRegion(
      Work, Next, W, H,
      UnionOf({TriangleRegion(c, {0, 0}, {0, Y}), TriangleRegion(c, {0, H}, {X, H}),
               TriangleRegion(c, {W, H}, {W, H - Y}), TriangleRegion(c, {W, 0}, {W - X, 0})}));
}

// The tip must go to 2X for the last frame to cover the far corners: on 640 by 480 the base then
// runs from -240 to 720 and the tip is at 1280, so the upper edge crosses x = 640 at y = 0.
EFFECT_PROC(RevealVFromLeft) {
  const int32_t cy = H / 2;
  DrawThroughRegion(Work, Next, W, H, TriangleRegion({0, cy - Y}, {2 * X, cy}, {0, cy + Y}));
}

EFFECT_PROC(RevealVFromRight) {
  const int32_t cy = H / 2;
  DrawThroughRegion(Work, Next, W, H, TriangleRegion({W, cy - Y}, {W - 2 * X, cy}, {W, cy + Y}));
}

EFFECT_PROC(RevealVFromTop) {
  const int32_t cx = W / 2;
  DrawThroughRegion(Work, Next, W, H, TriangleRegion({cx - X, 0}, {cx, 2 * Y}, {cx + X, 0}));
}

EFFECT_PROC(RevealVFromBottom) {
  const int32_t cx = W / 2;
  DrawThroughRegion(Work, Next, W, H, TriangleRegion({cx - X, H}, {cx, H - 2 * Y}, {cx + X, H}));
}

// Two triangles X deep from the sides.
EFFECT_PROC(BowTieHorizontal) {
  // A depth of X is enough here, since each triangle has to cover only its own half of the width
  // by the end.
  const int32_t cy = H / 2;
  DrawThroughRegion(Work, Next, W, H,
                    UnionOf({TriangleRegion({0, cy - Y}, {X, cy}, {0, cy + Y}),
                             TriangleRegion({W, cy - Y}, {W - X, cy}, {W, cy + Y})}));
}

// Two triangles 2Y deep from the top and bottom edges.
EFFECT_PROC(BowTieVertical) {
  // The tips pass each other once 4Y exceeds H, so from then on the triangles overlap and have to
  // be joined by a union.
  const int32_t cx = W / 2;
  DrawThroughRegion(Work, Next, W, H,
                    UnionOf({TriangleRegion({cx - X, 0}, {cx, 2 * Y}, {cx + X, 0}),
                             TriangleRegion({cx - X, H}, {cx, H - 2 * Y}, {cx + X, H})}));
}

// The four triangles pointing in from the middles of the screen's edges: the side ones a
// deep and 2b high, the top and bottom ones 2a wide and b deep.
std::array<TRegion, 4> CrossTriangles(int32_t W, int32_t H, int32_t a, int32_t b) {
  const int32_t cx = W / 2, cy = H / 2;
  return {TriangleRegion({0, cy - b}, {a, cy}, {0, cy + b}),
          TriangleRegion({W, cy - b}, {W - a, cy}, {W, cy + b}),
          TriangleRegion({cx - a, 0}, {cx, b}, {cx + a, 0}),
          TriangleRegion({cx - a, H}, {cx, H - b}, {cx + a, H})};
}

// Halving X and Y makes the four tips meet at the centre at full progress, with the triangles side
// by side along both diagonals.
EFFECT_PROC(DiagonalCrossIn) {
  TRegion region;
  for (const TRegion& part : CrossTriangles(W, H, X / 2, Y / 2)) region.Union(part);
  DrawThroughRegion(Work, Next, W, H, region);
}

// The screen minus four shrinking triangles.
EFFECT_PROC(DiagonalCrossOut) {
  // Xor cuts a triangle out only while it lies inside the screen and overlaps no other. The halved
  // sizes keep to that: at progress 0 the triangles meet at the centre and cover the screen, at
  // 100 they have no area and the whole picture shows.
  TRegion region = TRegion::Rect(0, 0, W, H);
  for (const TRegion& part : CrossTriangles(W, H, (W - X) / 2, (H - Y) / 2)) region.Xor(part);
  DrawThroughRegion(Work, Next, W, H, region);
}

constexpr TEffectRow Rows[] = {
    {113, "Reveal diagonal from top left", RevealDiagonal<false, false>},
    {114, "Reveal diagonal from top right", RevealDiagonal<true, false>},
    {115, "Reveal diagonal from bottom left", RevealDiagonal<false, true>},
    {116, "Reveal diagonal from bottom right", RevealDiagonal<true, true>},
    {117, "Diagonal sweep anticlockwise", DiagonalSweepAnticlockwise},
    {118, "Diagonal sweep clockwise", DiagonalSweepClockwise},
    {119, "Starburst clockwise from center", StarburstClockwiseFromCenter},
    {153, "Reveal V from left", RevealVFromLeft},
    {154, "Reveal V from right", RevealVFromRight},
    {155, "Reveal V from top", RevealVFromTop},
    {156, "Reveal V from bottom", RevealVFromBottom},
    {157, "Bow Tie Horizontal", BowTieHorizontal},
    {158, "Bow Tie Vertical", BowTieVertical},
    {159, "Diagonal Cross In", DiagonalCrossIn},
    {160, "Diagonal Cross Out", DiagonalCrossOut},
    {161, "Starburst anticlockwise from center", StarburstAnticlockwiseFromCenter},
};
} // namespace

std::span<const TEffectRow> WedgeEffectRows() {
  return Rows;
}
