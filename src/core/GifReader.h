#pragma once
// The GIF reader of both builds: the blocks of a GIF file and the LZW codes of its frames,
// read from memory without any call to the system. Any number of extension blocks may stand
// between a frame's graphic control extension and its image; the control extension still
// governs that image.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Bitmap32.h"

// The frames of a GIF as stored, for compositing by the caller. Every frame is clipped to
// the logical screen; colours are 0x00RRGGBB.
struct TGifFrameData {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0; // on the logical screen, clipped
  int32_t Delay = 0;                                // hundredths of a second, as stored
  int32_t Disposal = 0;                             // 0..7 as stored
  int32_t TransparentIndex = -1;                    // -1: none
  std::vector<uint32_t> LocalColors;                // empty: the frame uses the global table
  std::vector<uint8_t> Indices;                     // Width x Height, top row first
};
struct TGifData {
  int32_t Width = 0, Height = 0; // the logical screen
  int32_t BackgroundIndex = 0;
  std::vector<uint32_t> GlobalColors; // empty when the file has no global table
  std::vector<TGifFrameData> Frames;
};

// Limits of ReadGifFrames: larger screens are refused; frames past the count or the pixel
// budget are left out, so that a small file never asks for more memory than these.
constexpr int32_t GifMaxScreenSide = 2048;
constexpr size_t GifMaxFrames = 1024;
constexpr size_t GifMaxFramePixels = size_t(32) << 20; // frame pixels (as stated) over all frames

// Every frame of a GIF (at least one), up to the trailer, the first damage or a limit. A
// frame whose codes end early keeps the pixels read (the others are index 0); a frame cut
// by the end of the data is kept when it has any pixel, and ends the reading. On failure
// returns false, leaves `gif` empty and sets `error` to a one-line reason.
bool ReadGifFrames(const void* data, size_t size, TGifData& gif, std::string& error);

// The first frame as a still picture on the logical screen (the frame's own size when the
// screen states none): its pixels opaque in their colours, transparent ones and the rest of
// the screen 0. Sizes beyond ImageSizeProblem's limits are refused.
bool ReadGifPicture(const void* data, size_t size, TBitmap32& image, std::string& error);
