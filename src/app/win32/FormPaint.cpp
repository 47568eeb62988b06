#include "app/win32/FormPaint.h"

#include <algorithm>
#include <string>

#include "config/BitBtnGlyph.h"
#include "config/FormScale.h"
#include "config/MyButtonState.h"
#include "platform/win32/Dib.h"

namespace {
TFormRect FormRect(const RECT& r) {
  return {int32_t(r.left), int32_t(r.top), int32_t(r.right), int32_t(r.bottom)};
}

void DrawPicture(TPaintTarget& t, const TFormPicture& picture, const RECT& dest, const RECT& clip,
                 bool keyed) {
  GdiFlush();
  TPixelTarget pixels = PixelsOf(t);
  DrawFormPicture(pixels, picture, FormRect(dest), FormRect(clip), keyed);
}

// The text a control shows; "&" marks the accelerator unless the label shows it plainly.
UINT TextFormat(const TLabelDesc& label) {
  // DT_SINGLELINE also makes DrawText ignore line breaks in the caption, so only a WordWrap label
  // can take several lines. Left alignment needs no flag, as DT_LEFT is 0.
  UINT format = label.WordWrap ? DT_WORDBREAK : DT_SINGLELINE;
  if (!label.ShowAccelChar) format |= DT_NOPREFIX;
  if (label.Alignment == taCenter) format |= DT_CENTER;
  if (label.Alignment == taRightJustify) format |= DT_RIGHT;
  return format | DT_EXPANDTABS;
}

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}
} // namespace

void PaintLabel(TPaintTarget& t, TFormControl& c, const RECT& area, COLORREF background) {
  const auto& label = static_cast<const TLabelDesc&>(*c.Desc);
  RECT r = area;
  if (!label.Transparent)
    FillSolid(t.Dc, r, label.ParentColor ? background : ColourOf(label.Color, background));
  if (label.Caption.empty()) return;
  HGDIOBJ old = SelectObject(t.Dc, c.Font);
  SetBkMode(t.Dc, TRANSPARENT);
  COLORREF colour = ColourOf(label.Font.Color, RGB(0, 0, 0));
  if (!label.Enabled) colour = GetSysColor(COLOR_GRAYTEXT);
  SetTextColor(t.Dc, colour);
  UINT format = TextFormat(label);
  if (label.Layout != tlTop) {
    RECT measure = r;
    DrawTextA(t.Dc, label.Caption.c_str(), int(label.Caption.size()), &measure,
              format | DT_CALCRECT);
    int h = measure.bottom - measure.top;
    int room = (r.bottom - r.top) - h;
    r.top += label.Layout == tlCenter ? room / 2 : room;
  }
  DrawTextA(t.Dc, label.Caption.c_str(), int(label.Caption.size()), &r, format);
  SelectObject(t.Dc, old);
}

// A picture in an image control: stretched over it, centred, fitted keeping its proportions,
// or at its top-left corner.
void PaintImage(TPaintTarget& t, TFormControl& c, const RECT& area, COLORREF) {
  const auto& image = static_cast<const TImageDesc&>(*c.Desc);
  if (c.Picture.Empty()) return;
  const RECT& b = area;
  int bw = b.right - b.left, bh = b.bottom - b.top;
  int32_t w = 0, h = 0;
  ImageDrawSize(image, c.Picture.Image.Width(), c.Picture.Image.Height(), bw, bh, w, h);
  RECT dest{b.left, b.top, b.left + w, b.top + h};
  if (image.Center) OffsetRect(&dest, (bw - w) / 2, (bh - h) / 2);
  DrawPicture(t, c.Picture, dest, b, image.Transparent);
}

