/*
 * Turns the picture bytes of a form text into pixels and copies them into a caller's 32-bit
 * buffer. Decoding settles the transparent colour and the scale once; the two drawing functions
 * then work on that result and leave it unchanged. Both take host coordinates, subtract the
 * target's origin to find the place in the buffer, and write nothing outside it.
 */
#include "config/FormPicture.h"

#include <algorithm>

#include "config/FormScale.h"
#include "platform/Codec.h"

TFormRect Intersect(const TFormRect& a, const TFormRect& b) {
  TFormRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
              std::min(a.Bottom, b.Bottom)};
  // Rectangles that do not meet would come out with negative sizes; they become empty instead:
  // Left 10 and Right 6 give Right 10.
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

TFormPicture DecodeFormPicture(const TPictureDesc& picture, TScaleRatio scale) {
  TFormPicture out;
  if (picture.Empty()) return out;
  std::string error;
  if (!Platform::DecodeImage(picture.Data.data(), picture.Data.size(), out.Image, error)) {
    out.Image = TBitmap32();
    return out;
  }
  if (picture.GraphicClass == "TBitmap" && !out.Image.Empty()) {
    out.HasKey = true;
    // The key is read before scaling, which may blend the corner pixel with its neighbours.
    out.Key = out.Image.Pixel(0, out.Image.Height() - 1);
  }
  out.Image = ScaleFormImage(out.Image, scale, out.HasKey ? &out.Key : nullptr);
  return out;
}

void DrawFormPicture(TPixelTarget& t, const TFormPicture& picture, const TFormRect& dest,
                     const TFormRect& clip, bool keyed) {
  const TBitmap32& image = picture.Image;
  const int64_t dw = dest.Width(), dh = dest.Height();
  if (image.Empty() || dw <= 0 || dh <= 0 || !t.Bits) return;
  const TFormRect area{t.OriginX, t.OriginY, t.OriginX + t.Width, t.OriginY + t.Height};
  const TFormRect r = Intersect(Intersect(dest, clip), area);
  if (r.Width() <= 0 || r.Height() <= 0) return;
  const bool key = keyed && picture.HasKey;
  const TColor32 keyColour = picture.Key & 0xFFFFFF;
  for (int32_t y = r.Top; y < r.Bottom; ++y) {
    // An image 10 high drawn 20 high takes row 3 for the offsets 6 and 7. The offset counts from
    // dest, not from the clipped r, so clipping does not shift the picture.
    const int32_t sy = int32_t(int64_t(y - dest.Top) * image.Height() / dh);
    const TColor32* src = image.Row(sy);
    uint32_t* out = t.Bits + size_t(y - t.OriginY) * t.Stride;
    for (int32_t x = r.Left; x < r.Right; ++x) {
      const TColor32 p = src[int64_t(x - dest.Left) * image.Width() / dw];
      if (key && (p & 0xFFFFFF) == keyColour) continue;
      out[x - t.OriginX] = p | 0xFF000000u;
    }
  }
}

void DrawGlyph(TPixelTarget& t, const TFormPicture& glyphs, int32_t index, int32_t width,
               int32_t x, int32_t y, bool grayed, TColor32 light, TColor32 dark) {
  const TBitmap32& image = glyphs.Image;
  if (image.Empty() || width <= 0 || !t.Bits || int64_t(index + 1) * width > image.Width()) return;
  const TColor32 key = glyphs.Key & 0xFFFFFF;
  auto put = [&](int64_t gx, int64_t gy, TColor32 colour) {
    gx -= t.OriginX, gy -= t.OriginY;
    if (gx < 0 || gy < 0 || gx >= t.Width || gy >= t.Height) return;
    t.Bits[size_t(gy) * t.Stride + size_t(gx)] = colour | 0xFF000000u;
  };
  // Grayed draws twice, light first, so that the dark shape covers it where they overlap; plain
  // starts at pass 1 and draws once.
  for (int pass = grayed ? 0 : 1; pass < 2; ++pass)
    for (int32_t sy = 0; sy < image.Height(); ++sy) {
      const TColor32* row = image.Row(sy);
      for (int32_t sx = 0; sx < width; ++sx) {
        const TColor32 colour = row[index * width + sx];
        if (glyphs.HasKey && (colour & 0xFFFFFF) == key) continue;
        if (!grayed) put(int64_t(x) + sx, int64_t(y) + sy, colour);
        else if (pass == 0) put(int64_t(x) + sx + 1, int64_t(y) + sy + 1, light);
        else put(int64_t(x) + sx, int64_t(y) + sy, dark);
      }
    }
}
