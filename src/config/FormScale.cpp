/*
 * Scales a built control tree and its pictures from the DPI the form was designed at to the DPI of
 * the screen. FormScale yields a reduced ratio, ScaleForm multiplies it into the pixel fields of
 * the root and of the controls in its Components list, and the picture functions take the same
 * ratio. FormScale has to run before ScaleForm, which overwrites the PixelsPerInch it reads.
 */
#include "config/FormScale.h"

#include <algorithm>
#include <numeric>

#include "picture/Resample.h"

namespace {
int32_t ValidDpi(int32_t dpi) {
  return dpi >= MinFormDpi && dpi <= MaxFormDpi ? dpi : 96;
}

// Divides both terms by their greatest common divisor: 120 and 96 share 24 and give 5/4. The
// 64-bit arguments let callers multiply two ratios before reducing.
TScaleRatio Reduced(int64_t num, int64_t den) {
  int64_t g = std::gcd(num, den);
  if (g > 1) num /= g, den /= g;
  return {int32_t(num), int32_t(den)};
}

void ScaleControl(TControlDesc& c, TScaleRatio s, bool root) {
  auto scale = [&](int32_t& v) { v = s.Apply(v); };
  if (c.Class == TFormClass::Timer) return;
  if (!root) {
    scale(c.Left);
    scale(c.Top);
  }
  scale(c.Width);
  scale(c.Height);
  scale(c.Constraints.MaxHeight);
  scale(c.Constraints.MaxWidth);
  scale(c.Constraints.MinHeight);
  scale(c.Constraints.MinWidth);
  scale(c.Font.Height);
  for (int32_t& v : c.DesignSize) scale(v);

  if (auto* w = dynamic_cast<TWindowDesc*>(&c)) {
    // A negative client size means it was not set; scaling it would turn the marker into another
    // number.
    if (w->ClientWidth >= 0) scale(w->ClientWidth);
    if (w->ClientHeight >= 0) scale(w->ClientHeight);
    scale(w->BorderWidth);
    scale(w->TextHeight);
    for (TScrollBarDesc* bar : {&w->HorzScrollBar, &w->VertScrollBar}) {
      scale(bar->Increment);
      scale(bar->Position);
      scale(bar->Range);
    }
  } else if (auto* b = dynamic_cast<TButtonDesc*>(&c)) {
    if (b->Margin >= 0) scale(b->Margin);
    scale(b->Spacing);
  } else if (auto* p = dynamic_cast<TPanelDesc*>(&c)) {
    scale(p->BevelWidth);
    scale(p->BorderWidth);
  } else if (auto* t = dynamic_cast<TPageControlDesc*>(&c)) {
    scale(t->TabHeight);
    scale(t->TabWidth);
  } else if (auto* sh = dynamic_cast<TShapeDesc*>(&c)) {
    scale(sh->PenWidth);
  } else if (auto* g = dynamic_cast<TThumbnailDesc*>(&c)) {
    scale(g->DefaultColWidth);
    scale(g->DefaultRowHeight);
    scale(g->GridLineWidth);
    for (int32_t& v : g->ColWidths) scale(v);
    for (int32_t& v : g->RowHeights) scale(v);
    scale(g->PictureWidth);
    scale(g->PictureHeight);
    g->CellScale = Reduced(int64_t(g->CellScale.Num) * s.Num, int64_t(g->CellScale.Den) * s.Den);
  }
}
} // namespace

int32_t FormPixelsPerInch(const TWindowDesc& form) {
  return ValidDpi(form.PixelsPerInch);
}

TScaleRatio FormScale(const TWindowDesc& form, int32_t screenDpi) {
  if (!form.Scaled) return {};
  return Reduced(ValidDpi(screenDpi), FormPixelsPerInch(form));
}

