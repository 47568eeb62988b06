#pragma once
// The desktop: its colour depth and its wallpaper (Windows only).
#include <string>

namespace Platform {
// Bits per pixel of the device behind a device context (an HDC); 16 when it cannot be asked.
int ScreenColorDepth(void* deviceContext);
// Makes the image file at `path` the desktop wallpaper, untiled: on Windows when the user's
// "Control Panel\desktop" key opens, stored in the user profile; on Linux in the desktop's
// background settings (GSettings) where there are some. False when the desktop did not take it.
bool SetDesktopWallpaper(const std::string& path);
} // namespace Platform
