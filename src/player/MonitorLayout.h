#pragma once
// Where the full-screen window lies on a desktop of one or more monitors, and where each
// monitor shows the frame. The window covers the whole virtual screen (the union of the
// monitors); the show runs on the primary monitor at the primary's size, placed as on a
// single screen; the other monitors are black, or show the same frame fitted to them.
// Rectangles have exclusive right and bottom edges.
#include <cstdint>
#include <vector>

#include "project/ViewerSettings.h"
#include "core/Geometry.h"

struct TMonitor {
  TRect Bounds; // in virtual-screen coordinates; monitors left of or above the primary are negative
  bool Primary = false;
};

// How a frame of the show's size is fitted to another monitor: the show's image-size rule.
enum class TFrameFit {
  OwnSize,      // the frame's own size, centred (cut where the monitor is smaller)
  Stretch,      // the whole monitor
  Proportional, // the largest size with the frame's proportions, centred
};

struct TMonitorLayout {
  TRect Window;                // the window in virtual-screen coordinates
  TRect Primary;               // the primary monitor in window coordinates
  std::vector<TRect> Others;   // the other monitors in window coordinates, in input order
};

// Monitors with no area are left out. The primary is the first monitor flagged primary, or
// else the first one that holds the point (0, 0), or else the first one. Without any
// monitor with an area, the layout is one monitor of the fallback size at (0, 0).
TMonitorLayout LayoutMonitors(const std::vector<TMonitor>& monitors, int32_t fallbackWidth,
                              int32_t fallbackHeight);

// Where a frame of the given size is drawn on a monitor (both in the same coordinates).
// An empty frame gives an empty rectangle at the monitor's centre.
TRect FitFrame(TFrameFit fit, int32_t frameWidth, int32_t frameHeight, const TRect& monitor);

// The frame's target on every other monitor in mode Every; none in mode PrimaryOnly. A
// monitor that overlaps the primary gets no target, so that a mirrored or overlapping
// monitor never draws over the primary's show.
std::vector<TRect> OtherTargets(const TMonitorLayout& layout, TMonitorMode mode, TFrameFit fit,
                                int32_t frameWidth, int32_t frameHeight);