void PaintShape(TPaintTarget& t, TFormControl& c, const RECT& area, COLORREF) {
  const auto& shape = static_cast<const TShapeDesc&>(*c.Desc);
  RECT r = area;
  int penWidth = std::clamp(shape.PenWidth, 0, 1000);
  static const int PenStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL,
                                  PS_INSIDEFRAME};
  int penStyle = PenStyles[std::clamp(int(shape.PenStyle), 0, 6)];
  HPEN pen = CreatePen(penStyle, penWidth, ColourOf(shape.PenColor, RGB(0, 0, 0)));
  HBRUSH brush = nullptr;
  static const int Hatches[] = {0, 0, HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL,
                                HS_CROSS, HS_DIAGCROSS};
  COLORREF brushColour = ColourOf(shape.BrushColor, RGB(255, 255, 255));
  if (shape.BrushStyle == bsSolid)
    brush = CreateSolidBrush(brushColour);
  else if (shape.BrushStyle != bsClear)
    brush = CreateHatchBrush(Hatches[std::clamp(int(shape.BrushStyle), 2, 7)], brushColour);
  HGDIOBJ oldPen = SelectObject(t.Dc, pen);
  HGDIOBJ oldBrush = SelectObject(t.Dc, brush ? HGDIOBJ(brush) : GetStockObject(NULL_BRUSH));
  SetBkMode(t.Dc, TRANSPARENT);
  // The pen lies inside the shape's rectangle.
  int inset = penWidth / 2;
  r.left += inset, r.top += inset;
  r.right -= inset - (penWidth == 0 ? 1 : 0);
  r.bottom -= inset - (penWidth == 0 ? 1 : 0);
  int w = r.right - r.left, h = r.bottom - r.top;
  if (shape.Shape == stSquare || shape.Shape == stRoundSquare || shape.Shape == stCircle) {
    int side = std::min(w, h);
    r.left += (w - side) / 2, r.top += (h - side) / 2;
    r.right = r.left + side, r.bottom = r.top + side;
    w = h = side;
  }
  switch (shape.Shape) {
  case stRectangle:
  case stSquare: Rectangle(t.Dc, r.left, r.top, r.right, r.bottom); break;
  case stRoundRect:
  case stRoundSquare: {
    int corner = std::min(w, h) / 4;
    RoundRect(t.Dc, r.left, r.top, r.right, r.bottom, corner, corner);
    break;
  }
  case stEllipse:
  case stCircle: Ellipse(t.Dc, r.left, r.top, r.right, r.bottom); break;
  }
  SelectObject(t.Dc, oldBrush);
  SelectObject(t.Dc, oldPen);
  DeleteObject(pen);
  if (brush) DeleteObject(brush);
}

void PaintBevel(TPaintTarget& t, TFormControl& c, const RECT& area, COLORREF) {
  const auto& bevel = static_cast<const TBevelDesc&>(*c.Desc);
  RECT r = area;
  UINT edge = bevel.Style == bsRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER;
  switch (bevel.Shape) {
  case bsBox: DrawEdge(t.Dc, &r, edge, BF_RECT); break;
  case bsFrame: DrawEdge(t.Dc, &r, bevel.Style == bsRaised ? EDGE_BUMP : EDGE_ETCHED, BF_RECT); break;
  case bsTopLine: DrawEdge(t.Dc, &r, EDGE_ETCHED, BF_TOP); break;
  case bsBottomLine: {
    RECT line{r.left, r.bottom - 2, r.right, r.bottom};
    DrawEdge(t.Dc, &line, EDGE_ETCHED, BF_TOP);
    break;
  }
  case bsLeftLine: DrawEdge(t.Dc, &r, EDGE_ETCHED, BF_LEFT); break;
  case bsRightLine: {
    RECT line{r.right - 2, r.top, r.right, r.bottom};
    DrawEdge(t.Dc, &line, EDGE_ETCHED, BF_LEFT);
    break;
  }
  default: break;
  }
}

