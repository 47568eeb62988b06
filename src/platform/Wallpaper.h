#pragma once
// The desktop: its colour depth and its wallpaper (Windows only).
#include <string>

namespace Platform {
// Bits per pixel of the device behind a device context (an HDC); 16 when it cannot be asked.
int ScreenColorDepth(void* deviceContext);
// When the user's "Control Panel\desktop" key opens, makes the image file at `path` the
// wallpaper, untiled, stored in the user profile.
void SetDesktopWallpaper(const std::string& path);
} // namespace Platform
