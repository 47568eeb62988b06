/*
 * Turns a list of monitors into rectangles relative to one window that covers them, then works out
 * where a frame lands on each. LayoutMonitors comes first; its result goes to OtherTargets, which
 * calls FitFrame for the monitors beside the primary. The functions keep no state, so they can be
 * called again whenever the monitors change.
 */
#include "player/MonitorLayout.h"

#include <algorithm>
#include <cmath>

namespace {
bool HasArea(const TRect& r) {
  return r.Right > r.Left && r.Bottom > r.Top;
}

bool Holds(const TRect& r, int32_t x, int32_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// The strict comparisons let monitors touch without overlapping: one from 0 to 1920 and one from
// 1920 to 3840 share only an exclusive edge.
bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TRect Shifted(const TRect& r, int32_t dx, int32_t dy) {
  return {r.Left - dx, r.Top - dy, r.Right - dx, r.Bottom - dy};
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundHalfEven(double v) {
  return int32_t(std::nearbyint(v));
}
} // namespace

TMonitorLayout LayoutMonitors(const std::vector<TMonitor>& monitors, int32_t fallbackWidth,
                              int32_t fallbackHeight) {
  std::vector<TMonitor> valid;
  for (const TMonitor& m : monitors)
    if (HasArea(m.Bounds)) valid.push_back(m);
  // Sides of at least 1 keep the fallback monitor from being empty, so the window has an area.
  if (valid.empty())
    valid.push_back({{0, 0, std::max(fallbackWidth, 1), std::max(fallbackHeight, 1)}, true});

  // The value valid.size() means "none found yet"; it ends each search at its first match and lets
  // the next rule run only when the one before failed.
  size_t primary = valid.size();
  for (size_t i = 0; i < valid.size() && primary == valid.size(); ++i)
    if (valid[i].Primary) primary = i;
  for (size_t i = 0; i < valid.size() && primary == valid.size(); ++i)
    if (Holds(valid[i].Bounds, 0, 0)) primary = i;
  if (primary == valid.size()) primary = 0;

  TMonitorLayout layout;
  layout.Window = valid[0].Bounds;
  for (const TMonitor& m : valid) {
    layout.Window.Left = std::min(layout.Window.Left, m.Bounds.Left);
    layout.Window.Top = std::min(layout.Window.Top, m.Bounds.Top);
    layout.Window.Right = std::max(layout.Window.Right, m.Bounds.Right);
    layout.Window.Bottom = std::max(layout.Window.Bottom, m.Bounds.Bottom);
  }
  // The window's corner becomes the origin. With a monitor at -1280 to 0 left of a primary at 0 to
  // 1920, dx is -1280 and the primary moves to 1280 to 3200.
  const int32_t dx = layout.Window.Left, dy = layout.Window.Top;
  layout.Primary = Shifted(valid[primary].Bounds, dx, dy);
  for (size_t i = 0; i < valid.size(); ++i)
    if (i != primary) layout.Others.push_back(Shifted(valid[i].Bounds, dx, dy));
  return layout;
}

TRect FitFrame(TFrameFit fit, int32_t frameWidth, int32_t frameHeight, const TRect& monitor) {
  const int32_t mw = monitor.Right - monitor.Left, mh = monitor.Bottom - monitor.Top;
  if (frameWidth <= 0 || frameHeight <= 0) {
    const int32_t cx = monitor.Left + mw / 2, cy = monitor.Top + mh / 2;
    return {cx, cy, cx, cy};
  }
  int32_t w = frameWidth, h = frameHeight;
  if (fit == TFrameFit::Stretch) return monitor;
  if (fit == TFrameFit::Proportional) {
    // The same rule as a picture fitted to the screen: the wider side fills the monitor.
    const double a = double(frameWidth) / frameHeight;
    // Needs a monitor with a height, since mh divides. A 1600 x 1200 frame on 1920 x 1080 gives
    // 1200 * 1920 / 1080 = 2133, not below 1600, so the height fills: 1440 x 1080, placed 240 from
    // the left.
    if (int64_t(frameHeight) * mw / mh < frameWidth) {
      w = mw;
      h = std::max(1, RoundHalfEven(mw / a));
    } else {
      h = mh;
      w = std::max(1, RoundHalfEven(a * mh));
    }
  }
  // A frame larger than the monitor gives a negative offset, so it sticks out on both sides.
  const int32_t x = monitor.Left + (mw - w) / 2, y = monitor.Top + (mh - h) / 2;
  return {x, y, x + w, y + h};
}

std::vector<TRect> OtherTargets(const TMonitorLayout& layout, TMonitorMode mode, TFrameFit fit,
                                int32_t frameWidth, int32_t frameHeight) {
  std::vector<TRect> targets;
  if (mode != TMonitorMode::Every) return targets;
  for (const TRect& m : layout.Others)
    if (!Overlap(m, layout.Primary)) targets.push_back(FitFrame(fit, frameWidth, frameHeight, m));
  return targets;
}
