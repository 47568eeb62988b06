/*
 * Translates a form's fonts and captions into what GTK, Pango and CSS expect. FontFamilies and
 * FontPixelSize settle the family list and size once, and the Pango and CSS versions both build on
 * them, so painted text and widgets agree. Captions stay in the form's single-byte text while
 * their accelerators are handled, and are converted to UTF-8 separately.
 */
#include "app/gtk/FormFonts.h"

#include <glib.h>

#include <algorithm>

#include "core/Text.h"

namespace {
// Name is compared with the form's font name; Fallbacks is appended to it as a ready
// comma-separated list.
struct TFamily {
  const char* Name;
  const char* Fallbacks;
};
// The families the form texts name, and the free families closest to each in metrics and
// look.
const TFamily Families[] = {
    {"Tahoma", "DejaVu Sans, Liberation Sans, sans-serif"},
    {"MS Sans Serif", "Liberation Sans, DejaVu Sans, sans-serif"},
    {"MS Shell Dlg", "Liberation Sans, DejaVu Sans, sans-serif"},
    {"Arial", "Liberation Sans, DejaVu Sans, sans-serif"},
    {"Verdana", "DejaVu Sans, Liberation Sans, sans-serif"},
    {"Times New Roman", "Liberation Serif, DejaVu Serif, serif"},
    {"Courier New", "Liberation Mono, DejaVu Sans Mono, monospace"},
};

// Windows-1252's characters 0x80 ... 0x9F; 0 where it has none.
const gunichar Cp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
    0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
} // namespace

// A name outside the table keeps its place at the front and gets only the generic family; an empty
// one becomes the generic family alone.
std::string FontFamilies(const std::string& name) {
  for (const TFamily& f : Families)
    if (SameText(f.Name, name)) return std::string(f.Name) + ", " + f.Fallbacks;
  if (name.empty()) return "sans-serif";
  return name + ", sans-serif";
}

// Height -11 gives 11 pixels, 0 gives 11, and 13 gives (13 * 4 + 2) / 5 = 10, four fifths rounded
// to nearest. The 64-bit copy lets the lowest 32-bit value be negated without overflow.
int FontPixelSize(const TFontDesc& font) {
  int64_t h = font.Height;
  if (h < 0) return int(std::clamp<int64_t>(-h, 1, 1000));
  if (h == 0) return 11;
  return int(std::clamp<int64_t>((h * 4 + 2) / 5, 1, 1000));
}

PangoFontDescription* PangoFontOf(const TFontDesc& font) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, FontFamilies(font.Name).c_str());
  // An absolute size is in device units, so the screen's resolution doesn't scale it a second
  // time; 11 pixels are passed as 11 * PANGO_SCALE.
  pango_font_description_set_absolute_size(d, FontPixelSize(font) * PANGO_SCALE);
  pango_font_description_set_weight(d, (font.Style & fsBold) ? PANGO_WEIGHT_BOLD
                                                              : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d, (font.Style & fsItalic) ? PANGO_STYLE_ITALIC
                                                               : PANGO_STYLE_NORMAL);
  return d;
}

std::string CssFontOf(const TFontDesc& font, const std::string& colour) {
  std::string families;
  for (const std::string& f : SplitString(FontFamilies(font.Name), ',')) {
    // Each family is quoted by itself, without the characters that could end the string or the
    // declaration. A name with a hyphen stays unquoted, because sans-serif in quotes would mean a
    // font of that name and not the generic family.
    std::string name = Trim(f);
    std::string quoted;
    for (char c : name)
      if (c != '"' && c != '\\' && c != '\n' && c != ';' && c != '}') quoted += c;
    if (!families.empty()) families += ", ";
    families += name.find('-') != std::string::npos ? quoted : "\"" + quoted + "\"";
  }
  std::string css = "font-family: " + families + "; font-size: " +
                    std::to_string(FontPixelSize(font)) + "px;";
  css += (font.Style & fsBold) ? " font-weight: bold;" : " font-weight: normal;";
  css += (font.Style & fsItalic) ? " font-style: italic;" : " font-style: normal;";
  if (font.Style & (fsUnderline | fsStrikeOut))
    css += std::string(" text-decoration-line:") + ((font.Style & fsUnderline) ? " underline" : "") +
           ((font.Style & fsStrikeOut) ? " line-through" : "") + ";";
  if (!colour.empty()) css += " color: " + colour + ";";
  return css;
}

// "&Save && E&xit" gives "Save & Exit" with Underline 0: only the first accelerator counts. A lone
// "&" at the very end is kept as text. The index counts single bytes, not UTF-8 ones.
TAccelText StripAccelerator(const std::string& caption) {
  TAccelText out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&' && out.Underline < 0) out.Underline = int(out.Text.size());
    }
    out.Text += caption[i];
  }
  return out;
}

std::string MnemonicOf(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    char c = caption[i];
    if (c == '_') out += "__";
    else if (c == '&' && i + 1 < caption.size()) {
      ++i;
      out += caption[i] == '&' ? "&" : std::string("_") + caption[i];
      // An underscore that is itself the accelerator has to be doubled after the mnemonic mark, so
      // "&_" becomes "___".
      if (caption[i] == '_') out += '_';
    } else out += c;
  }
  return out;
}

// Bytes from 0xA0 up equal their Unicode code points, so only 0x80 to 0x9F need the table: 0x80
// becomes U+20AC, and a byte without a character becomes "?".
std::string Utf8Of(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    gunichar u = c;
    if (c >= 0x80 && c < 0xA0) u = Cp1252High[c - 0x80] ? Cp1252High[c - 0x80] : gunichar('?');
    char buffer[8];
    out.append(buffer, size_t(g_unichar_to_utf8(u, buffer)));
  }
  return out;
}

std::string SingleByteOf(const std::string& utf8) {
  std::string out;
  const char* p = utf8.c_str();
  const char* end = p + utf8.size();
  while (p < end) {
    gunichar u = g_utf8_get_char_validated(p, end - p);
    // -1 marks an invalid sequence and -2 one cut short. One byte is skipped for one "?", so the
    // loop always advances and picks up again at the next valid character.
    if (u == gunichar(-1) || u == gunichar(-2)) {
      out += '?';
      ++p;
      continue;
    }
    char c = '?';
    // Values below 0x80 never reach the table search, so its 0 entries can't match. U+20AC is
    // found at index 0 and gives 0x80.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) c = char(u);
    else
      for (int i = 0; i < 32; ++i)
        if (Cp1252High[i] == u) c = char(0x80 + i);
    out += c;
    p = g_utf8_next_char(p);
  }
  return out;
}
