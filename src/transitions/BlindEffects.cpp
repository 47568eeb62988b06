// The blinds family: slats that open across the screen.
#include "transitions/EffectProcs.h"
#include "transitions/RegionBuilders.h"

#include "core/Arith.h"

namespace {
bool ScreenSize(int32_t W, int32_t H) {
  return W > 0 && H > 0 && W <= RegionRasterLimit && H <= RegionRasterLimit;
}

// Uneven slats: one slat per `step` along the length, each filled `fill` from the slat's
// start; `add` gets each slat's start and end along the length.
template <typename F> void AddSlatsForward(int32_t length, int32_t step, int32_t fill, F add) {
  for (int32_t p = 0; p < length; p += step) add(p, p + fill);
}
template <typename F> void AddSlatsBackward(int32_t length, int32_t step, int32_t fill, F add) {
  for (int32_t p = length; p > 0; p -= step) add(p - fill, p);
}
} // namespace

EFFECT_PROC(EffBlindVertically) { // 138
  if (!ScreenSize(W, H)) return;
  const int32_t n = W / 40 + 1, a = MulDiv(n, P, 100);
  TComplexRegion region;
  for (int32_t x = 0; x < W; x += 2 * n) region.AddRect(x + n - a, 0, x + n + a, H);
  DrawThroughRegion(Work, Next, W, H, region.CreateRegion());
}

EFFECT_PROC(EffBlindHorizontally) { // 139
  if (!ScreenSize(W, H)) return;
  const int32_t n = H / 40 + 1, a = MulDiv(n, P, 100);
  TComplexRegion region;
  for (int32_t y = 0; y < H; y += 2 * n) region.AddRect(0, y + n - a, W, y + n + a);
  DrawThroughRegion(Work, Next, W, H, region.CreateRegion());
}

EFFECT_PROC(EffUnevenBlindFromLeft) { // 140
  if (!ScreenSize(W, H) || X <= 0) return;
  TComplexRegion region;
  AddSlatsForward(W, X, MulDiv(X, P, 100),
                  [&](int32_t l, int32_t r) { region.AddRect(l, 0, r, H); });
  DrawThroughRegion(Work, Next, W, H, region.CreateRegion());
}

EFFECT_PROC(EffUnevenBlindFromRight) { // 141
  if (!ScreenSize(W, H) || X <= 0) return;
  TComplexRegion region;
  AddSlatsBackward(W, X, MulDiv(X, P, 100),
                   [&](int32_t l, int32_t r) { region.AddRect(l, 0, r, H); });
  DrawThroughRegion(Work, Next, W, H, region.CreateRegion());
}

EFFECT_PROC(EffUnevenBlindFromTop) { // 142
  if (!ScreenSize(W, H) || Y <= 0) return;
  TComplexRegion region;
  AddSlatsForward(H, Y, MulDiv(Y, P, 100),
                  [&](int32_t t, int32_t b) { region.AddRect(0, t, W, b); });
  DrawThroughRegion(Work, Next, W, H, region.CreateRegion());
}

EFFECT_PROC(EffUnevenBlindFromBottom) { // 143
  if (!ScreenSize(W, H) || Y <= 0) return;
  TComplexRegion region;
  AddSlatsBackward(H, Y, MulDiv(Y, P, 100),
                   [&](int32_t t, int32_t b) { region.AddRect(0, t, W, b); });
  DrawThroughRegion(Work, Next, W, H, region.CreateRegion());
}

namespace {
// 145 to 148: thin stripes 2n thick and 3n apart across the slats, growing with P but never
// closing, then the uneven slats.
void AddRowStripes(TComplexRegion& region, int32_t W, int32_t H, int32_t P) {
  const int32_t n = H / 20, a = MulDiv(n, P, 100);
  for (int32_t y = -n; y < H; y += 3 * n) region.AddRect(0, y - a, W, y + a);
}
void AddColumnStripes(TComplexRegion& region, int32_t W, int32_t H, int32_t P) {
  const int32_t n = W / 20, a = MulDiv(n, P, 100);
  for (int32_t x = -n; x < W; x += 3 * n) region.AddRect(x - a, 0, x + a, H);
}
} // namespace

EFFECT_PROC(EffRectanglesFromLeftToRight) { // 145
  if (!ScreenSize(W, H) || X <= 0 || H / 20 == 0) return;
  TComplexRegion region;
  AddRowStripes(region, W, H, P);
  AddSlatsForward(W, X, MulDiv(X, P, 100),
                  [&](int32_t l, int32_t r) { region.AddRect(l, 0, r, H); });
  DrawThroughRegion(Work, Next, W, H, region.CreateRegion());
}

EFFECT_PROC(EffRectanglesFromRightToLeft) { // 146
  if (!ScreenSize(W, H) || X <= 0 || H / 20 == 0) return;
  TComplexRegion region;
  AddRowStripes(region, W, H, P);
  AddSlatsBackward(W, X, MulDiv(X, P, 100),
                   [&](int32_t l, int32_t r) { region.AddRect(l, 0, r, H); });
  DrawThroughRegion(Work, Next, W, H, region.CreateRegion());
}

EFFECT_PROC(EffRectanglesFromUpToBottom) { // 147
  if (!ScreenSize(W, H) || Y <= 0 || W / 20 == 0) return;
  TComplexRegion region;
  AddColumnStripes(region, W, H, P);
  AddSlatsForward(H, Y, MulDiv(Y, P, 100),
                  [&](int32_t t, int32_t b) { region.AddRect(0, t, W, b); });
  DrawThroughRegion(Work, Next, W, H, region.CreateRegion());
}

EFFECT_PROC(EffRectanglesFromBottomToUp) { // 148
  if (!ScreenSize(W, H) || Y <= 0 || W / 20 == 0) return;
  TComplexRegion region;
  AddColumnStripes(region, W, H, P);
  AddSlatsBackward(H, Y, MulDiv(Y, P, 100),
                   [&](int32_t t, int32_t b) { region.AddRect(0, t, W, b); });
  DrawThroughRegion(Work, Next, W, H, region.CreateRegion());
}
