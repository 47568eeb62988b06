// The shred family: thin strips with ragged ends, new random ends every frame.
#include "transitions/EffectProcs.h"
#include "transitions/RegionBuilders.h"

namespace {
void DrawShred(TBitmap32& Work, const TBitmap32& Next, int32_t W, int32_t H, int32_t XP, int32_t YP,
               int32_t RowMode, int32_t ColMode) {
  DrawThroughRegion(Work, Next, W, H, ShredRegion(XP, YP, W, H, RowMode, ColMode));
}
} // namespace

EFFECT_PROC(EffUnevenShredFromRight) {
  DrawShred(Work, Next, W, H, X, 0, 1, 0);
} // 68
EFFECT_PROC(EffUnevenShredFromLeft) {
  DrawShred(Work, Next, W, H, X, 0, 2, 0);
} // 69
EFFECT_PROC(EffUnevenShredOutFromMiddleHoriz) {
  DrawShred(Work, Next, W, H, X, 0, 3, 0);
} // 70
EFFECT_PROC(EffUnevenShredInToMiddleHoriz) {
  DrawShred(Work, Next, W, H, X, 0, 4, 0);
} // 71
EFFECT_PROC(EffUnevenShredFromBottom) {
  DrawShred(Work, Next, W, H, 0, Y, 0, 1);
} // 79
EFFECT_PROC(EffUnevenShredFromTop) {
  DrawShred(Work, Next, W, H, 0, Y, 0, 2);
} // 80
EFFECT_PROC(EffUnevenShredFromHorizon) {
  DrawShred(Work, Next, W, H, 0, Y, 0, 3);
} // 81
EFFECT_PROC(EffUnevenShredInToHorizon) {
  DrawShred(Work, Next, W, H, 0, Y, 0, 4);
} // 82
EFFECT_PROC(EffUnevenShredFromBottomAndRight) {
  DrawShred(Work, Next, W, H, X, Y, 1, 1);
} // 103
EFFECT_PROC(EffUnevenShredFromTopAndRight) {
  DrawShred(Work, Next, W, H, X, Y, 1, 2);
} // 104
EFFECT_PROC(EffUnevenShredFromBottomAndLeft) {
  DrawShred(Work, Next, W, H, X, Y, 2, 1);
} // 105
EFFECT_PROC(EffUnevenShredFromTopAndLeft) {
  DrawShred(Work, Next, W, H, X, Y, 2, 2);
} // 106
EFFECT_PROC(EffUnevenShredFromHorizAndRight) {
  DrawShred(Work, Next, W, H, X, Y, 1, 3);
} // 107
EFFECT_PROC(EffUnevenShredFromHorizAndLeft) {
  DrawShred(Work, Next, W, H, X, Y, 2, 3);
} // 108
EFFECT_PROC(EffUnevenShredFromBottomAndVertMiddle) {
  DrawShred(Work, Next, W, H, X, Y, 3, 1);
} // 109
EFFECT_PROC(EffUnevenShredFromTopAndVertMiddle) {
  DrawShred(Work, Next, W, H, X, Y, 3, 2);
} // 110
EFFECT_PROC(EffUnevenShredFromCentre) {
  DrawShred(Work, Next, W, H, X, Y, 3, 3);
} // 111
EFFECT_PROC(EffUnevenShredToCentre) {
  DrawShred(Work, Next, W, H, X, Y, 4, 4);
} // 112
