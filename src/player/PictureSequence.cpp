/*
 * Pure calculations on sizes, indexes and text, with no state except the shared random generator
 * that a random choice draws from.
 */
#include "player/PictureSequence.h"

#include "core/Arith.h"
#include "core/Random.h"

void FitProportional(int32_t w, int32_t h, int32_t& width, int32_t& height) {
  if (w <= 0 || h <= 0 || width <= 0 || height <= 0) return;
  const double a = double(w) / double(h);
  // The height the box's shape would give is compared with w: a 400 x 200 picture in 800 x 600
  // gives 266 < 400, so the width stays 800 and the height becomes 400.
  if (int64_t(h) * width / height < w)
    height = RoundHalfEven(width / a);
  else
    width = RoundHalfEven(a * height);
}

bool QualitySize(int32_t quality, int32_t& width, int32_t& height) {
  switch (quality) {
  case 0:
    width = 1024, height = 768;
    return true;
  case 1:
    width = 800, height = 600;
    return true;
  case 2:
    width = 640, height = 480;
    return true;
  default:
    return false;
  }
}

bool IsRandomShowMode(int32_t mode) {
  return mode == 0 || mode == 2;
}

int32_t NextShowIndex(int32_t mode, int32_t index, int32_t count) {
  if (IsRandomShowMode(mode)) {
    // With one picture at index 0 the loop below could never draw a different index.
    if (count < 2) return 0;
    int32_t r;
    do r = Rng::Random(count);
    while (r == index);
    return r;
  }
  ++index;
  return index >= count ? 0 : index;
}

std::vector<std::string> ParseTransitionList(const std::string& effects) {
  std::vector<std::string> list;
  std::string entry;
  // The added comma closes the last entry.
  for (char c : effects + ",") {
    if (c == ',' || c == ' ' || c == '\t') {
      if (!entry.empty()) list.push_back(entry);
      entry.clear();
    } else {
      entry += c;
    }
  }
  if (list.empty()) list.push_back("1");
  return list;
}
