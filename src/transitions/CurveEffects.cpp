// The curve family: the next picture shows through a rounded rectangle whose curved front
// moves across the screen.
#include "transitions/EffectProcs.h"
#include "transitions/RegionBuilders.h"

EFFECT_PROC(EffCurvedRevealFromLeft) { // 61
  DrawThroughRegion(Work, Next, W, H, TRegion::RoundRect(-2 * W, 0, 2 * X, H + 1, 2 * W, 2 * W));
}

EFFECT_PROC(EffCurvedRevealFromRight) { // 62
  DrawThroughRegion(Work, Next, W, H, TRegion::RoundRect(W - 2 * X, 0, 3 * W, H + 1, 2 * W, 2 * W));
}

EFFECT_PROC(EffCurvedRevealFromTop) { // 72
  DrawThroughRegion(Work, Next, W, H, TRegion::RoundRect(0, -2 * H, W + 1, 2 * Y, 2 * H, 2 * H));
}

EFFECT_PROC(EffCurvedRevealFromBottom) { // 73
  DrawThroughRegion(Work, Next, W, H, TRegion::RoundRect(0, H - 2 * Y, W + 1, 3 * H, 2 * H, 2 * H));
}

EFFECT_PROC(EffCurvedRevealFromTopLeft) { // 83
  DrawThroughRegion(Work, Next, W, H,
                    TRegion::RoundRect(-W, -H, (3 * X) / 2, (3 * Y) / 2, 2 * W, 2 * H));
}

EFFECT_PROC(EffCurvedRevealFromTopRight) { // 84
  DrawThroughRegion(Work, Next, W, H,
                    TRegion::RoundRect(W - (3 * X) / 2, -H, 2 * W, (3 * Y) / 2, 2 * W, 2 * H));
}

EFFECT_PROC(EffCurvedRevealFromBottomLeft) { // 85
  DrawThroughRegion(Work, Next, W, H,
                    TRegion::RoundRect(-W, H - (3 * Y) / 2, (3 * X) / 2, 2 * H, 2 * W, 2 * H));
}

EFFECT_PROC(EffCurvedRevealFromBottomRight) { // 86
  DrawThroughRegion(
      Work, Next, W, H,
      TRegion::RoundRect(W - (3 * X) / 2, H - (3 * Y) / 2, 2 * W, 2 * H, 2 * W, 2 * H));
}

EFFECT_PROC(EffEllipticRevealOutFromCentre) { // 87
  DrawThroughRegion(
      Work, Next, W, H,
      TRegion::RoundRect(W / 2 - X, H / 2 - Y, W / 2 + X, H / 2 + Y, (9 * X) / 5, (9 * Y) / 5));
}

EFFECT_PROC(EffEllipticRevealInToCentre) { // 88
  TRegion region = TRegion::Rect(0, 0, W, H);
  region.Xor(TRegion::RoundRect(X - W / 2, Y - H / 2, 3 * (W / 2) - X, 3 * (H / 2) - Y,
                                (9 * (W - X)) / 5, (9 * (H - Y)) / 5));
  DrawThroughRegion(Work, Next, W, H, region);
}