void ScaleForm(TControlDesc& root, TScaleRatio scale) {
  if (scale.Identity() || scale.Num <= 0 || scale.Den <= 0) return;
  ScaleControl(root, scale, true);
  // ScaleControl does not descend into children, so a nested control is reached only through this
  // list.
  for (TControlDesc* c : root.Components) ScaleControl(*c, scale, false);
  if (auto* w = dynamic_cast<TWindowDesc*>(&root)) {
    // FormPixelsPerInch makes an out-of-range stored value count as 96, as it did in FormScale: a
    // stored 0 scaled by 5/4 ends at 120.
    w->PixelsPerInch = scale.Apply(FormPixelsPerInch(*w));
    w->Scale = Reduced(int64_t(w->Scale.Num) * scale.Num, int64_t(w->Scale.Den) * scale.Den);
  }
}

int32_t ScaledPictureSide(int32_t side, TScaleRatio scale) {
  if (side <= 0) return 0;
  return std::max(scale.Apply(side), 1);
}

TBitmap32 ScaleFormImage(const TBitmap32& image, TScaleRatio scale, const TColor32* key) {
  if (image.Empty() || scale.Identity()) return image;
  int32_t w = ScaledPictureSide(image.Width(), scale), h = ScaledPictureSide(image.Height(), scale);
  // Both limits are needed: 8192 x 8192 passes the side limit but has four times the pixels
  // allowed, while 8192 x 2048 just fits.
  if (w > MaxScaledPictureSide || h > MaxScaledPictureSide ||
      int64_t(w) * h > MaxScaledPicturePixels)
    return image;
  return ResizeFormImage(image, w, h, key);
}

TBitmap32 ResizeFormImage(const TBitmap32& image, int32_t width, int32_t height,
                          const TColor32* key) {
  if (image.Empty() || width <= 0 || height <= 0) return TBitmap32();
  if (width == image.Width() && height == image.Height()) return image;
  TBitmap32 scaled(width, height);
  if (key) SmoothResizeKeyedInto(image, *key, scaled);
  else SmoothResizeInto(image, scaled);
  return scaled;
}

void ImageDrawSize(const TImageDesc& image, int32_t width, int32_t height, int32_t boundsWidth,
                   int32_t boundsHeight, int32_t& drawWidth, int32_t& drawHeight) {
  drawWidth = width, drawHeight = height;
  if (!image.Stretch && !(image.Proportional && (width > boundsWidth || height > boundsHeight)))
    return;
  // Tries the full width first, then the full height if that is too tall: 400 x 300 in bounds of
  // 200 x 100 gives 200 x 150, then 133 x 100. Division truncates, so a very thin picture can get
  // a side of 0.
  if (image.Proportional && width > 0 && height > 0) {
    int64_t sw = boundsWidth, sh = int64_t(height) * boundsWidth / width;
    if (sh > boundsHeight) {
      sh = boundsHeight;
      sw = int64_t(width) * boundsHeight / height;
    }
    drawWidth = int32_t(sw), drawHeight = int32_t(sh);
  } else {
    drawWidth = boundsWidth, drawHeight = boundsHeight;
  }
}

TBitmap32 ScaleImageControlPicture(const TBitmap32& picture, const TImageDesc& image,
                                   TScaleRatio scale, const TColor32* key) {
  if (picture.Empty() || scale.Identity()) return picture;
  if (image.AutoSize) return ScaleFormImage(picture, scale, key);
  int32_t w = ScaledPictureSide(picture.Width(), scale), h = ScaledPictureSide(picture.Height(), scale);
  int32_t dw = w, dh = h;
  ImageDrawSize(image, w, h, std::max(image.Width, 0), std::max(image.Height, 0), dw, dh);
  // Bounds without area, a fitted side truncated to 0 and a size past the limits all fall through
  // to the plain scaled size.
  if (dw > 0 && dh > 0 && dw <= MaxScaledPictureSide && dh <= MaxScaledPictureSide &&
      int64_t(dw) * dh <= MaxScaledPicturePixels)
    return ResizeFormImage(picture, dw, dh, key);
  return ScaleFormImage(picture, scale, key);
}
