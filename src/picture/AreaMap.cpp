/*
 * Converts between the run-length area map and a bitmap with one fixed pixel value per area code,
 * and counts the pixels of each code. Decoding looks up colours by code, while encoding and
 * counting look up codes by colour, all through one table.
 */
#include "picture/AreaMap.h"

#include <algorithm>

#include "picture/PictureFormat.h"

namespace {
constexpr TColor32 AreaColors[AreaCodes] = {0x00000000, 0x000000FF, 0x00FF00FF, 0x00FF0000,
                                            0x00FFFF00, 0x0000FF00, 0x0000FFFF};
}

TColor32 AreaColorOfCode(int code) {
  return code > 0 && code < AreaCodes ? AreaColors[code] : 0;
}

int AreaCodeOfColor(TColor32 color) {
  // Starts at 1 because finding no match already means 0. The compare covers all 32 bits, so a
  // pixel with a non-zero top byte counts as no water.
  for (int code = 1; code < AreaCodes; ++code)
    if (AreaColors[code] == color) return code;
  return 0;
}

void DecodeAreaMap(const TAreaMapRuns& runs, TBitmap32& bitmap) {
  if (runs.size() < 2 || runs[0] <= 0 || runs[1] <= 0) {
    bitmap.SetSize(0, 0);
    return;
  }
  CheckPictureSize(runs[0], runs[1], "area map");
  bitmap.SetSize(runs[0], runs[1], AreaColorOfCode(0));
  TColor32* pixels = bitmap.Bits();
  const size_t total = bitmap.PixelCount();
  size_t pos = 0;
  for (size_t i = 2; i < runs.size() && pos < total; ++i) {
    int32_t v = runs[i];
    // Skipped before the cast to size_t, where a negative length could become huge and use up the
    // rest of the bitmap.
    if (v < 0) continue;
    size_t length = std::min(size_t(v / 10), total - pos);
    std::fill_n(pixels + pos, length, AreaColorOfCode(v % 10));
    pos += length;
  }
}

TAreaMapRuns EncodeAreaMap(const TBitmap32& bitmap) {
  TAreaMapRuns runs{bitmap.Width(), bitmap.Height()};
  const TColor32* p = bitmap.Bits();
  const size_t total = bitmap.PixelCount();
  // A run is stored as length * 10 + code in 32 bits, so long runs are split.
  constexpr int64_t MaxRun = INT32_MAX / 10;
  // The largest value stored is 214748364 * 10 + 6 = 2147483646, which still fits in int32.
  for (size_t i = 0; i < total;) {
    int code = AreaCodeOfColor(p[i]);
    size_t j = i + 1;
    while (j < total && j - i < size_t(MaxRun) && AreaCodeOfColor(p[j]) == code) ++j;
    runs.push_back(int32_t(int64_t(j - i) * 10 + code));
    i = j;
  }
  return runs;
}

void CountAreaPixels(const TBitmap32& bitmap, int64_t (&counts)[AreaCodes]) {
  std::fill(std::begin(counts), std::end(counts), 0);
  const TColor32* p = bitmap.Bits();
  for (size_t i = 0; i < bitmap.PixelCount(); ++i) ++counts[AreaCodeOfColor(p[i])];
}
