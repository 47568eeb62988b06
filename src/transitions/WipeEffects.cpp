// Wipe family: the next picture is uncovered in place.
#include "transitions/EffectFamilies.h"
#include "transitions/ImageOps.h"

namespace {
using enum TSidePart;

// The next picture uncovered in place over the spans of the width and the height.
template <TSidePart Across, TSidePart Down> EFFECT_PROC(Reveal) {
  const TInterval x = PartOf(Across, W, X), y = PartOf(Down, H, Y);
  CopyRect(Work, x.Pos, y.Pos, x.Len, y.Len, Next, x.Pos, y.Pos);
}

EFFECT_PROC(RevealInFromSides) {
  const int32_t h = X / 2;
  CopyRect(Work, 0, 0, h, H, Next, 0, 0);
  CopyRect(Work, W - h, 0, h, H, Next, W - h, 0);
}

// Uncovers in place from the top and bottom edges, the counterpart of "Reveal in from sides".
EFFECT_PROC(SlideInFromTopBottom) {
  const int32_t h = Y / 2;
  CopyRect(Work, 0, 0, W, h, Next, 0, 0);
  CopyRect(Work, 0, H - h, W, h, Next, 0, H - h);
}

// The screen outside the rectangle (X div 2, Y div 2) - (W - X div 2, H - Y div 2), as four
// bands: above, below, and left and right of it.
EFFECT_PROC(RevealInToCentre) {
  const int32_t l = X / 2, t = Y / 2, r = W - X / 2, b = H - Y / 2;
  if (l >= r || t >= b) {
    CopyRect(Work, 0, 0, W, H, Next, 0, 0);
    return;
  }
  CopyRect(Work, 0, 0, W, t, Next, 0, 0);
  CopyRect(Work, 0, b, W, H - b, Next, 0, b);
  CopyRect(Work, 0, t, l, b - t, Next, 0, t);
  CopyRect(Work, r, t, W - r, b - t, Next, r, t);
}

EFFECT_PROC(QuartersRevealInToMiddle) {
  const int32_t hx = X / 2, hy = Y / 2;
  CopyRect(Work, 0, 0, hx, hy, Next, 0, 0);
  CopyRect(Work, 0, H - hy, hx, hy, Next, 0, H - hy);
  CopyRect(Work, W - hx, H - hy, hx, hy, Next, W - hx, H - hy);
  CopyRect(Work, W - hx, 0, hx, hy, Next, W - hx, 0);
}

constexpr TEffectRow Rows[] = {
    {8, "Reveal from left", Reveal<Start, Whole>},
    {9, "Reveal from right", Reveal<End, Whole>},
    {14, "Reveal out from middle", Reveal<Middle, Whole>},
    {15, "Reveal in from sides", RevealInFromSides},
    {25, "Reveal from top", Reveal<Whole, Start>},
    {26, "Reveal from bottom", Reveal<Whole, End>},
    {31, "Reveal from middle (horiz)", Reveal<Whole, Middle>},
    {32, "Slide in from top / bottom", SlideInFromTopBottom},
    {46, "Reveal from top left", Reveal<Start, Start>},
    {47, "Reveal from bottom left", Reveal<Start, End>},
    {48, "Reveal from bottom right", Reveal<End, End>},
    {49, "Reveal from top right", Reveal<End, Start>},
    {56, "Reveal out from centre", Reveal<Middle, Middle>},
    {57, "Reveal in to centre", RevealInToCentre},
    {58, "Quarters Reveal in to middle", QuartersRevealInToMiddle},
};
} // namespace

std::span<const TEffectRow> WipeEffectRows() {
  return Rows;
}
