/*
 * Reads the primary monitor's DPI and handles a window's move to a screen of another DPI: the
 * message is unpacked first, then its proposed rectangle helps to place the window.
 */
#include "platform/win32/Dpi.h"

#include <windows.h>

namespace Platform {
int PrimaryMonitorDpi() {
  int dpi = 0;
  if (HMODULE shcore = LoadLibraryA("shcore.dll")) {
    using TGetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    auto get = reinterpret_cast<TGetDpiForMonitor>(
        reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
    UINT x = 0, y = 0;
    HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (get && SUCCEEDED(get(primary, 0 /* MDT_EFFECTIVE_DPI */, &x, &y))) dpi = int(y);
    FreeLibrary(shcore);
  }
  // Still 0 when the library or its function is missing or the call fails; the screen device
  // context then gives the value.
  if (dpi <= 0) {
    HDC screen = GetDC(nullptr);
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  return dpi;
}
} // namespace Platform

namespace Platform {
TDpiChange DpiChangeOf(WPARAM wparam, LPARAM lparam) {
  // The DPI in the high word, the proposed place behind lparam.
  return {HIWORD(wparam), lparam ? *reinterpret_cast<const RECT*>(lparam) : RECT{}};
}

void PlaceAfterDpiChange(HWND window, SIZE size, const RECT& proposed) {
  RECT now{};
  GetWindowRect(window, &now);
  // Keeps the old centre: a window from 100 to 500 across, made 600 wide, gets x = 300 - 300 = 0.
  int x = (now.left + now.right) / 2 - size.cx / 2, y = (now.top + now.bottom) / 2 - size.cy / 2;
  // Only the corner is taken from the proposal; the size stays the caller's.
  if (proposed.right > proposed.left && proposed.bottom > proposed.top)
    x = proposed.left, y = proposed.top;
  SetWindowPos(window, nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}
} // namespace Platform
