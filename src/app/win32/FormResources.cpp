/*
 * Turns the colours, cursor numbers and font descriptions of the form text into GDI values, and
 * keeps the fonts of one form. The free functions hold no state. TFormFonts must be given the
 * form's own font through Start before Of is asked for others, because Of takes that font as the
 * first of the set; the handles it returns are good until Clear or the destructor deletes them.
 */
#include "app/win32/FormResources.h"


namespace {
bool SameFont(const TFontDesc& a, const TFontDesc& b) {
  return a.Charset == b.Charset && a.Color == b.Color && a.Height == b.Height && a.Name == b.Name &&
         a.Style == b.Style && a.Pitch == b.Pitch;
}
} // namespace

COLORREF ColourOf(TColor colour, COLORREF fallback) {
  if (colour == clNone || colour == clDefault) return fallback;
  // A negative value names a system colour by its low byte: one ending in 0x0F asks for index 15,
  // COLOR_BTNFACE.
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
  // Height goes through with its sign, which CreateFontA reads: negative for the character height,
  // positive for the cell height.
  return CreateFontA(font.Height, 0, 0, 0, (font.Style & fsBold) ? FW_BOLD : FW_NORMAL,
                     (font.Style & fsItalic) != 0, (font.Style & fsUnderline) != 0,
                     (font.Style & fsStrikeOut) != 0, BYTE(font.Charset), OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     BYTE(font.Pitch == fpFixed      ? FIXED_PITCH
                          : font.Pitch == fpVariable ? VARIABLE_PITCH
                                                     : DEFAULT_PITCH),
                     font.Name.c_str());
}

HFONT TFormFonts::Start(const TFontDesc& form) {
  FFormDesc = form;
  FFonts.push_back(FontOf(form));
  return FFonts.front();
}

HFONT TFormFonts::Of(const TFontDesc& font) {
  HFONT found = SameFont(font, FFormDesc) ? FFonts.front() : nullptr;
  // FFonts has one entry more than FDescs, the form's own at 0, so description 0 belongs to font
  // 1. Both vectors must grow together.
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
