#pragma once
// A picture as the desktop wallpaper.
#include <string>

#include "core/Bitmap32.h"

// Saves the image as a 32-bit BMP file at `path` (throws EError when it cannot be written)
// and makes it the desktop wallpaper, untiled, when the user's desktop settings open. False
// when the desktop did not take it (the file is written all the same).
bool SetWallpaper(const TBitmap32& image, const std::string& path);
