// The shred family of transition effects.
#include "transitions/EffectProcs.h"

EFFECT_PROC(EffUnevenShredFromRight) { // 68
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenShredFromLeft) { // 69
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenShredOutFromMiddleHoriz) { // 70
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenShredInToMiddleHoriz) { // 71
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenShredFromBottom) { // 79
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenShredFromTop) { // 80
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenShredFromHorizon) { // 81
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenShredInToHorizon) { // 82
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenShredFromBottomAndRight) { // 103
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenShredFromTopAndRight) { // 104
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenShredFromBottomAndLeft) { // 105
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenShredFromTopAndLeft) { // 106
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenShredFromHorizAndRight) { // 107
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenShredFromHorizAndLeft) { // 108
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenShredFromBottomAndVertMiddle) { // 109
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenShredFromTopAndVertMiddle) { // 110
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenShredFromCentre) { // 111
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenShredToCentre) { // 112
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

