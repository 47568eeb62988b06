#include "core/ImageHeader.h"

#include <cstring>
#include <vector>

namespace {
struct TSize {
  int64_t Width, Height;
};

uint32_t Be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t Be32(const uint8_t* p) { return Be16(p) << 16 | Be16(p + 2); }
uint32_t Le16(const uint8_t* p) { return uint32_t(p[1]) << 8 | p[0]; }
uint32_t Le32(const uint8_t* p) { return Le16(p + 2) << 16 | Le16(p); }

} // namespace

bool HasImageSignature(const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  return (size >= 2 && p[0] == 0xFF && p[1] == 0xD8) ||
         (size >= 4 && std::memcmp(p, "\x89PNG", 4) == 0) ||
         (size >= 2 && p[0] == 'B' && p[1] == 'M') || (size >= 4 && std::memcmp(p, "GIF8", 4) == 0);
}

namespace {
// libjpeg's marker reader: any bytes before a 0xFF are skipped, as are 0xFF fill bytes and
// stuffed 0xFF 0x00 pairs; markers without parameters (RSTn, TEM) have no length.
bool JpegSize(const uint8_t* p, size_t n, TSize& size) {
  if (n < 2 || p[0] != 0xFF || p[1] != 0xD8) return false;
  size_t i = 2;
  for (;;) {
    while (i < n && p[i] != 0xFF) ++i;
    while (i < n && p[i] == 0xFF) ++i;
    if (i >= n) return false;
    uint8_t marker = p[i++];
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    // A second start of image, an end of image or a scan before any frame: libjpeg stops.
    if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return false;
    if (i + 2 > n) return false;
    size_t length = Be16(p + i);
    bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (i + 7 > n) return false;
      size = {Be16(p + i + 5), Be16(p + i + 3)};
      return true;
    }
    if (length < 2) return false;
    i += length;
  }
}

bool PngSize(const uint8_t* p, size_t n, TSize& size) {
  if (n < 24 || std::memcmp(p, "\x89PNG\r\n\x1A\n", 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0)
    return false;
  size = {Be32(p + 16), Be32(p + 20)};
  return true;
}

// The height of a BMP is negative for a top-down picture.
bool BmpSize(const uint8_t* p, size_t n, TSize& size) {
  if (n < 26 || p[0] != 'B' || p[1] != 'M') return false;
  uint32_t header = Le32(p + 14);
  if (header == 12) {
    size = {Le16(p + 18), Le16(p + 20)};
    return true;
  }
  int64_t height = int32_t(Le32(p + 22));
  size = {int32_t(Le32(p + 18)), height < 0 ? -height : height};
  return true;
}

bool GifScreen(const uint8_t* p, size_t n, TSize& size) {
  if (n < 10 || std::memcmp(p, "GIF8", 4) != 0) return false;
  size = {Le16(p + 6), Le16(p + 8)};
  return true;
}

// Steps over a chain of data sub-blocks; false when the data ends inside it.
bool SkipSubBlocks(const uint8_t* p, size_t n, size_t& i) {
  while (i < n) {
    size_t length = p[i++];
    if (length == 0) return true;
    i += length;
  }
  return false;
}

// The frame sizes of a GIF's image descriptors, up to its trailer or its first damage.
std::vector<TSize> GifFrames(const uint8_t* p, size_t n) {
  std::vector<TSize> frames;
  if (n < 13) return frames;
  size_t i = 13;
  if (p[10] & 0x80) i += 3u << ((p[10] & 7) + 1);
  while (i < n) {
    uint8_t kind = p[i++];
    if (kind == 0x21) {
      if (++i > n || !SkipSubBlocks(p, n, i)) break;
    } else if (kind == 0x2C) {
      if (i + 9 > n) break;
      frames.push_back({Le16(p + i + 4), Le16(p + i + 6)});
      uint8_t flags = p[i + 8];
      i += 9;
      if (flags & 0x80) i += 3u << ((flags & 7) + 1);
      if (++i > n || !SkipSubBlocks(p, n, i)) break; // the code size, then the data
    } else {
      break;
    }
  }
  return frames;
}
} // namespace

std::string ImageSizeProblem(int64_t width, int64_t height) {
  if (width <= MaxImageSide && height <= MaxImageSide && width * height <= MaxImagePixels)
    return {};
  return "picture of " + std::to_string(width) + "x" + std::to_string(height) +
         " pixels is too large (at most " + std::to_string(MaxImageSide) + " pixels a side and " +
         std::to_string(MaxImagePixels / (1024 * 1024)) + " megapixels)";
}

bool ReadImageHeaderSize(const void* data, size_t n, int64_t& width, int64_t& height) {
  const auto* p = static_cast<const uint8_t*>(data);
  TSize size{};
  if (!JpegSize(p, n, size) && !PngSize(p, n, size) && !BmpSize(p, n, size) &&
      !GifScreen(p, n, size))
    return false;
  width = size.Width;
  height = size.Height;
  return true;
}

std::string CheckImageHeader(const void* data, size_t n) {
  int64_t width = 0, height = 0;
  if (!ReadImageHeaderSize(data, n, width, height)) return {};
  std::string problem = ImageSizeProblem(width, height);
  const auto* p = static_cast<const uint8_t*>(data);
  if (problem.empty() && n >= 4 && std::memcmp(p, "GIF8", 4) == 0)
    for (const TSize& frame : GifFrames(p, n))
      if (!(problem = ImageSizeProblem(frame.Width, frame.Height)).empty()) break;
  return problem;
}
