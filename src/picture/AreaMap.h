#pragma once
// Area maps: which pixel of a living picture belongs to which water area. In the area-map
// bitmap each area code 0..6 is one fixed pixel value.
#include <cstdint>
#include <vector>

#include "core/Bitmap32.h"

// A growable array of int32.
using TDynIntArray = std::vector<int32_t>;
// The run-length area map as the file stores it: width, height, then one value per run,
// run length * 10 + area code.
using TAreaMapRuns = TDynIntArray;

constexpr int AreaCodes = 7; // 0 (no water) and the water areas 1..6

// The pixel value of an area code; 0 for code 0 and for codes without a colour.
TColor32 AreaColorOfCode(int code);
// The area code of a pixel value; 0 for any value that is not an area colour.
int AreaCodeOfColor(TColor32 color);

// Sizes `bitmap` to runs[0] x runs[1] and paints the runs row by row from the top left. Runs
// past the last pixel are dropped and codes 7..9 or negative runs paint no water, so nothing
// is written outside the bitmap. Fewer than two values, or a size that is not positive, give
// an empty bitmap. Throws EError for a size beyond the pictures the loader accepts.
void DecodeAreaMap(const TAreaMapRuns& runs, TBitmap32& bitmap);
// The inverse: every pixel that is not an area colour counts as no water.
TAreaMapRuns EncodeAreaMap(const TBitmap32& bitmap);
// The number of pixels of each area code.
void CountAreaPixels(const TBitmap32& bitmap, int64_t (&counts)[AreaCodes]);
