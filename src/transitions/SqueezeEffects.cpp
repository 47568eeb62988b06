// Squeeze family: the whole next picture squeezed into an area that grows with the progress.
#include "transitions/EffectProcs.h"
#include "transitions/ImageOps.h"

EFFECT_PROC(EffExpandFromRight) {
  StretchRect(Work, W - X, 0, X, H, Next, 0, 0, W, H);
}

EFFECT_PROC(EffExpandFromLeft) {
  StretchRect(Work, 0, 0, X, H, Next, 0, 0, W, H);
}

EFFECT_PROC(EffExpandOutFromMiddle) {
  StretchRect(Work, (W - X) / 2, 0, X, H, Next, 0, 0, W, H);
}

EFFECT_PROC(EffExpandInFromSides) {
  const int32_t h = X / 2, s = W / 2;
  StretchRect(Work, 0, 0, h, H, Next, 0, 0, s, H);
  StretchRect(Work, W - h, 0, h, H, Next, s, 0, s, H);
}

EFFECT_PROC(EffExpandFromBottom) {
  StretchRect(Work, 0, H - Y, W, Y, Next, 0, 0, W, H);
}

EFFECT_PROC(EffExpandFromTop) {
  StretchRect(Work, 0, 0, W, Y, Next, 0, 0, W, H);
}

EFFECT_PROC(EffExpandOutFromMiddleHoriz) {
  StretchRect(Work, 0, (H - Y) / 2, W, Y, Next, 0, 0, W, H);
}

EFFECT_PROC(EffExpandInFromTopBottom) {
  const int32_t h = Y / 2, s = H / 2;
  StretchRect(Work, 0, 0, W, h, Next, 0, 0, W, s);
  StretchRect(Work, 0, H - h, W, h, Next, 0, s, W, s);
}

EFFECT_PROC(EffExpandFromBottomRight) {
  StretchRect(Work, W - X, H - Y, X, Y, Next, 0, 0, W, H);
}

EFFECT_PROC(EffExpandFromTopRight) {
  StretchRect(Work, W - X, 0, X, Y, Next, 0, 0, W, H);
}

EFFECT_PROC(EffExpandFromTopLeft) {
  StretchRect(Work, 0, 0, X, Y, Next, 0, 0, W, H);
}

EFFECT_PROC(EffExpandFromBottomLeft) {
  StretchRect(Work, 0, H - Y, X, Y, Next, 0, 0, W, H);
}

EFFECT_PROC(EffExpandOutFromCentre) {
  StretchRect(Work, (W - X) / 2, (H - Y) / 2, X, Y, Next, 0, 0, W, H);
}

EFFECT_PROC(EffQuartersExpandToMiddle) {
  const int32_t hx = X / 2, hy = Y / 2, qw = W / 2, qh = H / 2;
  StretchRect(Work, 0, 0, hx, hy, Next, 0, 0, qw, qh);
  StretchRect(Work, 0, H - hy, hx, hy, Next, 0, qh, qw, qh);
  StretchRect(Work, W - hx, H - hy, hx, hy, Next, qw, qh, qw, qh);
  StretchRect(Work, W - hx, 0, hx, hy, Next, qw, 0, qw, qh);
}
