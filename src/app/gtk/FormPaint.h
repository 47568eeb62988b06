#pragma once
// The painting of a form's windowless controls (labels, images, previews, shapes, bevels,
// picture buttons) and of panel frames on GTK: into one 32-bit image of the host's dirty area,
// over its background, in creation order, each clipped to its bounds; pictures through the
// portable pixel copy, lines and text through cairo and Pango.
#include <gtk/gtk.h>

#include <cstdint>

#include "app/gtk/FormControl.h"
#include "config/FormPicture.h"

// The image a host paints into: cairo on it, and its pixels for the pictures.
struct TPaintTarget {
  cairo_t* Cr = nullptr;
  cairo_surface_t* Surface = nullptr;
  TPixelTarget Pixels;
  // Direct writes to the pixels, between cairo's own drawing.
  void BeginPixels() { cairo_surface_flush(Surface); }
  void EndPixels() { cairo_surface_mark_dirty(Surface); }
};

// The painters of the kinds that paint themselves, each in `area` (host coordinates): a
// windowless control's bounds, whose host's background is `background` (0xRRGGBB); a panel's
// client area, under the controls it holds.
void PaintLabel(TPaintTarget& t, TFormControl& c, const TFormRect& area, uint32_t background);
void PaintImage(TPaintTarget& t, TFormControl& c, const TFormRect& area, uint32_t background);
void PaintShape(TPaintTarget& t, TFormControl& c, const TFormRect& area, uint32_t background);
void PaintBevel(TPaintTarget& t, TFormControl& c, const TFormRect& area, uint32_t background);
void PaintPictureButton(TPaintTarget& t, TFormControl& c, const TFormRect& area,
                        uint32_t background);
void PaintPanelFrame(TPaintTarget& t, TFormControl& c, const TFormRect& area, uint32_t background);

// A bit button's face over its GTK frame: the glyph of its state (grayed when disabled) and
// the caption, placed as its Layout, Margin and Spacing say, in a widget of width x height.
void PaintBitBtnFace(cairo_t* cr, const TFormControl& c, int width, int height, bool down,
                     bool disabled);

// The size a label with AutoSize takes for its caption (word-wrapped within its width when
// WordWrap).
void LabelExtent(const TLabelDesc& label, const TFontDesc& font, int32_t& width, int32_t& height);

// A Pango layout of a form text in the font, its "&" accelerator underlined when `accel`.
PangoLayout* FormTextLayout(cairo_t* cr, const std::string& text, const TFontDesc& font, bool accel);
