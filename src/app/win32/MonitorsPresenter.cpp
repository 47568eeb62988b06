/*
 * Lists the system's monitors and spreads each frame over them. EnumDisplayMonitors runs
 * AddMonitor for each monitor, which appends to the vector handed through its LPARAM. Present
 * first draws the fitted copies straight on the window's DC, then passes the frame to the primary
 * presenter, the only one that uses x and y.
 */
#include "app/win32/MonitorsPresenter.h"

namespace {
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    reinterpret_cast<std::vector<TMonitor>*>(list)->push_back(
        {{r.left, r.top, r.right, r.bottom}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  }
  // TRUE keeps the enumeration going: a monitor whose data can't be read is just left out, so the
  // list can be short or even empty.
  return TRUE;
}
} // namespace

std::vector<TMonitor> SystemMonitors() {
  std::vector<TMonitor> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

TMonitorsPresenter::TMonitorsPresenter(HWND window, const TMonitorLayout& layout,
                                       TMonitorMode mode, TFrameFit fit)
    : FWindow(window), FLayout(layout), FMode(mode), FFit(fit),
      FPrimary(window, layout.Primary.Right - layout.Primary.Left,
               layout.Primary.Bottom - layout.Primary.Top, layout.Primary.Left,
               layout.Primary.Top) {}

void TMonitorsPresenter::Present(const TBitmap32& frame, int32_t x, int32_t y) {
  if (FMode == TMonitorMode::Every && !frame.Empty()) {
    const std::vector<TRect> targets =
        OtherTargets(FLayout, FMode, FFit, frame.Width(), frame.Height());
    if (!targets.empty()) {
      HDC dc = GetDC(FWindow);
      for (const TRect& t : targets)
        Platform::StretchFrameOnDC(dc, t.Left, t.Top, t.Right - t.Left, t.Bottom - t.Top, frame,
                                 false);
      ReleaseDC(FWindow, dc);
    }
  }
  FPrimary.Present(frame, x, y);
}
