// The blinds family: slats that open across the screen.
#include "transitions/EffectProcs.h"
#include "transitions/RegionBuilders.h"

#include "core/Arith.h"

namespace {
// Slats of one orientation: vertical ones are the screen's full height and open along x,
// horizontal ones the full width and open along y. Add takes a slat's start and end along
// the direction it opens in.
struct TSlats {
  TComplexRegion& Region;
  int32_t W, H;
  bool Vertical;
  int32_t Length() const { return Vertical ? W : H; }
  void Add(int32_t from, int32_t to) const {
    if (Vertical)
      Region.AddRect(from, 0, to, H);
    else
      Region.AddRect(0, from, W, to);
  }
};

bool ScreenSize(int32_t W, int32_t H) {
  return W > 0 && H > 0 && W <= RegionRasterLimit && H <= RegionRasterLimit;
}

// 138, 139: slats n wide every 2n, opening about their middles.
void DrawBlind(TBitmap32& Work, const TBitmap32& Next, int32_t W, int32_t H, int32_t P,
               bool vertical) {
  if (!ScreenSize(W, H)) return;
  TComplexRegion region;
  const TSlats slats{region, W, H, vertical};
  const int32_t n = slats.Length() / 40 + 1, a = MulDiv(n, P, 100);
  for (int32_t p = 0; p < slats.Length(); p += 2 * n) slats.Add(p + n - a, p + n + a);
  DrawThroughRegion(Work, Next, W, H, region.CreateRegion());
}

// Uneven slats: one every `step` (the growing X or Y), each filled P percent from its start,
// or from its end counting back from the far edge.
void AddUnevenSlats(const TSlats& slats, int32_t step, int32_t P, bool fromFarEdge) {
  const int32_t fill = MulDiv(step, P, 100), length = slats.Length();
  if (fromFarEdge)
    for (int32_t p = length; p > 0; p -= step) slats.Add(p - fill, p);
  else
    for (int32_t p = 0; p < length; p += step) slats.Add(p, p + fill);
}

// 140 to 143.
void DrawUnevenBlind(TBitmap32& Work, const TBitmap32& Next, int32_t W, int32_t H, int32_t step,
                     int32_t P, bool vertical, bool fromFarEdge) {
  if (!ScreenSize(W, H) || step <= 0) return;
  TComplexRegion region;
  AddUnevenSlats({region, W, H, vertical}, step, P, fromFarEdge);
  DrawThroughRegion(Work, Next, W, H, region.CreateRegion());
}

// 145 to 148: thin stripes across the slats, 2n thick and 3n apart, growing with P but never
// closing, then the uneven slats.
void DrawRectangles(TBitmap32& Work, const TBitmap32& Next, int32_t W, int32_t H, int32_t step,
                    int32_t P, bool vertical, bool fromFarEdge) {
  TComplexRegion region;
  const TSlats stripes{region, W, H, !vertical};
  const int32_t n = stripes.Length() / 20;
  if (!ScreenSize(W, H) || step <= 0 || n == 0) return;
  const int32_t a = MulDiv(n, P, 100);
  for (int32_t p = -n; p < stripes.Length(); p += 3 * n) stripes.Add(p - a, p + a);
  AddUnevenSlats({region, W, H, vertical}, step, P, fromFarEdge);
  DrawThroughRegion(Work, Next, W, H, region.CreateRegion());
}
} // namespace

EFFECT_PROC(EffBlindVertically) {
  DrawBlind(Work, Next, W, H, P, true);
} // 138
EFFECT_PROC(EffBlindHorizontally) {
  DrawBlind(Work, Next, W, H, P, false);
} // 139

EFFECT_PROC(EffUnevenBlindFromLeft) { // 140
  DrawUnevenBlind(Work, Next, W, H, X, P, true, false);
}

EFFECT_PROC(EffUnevenBlindFromRight) { // 141
  DrawUnevenBlind(Work, Next, W, H, X, P, true, true);
}

EFFECT_PROC(EffUnevenBlindFromTop) { // 142
  DrawUnevenBlind(Work, Next, W, H, Y, P, false, false);
}

EFFECT_PROC(EffUnevenBlindFromBottom) { // 143
  DrawUnevenBlind(Work, Next, W, H, Y, P, false, true);
}

EFFECT_PROC(EffRectanglesFromLeftToRight) { // 145
  DrawRectangles(Work, Next, W, H, X, P, true, false);
}

EFFECT_PROC(EffRectanglesFromRightToLeft) { // 146
  DrawRectangles(Work, Next, W, H, X, P, true, true);
}

EFFECT_PROC(EffRectanglesFromUpToBottom) { // 147
  DrawRectangles(Work, Next, W, H, Y, P, false, false);
}

EFFECT_PROC(EffRectanglesFromBottomToUp) { // 148
  DrawRectangles(Work, Next, W, H, Y, P, false, true);
}
