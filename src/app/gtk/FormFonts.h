#pragma once
// The fonts of a form on GTK: a form text's font (Windows names such as "Tahoma", "MS Sans
// Serif", "Arial", "Verdana", "Times New Roman") as the families fontconfig matches best, its
// height in pixels, as a Pango description for what the form paints itself and as CSS for its
// GTK widgets; and a caption's "&" accelerator as GTK shows it.
#include <pango/pango.h>

#include <string>

#include "config/ControlDesc.h"

// The families to ask fontconfig for, best first: the font itself, then the metric-compatible
// or look-alike families of the free fonts, then the generic family.
std::string FontFamilies(const std::string& name);
// The font's pixel size: a negative Font.Height is the character height, a positive one the
// cell height (about a fifth of which is internal leading).
int FontPixelSize(const TFontDesc& font);
// A new Pango description of the font; the caller frees it.
PangoFontDescription* PangoFontOf(const TFontDesc& font);
// The CSS declarations of the font (family, size, weight, style, decoration) and its colour.
std::string CssFontOf(const TFontDesc& font, const std::string& colour);

// A caption with "&" accelerators: the text shown ("&&" gives "&", the "&" before a character
// is dropped) and the byte index of the underlined character (-1 for none).
struct TAccelText {
  std::string Text;
  int Underline = -1;
};
TAccelText StripAccelerator(const std::string& caption);
// The caption as a GTK mnemonic label: "&x" becomes "_x", "&&" "&", "_" "__".
std::string MnemonicOf(const std::string& caption);
// The form's single-byte (Windows-1252) text as UTF-8, for GTK.
std::string Utf8Of(const std::string& text);
// GTK's UTF-8 text back in the form's single bytes; characters outside Windows-1252 become "?".
std::string SingleByteOf(const std::string& utf8);
