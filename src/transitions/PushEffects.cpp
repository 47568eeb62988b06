// Push family: the next picture pushes the old one out, or squeezes it into the remaining
// space. Work as a source is read whole before it is written.
#include "transitions/EffectFamilies.h"
#include "transitions/ImageOps.h"

namespace {
// The old picture must move first, because the second copy overwrites columns the first one reads.
// With W = 800 and X = 200, old columns 0 to 599 land on 200 to 799, then columns 600 to 799 of
// Next fill 0 to 199.
EFFECT_PROC(PushRight) {
  CopyRect(Work, X, 0, W - X, H, Work, 0, 0);
  CopyRect(Work, 0, 0, X, H, Next, W - X, 0);
}

EFFECT_PROC(PushLeft) {
  CopyRect(Work, 0, 0, W - X, H, Work, X, 0);
  CopyRect(Work, W - X, 0, X, H, Next, 0, 0);
}

EFFECT_PROC(PushAndSqueezeRight) {
  StretchRect(Work, X, 0, W - X, H, Work, 0, 0, W, H);
  CopyRect(Work, 0, 0, X, H, Next, W - X, 0);
}

EFFECT_PROC(PushAndSqueezeLeft) {
  // The full old picture is resampled before Next covers the right side. At X = W the target width
  // is 0 and StretchRect draws nothing.
  StretchRect(Work, 0, 0, W - X, H, Work, 0, 0, W, H);
  CopyRect(Work, W - X, 0, X, H, Next, 0, 0);
}

EFFECT_PROC(PushDown) {
  // For Y > 0 CopyRect runs from the bottom row up, so overlapping rows are read before they are
  // overwritten.
  CopyRect(Work, 0, Y, W, H - Y, Work, 0, 0);
  CopyRect(Work, 0, 0, W, Y, Next, 0, H - Y);
}

EFFECT_PROC(PushUp) {
  CopyRect(Work, 0, 0, W, H - Y, Work, 0, Y);
  CopyRect(Work, 0, H - Y, W, Y, Next, 0, 0);
}

EFFECT_PROC(PushAndSqeezeDown) {
  StretchRect(Work, 0, Y, W, H - Y, Work, 0, 0, W, H);
  CopyRect(Work, 0, 0, W, Y, Next, 0, H - Y);
}

EFFECT_PROC(PushAndSqeezeUp) {
  StretchRect(Work, 0, 0, W, H - Y, Work, 0, 0, W, H);
  CopyRect(Work, 0, H - Y, W, Y, Next, 0, 0);
}

constexpr TEffectRow Rows[] = {
    {130, "Push right", PushRight},
    {131, "Push left", PushLeft},
    {132, "Push and squeeze right", PushAndSqueezeRight},
    {133, "Push and squeeze left", PushAndSqueezeLeft},
    {134, "Push down", PushDown},
    {135, "Push up", PushUp},
    {136, "Push and sqeeze down", PushAndSqeezeDown},
    {137, "Push and sqeeze up", PushAndSqeezeUp},
};
} // namespace

std::span<const TEffectRow> PushEffectRows() {
  return Rows;
}
