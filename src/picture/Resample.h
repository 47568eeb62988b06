#pragma once
// Resampling of 32-bit images into a target that is already sized.
#include "core/Bitmap32.h"

// Bilinear resize of the colour channels; the target's alpha becomes 255.
void SmoothResizeInto(const TBitmap32& source, TBitmap32& target);
// Lanczos resampling with three lobes, all four channels.
void StretchLanczos(const TBitmap32& source, TBitmap32& target);
// Every target pixel takes the value of one source pixel (pixels repeated or dropped), so
// exact values such as area colours survive.
void StretchNearest(const TBitmap32& source, TBitmap32& target);
