// Slide family: the next picture at full size moves in over the old one.
#include "transitions/EffectFamilies.h"
#include "transitions/ImageOps.h"

namespace {
// Where the next picture enters along one side.
enum class TEntry {
  Still, // it does not move along this side
  Start, // from the left or top edge: at done - size
  End,   // from the right or bottom edge: at size - done
};
using enum TEntry;

constexpr int32_t EntryPos(TEntry entry, int32_t size, int32_t done) {
  return entry == Start ? done - size : entry == End ? size - done : 0;
}

template <TEntry Across, TEntry Down> EFFECT_PROC(Slide) {
  CopyRect(Work, EntryPos(Across, W, X), EntryPos(Down, H, Y), W, H, Next, 0, 0);
}

EFFECT_PROC(QuartersSlideInToMiddle) {
  const int32_t hx = X / 2, hy = Y / 2, qw = W / 2, qh = H / 2;
  CopyRect(Work, hx - qw, 0, qw, qh, Next, 0, 0);   // top-left quarter from the left
  CopyRect(Work, qw, hy - qh, qw, qh, Next, qw, 0); // top-right quarter from the top
  CopyRect(Work, W - hx, qh, qw, qh, Next, qw, qh); // bottom-right quarter from the right
  CopyRect(Work, 0, H - hy, qw, qh, Next, 0, qh);   // bottom-left quarter from the bottom
}

constexpr TEffectRow Rows[] = {
    {6, "Slide in from right", Slide<End, Still>},
    {7, "Slide in from left", Slide<Start, Still>},
    {23, "Slide in from bottom", Slide<Still, End>},
    {24, "Slide in from top", Slide<Still, Start>},
    {42, "Slide in from bottom right", Slide<End, End>},
    {43, "Slide in from top right", Slide<End, Start>},
    {44, "Slide in from top left", Slide<Start, Start>},
    {45, "Slide in from bottom left", Slide<Start, End>},
    {60, "Quarters Slide in to middle", QuartersSlideInToMiddle},
};
} // namespace

std::span<const TEffectRow> SlideEffectRows() {
  return Rows;
}
