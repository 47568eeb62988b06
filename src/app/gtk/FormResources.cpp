/*
 * Turns a form's colours, cursor numbers and screen resolution into values that cairo, GTK's CSS
 * and GDK accept. RgbOf settles fallbacks, system entries and byte order first, and its 0xRRGGBB
 * result suits CssColour and SetSourceRgb alike. No state is kept between calls, so ScreenDpi asks
 * for the settings afresh each time.
 */
#include "app/gtk/FormResources.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/Text.h"

namespace {
// COLOR_SCROLLBAR ... COLOR_MENUBAR of the classic desktop, as 0xRRGGBB.
const uint32_t SystemColours[31] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0xB5B5B5, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0};
} // namespace

// An index outside 0 to 30 gives black instead of reading past the table.
uint32_t SystemRgb(int index) {
  return index >= 0 && index < 31 ? SystemColours[index] : 0x000000;
}

// The two special values are tested first, so they reach neither the table nor the byte swap. A
// negative colour is a system one, its index in the low byte: 0x8000000F gives entry 15, 0xF0F0F0.
// Otherwise red and blue change places: 0x000080FF becomes 0xFF8000.
uint32_t RgbOf(TColor colour, uint32_t fallback) {
  if (colour == clNone || colour == clDefault) return fallback;
  if (colour < 0) return SystemRgb(colour & 0xFF);
  const uint32_t bgr = uint32_t(colour) & 0xFFFFFF;
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

std::string CssColour(uint32_t rgb) {
  // Exactly "#", six digits and the terminator; the mask below keeps a seventh digit from
  // appearing.
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", unsigned(rgb & 0xFFFFFF));
  return text;
}

void SetSourceRgb(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

const char* CursorNameOf(int32_t cursor) {
  switch (cursor) {
  case crHandPoint: return "pointer";
  case crArrow: return "default";
  case -3: return "crosshair";   // crCross
  case -4: return "text";        // crIBeam
  case -6: return "nesw-resize"; // crSizeNESW
  case -7: return "ns-resize";   // crSizeNS
  case -8: return "nwse-resize"; // crSizeNWSE
  case -9: return "ew-resize";   // crSizeWE
  case -11: return "wait";       // crHourGlass
  case -18: return "not-allowed"; // crNo
  case -19: return "progress";   // crAppStart
  case -20: return "help";       // crHelp
  case -22: return "move";       // crSizeAll
  default: return nullptr;
  }
}

int ScreenDpi() {
  GtkSettings* settings = gtk_settings_get_default();
  gint xft = -1;
  if (settings) g_object_get(settings, "gtk-xft-dpi", &xft, nullptr);
  // GTK gives this setting in 1024ths of a DPI, or -1 when unset; adding 512 rounds to nearest, so
  // 147456 gives 144.
  if (xft > 0) return std::clamp((xft + 512) / 1024, 48, 960);
  // Without a settings daemon, the X server's resources say it (xrdb: "Xft.dpi: 144").
  GdkDisplay* display = gdk_display_get_default();
  if (display && GDK_IS_X11_DISPLAY(display))
    if (const char* resources = XResourceManagerString(gdk_x11_display_get_xdisplay(display))) {
      for (const std::string& line : SplitLines(resources)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos || Trim(line.substr(0, colon)) != "Xft.dpi") continue;
        // A value that does not parse leaves the loop running, so a later Xft.dpi line can still
        // count.
        if (std::optional<int32_t> dpi = ParseInt(Trim(line.substr(colon + 1))))
          return std::clamp<int32_t>(*dpi, 48, 960);
      }
    }
  return 96;
}

