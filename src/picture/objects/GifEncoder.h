#pragma once
// A plain GIF writer for authoring and tests: every frame with its position, delay, disposal,
// transparent index and optional colour table, stored with 9-bit codes and frequent clear
// codes (large, but read by every decoder).
#include <string>

#include "platform/Codec.h"

// Frame rectangles are written as given (not clipped); colours are 0x00RRGGBB.
std::string EncodeGif(const Platform::TGifData& gif);
