// The blinds family of transition effects.
#include "transitions/EffectProcs.h"

EFFECT_PROC(EffBlindVertically) { // 138
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffBlindHorizontally) { // 139
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenBlindFromLeft) { // 140
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenBlindFromRight) { // 141
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenBlindFromTop) { // 142
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffUnevenBlindFromBottom) { // 143
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffRectanglesFromLeftToRight) { // 145
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffRectanglesFromRightToLeft) { // 146
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffRectanglesFromUpToBottom) { // 147
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

EFFECT_PROC(EffRectanglesFromBottomToUp) { // 148
  // TODO: the real effect; for now the next picture appears whole.
  Work.Draw(0, 0, Next);
}

