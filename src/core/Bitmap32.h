#pragma once
// 32-bit images: each pixel is blue, green, red, alpha bytes in that order, i.e. the uint32
// value 0xAARRGGBB on a little-endian machine. Rows are stored top-down without padding;
// Row(0) is the top row.
#include <cstdint>
#include <cstring>
#include <vector>

using TColor32 = uint32_t;

constexpr TColor32 Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return (TColor32(a) << 24) | (TColor32(r) << 16) | (TColor32(g) << 8) | TColor32(b);
}
constexpr uint8_t RedOf(TColor32 c) { return uint8_t(c >> 16); }
constexpr uint8_t GreenOf(TColor32 c) { return uint8_t(c >> 8); }
constexpr uint8_t BlueOf(TColor32 c) { return uint8_t(c); }
constexpr uint8_t AlphaOf(TColor32 c) { return uint8_t(c >> 24); }

// The opaque colour of CMYK inks (0 none, 255 full) without a colour profile: red, green and
// blue are what the cyan, magenta and yellow ink and the black leave of them,
// (255 - ink) x (255 - black) / 255, rounded.
constexpr TColor32 CmykColor(uint8_t c, uint8_t m, uint8_t y, uint8_t k) {
  const unsigned white = 255u - k;
  return Color32(uint8_t(((255u - c) * white + 127) / 255),
                 uint8_t(((255u - m) * white + 127) / 255),
                 uint8_t(((255u - y) * white + 127) / 255));
}

class TBitmap32 {
public:
  TBitmap32() = default;
  TBitmap32(int width, int height, TColor32 fill = 0) { SetSize(width, height, fill); }

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth <= 0 || FHeight <= 0; }

  // Resizes and fills every pixel; negative sizes count as 0.
  void SetSize(int width, int height, TColor32 fill = 0) {
    FWidth = width > 0 ? width : 0;
    FHeight = height > 0 ? height : 0;
    if (FWidth == 0 || FHeight == 0) FWidth = FHeight = 0;
    FPixels.assign(size_t(FWidth) * size_t(FHeight), fill);
  }
  void Fill(TColor32 c) { std::fill(FPixels.begin(), FPixels.end(), c); }
  void Assign(const TBitmap32& other) { *this = other; }

  TColor32* Row(int y) { return FPixels.data() + size_t(y) * size_t(FWidth); }
  const TColor32* Row(int y) const { return FPixels.data() + size_t(y) * size_t(FWidth); }
  TColor32* Bits() { return FPixels.data(); }
  const TColor32* Bits() const { return FPixels.data(); }
  size_t PixelCount() const { return FPixels.size(); }

  TColor32& Pixel(int x, int y) { return FPixels[size_t(y) * size_t(FWidth) + size_t(x)]; }
  TColor32 Pixel(int x, int y) const { return FPixels[size_t(y) * size_t(FWidth) + size_t(x)]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }
  TColor32 PixelSafe(int x, int y, TColor32 outside = 0) const {
    return Contains(x, y) ? Pixel(x, y) : outside;
  }

  // Copies `other` with its top-left corner at (dx, dy), clipped to this image.
  void Draw(int dx, int dy, const TBitmap32& other);

  bool operator==(const TBitmap32& o) const {
    return FWidth == o.FWidth && FHeight == o.FHeight && FPixels == o.FPixels;
  }

private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<TColor32> FPixels;
};

// Pixels of an image saved before something is drawn over them, so that the image can be put
// back as it was: the blocks go back in the reverse order of their saving.
class TCoveredPixels {
public:
  // Saves the pixels of [x0, x1) x [y0, y1) of `image`, clipped to it.
  void Save(const TBitmap32& image, int x0, int y0, int x1, int y1);
  // Puts every block back into `image`, which must be the image they were saved from at the
  // same size (blocks saved from an image of another size are dropped), and forgets them.
  void Restore(TBitmap32& image);
  void Clear() {
    FBlocks.clear();
    FPixels.clear();
  }
  bool Empty() const { return FBlocks.empty(); }

private:
  struct TBlock {
    int ImageWidth, ImageHeight, X0, Y0, X1, Y1;
    size_t Offset;
  };
  std::vector<TBlock> FBlocks;
  std::vector<TColor32> FPixels;
};
