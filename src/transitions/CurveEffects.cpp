// The curve family: the next picture shows through a rounded rectangle whose curved front
// moves across the screen.
#include "transitions/EffectFamilies.h"
#include "transitions/RegionBuilders.h"

namespace {
// The corner ellipse is 2 * W wide, so the curve takes up the last W before the edge at 2 * X. At
// X = W it lies wholly past the screen's right side.
EFFECT_PROC(CurvedRevealFromLeft) {
  DrawThroughRegion(Work, Next, W, H, TRegion::RoundRect(-2 * W, 0, 2 * X, H + 1, 2 * W, 2 * W));
}

EFFECT_PROC(CurvedRevealFromRight) {
  DrawThroughRegion(Work, Next, W, H, TRegion::RoundRect(W - 2 * X, 0, 3 * W, H + 1, 2 * W, 2 * W));
}

EFFECT_PROC(CurvedRevealFromTop) {
  DrawThroughRegion(Work, Next, W, H, TRegion::RoundRect(0, -2 * H, W + 1, 2 * Y, 2 * H, 2 * H));
}

EFFECT_PROC(CurvedRevealFromBottom) {
  DrawThroughRegion(Work, Next, W, H, TRegion::RoundRect(0, H - 2 * Y, W + 1, 3 * H, 2 * H, 2 * H));
}

// The factor 3/2 brings the far corner in. At X = W and Y = H the corner ellipse is centred on the
// middle of the screen with radii W and H, so the screen corner is half a radius away on each
// axis, inside the curve.
EFFECT_PROC(CurvedRevealFromTopLeft) {
  DrawThroughRegion(Work, Next, W, H,
                    TRegion::RoundRect(-W, -H, (3 * X) / 2, (3 * Y) / 2, 2 * W, 2 * H));
}

EFFECT_PROC(CurvedRevealFromTopRight) {
  DrawThroughRegion(Work, Next, W, H,
                    TRegion::RoundRect(W - (3 * X) / 2, -H, 2 * W, (3 * Y) / 2, 2 * W, 2 * H));
}

EFFECT_PROC(CurvedRevealFromBottomLeft) {
  DrawThroughRegion(Work, Next, W, H,
                    TRegion::RoundRect(-W, H - (3 * Y) / 2, (3 * X) / 2, 2 * H, 2 * W, 2 * H));
}

EFFECT_PROC(CurvedRevealFromBottomRight) {
  DrawThroughRegion(
      Work, Next, W, H,
      TRegion::RoundRect(W - (3 * X) / 2, H - (3 * Y) / 2, 2 * W, 2 * H, 2 * W, 2 * H));
}

// The corner ellipse is nine tenths of the box: X = 100 gives a box 200 wide with corners 180
// wide, leaving short straight sides.
EFFECT_PROC(EllipticRevealOutFromCentre) {
  DrawThroughRegion(
      Work, Next, W, H,
      TRegion::RoundRect(W / 2 - X, H / 2 - Y, W / 2 + X, H / 2 + Y, (9 * X) / 5, (9 * Y) / 5));
}

// Xor with the full screen cuts the shrinking shape out of it. At X = 0 and Y = 0 the shape covers
// the screen and nothing shows; at W = 800 and X = 200 it spans -200 to 1000.
EFFECT_PROC(EllipticRevealInToCentre) {
  TRegion region = TRegion::Rect(0, 0, W, H);
  region.Xor(TRegion::RoundRect(X - W / 2, Y - H / 2, 3 * (W / 2) - X, 3 * (H / 2) - Y,
                                (9 * (W - X)) / 5, (9 * (H - Y)) / 5));
  DrawThroughRegion(Work, Next, W, H, region);
}

constexpr TEffectRow Rows[] = {
    {61, "Curved Reveal from left", CurvedRevealFromLeft},
    {62, "Curved Reveal from right", CurvedRevealFromRight},
    {72, "Curved Reveal from top", CurvedRevealFromTop},
    {73, "Curved Reveal from bottom", CurvedRevealFromBottom},
    {83, "Curved reveal from top left", CurvedRevealFromTopLeft},
    {84, "Curved reveal from top right", CurvedRevealFromTopRight},
    {85, "Curved reveal from bottom left", CurvedRevealFromBottomLeft},
    {86, "Curved reveal from bottom right", CurvedRevealFromBottomRight},
    {87, "Elliptic reveal out from centre", EllipticRevealOutFromCentre},
    {88, "Elliptic reveal in to centre", EllipticRevealInToCentre},
};
} // namespace

// The rows are compile-time constants, so the span stays valid and can be read during static
// initialization.
std::span<const TEffectRow> CurveEffectRows() {
  return Rows;
}
