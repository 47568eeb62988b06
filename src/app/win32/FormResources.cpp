#include "app/win32/FormResources.h"

#include "config/FormScale.h"
#include "platform/Codec.h"

namespace {
bool SameFont(const TFontDesc& a, const TFontDesc& b) {
  return a.Charset == b.Charset && a.Color == b.Color && a.Height == b.Height && a.Name == b.Name &&
         a.Style == b.Style && a.Pitch == b.Pitch;
}
} // namespace

COLORREF ColourOf(TColor colour, COLORREF fallback) {
  if (colour == clNone || colour == clDefault) return fallback;
  if (colour < 0) return GetSysColor(colour & 0xFF);
  return COLORREF(colour & 0xFFFFFF);
}

HCURSOR CursorOf(int32_t cursor) {
  LPCSTR id = nullptr;
  switch (cursor) {
  case crHandPoint: id = IDC_HAND; break;
  case crArrow: id = IDC_ARROW; break;
  case -3: id = IDC_CROSS; break;       // crCross
  case -4: id = IDC_IBEAM; break;       // crIBeam
  case -6: id = IDC_SIZENESW; break;    // crSizeNESW
  case -7: id = IDC_SIZENS; break;      // crSizeNS
  case -8: id = IDC_SIZENWSE; break;    // crSizeNWSE
  case -9: id = IDC_SIZEWE; break;      // crSizeWE
  case -10: id = IDC_UPARROW; break;    // crUpArrow
  case -11: id = IDC_WAIT; break;       // crHourGlass
  case -18: id = IDC_NO; break;         // crNo
  case -19: id = IDC_APPSTARTING; break; // crAppStart
  case -20: id = IDC_HELP; break;       // crHelp
  case -22: id = IDC_SIZEALL; break;    // crSizeAll
  default: return nullptr;
  }
  return LoadCursorA(nullptr, id);
}

HFONT FontOf(const TFontDesc& font) {
  return CreateFontA(font.Height, 0, 0, 0, (font.Style & fsBold) ? FW_BOLD : FW_NORMAL,
                     (font.Style & fsItalic) != 0, (font.Style & fsUnderline) != 0,
                     (font.Style & fsStrikeOut) != 0, BYTE(font.Charset), OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     BYTE(font.Pitch == fpFixed      ? FIXED_PITCH
                          : font.Pitch == fpVariable ? VARIABLE_PITCH
                                                     : DEFAULT_PITCH),
                     font.Name.c_str());
}

const TFontDesc& EffectiveFont(const TControlDesc& c) {
  const TControlDesc* at = &c;
  for (size_t depth = 0; at->ParentFont && at->Parent && depth < 300; ++depth) at = at->Parent;
  return at->Font;
}

HFONT TFormFonts::Start(const TFontDesc& form) {
  FFormDesc = form;
  FFonts.push_back(FontOf(form));
  return FFonts.front();
}

HFONT TFormFonts::Of(const TFontDesc& font) {
  HFONT found = SameFont(font, FFormDesc) ? FFonts.front() : nullptr;
  for (size_t i = 0; !found && i < FDescs.size(); ++i)
    if (SameFont(font, FDescs[i])) found = FFonts[i + 1];
  if (found) return found;
  FFonts.push_back(FontOf(font));
  FDescs.push_back(font);
  return FFonts.back();
}

void TFormFonts::Clear() {
  for (HFONT font : FFonts) DeleteObject(font);
  FFonts.clear();
  FDescs.clear();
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
    out.Key = out.Image.Pixel(0, out.Image.Height() - 1);
  }
  out.Image = ScaleFormImage(out.Image, scale, out.HasKey ? &out.Key : nullptr);
  return out;
}
