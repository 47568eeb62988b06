// Effects that work on the pixels: the cross-fade and the pixelate.
#include <algorithm>

#include "core/Arith.h"
#include "transitions/EffectFamilies.h"
#include "transitions/ImageOps.h"

namespace {
EFFECT_PROC(Fade) {
  BlendRect(Work, Next, P, 0, 0, W, H);
}

// The old picture is magnified about the centre into large blocks, the centre cross-fades to
// the next picture, and the next picture shrinks back to its normal size.
EFFECT_PROC(Pixelate) {
  const TBitmap32* source;
  int32_t m, dX, dY;
  if (P > 50) {
    source = &Next;
    m = MulDiv(P - 100, 82, 50) + 180;
    dX = W - X;
    dY = H - Y;
  } else {
    source = &Work;
    m = 180 - MulDiv(P, 82, 50);
    dX = X;
    dY = Y;
  }
  const int32_t ox = MulDiv(dX, m, 100), oy = MulDiv(dY, m, 100);
  const int32_t sw = std::max(W - 2 * ox, 2), sh = std::max(H - 2 * oy, 2);
  if (P > 40 && P < 60) {
    BlendRect(Work, Next, 5 * P - 200, ox, oy, sw, sh);
    source = &Work;
  }
  StretchRect(Work, -2 * ox, -2 * oy, W + 4 * ox, H + 4 * oy, *source, ox, oy, sw, sh);
}

constexpr TEffectRow Rows[] = {
    {1, "Fade", Fade},
    {2, "Pixelate", Pixelate},
};
} // namespace

std::span<const TEffectRow> PixelEffectRows() {
  return Rows;
}
