// Magnify family: a growing part of the next picture stretched over an area larger than the
// screen; one to one at P = 100, nothing at P = 0 (empty source).
#include "transitions/EffectFamilies.h"
#include "transitions/ImageOps.h"

namespace {
// Along one side of `size` pixels with the progress `done`: the part of the next picture
// shown (source) and where it is stretched to (destination).
enum class TZoom {
  Whole,  // not magnified along this side
  Start,  // the first `done` pixels, stretched from the left or top edge
  End,    // the last `done` pixels, stretched from the right or bottom edge
  Middle, // `done` pixels about the middle, stretched both ways
};
using enum TZoom;

struct TZoomSpans {
  TInterval Dest, Source;
};

constexpr TZoomSpans ZoomOf(TZoom zoom, int32_t size, int32_t done) {
  switch (zoom) {
  case Whole:
    return {{0, size}, {0, size}};
  case Start:
    return {{0, 2 * size - done}, {0, done}};
  case End:
    return {{done - size, 2 * size - done}, {size - done, done}};
  case Middle:
    return {{done - size, 3 * size - 2 * done}, {(size - done) / 2, done}};
  }
  return {};
}

template <TZoom Across, TZoom Down> EFFECT_PROC(Magnify) {
  const TZoomSpans x = ZoomOf(Across, W, X), y = ZoomOf(Down, H, Y);
  StretchRect(Work, x.Dest.Pos, y.Dest.Pos, x.Dest.Len, y.Dest.Len, Next, x.Source.Pos,
              y.Source.Pos, x.Source.Len, y.Source.Len);
}

constexpr TEffectRow Rows[] = {
    {10, "Expand in from right", Magnify<Start, Whole>},
    {11, "Expand in from left", Magnify<End, Whole>},
    {12, "Expand in to middle", Magnify<Middle, Whole>},
    {27, "Expand in from bottom", Magnify<Whole, Start>},
    {28, "Expand in from top", Magnify<Whole, End>},
    {29, "Expand in to middle (horiz)", Magnify<Whole, Middle>},
    {50, "Appear and Contract to top left", Magnify<Start, Start>},
    {51, "Appear and Contract to bottom left", Magnify<Start, End>},
    {52, "Appear and Contract to bottom right", Magnify<End, End>},
    {53, "Appear and Contract to top right", Magnify<End, Start>},
    {54, "Appear and Contract to middle", Magnify<Middle, Middle>},
};
} // namespace

std::span<const TEffectRow> MagnifyEffectRows() {
  return Rows;
}
