#pragma once
// GDI presentation in a window over every monitor: the show on the primary monitor, placed
// as on a single screen, and in mode Every the same frame fitted to each other monitor.
#include <windows.h>

#include <vector>

#include "platform/win32/GdiPresenter.h"
#include "player/MonitorLayout.h"

// The monitors as the system reports them, in virtual-screen coordinates.
std::vector<TMonitor> SystemMonitors();

class TMonitorsPresenter : public IPresenter {
public:
  TMonitorsPresenter(HWND window, const TMonitorLayout& layout, TMonitorMode mode, TFrameFit fit);
  // The primary monitor's size.
  void Size(int32_t& width, int32_t& height) override { FPrimary.Size(width, height); }
  void Present(const TBitmap32& frame, int32_t x, int32_t y) override;
  // What the primary monitor shows.
  void Capture(TBitmap32& image) override { FPrimary.Capture(image); }
  // The whole window, every monitor.
  void Clear() override { FPrimary.Clear(); }

private:
  HWND FWindow;
  TMonitorLayout FLayout;
  TMonitorMode FMode;
  TFrameFit FFit;
  Platform::TGdiPresenter FPrimary;
};
