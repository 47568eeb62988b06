// The shred family: thin strips with ragged ends, new random ends every frame.
#include "transitions/EffectFamilies.h"
#include "transitions/RegionBuilders.h"

namespace {
// The strips of ShredRegion with XP = XTimes * X and YP = YTimes * Y.
template <int32_t XTimes, int32_t YTimes, int32_t RowMode, int32_t ColMode> EFFECT_PROC(Shred) {
  // With X = 300 and W = 1000 a strip's end lands between about 200 and 400, and once XP reaches W
  // the scatter is zero. An axis whose mode is 0 adds no strips and takes no draws. With both axes
  // on, the row strips draw first and the picture shows through the union.
  DrawThroughRegion(Work, Next, W, H, ShredRegion(XTimes * X, YTimes * Y, W, H, RowMode, ColMode));
}

// Template arguments run XTimes, YTimes, RowMode, ColMode, and a multiplier is 0 just where its
// mode is 0. Row 104, Shred<1, 1, 1, 2>, joins strips from the right with strips from the top.
constexpr TEffectRow Rows[] = {
    {68, "Uneven shred from right", Shred<1, 0, 1, 0>},
    {69, "Uneven shred from left", Shred<1, 0, 2, 0>},
    {70, "Uneven shred out from middle (horiz)", Shred<1, 0, 3, 0>},
    {71, "Uneven shred in to middle (horiz)", Shred<1, 0, 4, 0>},
    {79, "Uneven shred from bottom", Shred<0, 1, 0, 1>},
    {80, "Uneven shred from top", Shred<0, 1, 0, 2>},
    {81, "Uneven shred from horizon", Shred<0, 1, 0, 3>},
    {82, "Uneven shred in to horizon", Shred<0, 1, 0, 4>},
    {103, "Uneven shred from bottom and right", Shred<1, 1, 1, 1>},
    {104, "Uneven shred from top and right", Shred<1, 1, 1, 2>},
    {105, "Uneven shred from bottom and left", Shred<1, 1, 2, 1>},
    {106, "Uneven shred from top and left", Shred<1, 1, 2, 2>},
    {107, "Uneven shred from horiz and right", Shred<1, 1, 1, 3>},
    {108, "Uneven shred from horiz and left", Shred<1, 1, 2, 3>},
    {109, "Uneven shred from bottom and vert middle", Shred<1, 1, 3, 1>},
    {110, "Uneven shred from top and vert middle", Shred<1, 1, 3, 2>},
    {111, "Uneven shred from centre", Shred<1, 1, 3, 3>},
    {112, "Uneven shred to centre", Shred<1, 1, 4, 4>},
};
} // namespace

std::span<const TEffectRow> ShredEffectRows() {
  // The span takes its length from the array, which has static storage, so it stays valid after
  // the return.
  return Rows;
}
