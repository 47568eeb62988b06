/*
 * Paints what the form draws itself: labels, images, shapes, bevels, picture buttons, panel frames
 * and the contents of bitmap buttons. Each control painter reads the control's description and
 * draws with cairo into the rectangle it is given, while form pictures are written straight into
 * the target's pixels. The small edge helpers are shared, so every three-dimensional border is
 * built from the same one-pixel frames. All text goes through FormTextLayout, which LabelExtent
 * also uses to measure, so measured and painted labels agree.
 */
#include "app/gtk/FormPaint.h"

#include <algorithm>
#include <string>

#include "app/gtk/FormFonts.h"
#include "app/gtk/FormResources.h"
#include "config/BitBtnGlyph.h"
#include "config/FormControls.h"
#include "config/FormScale.h"
#include "config/MyButtonState.h"

namespace {
// A one-pixel frame inside r: its top and left in `topLeft`, its bottom and right in
// `bottomRight`.
void Edge(cairo_t* cr, const TFormRect& r, uint32_t topLeft, uint32_t bottomRight) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  cairo_set_line_width(cr, 1);
  // Without antialiasing the one-pixel bars stay sharp. The setting remains on the context after
  // the call.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  SetSourceRgb(cr, topLeft);
  cairo_rectangle(cr, r.Left, r.Top, r.Width(), 1);
  cairo_rectangle(cr, r.Left, r.Top, 1, r.Height());
  cairo_fill(cr);
  // Drawn second, so this colour owns the top-right and bottom-left corners: in a frame 10 wide
  // and 5 high at the origin, the pixels (9, 0) and (0, 4).
  SetSourceRgb(cr, bottomRight);
  cairo_rectangle(cr, r.Left, r.Bottom - 1, r.Width(), 1);
  cairo_rectangle(cr, r.Right - 1, r.Top, 1, r.Height());
  cairo_fill(cr);
}

// The right and bottom never pass the left and top: a 3 x 3 rectangle at the origin inset by 2
// becomes empty at (2, 2), not inverted.
TFormRect Inset(const TFormRect& r, int32_t by) {
  return {r.Left + by, r.Top + by, std::max(r.Left + by, r.Right - by),
          std::max(r.Top + by, r.Bottom - by)};
}

void Raised(cairo_t* cr, const TFormRect& r) {
  Edge(cr, r, SystemRgb(ColourBtnHighlight), SystemRgb(ColourBtnShadow));
}
void Sunken(cairo_t* cr, const TFormRect& r) {
  Edge(cr, r, SystemRgb(ColourBtnShadow), SystemRgb(ColourBtnHighlight));
}
// A sunken frame with a raised one directly inside it reads as a groove two pixels wide.
void Etched(cairo_t* cr, const TFormRect& r) {
  Sunken(cr, r);
  Raised(cr, Inset(r, 1));
}

// A push button's face: filled, with the raised edge of two pixels.
void PushFrame(cairo_t* cr, const TFormRect& r) {
  SetSourceRgb(cr, SystemRgb(ColourBtnFace));
  cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
  cairo_fill(cr);
  Edge(cr, r, SystemRgb(Colour3dLight), SystemRgb(Colour3dDkShadow));
  Edge(cr, Inset(r, 1), SystemRgb(ColourBtnHighlight), SystemRgb(ColourBtnShadow));
}

void FillRect(cairo_t* cr, const TFormRect& r, uint32_t rgb) {
  SetSourceRgb(cr, rgb);
  cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
  cairo_fill(cr);
}

void DrawPicture(TPaintTarget& t, const TFormPicture& picture, const TFormRect& dest,
                 const TFormRect& clip, bool keyed) {
  // The picture code writes to memory behind cairo's back, so it has to stay between these two
  // calls.
  t.BeginPixels();
  DrawFormPicture(t.Pixels, picture, dest, clip, keyed);
  t.EndPixels();
}
} // namespace

