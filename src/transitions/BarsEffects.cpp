// The bars family: interleaved bands fill in from one or both sides.
#include "transitions/EffectProcs.h"
#include "transitions/RegionBuilders.h"

EFFECT_PROC(EffBarsInFromRight) { // 63
  DrawThroughRegion(Work, Next, W, H, BarsRegion(2 * X, 0, W, H, 1, 0));
}

EFFECT_PROC(EffBarsInFromLeft) { // 64
  DrawThroughRegion(Work, Next, W, H, BarsRegion(2 * X, 0, W, H, 2, 0));
}

EFFECT_PROC(EffBarsLeftThenRight) { // 65
  DrawThroughRegion(Work, Next, W, H, BarsRegion(2 * X, 0, W, H, 4, 0));
}

EFFECT_PROC(EffBarsRightThenLeft) { // 66
  DrawThroughRegion(Work, Next, W, H, BarsRegion(2 * X, 0, W, H, 5, 0));
}

EFFECT_PROC(EffBarsFromBothSides) { // 67
  DrawThroughRegion(Work, Next, W, H, BarsRegion(X, 0, W, H, 3, 0));
}

EFFECT_PROC(EffBarsFromBottom) { // 74
  DrawThroughRegion(Work, Next, W, H, BarsRegion(0, 2 * Y, W, H, 0, 1));
}

EFFECT_PROC(EffBarsFromTop) { // 75
  DrawThroughRegion(Work, Next, W, H, BarsRegion(0, 2 * Y, W, H, 0, 2));
}

EFFECT_PROC(EffBarsTopThenBottom) { // 76
  DrawThroughRegion(Work, Next, W, H, BarsRegion(0, 2 * Y, W, H, 0, 4));
}

EFFECT_PROC(EffBarsBottomThenTop) { // 77
  DrawThroughRegion(Work, Next, W, H, BarsRegion(0, 2 * Y, W, H, 0, 5));
}

EFFECT_PROC(EffBarsFromTopAndBottom) { // 78
  DrawThroughRegion(Work, Next, W, H, BarsRegion(0, Y, W, H, 0, 3));
}

EFFECT_PROC(EffCrissCrossFromBottomRight) { // 89
  DrawThroughRegion(Work, Next, W, H, BarsRegion(2 * X, 2 * Y, W, H, 1, 1));
}

EFFECT_PROC(EffCrissCrossFromTopRight) { // 90
  DrawThroughRegion(Work, Next, W, H, BarsRegion(2 * X, 2 * Y, W, H, 1, 2));
}

EFFECT_PROC(EffCrissCrossFromBottomLeft) { // 91
  DrawThroughRegion(Work, Next, W, H, BarsRegion(2 * X, 2 * Y, W, H, 2, 1));
}

EFFECT_PROC(EffCrissCrossFromTopLeft) { // 92
  DrawThroughRegion(Work, Next, W, H, BarsRegion(2 * X, 2 * Y, W, H, 2, 2));
}

EFFECT_PROC(EffCrissCrossBounceFromTopLeft) { // 93
  DrawThroughRegion(Work, Next, W, H, BarsRegion(2 * X, 2 * Y, W, H, 4, 4));
}
EFFECT_PROC(EffCrissCrossBounceFromBottomLeft) { // 94
  DrawThroughRegion(Work, Next, W, H, BarsRegion(2 * X, 2 * Y, W, H, 4, 5));
}
EFFECT_PROC(EffCrissCrossBounceFromTopRight) { // 95
  DrawThroughRegion(Work, Next, W, H, BarsRegion(2 * X, 2 * Y, W, H, 5, 4));
}
EFFECT_PROC(EffCrissCrossBounceFromBottomRight) { // 96
  DrawThroughRegion(Work, Next, W, H, BarsRegion(2 * X, 2 * Y, W, H, 5, 5));
}

// 97 to 100 pass X and Y with a mode 1 or 2: that direction's even bands fill over the whole
// transition while the mode-3 direction completes the picture.
EFFECT_PROC(EffCrissCrossFromRightTopAndBottom) { // 97
  DrawThroughRegion(Work, Next, W, H, BarsRegion(X, Y, W, H, 1, 3));
}

EFFECT_PROC(EffCrissCrossFromLeftTopAndBottom) { // 98
  DrawThroughRegion(Work, Next, W, H, BarsRegion(X, Y, W, H, 2, 3));
}

EFFECT_PROC(EffCrissCrossFromLeftRightAndBottom) { // 99
  DrawThroughRegion(Work, Next, W, H, BarsRegion(X, Y, W, H, 3, 1));
}

EFFECT_PROC(EffCrissCrossFromLeftRightAndTop) { // 100
  DrawThroughRegion(Work, Next, W, H, BarsRegion(X, Y, W, H, 3, 2));
}

EFFECT_PROC(EffCrissCrossFromTopLeftAndBottom) { // 101
  DrawThroughRegion(Work, Next, W, H, BarsRegion(X, Y, W, H, 3, 3));
}

EFFECT_PROC(EffCrissCrossFromBottomLeftTopRight) { // 102: only what both builds cover
  std::optional<TRegion> region = BarsRegion(2 * X, 2 * Y, W, H, 1, 1);
  std::optional<TRegion> other = BarsRegion(2 * X, 2 * Y, W, H, 2, 2);
  if (region) region->Intersect(other ? *other : TRegion());
  DrawThroughRegion(Work, Next, W, H, region);
}
