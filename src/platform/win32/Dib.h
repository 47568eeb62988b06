#pragma once
// 32-bit images handed to GDI as device-independent bitmaps.
#include <windows.h>

#include "core/Bitmap32.h"

namespace Platform {
// A top-down 32-bit header for `image`, whose rows lie without padding as GDI expects them.
inline BITMAPINFO TopDownDibInfo(const TBitmap32& image) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = image.Width();
  info.bmiHeader.biHeight = -image.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}
} // namespace Platform