// Builds the layout for both painting and measuring; the caller releases it with g_object_unref.
// With `accel` false an "&" is shown as it stands and nothing is underlined for it.
PangoLayout* FormTextLayout(cairo_t* cr, const std::string& text, const TFontDesc& font,
                            bool accel) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* d = PangoFontOf(font);
  pango_layout_set_font_description(layout, d);
  pango_font_description_free(d);
  TAccelText shown = accel ? StripAccelerator(text) : TAccelText{text, -1};
  // The underlined character's place in the UTF-8 text.
  std::string before = Utf8Of(shown.Text.substr(0, shown.Underline < 0 ? 0 : size_t(shown.Underline)));
  std::string utf8 = Utf8Of(shown.Text);
  pango_layout_set_text(layout, utf8.c_str(), int(utf8.size()));
  PangoAttrList* attrs = pango_attr_list_new();
  if (font.Style & fsUnderline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (font.Style & fsStrikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  if (shown.Underline >= 0 && size_t(shown.Underline) < shown.Text.size()) {
    PangoAttribute* u = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    // Pango counts UTF-8 bytes, while Underline counts the form's single bytes. In "Café &x" the x
    // is at byte 5 of the form's text but at byte 6 here, since the é takes two bytes.
    u->start_index = guint(before.size());
    u->end_index = guint(before.size() + Utf8Of(shown.Text.substr(size_t(shown.Underline), 1)).size());
    pango_attr_list_insert(attrs, u);
  }
  pango_layout_set_attributes(layout, attrs);
  // The layout keeps its own reference to the list.
  pango_attr_list_unref(attrs);
  return layout;
}

namespace {
// The layout of a label's caption in its bounds: wrapped at words within its width when
// WordWrap, aligned as Alignment says.
PangoLayout* LabelLayout(cairo_t* cr, const TLabelDesc& label, const TFontDesc& font, int width,
                         TAlignment alignment) {
  // An empty caption is laid out as a blank, so that it still measures one line high.
  const std::string text = label.Caption.empty() ? std::string(" ") : label.Caption;
  PangoLayout* layout = FormTextLayout(cr, text, font, label.ShowAccelChar);
  if (label.WordWrap) {
    pango_layout_set_width(layout, std::max(width, 1) * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  } else if (alignment != taLeftJustify) {
    // Pango aligns lines within the layout's width, so centred or right-aligned text needs one
    // even without WordWrap. Left-aligned text without WordWrap gets none.
    pango_layout_set_width(layout, std::max(width, 1) * PANGO_SCALE);
  }
  pango_layout_set_alignment(layout, alignment == taCenter        ? PANGO_ALIGN_CENTER
                                     : alignment == taRightJustify ? PANGO_ALIGN_RIGHT
                                                                   : PANGO_ALIGN_LEFT);
  return layout;
}
} // namespace

// Measures a caption without a window: the 1 x 1 surface exists only to give Pango a cairo
// context. Left alignment is passed whatever the label says, so that without WordWrap no width is
// set and the text's natural size results.
void LabelExtent(const TLabelDesc& label, const TFontDesc& font, int32_t& width, int32_t& height) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(s);
  PangoLayout* layout = LabelLayout(cr, label, font, std::max(label.Width, 1), taLeftJustify);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  width = w, height = h;
}

void PaintLabel(TPaintTarget& t, TFormControl& c, const TFormRect& area, uint32_t background) {
  const auto& label = static_cast<const TLabelDesc&>(*c.Desc);
  if (!label.Transparent)
    FillRect(t.Cr, area, label.ParentColor ? background : RgbOf(label.Color, background));
  // The background above is filled even for an empty caption; only the text is left out.
  if (label.Caption.empty()) return;
  PangoLayout* layout = LabelLayout(t.Cr, label, *c.Font, area.Width(), label.Alignment);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  int y = area.Top;
  // Text taller than the label gives a negative offset and sticks out at both ends when centred:
  // 16 pixels in 10 start 3 above the top.
  if (label.Layout == tlCenter) y += (area.Height() - h) / 2;
  else if (label.Layout == tlBottom) y += area.Height() - h;
  SetSourceRgb(t.Cr, label.Enabled ? RgbOf(c.Font->Color, 0) : SystemRgb(ColourGrayText));
  cairo_move_to(t.Cr, area.Left, y);
  pango_cairo_show_layout(t.Cr, layout);
  g_object_unref(layout);
}

// A picture in an image control: stretched over it, centred, fitted keeping its proportions,
// or at its top-left corner.
void PaintImage(TPaintTarget& t, TFormControl& c, const TFormRect& area, uint32_t) {
  const auto& image = static_cast<const TImageDesc&>(*c.Desc);
  if (c.Picture.Empty()) return;
  int32_t w = 0, h = 0;
  ImageDrawSize(image, c.Picture.Image.Width(), c.Picture.Image.Height(), area.Width(),
                area.Height(), w, h);
  TFormRect dest{area.Left, area.Top, area.Left + w, area.Top + h};
  // The size is settled first and only then centred: 60 x 40 in an area of 100 x 80 moves by 20
  // both ways. A picture larger than the area moves by a negative amount, and the clip passed
  // below cuts it off.
  if (image.Center) {
    const int32_t dx = (area.Width() - w) / 2, dy = (area.Height() - h) / 2;
    dest = {dest.Left + dx, dest.Top + dy, dest.Right + dx, dest.Bottom + dy};
  }
  DrawPicture(t, c.Picture, dest, area, image.Transparent);
}

namespace {
// The hatch of a brush style: an 8 x 8 tile of lines in the brush colour, clear between them.
cairo_pattern_t* Hatch(TBrushStyle style, uint32_t rgb) {
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* cr = cairo_create(tile);
  SetSourceRgb(cr, rgb);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Each pass adds one or two single pixels to the same path, which one fill then paints. The
  // lines lie in the last row or column, or on the diagonals, so that they join up when the tile
  // repeats.
  for (int i = 0; i < 8; ++i) {
    auto dot = [&](int x, int y) { cairo_rectangle(cr, x, y, 1, 1); };
    switch (style) {
    case bsHorizontal: dot(i, 7); break;
    case bsVertical: dot(7, i); break;
    case bsFDiagonal: dot(i, i); break;
    case bsBDiagonal: dot(7 - i, i); break;
    case bsCross: dot(i, 7), dot(7, i); break;
    case bsDiagCross: dot(i, i), dot(7 - i, i); break;
    default: break;
    }
  }
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  // The pattern keeps its own reference to the tile, so the surface can be released here.
  cairo_surface_destroy(tile);
  return pattern;
}

// Only adds the outline to the current path; filling and stroking are the caller's.
void ShapePath(cairo_t* cr, TShapeType shape, double x, double y, double w, double h) {
  switch (shape) {
  case stRectangle:
  case stSquare: cairo_rectangle(cr, x, y, w, h); break;
  case stRoundRect:
  case stRoundSquare: {
    // The corner radius is an eighth of the shorter side: 5 for a shape of 80 x 40.
    double r = std::min(w, h) / 8;
    // Starts afresh, so that no line is drawn from an earlier current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -G_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, G_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, G_PI / 2, G_PI);
    cairo_arc(cr, x + r, y + r, r, G_PI, 3 * G_PI / 2);
    cairo_close_path(cr);
    break;
  }
  case stEllipse:
  case stCircle:
    // Scaling by zero would put the cairo context into an error state, and everything painted
    // after it would be lost.
    if (w <= 0 || h <= 0) break;
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * G_PI);
    // The path survives the restore but the scale doesn't, so the pen keeps an even width around a
    // flat ellipse.
    cairo_restore(cr);
    break;
  }
}
} // namespace

