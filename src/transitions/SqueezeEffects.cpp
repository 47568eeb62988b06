// Squeeze family: the whole next picture squeezed into an area that grows with the progress.
#include "transitions/EffectFamilies.h"
#include "transitions/ImageOps.h"

namespace {
using enum TSidePart;

// The whole next picture stretched onto the spans of the width and the height.
template <TSidePart Across, TSidePart Down> EFFECT_PROC(Squeeze) {
  const TInterval x = PartOf(Across, W, X), y = PartOf(Down, H, Y);
  // The source is the full picture in every frame and only the target changes; Work already holds
  // the old picture, which stays visible outside the target.
  StretchRect(Work, x.Pos, y.Pos, x.Len, y.Len, Next, 0, 0, W, H);
}

// Each half of the next picture is squeezed against its own side. With W 640 and X 320, columns 0
// to 319 land on 0 to 159 and columns 320 to 639 on 480 to 639.
EFFECT_PROC(ExpandInFromSides) {
  const int32_t h = X / 2, s = W / 2;
  StretchRect(Work, 0, 0, h, H, Next, 0, 0, s, H);
  StretchRect(Work, W - h, 0, h, H, Next, s, 0, s, H);
}

EFFECT_PROC(ExpandInFromTopBottom) {
  const int32_t h = Y / 2, s = H / 2;
  StretchRect(Work, 0, 0, W, h, Next, 0, 0, W, s);
  StretchRect(Work, 0, H - h, W, h, Next, 0, s, W, s);
}

// Each quarter stays fixed to its own corner of the screen and grows inward: at half progress on
// 640 by 480 the bottom right one fills 160 by 120 pixels from (480, 360).
EFFECT_PROC(QuartersExpandToMiddle) {
  const int32_t hx = X / 2, hy = Y / 2, qw = W / 2, qh = H / 2;
  StretchRect(Work, 0, 0, hx, hy, Next, 0, 0, qw, qh);
  StretchRect(Work, 0, H - hy, hx, hy, Next, 0, qh, qw, qh);
  StretchRect(Work, W - hx, H - hy, hx, hy, Next, qw, qh, qw, qh);
  StretchRect(Work, W - hx, 0, hx, hy, Next, qw, 0, qw, qh);
}

// The first template argument picks the span of the width, the second that of the height.
constexpr TEffectRow Rows[] = {
    {4, "Expand from right", Squeeze<End, Whole>},
    {5, "Expand from left", Squeeze<Start, Whole>},
    {13, "Expand out from middle", Squeeze<Middle, Whole>},
    {16, "Expand in from sides", ExpandInFromSides},
    {21, "Expand from bottom", Squeeze<Whole, End>},
    {22, "Expand from top", Squeeze<Whole, Start>},
    {30, "Expand out from middle (horiz)", Squeeze<Whole, Middle>},
    {33, "Expand in from top / bottom", ExpandInFromTopBottom},
    {38, "Expand from bottom right", Squeeze<End, End>},
    {39, "Expand from top right", Squeeze<End, Start>},
    {40, "Expand from top left", Squeeze<Start, Start>},
    {41, "Expand from bottom left", Squeeze<Start, End>},
    {55, "Expand out from centre", Squeeze<Middle, Middle>},
    {59, "Quarters Expand to middle", QuartersExpandToMiddle},
};
} // namespace

std::span<const TEffectRow> SqueezeEffectRows() {
  return Rows;
}
