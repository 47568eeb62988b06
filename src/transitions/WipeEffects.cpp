// Wipe family: the next picture is uncovered in place.
#include "transitions/EffectProcs.h"
#include "transitions/ImageOps.h"

EFFECT_PROC(EffRevealFromLeft) {
  CopyRect(Work, 0, 0, X, H, Next, 0, 0);
}

EFFECT_PROC(EffRevealFromRight) {
  CopyRect(Work, W - X, 0, X, H, Next, W - X, 0);
}

EFFECT_PROC(EffRevealOutFromMiddle) {
  const int32_t x = (W - X) / 2;
  CopyRect(Work, x, 0, X, H, Next, x, 0);
}

EFFECT_PROC(EffRevealInFromSides) {
  const int32_t h = X / 2;
  CopyRect(Work, 0, 0, h, H, Next, 0, 0);
  CopyRect(Work, W - h, 0, h, H, Next, W - h, 0);
}

EFFECT_PROC(EffRevealFromTop) {
  CopyRect(Work, 0, 0, W, Y, Next, 0, 0);
}

EFFECT_PROC(EffRevealFromBottom) {
  CopyRect(Work, 0, H - Y, W, Y, Next, 0, H - Y);
}

EFFECT_PROC(EffRevealFromMiddleHoriz) {
  const int32_t y = (H - Y) / 2;
  CopyRect(Work, 0, y, W, Y, Next, 0, y);
}

// Uncovers in place from the top and bottom edges, the counterpart of "Reveal in from sides".
EFFECT_PROC(EffSlideInFromTopBottom) {
  const int32_t h = Y / 2;
  CopyRect(Work, 0, 0, W, h, Next, 0, 0);
  CopyRect(Work, 0, H - h, W, h, Next, 0, H - h);
}

EFFECT_PROC(EffRevealFromTopLeft) {
  CopyRect(Work, 0, 0, X, Y, Next, 0, 0);
}

EFFECT_PROC(EffRevealFromBottomLeft) {
  CopyRect(Work, 0, H - Y, X, Y, Next, 0, H - Y);
}

EFFECT_PROC(EffRevealFromBottomRight) {
  CopyRect(Work, W - X, H - Y, X, Y, Next, W - X, H - Y);
}

EFFECT_PROC(EffRevealFromTopRight) {
  CopyRect(Work, W - X, 0, X, Y, Next, W - X, 0);
}

EFFECT_PROC(EffRevealOutFromCentre) {
  const int32_t x = (W - X) / 2, y = (H - Y) / 2;
  CopyRect(Work, x, y, X, Y, Next, x, y);
}

// The screen outside the rectangle (X div 2, Y div 2) - (W - X div 2, H - Y div 2), as four
// bands: above, below, and left and right of it.
EFFECT_PROC(EffRevealInToCentre) {
  const int32_t l = X / 2, t = Y / 2, r = W - X / 2, b = H - Y / 2;
  if (l >= r || t >= b) {
    CopyRect(Work, 0, 0, W, H, Next, 0, 0);
    return;
  }
  CopyRect(Work, 0, 0, W, t, Next, 0, 0);
  CopyRect(Work, 0, b, W, H - b, Next, 0, b);
  CopyRect(Work, 0, t, l, b - t, Next, 0, t);
  CopyRect(Work, r, t, W - r, b - t, Next, r, t);
}

EFFECT_PROC(EffQuartersRevealInToMiddle) {
  const int32_t hx = X / 2, hy = Y / 2;
  CopyRect(Work, 0, 0, hx, hy, Next, 0, 0);
  CopyRect(Work, 0, H - hy, hx, hy, Next, 0, H - hy);
  CopyRect(Work, W - hx, H - hy, hx, hy, Next, W - hx, H - hy);
  CopyRect(Work, W - hx, 0, hx, hy, Next, W - hx, 0);
}