void PaintPictureButton(TPaintTarget& t, TFormControl& c, const RECT& area, COLORREF) {
  if (!c.Button) return;
  const auto& desc = static_cast<const TMyButtonDesc&>(*c.Desc);
  const TMyButtonState& state = *c.Button;
  RECT r = area;
  TButtonPaint paint = state.Paint(!c.Faces[0].Empty(), !c.Faces[1].Empty(), !c.Faces[2].Empty(),
                                   !c.Faces[3].Empty());
  auto picture = [&](int face, bool useTransparent) {
    const TFormPicture& p = c.Faces[size_t(face)];
    RECT dest{r.left, r.top, r.left + p.Image.Width(), r.top + p.Image.Height()};
    DrawPicture(t, p, dest, r, useTransparent ? desc.Transparent : true);
  };
  switch (paint.Kind) {
  case TButtonPaint::ButtonUp: picture(0, paint.UseTransparent); break;
  case TButtonPaint::ButtonDown: picture(1, true); break;
  case TButtonPaint::ButtonOver: picture(2, true); break;
  case TButtonPaint::ButtonDisable: picture(3, true); break;
  case TButtonPaint::PushFrame: DrawFrameControl(t.Dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH); break;
  case TButtonPaint::SunkenEdge: DrawEdge(t.Dc, &r, BDR_SUNKENOUTER, BF_RECT); break;
  }
  if (!state.Enabled || !desc.ShowCaption || desc.Caption.empty()) return;
  HGDIOBJ old = SelectObject(t.Dc, c.Font);
  SetBkMode(t.Dc, TRANSPARENT);
  SetTextColor(t.Dc, ColourOf(desc.Font.Color, RGB(0, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32A(t.Dc, desc.Caption.c_str(), int(desc.Caption.size()), &extent);
  TextOutA(t.Dc, r.left + CaptionOffset(r.right - r.left, extent.cx),
           r.top + CaptionOffset(r.bottom - r.top, extent.cy), desc.Caption.c_str(),
           int(desc.Caption.size()));
  SelectObject(t.Dc, old);
}

TPixelTarget PixelsOf(const TPaintTarget& t) {
  return {t.Bits, t.Width, t.Height, t.OriginX, t.OriginY, size_t(t.Width)};
}

void PaintPanelFrame(TPaintTarget& t, TFormControl& c, const RECT& area, COLORREF) {
  const auto& panel = static_cast<const TPanelDesc&>(*c.Desc);
  RECT r = area;
  int width = std::clamp(panel.BevelWidth, 1, 64);
  auto bevel = [&](TBevelCut cut) {
    if (cut == bvNone) return;
    for (int i = 0; i < width && r.right - r.left > 2 && r.bottom - r.top > 2; ++i) {
      if (cut == bvSpace) {
        InflateRect(&r, -1, -1);
        continue;
      }
      DrawEdge(t.Dc, &r, cut == bvRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
  };
  bevel(panel.BevelOuter);
  int border = std::clamp(panel.BorderWidth, 0, 1000);
  InflateRect(&r, -border, -border);
  bevel(panel.BevelInner);
  if (panel.Caption.empty()) return;
  HGDIOBJ old = SelectObject(t.Dc, c.Font);
  SetBkMode(t.Dc, TRANSPARENT);
  SetTextColor(t.Dc, ColourOf(panel.Font.Color, RGB(0, 0, 0)));
  UINT format = DT_SINGLELINE | DT_VCENTER |
                (panel.Alignment == taCenter ? DT_CENTER
                 : panel.Alignment == taRightJustify ? DT_RIGHT
                                                      : DT_LEFT);
  DrawTextA(t.Dc, panel.Caption.c_str(), int(panel.Caption.size()), &r, format);
  SelectObject(t.Dc, old);
}

namespace {
TColor32 Rgb32(COLORREF c) {
  return TColor32(GetRValue(c)) << 16 | TColor32(GetGValue(c)) << 8 | GetBValue(c);
}
} // namespace

void PaintBitBtn(const DRAWITEMSTRUCT& item, const TFormControl& c, COLORREF textColour) {
  const auto& button = static_cast<const TButtonDesc&>(*c.Desc);
  int w = item.rcItem.right - item.rcItem.left, h = item.rcItem.bottom - item.rcItem.top;
  if (w <= 0 || h <= 0) return;
  void* bits = nullptr;
  HBITMAP buffer = Platform::CreateTopDownDib(item.hDC, w, h, &bits);
  if (!buffer) return;
  HDC dc = CreateCompatibleDC(item.hDC);
  HGDIOBJ oldBitmap = SelectObject(dc, buffer);
  TPaintTarget t{dc, static_cast<uint32_t*>(bits), w, h, 0, 0};
  const bool down = item.itemState & ODS_SELECTED, focused = item.itemState & ODS_FOCUS,
             disabled = item.itemState & ODS_DISABLED;

  RECT r{0, 0, w, h};
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (focused) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  if (down) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (disabled ? DFCS_INACTIVE : 0));
  }

  HGDIOBJ oldFont = SelectObject(dc, c.Font);
  const std::string& caption = button.Caption;
  RECT text{0, 0, w, 0};
  if (!caption.empty()) DrawTextA(dc, caption.c_str(), int(caption.size()), &text, DT_CALCRECT);
  else text = {0, 0, 0, 0};
  const TBitBtnState state = disabled ? TBitBtnState::Disabled
                             : down   ? TBitBtnState::Down
                                      : TBitBtnState::Up;
  const TBitmap32& glyph = c.Picture.Image;
  int count = std::clamp(c.Glyphs, 1, 4);
  int glyphW = glyph.Width() / count, glyphH = glyph.Height();
  if (glyphW <= 0) glyphW = glyphH = 0;
  TGlyphPlace place = PlaceGlyph(w, h, glyphW, glyphH, text.right - text.left,
                                 text.bottom - text.top, button.Layout, button.Margin,
                                 button.Spacing);
  const int shift = down ? 1 : 0;
  if (glyphW > 0) {
    TGlyphChoice choice = ChooseGlyph(state, count);
    GdiFlush();
    TPixelTarget pixels = PixelsOf(t);
    DrawGlyph(pixels, c.Picture, choice.Index, glyphW, place.GlyphX + shift, place.GlyphY + shift,
              choice.Grayed, Rgb32(GetSysColor(COLOR_BTNHIGHLIGHT)),
              Rgb32(GetSysColor(COLOR_BTNSHADOW)));
  }
  if (!caption.empty()) {
    SetBkMode(dc, TRANSPARENT);
    OffsetRect(&text, place.TextX + shift, place.TextY + shift);
    if (disabled) {
      RECT lit = text;
      OffsetRect(&lit, 1, 1);
      SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
      DrawTextA(dc, caption.c_str(), int(caption.size()), &lit, DT_CENTER | DT_VCENTER);
      SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
    } else {
      SetTextColor(dc, textColour);
    }
    DrawTextA(dc, caption.c_str(), int(caption.size()), &text, DT_CENTER | DT_VCENTER);
  }
  SelectObject(dc, oldFont);
  if (focused) {
    RECT f{4, 4, w - 4, h - 4};
    DrawFocusRect(dc, &f);
  }
  BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, w, h, dc, 0, 0, SRCCOPY);
  SelectObject(dc, oldBitmap);
  DeleteDC(dc);
  DeleteObject(buffer);
}

SIZE LabelExtent(HWND reference, const TLabelDesc& label, HFONT font) {
  HDC dc = GetDC(reference);
  HGDIOBJ old = SelectObject(dc, font);
  // DT_CALCRECT keeps the given width and grows the height for wrapped text, hence the label's
  // width, at least 1. For a single line it sets the width itself, so 0 will do.
  RECT r{0, 0, label.WordWrap ? std::max(label.Width, 1) : 0, 0};
  // An empty caption is measured as one blank, so the label keeps the height of a line.
  std::string text = label.Caption.empty() ? std::string(" ") : label.Caption;
  DrawTextA(dc, text.c_str(), int(text.size()), &r, TextFormat(label) | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(reference, dc);
  return {r.right - r.left, r.bottom - r.top};
}