void PaintShape(TPaintTarget& t, TFormControl& c, const TFormRect& area, uint32_t) {
  const auto& shape = static_cast<const TShapeDesc&>(*c.Desc);
  cairo_t* cr = t.Cr;
  const int pen = std::clamp(shape.PenWidth, 0, 1000);
  double x = area.Left, y = area.Top, w = area.Width(), h = area.Height();
  // The square kinds use the shorter side and are centred: in 100 x 60 the side is 60 and x moves
  // by 20.
  if (shape.Shape == stSquare || shape.Shape == stRoundSquare || shape.Shape == stCircle) {
    double side = std::min(w, h);
    x += (w - side) / 2, y += (h - side) / 2;
    w = h = side;
  }
  // The pen lies inside the shape's rectangle.
  const double half = pen / 2.0;
  // A stroke spreads half its width to each side of the path. With a pen of 4 in 100 x 60 the path
  // starts 2 in and measures 96 x 56, so the stroke ends exactly on the edge. A pen wider than the
  // shape leaves a size of 0, not a negative one.
  ShapePath(cr, shape.Shape, x + half, y + half, std::max(w - pen, 0.0), std::max(h - pen, 0.0));
  cairo_set_antialias(cr, shape.Shape == stRectangle || shape.Shape == stSquare
                              ? CAIRO_ANTIALIAS_NONE
                              : CAIRO_ANTIALIAS_DEFAULT);
  const uint32_t brush = RgbOf(shape.BrushColor, 0xFFFFFF);
  if (shape.BrushStyle == bsSolid) {
    SetSourceRgb(cr, brush);
    // The path is preserved because the pen strokes the same outline afterwards.
    cairo_fill_preserve(cr);
  } else if (shape.BrushStyle != bsClear) {
    cairo_pattern_t* hatch = Hatch(shape.BrushStyle, brush);
    cairo_set_source(cr, hatch);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(hatch);
  }
  if (pen > 0 && shape.PenStyle != psClear) {
    SetSourceRgb(cr, RgbOf(shape.PenColor, 0));
    cairo_set_line_width(cr, pen);
    // One list serves three styles by its length: the first 2 entries are a dash and a gap, 4 add
    // a dot, 6 a second dot. They grow with the pen; at width 2 a dash is 12 long and a gap 4.
    const double dash[] = {6.0 * pen, 2.0 * pen, 1.0 * pen, 2.0 * pen, 1.0 * pen, 2.0 * pen};
    switch (shape.PenStyle) {
    case psDash: cairo_set_dash(cr, dash, 2, 0); break;
    case psDot: {
      const double dot[] = {1.0 * pen, 1.0 * pen};
      cairo_set_dash(cr, dot, 2, 0);
      break;
    }
    case psDashDot: cairo_set_dash(cr, dash, 4, 0); break;
    case psDashDotDot: cairo_set_dash(cr, dash, 6, 0); break;
    default: break;
    }
    cairo_stroke(cr);
    // The target's context is shared with whatever is painted next, so the dashes, the preserved
    // path and the antialiasing are put back.
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  cairo_new_path(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

void PaintBevel(TPaintTarget& t, TFormControl& c, const TFormRect& r, uint32_t) {
  const auto& bevel = static_cast<const TBevelDesc&>(*c.Desc);
  cairo_t* cr = t.Cr;
  const uint32_t shadow = SystemRgb(ColourBtnShadow), light = SystemRgb(ColourBtnHighlight);
  const bool raised = bevel.Style == bsRaised;
  auto line = [&](int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb) {
    FillRect(cr, {x, y, x + w, y + h}, rgb);
  };
  switch (bevel.Shape) {
  case bsBox:
    if (raised) Raised(cr, r);
    else Sunken(cr, r);
    break;
  case bsFrame:
    // The reverse of Etched: raised outside and sunken inside, which reads as a ridge.
    if (raised) {
      Raised(cr, r);
      Sunken(cr, Inset(r, 1));
    } else {
      Etched(cr, r);
    }
    break;
  case bsTopLine:
    line(r.Left, r.Top, r.Width(), 1, shadow);
    line(r.Left, r.Top + 1, r.Width(), 1, light);
    break;
  case bsBottomLine:
    // The pair of lines takes the last two rows inside the rectangle: with Bottom at 20, rows 18
    // and 19. The right line does the same with the last two columns.
    line(r.Left, r.Bottom - 2, r.Width(), 1, shadow);
    line(r.Left, r.Bottom - 1, r.Width(), 1, light);
    break;
  case bsLeftLine:
    line(r.Left, r.Top, 1, r.Height(), shadow);
    line(r.Left + 1, r.Top, 1, r.Height(), light);
    break;
  case bsRightLine:
    line(r.Right - 2, r.Top, 1, r.Height(), shadow);
    line(r.Right - 1, r.Top, 1, r.Height(), light);
    break;
  default: break;
  }
}

void PaintPictureButton(TPaintTarget& t, TFormControl& c, const TFormRect& r, uint32_t) {
  if (!c.Button) return;
  const auto& desc = static_cast<const TMyButtonDesc&>(*c.Desc);
  const TMyButtonState& state = *c.Button;
  // The button state decides what to draw from which faces hold a picture, so a button with
  // missing faces can fall back to another face or a drawn frame.
  TButtonPaint paint = state.Paint(!c.Faces[0].Empty(), !c.Faces[1].Empty(), !c.Faces[2].Empty(),
                                   !c.Faces[3].Empty());
  // A face is drawn at its own size from the top-left corner and clipped to the button, never
  // stretched. The description's Transparent counts only where the caller passes `useTransparent`;
  // otherwise the picture is drawn keyed.
  auto picture = [&](int face, bool useTransparent) {
    const TFormPicture& p = c.Faces[size_t(face)];
    DrawPicture(t, p, {r.Left, r.Top, r.Left + p.Image.Width(), r.Top + p.Image.Height()}, r,
                useTransparent ? desc.Transparent : true);
  };
  switch (paint.Kind) {
  case TButtonPaint::ButtonUp: picture(0, paint.UseTransparent); break;
  case TButtonPaint::ButtonDown: picture(1, true); break;
  case TButtonPaint::ButtonOver: picture(2, true); break;
  case TButtonPaint::ButtonDisable: picture(3, true); break;
  case TButtonPaint::PushFrame: PushFrame(t.Cr, r); break;
  case TButtonPaint::SunkenEdge: Sunken(t.Cr, r); break;
  }
  // A disabled button shows no caption, whichever face was drawn.
  if (!state.Enabled || !desc.ShowCaption || desc.Caption.empty()) return;
  PangoLayout* layout = FormTextLayout(t.Cr, desc.Caption, *c.Font, true);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  SetSourceRgb(t.Cr, RgbOf(c.Font->Color, 0));
  cairo_move_to(t.Cr, r.Left + CaptionOffset(r.Width(), w), r.Top + CaptionOffset(r.Height(), h));
  pango_cairo_show_layout(t.Cr, layout);
  g_object_unref(layout);
}

void PaintPanelFrame(TPaintTarget& t, TFormControl& c, const TFormRect& area, uint32_t) {
  const auto& panel = static_cast<const TPanelDesc&>(*c.Desc);
  // The rectangle left over shrinks with each ring. A 200 x 100 panel with both bevels, BevelWidth
  // 2 and BorderWidth 3 goes to 196 x 96, then 190 x 90, then 186 x 86, and the caption is placed
  // in that.
  TFormRect r = area;
  const int width = std::clamp(panel.BevelWidth, 1, 64);
  auto bevel = [&](TBevelCut cut) {
    // bvNone takes no room. A cut that is neither raised nor lowered draws nothing but still
    // insets by the bevel's width.
    if (cut == bvNone) return;
    // Stops once 2 pixels or less are left either way, so a wide bevel on a small panel doesn't
    // draw over itself.
    for (int i = 0; i < width && r.Width() > 2 && r.Height() > 2; ++i) {
      if (cut == bvRaised) Raised(t.Cr, r);
      else if (cut == bvLowered) Sunken(t.Cr, r);
      r = Inset(r, 1);
    }
  };
  bevel(panel.BevelOuter);
  r = Inset(r, std::clamp(panel.BorderWidth, 0, 1000));
  bevel(panel.BevelInner);
  if (panel.Caption.empty()) return;
  PangoLayout* layout = FormTextLayout(t.Cr, panel.Caption, *c.Font, true);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  int x = r.Left;
  if (panel.Alignment == taCenter) x += (r.Width() - w) / 2;
  else if (panel.Alignment == taRightJustify) x = r.Right - w;
  SetSourceRgb(t.Cr, RgbOf(c.Font->Color, 0));
  cairo_move_to(t.Cr, x, r.Top + (r.Height() - h) / 2);
  pango_cairo_show_layout(t.Cr, layout);
  g_object_unref(layout);
}

// Draws only the glyph and the caption, in coordinates that start at the button's own corner; the
// background and frame aren't drawn here.
void PaintBitBtnFace(cairo_t* cr, const TFormControl& c, int w, int h, bool down, bool disabled) {
  const auto& button = static_cast<const TButtonDesc&>(*c.Desc);
  if (w <= 0 || h <= 0) return;
  int textW = 0, textH = 0;
  PangoLayout* layout = nullptr;
  if (!button.Caption.empty()) {
    layout = FormTextLayout(cr, button.Caption, *c.Font, true);
    pango_layout_get_pixel_size(layout, &textW, &textH);
  }
  const TBitmap32& glyph = c.Picture.Image;
  // The picture holds the glyphs side by side in equal widths: 32 x 16 with 2 glyphs gives 16 x 16
  // each. The lower bound also keeps the division below from dividing by zero.
  const int count = std::clamp(c.Glyphs, 1, 4);
  int glyphW = glyph.Width() / count, glyphH = glyph.Height();
  // Without a usable glyph both sizes are 0, so the caption is placed as if there were none.
  if (glyphW <= 0) glyphW = glyphH = 0;
  // Glyph and caption are placed together, which is why the text has to be measured first.
  TGlyphPlace place = PlaceGlyph(w, h, glyphW, glyphH, textW, textH, button.Layout, button.Margin,
                                 button.Spacing);
  const int shift = down ? 1 : 0;
  if (glyphW > 0) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, glyphW + 1, glyphH + 1);
    cairo_surface_flush(s);
    // Cairo is flushed before its memory is written directly and told of the change afterwards.
    // The stride is in bytes, and dividing by 4 gives it in 32-bit pixels.
    TPixelTarget pixels{reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s)), glyphW + 1,
                        glyphH + 1, 0, 0, size_t(cairo_image_surface_get_stride(s)) / 4};
    // Disabled wins over down when choosing the glyph, though the one-pixel shift still follows
    // `down`.
    const TBitBtnState state = disabled ? TBitBtnState::Disabled
                               : down   ? TBitBtnState::Down
                                        : TBitBtnState::Up;
    TGlyphChoice choice = ChooseGlyph(state, count);
    DrawGlyph(pixels, c.Picture, choice.Index, glyphW, 0, 0, choice.Grayed,
              SystemRgb(ColourBtnHighlight), SystemRgb(ColourBtnShadow));
    cairo_surface_mark_dirty(s);
    cairo_set_source_surface(cr, s, place.GlyphX + shift, place.GlyphY + shift);
    cairo_paint(cr);
    cairo_surface_destroy(s);
  }
  if (layout) {
    if (disabled) {
      // A disabled caption is drawn twice: in the highlight colour one pixel down and right, then
      // in the shadow colour on top, which makes it look engraved. The order matters, as the
      // shadow copy has to cover the highlight.
      SetSourceRgb(cr, SystemRgb(ColourBtnHighlight));
      cairo_move_to(cr, place.TextX + 1, place.TextY + 1);
      pango_cairo_show_layout(cr, layout);
      SetSourceRgb(cr, SystemRgb(ColourBtnShadow));
    } else {
      SetSourceRgb(cr, RgbOf(c.Font->Color, 0));
    }
    cairo_move_to(cr, place.TextX + shift, place.TextY + shift);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
  }
}
