// The curve family of transition effects.
#include "transitions/EffectProcs.h"

EFFECT_PROC(EffCurvedRevealFromLeft) { // 61
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffCurvedRevealFromRight) { // 62
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffCurvedRevealFromTop) { // 72
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffCurvedRevealFromBottom) { // 73
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffCurvedRevealFromTopLeft) { // 83
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffCurvedRevealFromTopRight) { // 84
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffCurvedRevealFromBottomLeft) { // 85
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffCurvedRevealFromBottomRight) { // 86
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffEllipticRevealOutFromCentre) { // 87
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffEllipticRevealInToCentre) { // 88
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

