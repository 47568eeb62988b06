#pragma once
// Forms on screens of another DPI: a form text's pixels are those of the screen it was
// designed on (its PixelsPerInch); on a screen of another DPI the built tree is scaled by the
// ratio of the two, as the component library's forms scale themselves when they are read:
// places, sizes, client sizes, constraints, font heights and the other pixel values, and the
// pictures resized smoothly to their scaled sizes.
#include <cstdint>

#include "config/ControlDesc.h"
#include "core/Bitmap32.h"

// The DPI a form text means, its PixelsPerInch; 96 when it is outside MinFormDpi..MaxFormDpi
// (0, negative, or absurd).
constexpr int32_t MinFormDpi = 48, MaxFormDpi = 960;
int32_t FormPixelsPerInch(const TWindowDesc& form);

// The scale of a form shown on a screen of `screenDpi`: screenDpi / its PixelsPerInch, in
// lowest terms; 1 when the form is not Scaled. A screen DPI outside MinFormDpi..MaxFormDpi
// counts as 96.
TScaleRatio FormScale(const TWindowDesc& form, int32_t screenDpi);

// Multiplies the pixel values of the tree by `scale`: every control's Left, Top, Width,
// Height, Constraints, Font.Height (a negative height stays negative) and DesignSize; the
// form's Width, Height, ClientWidth and ClientHeight (when set), BorderWidth, TextHeight and
// scroll bars (its place on the screen stays); a button's Margin (when set) and Spacing; a
// panel's BevelWidth and BorderWidth; a page control's TabHeight and TabWidth; a shape's
// PenWidth; a grid's column widths, row heights, line width, PictureWidth and PictureHeight,
// and its cells' own margins (CellScale). A timer has no pixels. The form's PixelsPerInch
// becomes the screen's and its Scale the scale. Nothing changes at a scale of 1.
void ScaleForm(TControlDesc& root, TScaleRatio scale);

// A picture's side at the scale: at least 1 pixel for a picture that has any.
int32_t ScaledPictureSide(int32_t side, TScaleRatio scale);
// A picture of the form at its scaled size, resized smoothly (bilinear). With `key`, the
// pixels of that colour are the transparent ones: they do not bleed into their neighbours,
// and the scaled picture holds exactly the key colour where it is transparent and never
// elsewhere. A picture whose scaled size would pass MaxScaledPictureSide a side or
// MaxScaledPicturePixels (64 MiB) stays as it is.
constexpr int32_t MaxScaledPictureSide = 8192;
constexpr int64_t MaxScaledPicturePixels = int64_t(16) << 20;
TBitmap32 ScaleFormImage(const TBitmap32& image, TScaleRatio scale, const TColor32* key);
// The same to a size of its own (`width` x `height`); empty for an empty picture or size.
TBitmap32 ResizeFormImage(const TBitmap32& image, int32_t width, int32_t height,
                          const TColor32* key);

// The size an image control of `boundsWidth` x `boundsHeight` draws a picture of `width` x
// `height` at: stretched over the control (Stretch), or fitted into it keeping the picture's
// proportions (Proportional, when Stretch or when the picture is larger than the control),
// else the picture's own size.
void ImageDrawSize(const TImageDesc& image, int32_t width, int32_t height, int32_t boundsWidth,
                   int32_t boundsHeight, int32_t& drawWidth, int32_t& drawHeight);
// An image control's picture at the form's scale (the control's bounds already scaled):
// resized smoothly, once, to the size the control draws it at, so that drawing copies it
// pixel for pixel; where that size passes the limits, to its scaled size; with AutoSize (the
// control takes the picture's size), to its scaled size.
TBitmap32 ScaleImageControlPicture(const TBitmap32& picture, const TImageDesc& image,
                                   TScaleRatio scale, const TColor32* key);
