#pragma once
// The palette of an animated GIF, made from its frames: a histogram of the colours of every
// frame, cut at weighted medians into at most 255 colours (one entry of the 256 stays free,
// for the encoder's transparent pixels), and the frames mapped onto it through an ordered
// dither, which keeps a pixel that does not change the same from frame to frame.
#include <array>
#include <cstdint>
#include <vector>

#include "core/Bitmap32.h"

class TGifPalette {
public:
  TGifPalette();
  // Adds the colours of a frame (alpha ignored).
  void Count(const TBitmap32& frame);
  // Makes the palette of at most `colours` (1 to 255) from the colours counted.
  void Make(int colours = 255);
  // The palette's entries as 0xFFRRGGBB; the entries past Size() are black.
  const std::array<uint32_t, 256>& Entries() const { return FEntries; }
  int Size() const { return FSize; }
  // The palette index of each pixel of `frame`, a row of `frame.Width()` at every `stride`
  // bytes of `indices`.
  void Map(const TBitmap32& frame, uint8_t* indices, int stride) const;

private:
  // 5 bits of each channel for the histogram, 6 for the map.
  std::vector<uint64_t> FCounts;
  std::vector<uint8_t> FNearest;
  std::array<uint32_t, 256> FEntries{};
  int FSize = 0;
};
