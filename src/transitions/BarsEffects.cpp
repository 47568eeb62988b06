// The bars family: interleaved bands fill in from one or both sides.
#include "transitions/EffectProcs.h"
#include "transitions/RegionBuilders.h"

namespace {
void DrawBars(TBitmap32& Work, const TBitmap32& Next, int32_t W, int32_t H, int32_t XP, int32_t YP,
              int32_t RowMode, int32_t ColMode) {
  DrawThroughRegion(Work, Next, W, H, BarsRegion(XP, YP, W, H, RowMode, ColMode));
}
} // namespace

EFFECT_PROC(EffBarsInFromRight) {
  DrawBars(Work, Next, W, H, 2 * X, 0, 1, 0);
} // 63
EFFECT_PROC(EffBarsInFromLeft) {
  DrawBars(Work, Next, W, H, 2 * X, 0, 2, 0);
} // 64
EFFECT_PROC(EffBarsLeftThenRight) {
  DrawBars(Work, Next, W, H, 2 * X, 0, 4, 0);
} // 65
EFFECT_PROC(EffBarsRightThenLeft) {
  DrawBars(Work, Next, W, H, 2 * X, 0, 5, 0);
} // 66
EFFECT_PROC(EffBarsFromBothSides) {
  DrawBars(Work, Next, W, H, X, 0, 3, 0);
} // 67
EFFECT_PROC(EffBarsFromBottom) {
  DrawBars(Work, Next, W, H, 0, 2 * Y, 0, 1);
} // 74
EFFECT_PROC(EffBarsFromTop) {
  DrawBars(Work, Next, W, H, 0, 2 * Y, 0, 2);
} // 75
EFFECT_PROC(EffBarsTopThenBottom) {
  DrawBars(Work, Next, W, H, 0, 2 * Y, 0, 4);
} // 76
EFFECT_PROC(EffBarsBottomThenTop) {
  DrawBars(Work, Next, W, H, 0, 2 * Y, 0, 5);
} // 77
EFFECT_PROC(EffBarsFromTopAndBottom) {
  DrawBars(Work, Next, W, H, 0, Y, 0, 3);
} // 78

EFFECT_PROC(EffCrissCrossFromBottomRight) {
  DrawBars(Work, Next, W, H, 2 * X, 2 * Y, 1, 1);
} // 89
EFFECT_PROC(EffCrissCrossFromTopRight) {
  DrawBars(Work, Next, W, H, 2 * X, 2 * Y, 1, 2);
} // 90
EFFECT_PROC(EffCrissCrossFromBottomLeft) {
  DrawBars(Work, Next, W, H, 2 * X, 2 * Y, 2, 1);
} // 91
EFFECT_PROC(EffCrissCrossFromTopLeft) {
  DrawBars(Work, Next, W, H, 2 * X, 2 * Y, 2, 2);
} // 92

EFFECT_PROC(EffCrissCrossBounceFromTopLeft) { // 93
  DrawBars(Work, Next, W, H, 2 * X, 2 * Y, 4, 4);
}
EFFECT_PROC(EffCrissCrossBounceFromBottomLeft) { // 94
  DrawBars(Work, Next, W, H, 2 * X, 2 * Y, 4, 5);
}
EFFECT_PROC(EffCrissCrossBounceFromTopRight) { // 95
  DrawBars(Work, Next, W, H, 2 * X, 2 * Y, 5, 4);
}
EFFECT_PROC(EffCrissCrossBounceFromBottomRight) { // 96
  DrawBars(Work, Next, W, H, 2 * X, 2 * Y, 5, 5);
}

// 97 to 100 pass X and Y with a mode 1 or 2: that direction's even bands fill over the whole
// transition while the mode-3 direction completes the picture.
EFFECT_PROC(EffCrissCrossFromRightTopAndBottom) {
  DrawBars(Work, Next, W, H, X, Y, 1, 3);
} // 97
EFFECT_PROC(EffCrissCrossFromLeftTopAndBottom) {
  DrawBars(Work, Next, W, H, X, Y, 2, 3);
} // 98
EFFECT_PROC(EffCrissCrossFromLeftRightAndBottom) {
  DrawBars(Work, Next, W, H, X, Y, 3, 1);
} // 99
EFFECT_PROC(EffCrissCrossFromLeftRightAndTop) {
  DrawBars(Work, Next, W, H, X, Y, 3, 2);
} // 100
EFFECT_PROC(EffCrissCrossFromTopLeftAndBottom) {
  DrawBars(Work, Next, W, H, X, Y, 3, 3);
} // 101

EFFECT_PROC(EffCrissCrossFromBottomLeftTopRight) { // 102: only what both builds cover
  std::optional<TRegion> region = BarsRegion(2 * X, 2 * Y, W, H, 1, 1);
  std::optional<TRegion> other = BarsRegion(2 * X, 2 * Y, W, H, 2, 2);
  if (region) region->Intersect(other ? *other : TRegion());
  DrawThroughRegion(Work, Next, W, H, region);
}
