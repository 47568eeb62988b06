/*
 * Finds an object's image file and draws its current image, stretched and blended, onto a frame.
 * Draw works under the object's lock: it derives the screen rectangle from position, scale and
 * size percent, clips it to the target, refreshes the mirrored copy if the object is flipped, then
 * combines pixels row by row. FColumns and FMaskColumns are filled before the rows, so that the
 * inner loops do no division. MaskAlpha does the same mask lookup for a single position, so a
 * change to the mask arithmetic belongs in both places.
 */
#include "picture/objects/AnimImgObject.h"

#include <algorithm>
#include <cmath>

#include "core/Arith.h"
#include "core/Text.h"
#include "platform/Files.h"

namespace {
// x / 255 for 0 <= x <= 255 * 255, exactly.
inline uint32_t Div255(uint32_t x) {
  // Exact without a division: 254 gives 255 >> 8 = 0, 255 gives 256 >> 8 = 1, and 65025 gives
  // 65280 >> 8 = 255.
  return (x + 1 + (x >> 8)) >> 8;
}

// (F x M + B x (255 - M)) div 255 per colour channel; the alpha byte becomes M. Red and blue
// are worked out together, each in 16 bits of one word.
inline TColor32 Blend(TColor32 f, TColor32 b, uint32_t m) {
  if (m == 255) return f | 0xFF000000u;
  if (m == 0) return b & 0x00FFFFFFu;
  const uint32_t n = 255 - m;
  uint32_t rb = (f & 0x00FF00FFu) * m + (b & 0x00FF00FFu) * n;
  // Div255 on both halves at once. A channel's sum is at most 65025 and the correction adds at
  // most 255, so the low half never carries into the high one.
  rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  const uint32_t g = Div255(((f >> 8) & 0xFF) * m + ((b >> 8) & 0xFF) * n);
  return (m << 24) | rb | (g << 8);
}

int32_t RoundInt32(double v) {
  if (std::isnan(v)) return 0;
  return RoundHalfEven(std::clamp(v, double(INT32_MIN), double(INT32_MAX)));
}
} // namespace

std::string TAnimImgObject::ResolveFile() const {
  const std::string& name = FSettings.Filename;
  if (!name.empty() && Platform::FileExists(name)) return name;
  const std::string bare = BareFileName(name);
  if (!bare.empty() && !FFolders.SharedFolder.empty()) {
    // SharedFolder has to end with the delimiter, since none is put before "images".
    const std::string shared = FFolders.SharedFolder + "images" + FFolders.Delimiter + bare;
    if (Platform::FileExists(shared)) return shared;
  }
  return "";
}

int32_t TAnimImgObject::MaskAlpha(int32_t x, int32_t y) const {
  if (!FMaskOn) return 255;
  const int64_t w = FImageWidth, h = FImageHeight;
  int64_t px = x, py = y;
  // The part beyond the left edge is turned into source columns through the size percent: 30
  // hidden pixels at WidthSize 50 skip 60 columns.
  if (FScreenLeft < 0 && FSettings.WidthSize != 0)
    px += (-int64_t(FScreenLeft)) * 100 / FSettings.WidthSize;
  if (FScreenTop < 0 && FSettings.HeightSize != 0)
    py += (-int64_t(FScreenTop)) * 100 / FSettings.HeightSize;
  if (FFlipped) px = w - px;
  const int64_t p = py * w + px;
  if (p < 0 || p > w * h - 1 || size_t(p) >= FAlphaMask.size()) return 0;
  return int32_t(FAlphaMask[size_t(p)]) * FAlpha / 255;
}

