#pragma once
// 32-bit images handed to GDI as device-independent bitmaps.
#include <windows.h>

#include "core/Bitmap32.h"

namespace Platform {
// A top-down 32-bit header for an image of width x height, whose rows lie without padding
// as GDI expects them.
inline BITMAPINFO TopDownDibInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

inline BITMAPINFO TopDownDibInfo(const TBitmap32& image) {
  return TopDownDibInfo(image.Width(), image.Height());
}

// A top-down 32-bit DIB section of width x height for drawing off screen, its pixels at
// *bits; null when GDI cannot make it.
inline HBITMAP CreateTopDownDib(HDC dc, int width, int height, void** bits) {
  BITMAPINFO info = TopDownDibInfo(width, height);
  return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}
} // namespace Platform
