#pragma once
// The pixel routines the transition effects are built from: rectangle copies and
// nearest-pixel stretches (clipped, safe when source and destination are one image),
// brightness shading of a band, partial blending and rotation.
#include <cstdint>

#include "core/Bitmap32.h"

// Copies the w x h rectangle at (sx, sy) of `src` to (dx, dy) of `dest`. Parts outside
// either image are clipped away. When `src` is `dest` the result is as if the source had
// been read whole before writing.
void CopyRect(TBitmap32& dest, int32_t dx, int32_t dy, int32_t w, int32_t h, const TBitmap32& src,
              int32_t sx, int32_t sy);

// Scales the sw x sh rectangle at (sx, sy) of `src` into the dw x dh rectangle at (dx, dy) of
// `dest`, each destination pixel taking the source pixel nearest to its centre. A negative
// dw mirrors left to right and covers x from dx + dw + 1 to dx (likewise dh, top to bottom).
// An empty source or destination draws nothing; destination pixels whose source pixel lies
// outside `src` keep their value. Safe when `src` is `dest`.
void StretchRect(TBitmap32& dest, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                 const TBitmap32& src, int32_t sx, int32_t sy, int32_t sw, int32_t sh);

// Adds a tent-shaped brightness profile (-amount at both ends of the band, about 0 in its
// middle) to the red, green and blue of the columns first ... first + count - 1, every row.
void ShadeColumns(TBitmap32& image, int32_t amount, int32_t first, int32_t count);
// The same across the rows first ... first + count - 1, profile starting at the band's
// bottom row.
void ShadeRows(TBitmap32& image, int32_t amount, int32_t first, int32_t count);

// Moves the rectangle's blue, green and red in Work `percent` of the way to Next's:
// w + floor(a * (n - w) / 256) with a = MulDiv(256, percent, 100). Alpha stays.
void BlendRect(TBitmap32& work, const TBitmap32& next, int32_t percent, int32_t left, int32_t top,
               int32_t cols, int32_t rows);

// Work shows Next turned by `angle` radians about (cx, cy), rows counted from the bottom
// (row 0 is the bottom row), in 16.16 fixed point. Pixels whose source lies outside Next
// keep the old picture.
void RotateImage(TBitmap32& work, const TBitmap32& next, int32_t cx, int32_t cy, double angle);

// Which part of one side of the screen an effect covers, given a side of `size` pixels and
// the progress `done` along it (X along the width, Y along the height).
enum class TSidePart {
  Whole,  // the whole side
  Start,  // the first `done` pixels
  End,    // the last `done` pixels
  Middle, // `done` pixels from (size - done) div 2
};
struct TInterval {
  int32_t Pos, Len;
};
constexpr TInterval PartOf(TSidePart part, int32_t size, int32_t done) {
  switch (part) {
  case TSidePart::Whole:
    return {0, size};
  case TSidePart::Start:
    return {0, done};
  case TSidePart::End:
    return {size - done, done};
  case TSidePart::Middle:
    return {(size - done) / 2, done};
  }
  return {0, 0};
}
