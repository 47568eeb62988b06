// The blinds family: slats that open across the screen.
#include "transitions/EffectFamilies.h"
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

// Slats n wide every 2n, opening about their middles.
template <bool Vertical> EFFECT_PROC(Blind) {
  if (!ScreenSize(W, H)) return;
  TComplexRegion region;
  const TSlats slats{region, W, H, Vertical};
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

// Uneven slats alone; vertical ones step by X, horizontal ones by Y.
template <bool Vertical, bool FromFarEdge> EFFECT_PROC(UnevenBlind) {
  const int32_t step = Vertical ? X : Y;
  if (!ScreenSize(W, H) || step <= 0) return;
  TComplexRegion region;
  AddUnevenSlats({region, W, H, Vertical}, step, P, FromFarEdge);
  DrawThroughRegion(Work, Next, W, H, region.CreateRegion());
}

// Thin stripes across the slats, 2n thick and 3n apart, growing with P but never closing,
// then the uneven slats.
template <bool Vertical, bool FromFarEdge> EFFECT_PROC(Rectangles) {
  const int32_t step = Vertical ? X : Y;
  TComplexRegion region;
  const TSlats stripes{region, W, H, !Vertical};
  const int32_t n = stripes.Length() / 20;
  if (!ScreenSize(W, H) || step <= 0 || n == 0) return;
  const int32_t a = MulDiv(n, P, 100);
  for (int32_t p = -n; p < stripes.Length(); p += 3 * n) stripes.Add(p - a, p + a);
  AddUnevenSlats({region, W, H, Vertical}, step, P, FromFarEdge);
  DrawThroughRegion(Work, Next, W, H, region.CreateRegion());
}

constexpr TEffectRow Rows[] = {
    {138, "Blind vertically", Blind<true>},
    {139, "Blind horizontally", Blind<false>},
    {140, "Uneven blind from left", UnevenBlind<true, false>},
    {141, "Uneven blind from right", UnevenBlind<true, true>},
    {142, "Uneven blind from top", UnevenBlind<false, false>},
    {143, "Uneven blind from bottom", UnevenBlind<false, true>},
    {145, "Rectangles from left to right", Rectangles<true, false>},
    {146, "Rectangles from right to left", Rectangles<true, true>},
    {147, "Rectangles from up to bottom", Rectangles<false, false>},
    {148, "Rectangles from bottom to up", Rectangles<false, true>},
};
} // namespace

std::span<const TEffectRow> BlindEffectRows() {
  return Rows;
}
