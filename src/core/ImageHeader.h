#pragma once
// The pixel sizes a picture file states in its headers, read without decoding anything, so
// that a decoder can refuse a picture before it makes a pixel buffer.
#include <cstddef>
#include <cstdint>
#include <string>

// The largest picture any decoder accepts.
constexpr int64_t MaxImageSide = 16384;
constexpr int64_t MaxImagePixels = 64ll * 1024 * 1024;

// True when the data starts as a JPEG (FF D8), PNG, BMP ("BM") or GIF ("GIF8") does: the
// first bytes by which the decoders tell the formats apart.
bool HasImageSignature(const void* data, size_t size);

// Width and height in the header of a JPEG (its frame header, found by stepping over the
// markers and stray bytes as libjpeg does), PNG, BMP or GIF (its logical screen). Returns
// false when the data holds no such header.
bool ReadImageHeaderSize(const void* data, size_t size, int64_t& width, int64_t& height);

// Empty when every size the headers state is within the limits above (for a GIF, the
// logical screen and every frame up to the first damage), else a one-line message. Data
// without a readable header passes: the decoder refuses it.
std::string CheckImageHeader(const void* data, size_t size);

// The message for a picture size beyond the limits; empty for a size within them.
std::string ImageSizeProblem(int64_t width, int64_t height);
