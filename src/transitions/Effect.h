#pragma once
// The contract of a transition effect: a function of the progress P (0 to 100) alone. Work
// holds a fresh copy of the old picture at every call; the routine draws the new picture
// (Next) over it as the transition stands at P. W and H are the images' size; X and Y are
// the runner's per-frame values.
#include <cstdint>
#include <string>

#include "core/Bitmap32.h"

using TEffectProc = void (*)(TBitmap32& Work, const TBitmap32& Next, int32_t W, int32_t H,
                             int32_t X, int32_t Y, int32_t P);

struct TEffect {
  const char* Name;
  TEffectProc Proc;
};

// One row of the effect table as a family contributes it: the effect number that projects
// store, the name and the routine (often one builder of the family with its arguments).
struct TEffectRow {
  int32_t Number;
  const char* Name;
  TEffectProc Proc;
};

// Declares or defines an effect routine with the contract's parameter names.
#define EFFECT_PROC(name)                                                                        \
  void name(TBitmap32& Work, const TBitmap32& Next, int32_t W, int32_t H, int32_t X, int32_t Y, \
            int32_t P)
