#pragma once
// Small colour and image helpers shared by the picture model, the window and the
// configuration interface.
#include <cstdint>
#include <string>

#include "core/Bitmap32.h"

// Mixes two plain RGB colours (0x00BBGGRR, as the system's colour values): every channel
// becomes 255 - ((255 - channel of c1) * percent + (255 - channel of c2) * 100) div 100,
// clamped to 0..255. System colour constants must be resolved to RGB by the caller.
uint32_t Shade(uint32_t c1, uint32_t c2, int32_t percent);

// A bottom-up 32-bit BMP file of the image, as the wallpaper is written.
std::string EncodeBmp(const TBitmap32& image);
