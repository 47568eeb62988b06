// Push family: the next picture pushes the old one out, or squeezes it into the remaining
// space. Work as a source is read whole before it is written.
#include "transitions/EffectProcs.h"
#include "transitions/ImageOps.h"

EFFECT_PROC(EffPushRight) {
  CopyRect(Work, X, 0, W - X, H, Work, 0, 0);
  CopyRect(Work, 0, 0, X, H, Next, W - X, 0);
}

EFFECT_PROC(EffPushLeft) {
  CopyRect(Work, 0, 0, W - X, H, Work, X, 0);
  CopyRect(Work, W - X, 0, X, H, Next, 0, 0);
}

EFFECT_PROC(EffPushAndSqueezeRight) {
  StretchRect(Work, X, 0, W - X, H, Work, 0, 0, W, H);
  CopyRect(Work, 0, 0, X, H, Next, W - X, 0);
}

EFFECT_PROC(EffPushAndSqueezeLeft) {
  StretchRect(Work, 0, 0, W - X, H, Work, 0, 0, W, H);
  CopyRect(Work, W - X, 0, X, H, Next, 0, 0);
}

EFFECT_PROC(EffPushDown) {
  CopyRect(Work, 0, Y, W, H - Y, Work, 0, 0);
  CopyRect(Work, 0, 0, W, Y, Next, 0, H - Y);
}

EFFECT_PROC(EffPushUp) {
  CopyRect(Work, 0, 0, W, H - Y, Work, 0, Y);
  CopyRect(Work, 0, H - Y, W, Y, Next, 0, 0);
}

EFFECT_PROC(EffPushAndSqeezeDown) {
  StretchRect(Work, 0, Y, W, H - Y, Work, 0, 0, W, H);
  CopyRect(Work, 0, 0, W, Y, Next, 0, H - Y);
}

EFFECT_PROC(EffPushAndSqeezeUp) {
  StretchRect(Work, 0, 0, W, H - Y, Work, 0, 0, W, H);
  CopyRect(Work, 0, H - Y, W, Y, Next, 0, 0);
}
