#pragma once
// A form's pictures as every toolkit draws them: decoded from the form text and at the form's
// scale, copied pixel for pixel (stretched without smoothing where the sizes differ) into the
// 32-bit buffer a window paints its windowless controls into, with a bitmap's transparent
// colour left out; and a bit button's glyphs, plain or grayed.
#include <cstddef>
#include <cstdint>

#include "config/ControlDesc.h"
#include "core/Bitmap32.h"

// A rectangle of a host's client area: right and bottom are past the last pixel.
struct TFormRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool Contains(int32_t x, int32_t y) const {
    return x >= Left && x < Right && y >= Top && y < Bottom;
  }
  bool operator==(const TFormRect&) const = default;
};
TFormRect Intersect(const TFormRect& a, const TFormRect& b);

// 32-bit pixels (blue, green, red, alpha bytes) that cover Width x Height pixels of a host's
// client area from (OriginX, OriginY) on; Stride pixels from one row to the next.
struct TPixelTarget {
  uint32_t* Bits = nullptr;
  int32_t Width = 0, Height = 0;
  int32_t OriginX = 0, OriginY = 0;
  size_t Stride = 0;
};

// A picture of a form text, decoded and at the form's scale. A TBitmap is drawn transparent
// with the colour of its bottom-left pixel as the transparent one; a JPEG has no transparent
// colour.
struct TFormPicture {
  TBitmap32 Image;
  bool HasKey = false;
  TColor32 Key = 0;
  bool Empty() const { return Image.Empty(); }
};
// Decodes the picture of a form text and resizes it smoothly by `scale` (its transparent
// colour kept clean); an empty or undecodable picture gives an empty one.
TFormPicture DecodeFormPicture(const TPictureDesc& picture, TScaleRatio scale = {});

// Copies the picture into `dest` (host coordinates), stretched without smoothing when the
// sizes differ, clipped to `clip` and to the target; pixels of the key colour are left out
// when the picture has one and `keyed`. What is drawn is opaque.
void DrawFormPicture(TPixelTarget& t, const TFormPicture& picture, const TFormRect& dest,
                     const TFormRect& clip, bool keyed);

// Glyph `index` of a bit button's glyph bitmap (each `width` pixels wide) at (x, y) of the
// host, the key colour left out; `grayed` draws its shape embossed: in `light` one pixel down
// and right, then in `dark`.
void DrawGlyph(TPixelTarget& t, const TFormPicture& glyphs, int32_t index, int32_t width,
               int32_t x, int32_t y, bool grayed, TColor32 light, TColor32 dark);
