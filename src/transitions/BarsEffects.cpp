// The bars family: interleaved bands fill in from one or both sides.
#include "transitions/EffectFamilies.h"
#include "transitions/RegionBuilders.h"

namespace {
// The bands of BarsRegion with XP = XTimes * X and YP = YTimes * Y: twice the progress for
// the modes that fill even bands first and odd bands after, once for mode 3 (both at once).
// 97 to 100 pass X and Y with a mode 1 or 2: that direction's even bands fill over the whole
// transition while the mode-3 direction completes the picture.
template <int32_t XTimes, int32_t YTimes, int32_t RowMode, int32_t ColMode> EFFECT_PROC(Bars) {
  DrawThroughRegion(Work, Next, W, H, BarsRegion(XTimes * X, YTimes * Y, W, H, RowMode, ColMode));
}

// Only what both criss-cross builds cover.
EFFECT_PROC(CrissCrossFromBottomLeftTopRight) {
  std::optional<TRegion> region = BarsRegion(2 * X, 2 * Y, W, H, 1, 1);
  std::optional<TRegion> other = BarsRegion(2 * X, 2 * Y, W, H, 2, 2);
  if (region) region->Intersect(other ? *other : TRegion());
  DrawThroughRegion(Work, Next, W, H, region);
}

constexpr TEffectRow Rows[] = {
    {63, "Bars in from right", Bars<2, 0, 1, 0>},
    {64, "Bars in from left", Bars<2, 0, 2, 0>},
    {65, "Bars left then right", Bars<2, 0, 4, 0>},
    {66, "Bars right then left", Bars<2, 0, 5, 0>},
    {67, "Bars from both sides", Bars<1, 0, 3, 0>},
    {74, "Bars from bottom", Bars<0, 2, 0, 1>},
    {75, "Bars from top", Bars<0, 2, 0, 2>},
    {76, "Bars top then bottom", Bars<0, 2, 0, 4>},
    {77, "Bars bottom then top", Bars<0, 2, 0, 5>},
    {78, "Bars from top and bottom", Bars<0, 1, 0, 3>},
    {89, "Criss Cross from bottom right", Bars<2, 2, 1, 1>},
    {90, "Criss Cross from top right", Bars<2, 2, 1, 2>},
    {91, "Criss Cross from bottom left", Bars<2, 2, 2, 1>},
    {92, "Criss Cross from top left", Bars<2, 2, 2, 2>},
    {93, "Criss Cross bounce from top left", Bars<2, 2, 4, 4>},
    {94, "Criss Cross bounce from bottom left", Bars<2, 2, 4, 5>},
    {95, "Criss Cross bounce from top right", Bars<2, 2, 5, 4>},
    {96, "Criss Cross bounce from bottom right", Bars<2, 2, 5, 5>},
    {97, "Criss Cross from right top and bottom", Bars<1, 1, 1, 3>},
    {98, "Criss Cross from left top and bottom", Bars<1, 1, 2, 3>},
    {99, "Criss Cross from left right and bottom", Bars<1, 1, 3, 1>},
    {100, "Criss Cross from left right and top", Bars<1, 1, 3, 2>},
    {101, "Criss Cross from top left and bottom", Bars<1, 1, 3, 3>},
    {102, "Criss Cross from bottom left top right", CrissCrossFromBottomLeftTopRight},
};
} // namespace

std::span<const TEffectRow> BarsEffectRows() {
  return Rows;
}
