// The speckle family of transition effects.
#include "transitions/EffectProcs.h"

EFFECT_PROC(EffSpeckleAppearFromRight) { // 125
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffSpeckleAppearFromLeft) { // 126
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffSpeckleAppearFromBottom) { // 127
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffSpeckleAppearFromTop) { // 128
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

