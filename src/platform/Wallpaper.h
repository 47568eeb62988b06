#pragma once
// The desktop: its colour depth and its wallpaper (Windows only).
#include <string>

#include "core/Bitmap32.h"

namespace Platform {
// Bits per pixel of the device behind a device context (an HDC); 16 when it cannot be asked.
int ScreenColorDepth(void* deviceContext);
// Saves the image as a 32-bit BMP file at `path` (throws EError when it cannot be written)
// and, when the user's "Control Panel\desktop" key opens, makes it the wallpaper, untiled,
// stored in the user profile.
void SetWallpaper(const TBitmap32& image, const std::string& path);
} // namespace Platform
