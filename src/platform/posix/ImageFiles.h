#pragma once
// Encoders for the Linux tool: PNG files whose bytes map straight to the image (red, green,
// blue and alpha as they stand, nothing premultiplied), and JPEG data for authoring pictures.
#include <string>

#include "core/Bitmap32.h"

namespace Platform {
// Writes a new file (frames of a fresh folder); `error` says whether the encoding or the
// writing failed ("cannot write PATH: <the system's reason>").
bool WritePng(const std::string& path, const TBitmap32& image, std::string& error);
bool EncodePng(const TBitmap32& image, std::string& data, std::string& error);
// Reads a PNG (any colour type) with its alpha as stored.
bool ReadPng(const std::string& path, TBitmap32& image, std::string& error);
bool EncodeJpeg(const TBitmap32& image, int quality, std::string& data, std::string& error);
} // namespace Platform
