// Pivot family: the next picture swings in about a point just outside a corner. Rows of the
// rotation count from the bottom, so row -1 lies just below the screen and row H just above.
#include <numbers>

#include "transitions/EffectProcs.h"
#include "transitions/ImageOps.h"

namespace {
// A right angle at percent = 100, none at 0.
double PivotAngle(int32_t percent) {
  return percent * std::numbers::pi / 200;
}
} // namespace

EFFECT_PROC(EffPivotFromTopLeft) {
  RotateImage(Work, Next, -1, -1, PivotAngle(100 - P));
}

EFFECT_PROC(EffPivotFromBottomLeft) {
  RotateImage(Work, Next, -1, H, PivotAngle(P - 100));
}

EFFECT_PROC(EffPivotFromTopRight) {
  RotateImage(Work, Next, W, -1, PivotAngle(P - 100));
}

EFFECT_PROC(EffPivotFromBottomRight) {
  RotateImage(Work, Next, W, H, PivotAngle(100 - P));
}
