// Pivot family: the next picture swings in about a point just outside a corner. Rows of the
// rotation count from the bottom, so row -1 lies just below the screen and row H just above.
#include <numbers>

#include "transitions/EffectFamilies.h"
#include "transitions/ImageOps.h"

namespace {
// A right angle at percent = 100, none at 0.
double PivotAngle(int32_t percent) {
  return percent * std::numbers::pi / 200;
}

// About the point outside the corner on the Right (else left) and Bottom (else top) sides;
// the turn is anticlockwise in rotation rows for the top-left and bottom-right corners.
template <bool Right, bool Bottom> EFFECT_PROC(Pivot) {
  RotateImage(Work, Next, Right ? W : -1, Bottom ? H : -1,
              PivotAngle(Right == Bottom ? 100 - P : P - 100));
}

constexpr TEffectRow Rows[] = {
    {121, "Pivot from top left", Pivot<false, false>},
    {122, "Pivot from bottom left", Pivot<false, true>},
    {123, "Pivot from top right", Pivot<true, false>},
    {124, "Pivot from bottom right", Pivot<true, true>},
};
} // namespace

std::span<const TEffectRow> PivotEffectRows() {
  return Rows;
}
