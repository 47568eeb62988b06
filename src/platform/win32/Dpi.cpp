/*
 * Asks shcore.dll for the primary monitor's DPI at run time, so that the program still starts
 * where the library or function is absent.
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
  // Still 0 if any step above failed; the screen's device context then supplies the value.
  if (dpi <= 0) {
    HDC screen = GetDC(nullptr);
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  return dpi;
}
} // namespace Platform
