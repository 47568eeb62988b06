#pragma once
// Resampling of 32-bit images into a target that is already sized.
#include "core/Bitmap32.h"

// Bilinear resize of the colour channels; the target's alpha becomes 255.
void SmoothResizeInto(const TBitmap32& source, TBitmap32& target);
// The same for a picture whose pixels of the colour `key` (red, green and blue compared) are
// transparent: each target pixel is transparent when less than half of its bilinear weight
// falls on transparent pixels, and then holds exactly `key`; otherwise it mixes the opaque
// pixels alone, so that the key colour never bleeds into an edge, and a mix that comes out
// as the key colour is moved one step of blue away from it. Alpha becomes 255.
void SmoothResizeKeyedInto(const TBitmap32& source, TColor32 key, TBitmap32& target);
// Lanczos resampling with three lobes, all four channels.
void StretchLanczos(const TBitmap32& source, TBitmap32& target);
// Every target pixel takes the value of one source pixel (pixels repeated or dropped), so
// exact values such as area colours survive.
void StretchNearest(const TBitmap32& source, TBitmap32& target);
