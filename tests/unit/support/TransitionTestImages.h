#pragma once
// Images for the transition tests whose pixels say where they came from: alpha 1 for the old
// picture and 2 for the next, x in bits 12 to 23 and y in bits 0 to 11.
#include <cstdint>

#include "core/Bitmap32.h"

constexpr uint8_t OldTag = 1, NextTag = 2;

inline TColor32 Tagged(uint8_t tag, int x, int y) {
  return (TColor32(tag) << 24) | (TColor32(x & 0xFFF) << 12) | TColor32(y & 0xFFF);
}

inline TBitmap32 TaggedImage(uint8_t tag, int w, int h) {
  TBitmap32 image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.Pixel(x, y) = Tagged(tag, x, y);
  return image;
}

struct TOrigin {
  uint8_t Tag;
  int X, Y;
  bool operator==(const TOrigin&) const = default;
};

inline TOrigin OriginOf(TColor32 c) {
  return {uint8_t(c >> 24), int((c >> 12) & 0xFFF), int(c & 0xFFF)};
}

inline TBitmap32 Uniform(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return TBitmap32(w, h, Color32(r, g, b, a));
}
