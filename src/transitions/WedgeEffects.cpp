// The wedge family of transition effects.
#include "transitions/EffectProcs.h"

EFFECT_PROC(EffRevealDiagonalFromTopLeft) { // 113
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffRevealDiagonalFromTopRight) { // 114
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffRevealDiagonalFromBottomLeft) { // 115
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffRevealDiagonalFromBottomRight) { // 116
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffDiagonalSweepAnticlockwise) { // 117
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffDiagonalSweepClockwise) { // 118
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffStarburstClockwiseFromCenter) { // 119
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffRevealVFromLeft) { // 153
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffRevealVFromRight) { // 154
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffRevealVFromTop) { // 155
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffRevealVFromBottom) { // 156
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffBowTieHorizontal) { // 157
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffBowTieVertical) { // 158
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffDiagonalCrossIn) { // 159
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffDiagonalCrossOut) { // 160
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffStarburstAnticlockwiseFromCenter) { // 161
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

