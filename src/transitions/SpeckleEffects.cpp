// The speckle family: a solid front with random squares scattered ahead of it.
#include "transitions/EffectFamilies.h"
#include "transitions/RegionBuilders.h"

namespace {
template <int32_t RowMode, int32_t ColMode> EFFECT_PROC(Speckle) {
  DrawThroughRegion(Work, Next, W, H, SpeckleRegion(X, Y, W, H, RowMode, ColMode));
}

constexpr TEffectRow Rows[] = {
    {125, "Speckle appear from right", Speckle<1, 0>},
    {126, "Speckle appear from left", Speckle<2, 0>},
    {127, "Speckle appear from bottom", Speckle<0, 1>},
    {128, "Speckle appear from top", Speckle<0, 2>},
};
} // namespace

std::span<const TEffectRow> SpeckleEffectRows() {
  return Rows;
}
