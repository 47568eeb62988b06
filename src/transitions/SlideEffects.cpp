// Slide family: the next picture at full size moves in over the old one.
#include "transitions/EffectProcs.h"
#include "transitions/ImageOps.h"

EFFECT_PROC(EffSlideInFromRight) {
  CopyRect(Work, W - X, 0, W, H, Next, 0, 0);
}

EFFECT_PROC(EffSlideInFromLeft) {
  CopyRect(Work, X - W, 0, W, H, Next, 0, 0);
}

EFFECT_PROC(EffSlideInFromBottom) {
  CopyRect(Work, 0, H - Y, W, H, Next, 0, 0);
}

EFFECT_PROC(EffSlideInFromTop) {
  CopyRect(Work, 0, Y - H, W, H, Next, 0, 0);
}

EFFECT_PROC(EffSlideInFromBottomRight) {
  CopyRect(Work, W - X, H - Y, W, H, Next, 0, 0);
}

EFFECT_PROC(EffSlideInFromTopRight) {
  CopyRect(Work, W - X, Y - H, W, H, Next, 0, 0);
}

EFFECT_PROC(EffSlideInFromTopLeft) {
  CopyRect(Work, X - W, Y - H, W, H, Next, 0, 0);
}

EFFECT_PROC(EffSlideInFromBottomLeft) {
  CopyRect(Work, X - W, H - Y, W, H, Next, 0, 0);
}

EFFECT_PROC(EffQuartersSlideInToMiddle) {
  const int32_t hx = X / 2, hy = Y / 2, qw = W / 2, qh = H / 2;
  CopyRect(Work, hx - qw, 0, qw, qh, Next, 0, 0);   // top-left quarter from the left
  CopyRect(Work, qw, hy - qh, qw, qh, Next, qw, 0); // top-right quarter from the top
  CopyRect(Work, W - hx, qh, qw, qh, Next, qw, qh); // bottom-right quarter from the right
  CopyRect(Work, 0, H - hy, qw, qh, Next, 0, qh);   // bottom-left quarter from the bottom
}
