// The shred family: thin strips with ragged ends, new random ends every frame.
#include "transitions/EffectProcs.h"
#include "transitions/RegionBuilders.h"

EFFECT_PROC(EffUnevenShredFromRight) { // 68
  DrawThroughRegion(Work, Next, W, H, ShredRegion(X, 0, W, H, 1, 0));
}

EFFECT_PROC(EffUnevenShredFromLeft) { // 69
  DrawThroughRegion(Work, Next, W, H, ShredRegion(X, 0, W, H, 2, 0));
}

EFFECT_PROC(EffUnevenShredOutFromMiddleHoriz) { // 70
  DrawThroughRegion(Work, Next, W, H, ShredRegion(X, 0, W, H, 3, 0));
}

EFFECT_PROC(EffUnevenShredInToMiddleHoriz) { // 71
  DrawThroughRegion(Work, Next, W, H, ShredRegion(X, 0, W, H, 4, 0));
}

EFFECT_PROC(EffUnevenShredFromBottom) { // 79
  DrawThroughRegion(Work, Next, W, H, ShredRegion(0, Y, W, H, 0, 1));
}

EFFECT_PROC(EffUnevenShredFromTop) { // 80
  DrawThroughRegion(Work, Next, W, H, ShredRegion(0, Y, W, H, 0, 2));
}

EFFECT_PROC(EffUnevenShredFromHorizon) { // 81
  DrawThroughRegion(Work, Next, W, H, ShredRegion(0, Y, W, H, 0, 3));
}

EFFECT_PROC(EffUnevenShredInToHorizon) { // 82
  DrawThroughRegion(Work, Next, W, H, ShredRegion(0, Y, W, H, 0, 4));
}

EFFECT_PROC(EffUnevenShredFromBottomAndRight) { // 103
  DrawThroughRegion(Work, Next, W, H, ShredRegion(X, Y, W, H, 1, 1));
}

EFFECT_PROC(EffUnevenShredFromTopAndRight) { // 104
  DrawThroughRegion(Work, Next, W, H, ShredRegion(X, Y, W, H, 1, 2));
}

EFFECT_PROC(EffUnevenShredFromBottomAndLeft) { // 105
  DrawThroughRegion(Work, Next, W, H, ShredRegion(X, Y, W, H, 2, 1));
}

EFFECT_PROC(EffUnevenShredFromTopAndLeft) { // 106
  DrawThroughRegion(Work, Next, W, H, ShredRegion(X, Y, W, H, 2, 2));
}

EFFECT_PROC(EffUnevenShredFromHorizAndRight) { // 107
  DrawThroughRegion(Work, Next, W, H, ShredRegion(X, Y, W, H, 1, 3));
}

EFFECT_PROC(EffUnevenShredFromHorizAndLeft) { // 108
  DrawThroughRegion(Work, Next, W, H, ShredRegion(X, Y, W, H, 2, 3));
}

EFFECT_PROC(EffUnevenShredFromBottomAndVertMiddle) { // 109
  DrawThroughRegion(Work, Next, W, H, ShredRegion(X, Y, W, H, 3, 1));
}

EFFECT_PROC(EffUnevenShredFromTopAndVertMiddle) { // 110
  DrawThroughRegion(Work, Next, W, H, ShredRegion(X, Y, W, H, 3, 2));
}

EFFECT_PROC(EffUnevenShredFromCentre) { // 111
  DrawThroughRegion(Work, Next, W, H, ShredRegion(X, Y, W, H, 3, 3));
}

EFFECT_PROC(EffUnevenShredToCentre) { // 112
  DrawThroughRegion(Work, Next, W, H, ShredRegion(X, Y, W, H, 4, 4));
}
