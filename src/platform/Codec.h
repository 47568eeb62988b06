#pragma once
// Picture decoding and encoding. Decoding gives a 32-bit image at the picture's own size;
// alpha is 255 where the format has none.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Bitmap32.h"
#include "platform/Files.h"

namespace Platform {
// JPEG, PNG, BMP or GIF (its first frame), told apart by their first bytes. On failure
// returns false and sets `error` to a one-line reason.
bool DecodeImage(const void* data, size_t size, TBitmap32& image, std::string& error);
// The same for a file's contents.
inline bool DecodeImageFile(const std::string& path, TBitmap32& image, std::string& error) {
  std::string data;
  if (!ReadWholeFile(path, data)) {
    error = "cannot read " + path;
    return false;
  }
  return DecodeImage(data.data(), data.size(), image, error);
}
} // namespace Platform

namespace Platform {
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
// Limits of DecodeGifFrames: larger screens are refused; frames past the count or the pixel
// budget are left out, so that a small file never asks for more memory than these.
constexpr int32_t GifMaxScreenSide = 2048;
constexpr size_t GifMaxFrames = 1024;
constexpr size_t GifMaxFramePixels = size_t(32) << 20; // indices kept over all frames

// Every frame of a GIF (at least one). On failure returns false and sets `error`.
bool DecodeGifFrames(const void* data, size_t size, TGifData& gif, std::string& error);
inline bool DecodeGifFile(const std::string& path, TGifData& gif, std::string& error) {
  std::string data;
  if (!ReadWholeFile(path, data)) {
    error = "cannot read " + path;
    return false;
  }
  return DecodeGifFrames(data.data(), data.size(), gif, error);
}
} // namespace Platform
