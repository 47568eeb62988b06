#pragma once
// Picture decoding and encoding. Decoding gives a 32-bit image at the picture's own size;
// alpha is 255 where the format has none.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Bitmap32.h"
#include "core/GifReader.h"
#include "platform/Files.h"

namespace Platform {
// JPEG, PNG, BMP or GIF (its first frame, read by ReadGifPicture on every system), told
// apart by their first bytes. On failure
// returns false and sets `error` to a one-line reason.
bool DecodeImage(const void* data, size_t size, TBitmap32& image, std::string& error);
// DecodeImage handing each row to `row` (y from the top; the pixels, the picture's width and
// height) as it is decoded, so that the caller may stop early: `row` returns false to stop,
// and the result is then true. Where the backend cannot decode a format row by row, the
// picture is decoded whole first. The pixels are those DecodeImage gives.
using TImageRowSink = std::function<bool(int y, const TColor32* pixels, int width, int height)>;
bool DecodeImageRows(const void* data, size_t size, const TImageRowSink& row, std::string& error);
// DecodeImageRows for a file, which is read only as far as the decoding goes where the
// backend decodes the format row by row.
bool DecodeImageFileRows(const std::string& path, const TImageRowSink& row, std::string& error);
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
// The frames of a GIF as stored (core/GifReader.h), read the same way on every system.
using ::TGifData;
using ::TGifFrameData;
using ::GifMaxScreenSide;
using ::GifMaxFrames;
using ::GifMaxFramePixels;

// Every frame of a GIF (at least one). On failure returns false and sets `error`. Both
// systems read GIFs with the same portable reader, without the system's decoder.
inline bool DecodeGifFrames(const void* data, size_t size, TGifData& gif, std::string& error) {
  return ReadGifFrames(data, size, gif, error);
}
inline bool DecodeGifFile(const std::string& path, TGifData& gif, std::string& error) {
  std::string data;
  if (!ReadWholeFile(path, data)) {
    error = "cannot read " + path;
    return false;
  }
  return DecodeGifFrames(data.data(), data.size(), gif, error);
}
} // namespace Platform
