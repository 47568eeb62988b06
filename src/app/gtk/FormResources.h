#pragma once
// What a form's controls draw with on GTK: the RGB of a colour of the form text (a system
// colour as the classic Windows desktop has it), and the cursor of a cursor number.
#include <gtk/gtk.h>

#include <cstdint>
#include <string>

#include "config/ControlDesc.h"

// 0xRRGGBB of a colour of the form text: 0x00BBGGRR as it stands, a system colour from the
// classic Windows table; clNone and clDefault give `fallback`.
uint32_t RgbOf(TColor colour, uint32_t fallback = 0xFFFFFF);
// The same as a CSS colour, "#rrggbb".
std::string CssColour(uint32_t rgb);
// Sets the cairo source to an 0xRRGGBB colour.
void SetSourceRgb(cairo_t* cr, uint32_t rgb);

// The system colours the form's own painting uses.
constexpr int ColourBtnFace = 15, ColourBtnShadow = 16, ColourGrayText = 17,
              ColourBtnHighlight = 20, Colour3dDkShadow = 21, Colour3dLight = 22,
              ColourHighlight = 13, ColourHighlightText = 14, ColourWindowText = 8;
uint32_t SystemRgb(int index);

// The GDK cursor name of a cursor number of the form text (crHandPoint the hand); nullptr for
// crDefault and the numbers GTK has no cursor for.
const char* CursorNameOf(int32_t cursor);

// The screen's DPI the forms are scaled by (over their PixelsPerInch): GTK's Xft/DPI setting,
// else the X server's Xft.dpi resource, else 96. GTK's own scale factor on X11 is a whole
// number and scales everything after that; with GDK_SCALE=1 and Xft.dpi 144 a form is drawn
// one and a half times its size, in real pixels.
int ScreenDpi();
