/*
 * Two independent pixel helpers: one combines two colours channel by channel, the other writes a
 * bitmap into a string as an uncompressed 32-bit BMP.
 */
#include "picture/Graphics.h"

#include <algorithm>

uint32_t Shade(uint32_t c1, uint32_t c2, int32_t percent) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    // Works on distances from white, which add up: channels 200 and 250 at 50 percent give 255 -
    // (55 * 50 + 5 * 100) / 100 = 223.
    int64_t a = 255 - int64_t((c1 >> shift) & 0xFF);
    int64_t b = 255 - int64_t((c2 >> shift) & 0xFF);
    int64_t v = 255 - (a * percent + b * 100) / 100;
    result |= uint32_t(std::clamp<int64_t>(v, 0, 255)) << shift;
  }
  return result;
}

std::string EncodeBmp(const TBitmap32& image) {
  const uint32_t w = uint32_t(image.Width()), h = uint32_t(image.Height());
  const uint32_t imageSize = w * h * 4, offset = 14 + 40;
  std::string out;
  out.reserve(offset + imageSize);
  auto put16 = [&](uint32_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
  };
  auto put32 = [&](uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  out += "BM";
  put32(offset + imageSize);
  put32(0);
  put32(offset);
  put32(40); // BITMAPINFOHEADER
  put32(w);
  put32(h); // positive: bottom-up rows
  put16(1);
  put16(32);
  put32(0); // BI_RGB
  put32(imageSize);
  put32(2835); // 72 dpi
  put32(2835);
  put32(0);
  put32(0);
  // Four bytes per pixel make every row a multiple of four bytes long, so the format needs no row
  // padding here.
  for (int y = int(h) - 1; y >= 0; --y)
    out.append(reinterpret_cast<const char*>(image.Row(y)), size_t(w) * 4);
  return out;
}
