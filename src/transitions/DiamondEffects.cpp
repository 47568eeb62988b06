// The diamond and zigzag family of transition effects.
#include "transitions/EffectProcs.h"

EFFECT_PROC(EffZigzagHorizontal) { // 162
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffZigzagVertical) { // 163
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffRevealDiamondOutFromCentre) { // 165
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffRevealDiamondInToCentre) { // 166
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffDiagonalBoxOut) { // 167
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

