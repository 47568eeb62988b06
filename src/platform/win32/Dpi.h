#pragma once
// The screen's DPI as the player's windows use it: they are per-monitor DPI aware, so they
// size themselves by it instead of being stretched by the system, and build themselves again
// when they are moved to a screen of another DPI.
#include <windows.h>

namespace Platform {
// The DPI of the primary monitor, where forms open: its own (the per-monitor value of
// Windows 8.1 and later, from shcore.dll when the system has it), else the system's.
int PrimaryMonitorDpi();

// WM_DPICHANGED: the window is now on a screen of another DPI.
constexpr UINT WmDpiChanged = 0x02E0;
struct TDpiChange {
  int Dpi = 96;
  RECT Proposed{}; // the place the system proposes; empty when it proposes none
};
TDpiChange DpiChangeOf(WPARAM wparam, LPARAM lparam);
// Gives `window` its outer size for the new DPI: at the proposed place, else around its old
// centre.
void PlaceAfterDpiChange(HWND window, SIZE size, const RECT& proposed);
} // namespace Platform
