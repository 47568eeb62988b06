// The rotating shape family of transition effects.
#include "transitions/EffectProcs.h"

EFFECT_PROC(EffRotationalRectangleInCenter) { // 149
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffRotationalStarInCenter) { // 150
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffSpiralRectangle) { // 151
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

