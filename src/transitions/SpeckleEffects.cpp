// The speckle family: a solid front with random squares scattered ahead of it.
#include "transitions/EffectProcs.h"
#include "transitions/RegionBuilders.h"

EFFECT_PROC(EffSpeckleAppearFromRight) { // 125
  DrawThroughRegion(Work, Next, W, H, SpeckleRegion(X, Y, W, H, 1, 0));
}

EFFECT_PROC(EffSpeckleAppearFromLeft) { // 126
  DrawThroughRegion(Work, Next, W, H, SpeckleRegion(X, Y, W, H, 2, 0));
}

EFFECT_PROC(EffSpeckleAppearFromBottom) { // 127
  DrawThroughRegion(Work, Next, W, H, SpeckleRegion(X, Y, W, H, 0, 1));
}

EFFECT_PROC(EffSpeckleAppearFromTop) { // 128
  DrawThroughRegion(Work, Next, W, H, SpeckleRegion(X, Y, W, H, 0, 2));
}
