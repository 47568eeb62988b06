// Unroll family: the next picture unrolls like a paper roll. The roll is a band of width r
// ahead of the uncovered part showing the following strip mirrored, shaded toward its edges.
#include "transitions/EffectFamilies.h"
#include "transitions/ImageOps.h"

namespace {
constexpr int32_t RollShade = 48;

// The roll's width for `done` of `size` unrolled.
int32_t RollWidth(int32_t size, int32_t done) {
  int32_t r = size / 10;
  if (done < r)
    r = done;
  else if (size - done < 2 * r)
    r = (size - done) / 2;
  return r;
}

EFFECT_PROC(UnrollFromLeft) {
  const int32_t r = RollWidth(W, X);
  StretchRect(Work, X + r - 1, 0, -r, H, Next, X + r, 0, r, H);
  CopyRect(Work, 0, 0, X, H, Next, 0, 0);
  ShadeColumns(Work, RollShade, X, r);
}

EFFECT_PROC(UnrollFromRight) {
  const int32_t r = RollWidth(W, X), x = W - X;
  StretchRect(Work, x - 1, 0, -r, H, Next, x - 2 * r - 1, 0, r, H);
  CopyRect(Work, x, 0, X, H, Next, x, 0);
  ShadeColumns(Work, RollShade, x - r, r);
}

EFFECT_PROC(UnrollFromTop) {
  const int32_t r = RollWidth(H, Y);
  StretchRect(Work, 0, Y + r - 1, W, -r, Next, 0, Y + r, W, r);
  CopyRect(Work, 0, 0, W, Y, Next, 0, 0);
  ShadeRows(Work, RollShade, Y, r);
}

EFFECT_PROC(UnrollFromBottom) {
  const int32_t r = RollWidth(H, Y), y = H - Y;
  StretchRect(Work, 0, y - 1, W, -r, Next, 0, y - 2 * r - 1, W, r);
  CopyRect(Work, 0, y, W, Y, Next, 0, y);
  ShadeRows(Work, RollShade, y - r, r);
}

constexpr TEffectRow Rows[] = {
    {17, "Unroll from left", UnrollFromLeft},
    {18, "Unroll from right", UnrollFromRight},
    {34, "Unroll from top", UnrollFromTop},
    {35, "Unroll from bottom", UnrollFromBottom},
};
} // namespace

std::span<const TEffectRow> UnrollEffectRows() {
  return Rows;
}
