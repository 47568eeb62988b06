// Magnify family: a growing part of the next picture stretched over an area larger than the
// screen; one to one at P = 100, nothing at P = 0 (empty source).
#include "transitions/EffectProcs.h"
#include "transitions/ImageOps.h"

EFFECT_PROC(EffExpandInFromRight) {
  StretchRect(Work, 0, 0, 2 * W - X, H, Next, 0, 0, X, H);
}

EFFECT_PROC(EffExpandInFromLeft) {
  StretchRect(Work, X - W, 0, 2 * W - X, H, Next, W - X, 0, X, H);
}

EFFECT_PROC(EffExpandInToMiddle) {
  StretchRect(Work, X - W, 0, 3 * W - 2 * X, H, Next, (W - X) / 2, 0, X, H);
}

EFFECT_PROC(EffExpandInFromBottom) {
  StretchRect(Work, 0, 0, W, 2 * H - Y, Next, 0, 0, W, Y);
}

EFFECT_PROC(EffExpandInFromTop) {
  StretchRect(Work, 0, Y - H, W, 2 * H - Y, Next, 0, H - Y, W, Y);
}

EFFECT_PROC(EffExpandInToMiddleHoriz) {
  StretchRect(Work, 0, Y - H, W, 3 * H - 2 * Y, Next, 0, (H - Y) / 2, W, Y);
}

EFFECT_PROC(EffAppearAndContractToTopLeft) {
  StretchRect(Work, 0, 0, 2 * W - X, 2 * H - Y, Next, 0, 0, X, Y);
}

EFFECT_PROC(EffAppearAndContractToBottomLeft) {
  StretchRect(Work, 0, Y - H, 2 * W - X, 2 * H - Y, Next, 0, H - Y, X, Y);
}

EFFECT_PROC(EffAppearAndContractToBottomRight) {
  StretchRect(Work, X - W, Y - H, 2 * W - X, 2 * H - Y, Next, W - X, H - Y, X, Y);
}

EFFECT_PROC(EffAppearAndContractToTopRight) {
  StretchRect(Work, X - W, 0, 2 * W - X, 2 * H - Y, Next, W - X, 0, X, Y);
}

EFFECT_PROC(EffAppearAndContractToMiddle) {
  StretchRect(Work, X - W, Y - H, 3 * W - 2 * X, 3 * H - 2 * Y, Next, (W - X) / 2, (H - Y) / 2, X,
              Y);
}