void TAnimImgObject::Draw(TBitmap32& target, TCoveredPixels* covered) {
  std::lock_guard<std::mutex> hold(FLock);
  if (!FVisible || FCurrentImage.Empty() || target.Empty()) return;
  const int32_t iw = FCurrentImage.Width(), ih = FCurrentImage.Height();
  const int64_t left = FScreenLeft, top = FScreenTop;
  // Kept in 64 bits, since position plus size may pass the 32-bit range. An image 200 wide at
  // scale 1.5 and WidthSize 50 covers 150 pixels.
  const int64_t right = left + RoundInt32(iw * FScaleX * FSettings.WidthSize / 100);
  const int64_t bottom = top + RoundInt32(ih * FScaleY * FSettings.HeightSize / 100);
  const int64_t dw = right - left, dh = bottom - top;
  if (dw <= 0 || dh <= 0) return;
  const int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(right, target.Width());
  const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(bottom, target.Height());
  if (x0 >= x1 || y0 >= y1) return;

  const TBitmap32* image = &FCurrentImage;
  if (FFlipped) {
    // The versions start at 1 and 0, so the first flipped draw builds the copy; later ones reuse
    // it until the image's version or size changes.
    if (FFlipVersion != FImageVersion || FFlipBuffer.Width() != iw ||
        FFlipBuffer.Height() != ih) {
      if (FFlipBuffer.Width() != iw || FFlipBuffer.Height() != ih) FFlipBuffer.SetSize(iw, ih);
      for (int y = 0; y < ih; ++y) {
        const TColor32* s = FCurrentImage.Row(y);
        TColor32* d = FFlipBuffer.Row(y);
        for (int x = 0; x < iw; ++x) d[x] = s[iw - 1 - x];
      }
      FFlipVersion = FImageVersion;
    }
    image = &FFlipBuffer;
  }

  const size_t columns = size_t(x1 - x0);
  // Nearest source column, rounded down: with 100 columns shown in 50 pixels, drawn column 10
  // reads source column 20. Clipping keeps the offset below dw, so the result stays below iw. The
  // table never shrinks, so loops must stop at `columns`, not at its size.
  if (FColumns.size() < columns) FColumns.resize(columns);
  for (size_t i = 0; i < columns; ++i)
    FColumns[i] = int32_t((int64_t(x0) + int64_t(i) - left) * iw / dw);
  const int32_t firstColumn = FColumns[0];
  const int32_t firstRow = int32_t((y0 - top) * ih / dh);
  const uint32_t alpha = uint32_t(std::clamp(FAlpha, 0, 255));
  const TColor32 key = FKeyColor;
  const int64_t maskShiftX =
      FScreenLeft < 0 && FSettings.WidthSize != 0 ? -left * 100 / FSettings.WidthSize : 0;
  const int64_t maskShiftY =
      FScreenTop < 0 && FSettings.HeightSize != 0 ? -top * 100 / FSettings.HeightSize : 0;
  // The equal sizes are what let the test against n below guard the read of mask[p].
  if (FMaskOn && FAlphaMask.size() != size_t(FImageWidth) * size_t(FImageHeight)) return;
  // The mask's column of each drawn column (image width - x when flipped), and the mask
  // values scaled by the master alpha.
  uint8_t scaled[256];
  if (FMaskOn) {
    if (FMaskColumns.size() < columns) FMaskColumns.resize(columns);
    for (size_t i = 0; i < columns; ++i) {
      const int64_t px = FColumns[i] - firstColumn + maskShiftX;
      FMaskColumns[i] = FFlipped ? FImageWidth - px : px;
    }
    // At alpha 128 a mask value of 128 becomes 16384 / 255 = 64.
    for (uint32_t a = 0; a < 256; ++a) scaled[a] = uint8_t(a * alpha / 255);
  }
  // Has to come before the first pixel is written, and takes the same clipped rectangle as the
  // loops.
  if (covered) covered->Save(target, int(x0), int(y0), int(x1), int(y1));
  for (int64_t y = y0; y < y1; ++y) {
    const int32_t sy = int32_t((y - top) * ih / dh);
    const TColor32* src = image->Row(sy);
    TColor32* dst = target.Row(int(y)) + x0;
    switch (FCombine) {
    case TCombine::Key:
      if (FKeyTransparent) {
        for (size_t i = 0; i < columns; ++i) {
          const TColor32 f = src[FColumns[i]];
          if (f != key) dst[i] = Blend(f, dst[i], alpha);
        }
      } else {
        for (size_t i = 0; i < columns; ++i) dst[i] = Blend(src[FColumns[i]], dst[i], alpha);
      }
      break;
    case TCombine::PngMask:
      // Without a mask the pixel is copied in full and FAlpha plays no part, matching the 255 from
      // MaskAlpha.
      if (!FMaskOn) {
        for (size_t i = 0; i < columns; ++i) {
          const TColor32 f = src[FColumns[i]];
          if (!FKeyTransparent || f != key) dst[i] = Blend(f, dst[i], 255);
        }
      } else {
        // MaskAlpha, worked out a row at a time from the columns' mask positions.
        const int64_t n = int64_t(FImageWidth) * FImageHeight;
        const int64_t rowBase = (int64_t(sy - firstRow) + maskShiftY) * FImageWidth;
        const uint8_t* mask = FAlphaMask.data();
        const int64_t* maskColumns = FMaskColumns.data();
        for (size_t i = 0; i < columns; ++i) {
          const TColor32 f = src[FColumns[i]];
          if (FKeyTransparent && f == key) continue;
          const int64_t p = rowBase + maskColumns[i];
          // A position outside the mask counts as alpha 0: the colour beneath stays, but Blend
          // clears its alpha byte.
          dst[i] = Blend(f, dst[i], (p < 0 || p >= n) ? 0u : scaled[mask[p]]);
        }
      }
      break;
    case TCombine::Gif:
      for (size_t i = 0; i < columns; ++i) {
        const TColor32 f = src[FColumns[i]];
        // This one value marks a transparent pixel here; FKeyColor and FKeyTransparent are not
        // consulted.
        if (f != 0x00FFFF00u) dst[i] = Blend(f, dst[i], alpha);
      }
      break;
    }
  }
}
