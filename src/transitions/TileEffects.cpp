// The tiles family of transition effects.
#include "transitions/EffectProcs.h"

EFFECT_PROC(EffTriangularShred) { // 120
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffRandomSquaresAppear) { // 129
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffRectangularShred) { // 144
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffCircularShred) { // 152
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffDiamondShred) { // 164
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

