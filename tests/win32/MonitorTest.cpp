// Prints the monitors that Windows reports, one line each, as the player's layout reads
// them, then the virtual screen and the system DPI:
//   Monitor=LEFT,TOP,RIGHT,BOTTOM[,primary]
//   VirtualScreen=LEFT,TOP,WIDTH,HEIGHT
//   Dpi=N
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0601
#include <windows.h>

#include <cstdio>

namespace {
BOOL CALLBACK PrintMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(monitor, &info))
    std::printf("Monitor=%ld,%ld,%ld,%ld%s\n", info.rcMonitor.left, info.rcMonitor.top,
                info.rcMonitor.right, info.rcMonitor.bottom,
                (info.dwFlags & MONITORINFOF_PRIMARY) ? ",primary" : "");
  return TRUE;
}
} // namespace

int main() {
  // As the player, which declares per-monitor awareness in its manifest.
  using TSetAwareness = BOOL(WINAPI*)(HANDLE);
  if (auto set = reinterpret_cast<TSetAwareness>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleA("user32.dll"), "SetProcessDpiAwarenessContext"))))
    set(HANDLE(-4)); // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
  EnumDisplayMonitors(nullptr, nullptr, PrintMonitor, 0);
  std::printf("VirtualScreen=%d,%d,%d,%d\n", GetSystemMetrics(SM_XVIRTUALSCREEN),
              GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN),
              GetSystemMetrics(SM_CYVIRTUALSCREEN));
  HDC dc = GetDC(nullptr);
  std::printf("Dpi=%d\n", GetDeviceCaps(dc, LOGPIXELSX));
  ReleaseDC(nullptr, dc);
  return 0;
}
