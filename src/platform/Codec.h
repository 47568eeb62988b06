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
