#pragma once
// The screen's 32-bit pixels as the planes of 8-bit yuv420p, BT.709 in the studio range
// (Y 16 to 235, Cb and Cr 16 to 240), each chroma sample from the mean of its 2x2 pixels.
#include <cstdint>

#include "core/Bitmap32.h"

struct TYuvPlanes {
  uint8_t* Data[3];
  int Stride[3];
};

// Converts the row pairs [firstPair, endPair) of `frame` (even width and height); the alpha
// bytes are not looked at.
void ConvertToYuv420(const TBitmap32& frame, const TYuvPlanes& planes, int firstPair, int endPair);

// The whole frame, in bands on up to `threads` threads.
void ConvertToYuv420(const TBitmap32& frame, const TYuvPlanes& planes, int threads);
