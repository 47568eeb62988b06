// Smear family: the next picture is uncovered in place up to the progress line; the rest of
// the screen shows the next strip of it (at most a tenth of the screen) stretched to the edge.
#include <algorithm>

#include "transitions/EffectFamilies.h"
#include "transitions/ImageOps.h"

namespace {
EFFECT_PROC(BuildUpFromRight) {
  CopyRect(Work, 0, 0, X, H, Next, 0, 0);
  const int32_t s = std::min(W - X, W / 10);
  StretchRect(Work, X, 0, W - X, H, Next, X, 0, s, H);
}

EFFECT_PROC(BuildUpFromLeft) {
  const int32_t d = W - X;
  CopyRect(Work, d, 0, X, H, Next, d, 0);
  const int32_t sx = std::max(d - W / 10, 0);
  StretchRect(Work, 0, 0, d, H, Next, sx, 0, d - sx, H);
}

EFFECT_PROC(ExpandGraduallyFromBottom) {
  CopyRect(Work, 0, 0, W, Y, Next, 0, 0);
  const int32_t s = std::min(H - Y, H / 10);
  StretchRect(Work, 0, Y, W, H - Y, Next, 0, Y, W, s);
}

EFFECT_PROC(ExpandInGraduallyFromTop) {
  const int32_t d = H - Y;
  CopyRect(Work, 0, d, W, Y, Next, 0, d);
  const int32_t sy = std::max(d - H / 10, 0);
  StretchRect(Work, 0, 0, W, d, Next, 0, sy, W, d - sy);
}

constexpr TEffectRow Rows[] = {
    {19, "Build up from right", BuildUpFromRight},
    {20, "Build up from left", BuildUpFromLeft},
    {36, "Expand gradually from bottom", ExpandGraduallyFromBottom},
    {37, "Expand in gradually from top", ExpandInGraduallyFromTop},
};
} // namespace

std::span<const TEffectRow> SmearEffectRows() {
  return Rows;
}
