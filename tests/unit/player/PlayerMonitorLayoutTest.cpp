// The full-screen window over one or more monitors: the window's rectangle, the primary's
// place in it, the other monitors, and where each shows the frame.
#include <gtest/gtest.h>

#include "player/MonitorLayout.h"

// Beside TRect (global), so that the test macros find them; file-local.
static bool operator==(const TRect& a, const TRect& b) {
  // All four edges count, so two rectangles without area at different places are still unequal.
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

static std::ostream& operator<<(std::ostream& out, const TRect& r) {
  return out << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

// The window is the smallest rectangle around the monitors that have an area, in desktop
// coordinates; the primary and the others are given relative to its top left corner. With a second
// monitor at x = -1280 the window starts there, so the primary's 0 to 1920 becomes 1280 to 3200.
TEST(MonitorLayout, ArrangementsOfMonitors) {
  struct {
    const char* what;
    // The flag does not settle the choice of the primary alone: a flagged monitor without area is
    // passed over, and of two flagged ones the first is taken.
    std::vector<TMonitor> monitors;
    TRect window, primary;
    // In input order, without the one taken as primary; a mirrored monitor stays in the list
    // although it covers the same place.
    std::vector<TRect> others;
  } cases[] = {
      {"one monitor", {{{0, 0, 1920, 1080}, true}}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {}},
      {"second monitor right",
       {{{0, 0, 1920, 1080}, true}, {{1920, 0, 3200, 1024}, false}},
       {0, 0, 3200, 1080},
       {0, 0, 1920, 1080},
       {{1920, 0, 3200, 1024}}},
      {"second monitor left, at negative x",
       {{{0, 0, 1920, 1080}, true}, {{-1280, 56, 0, 1080}, false}},
       {-1280, 0, 1920, 1080},
       {1280, 0, 3200, 1080},
       {{0, 56, 1280, 1080}}},
      {"monitor above, at negative y",
       {{{-200, -900, 1400, 0}, false}, {{0, 0, 2560, 1440}, true}},
       {-200, -900, 2560, 1440},
       {200, 900, 2760, 2340},
       {{0, 0, 1600, 900}}},
      {"three monitors around the primary",
       {{{-1024, 0, 0, 768}, false}, {{0, 0, 1920, 1080}, true}, {{1920, -300, 3000, 1620}, false}},
       {-1024, -300, 3000, 1620},
       {1024, 300, 2944, 1380},
       {{0, 300, 1024, 1068}, {2944, 0, 4024, 1920}}},
      {"primary not at (0, 0)",
       {{{0, 0, 800, 600}, false}, {{800, 100, 2400, 1300}, true}},
       {0, 0, 2400, 1300},
       {800, 100, 2400, 1300},
       {{0, 0, 800, 600}}},
      {"zero-size and inverted monitors are left out",
       {{{0, 0, 1024, 768}, true}, {{1024, 0, 1024, 768}, false}, {{5000, 5000, 4000, 6000}, false}},
       {0, 0, 1024, 768},
       {0, 0, 1024, 768},
       {}},
      {"a zero-size primary: the monitor at (0, 0) takes its place",
       {{{1024, 0, 1024, 0}, true}, {{1024, 0, 2048, 768}, false}, {{0, 0, 1024, 768}, false}},
       {0, 0, 2048, 768},
       {0, 0, 1024, 768},
       {{1024, 0, 2048, 768}}},
      {"no primary and none at (0, 0): the first",
       {{{100, 100, 900, 700}, false}, {{900, 100, 1700, 700}, false}},
       {100, 100, 1700, 700},
       {0, 0, 800, 600},
       {{800, 0, 1600, 600}}},
      {"two flagged primary: the first",
       {{{0, 0, 800, 600}, true}, {{800, 0, 1600, 600}, true}},
       {0, 0, 1600, 600},
       {0, 0, 800, 600},
       {{800, 0, 1600, 600}}},
      {"mirrored monitor",
       {{{0, 0, 1280, 1024}, true}, {{0, 0, 1280, 1024}, false}},
       {0, 0, 1280, 1024},
       {0, 0, 1280, 1024},
       {{0, 0, 1280, 1024}}},
      {"no monitor: the fallback size", {}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, {}},
      {"only empty monitors: the fallback size",
       {{{0, 0, 0, 0}, true}},
       {0, 0, 1024, 768},
       {0, 0, 1024, 768},
       {}},
  };
  for (const auto& c : cases) {
    // The fallback size counts only when no monitor has an area, as in the last two cases.
    TMonitorLayout l = LayoutMonitors(c.monitors, 1024, 768);
    EXPECT_EQ(l.Window, c.window) << c.what;
    EXPECT_EQ(l.Primary, c.primary) << c.what;
    EXPECT_EQ(l.Others, c.others) << c.what;
  }
}

TEST(MonitorLayout, FallbackOfNoSizeIsOnePixel) {
  // Both sides are raised to 1, the zero as well as the negative one, so the window is neither
  // empty nor inverted.
  TMonitorLayout l = LayoutMonitors({}, 0, -5);
  EXPECT_EQ(l.Window, (TRect{0, 0, 1, 1}));
}

// The size is found first, then half of the space left over is added to the monitor's corner. For
// 1024 x 768 on wide, the height 720 gives a width of 960; 320 are left over, so the left edge is
// 100 + 160 = 260.
TEST(MonitorLayout, FrameFittedByTheImageSizeRule) {
  const TRect wide{100, 0, 1380, 720}; // 1280 x 720 at x = 100
  struct {
    TFrameFit fit;
    int32_t w, h;
    TRect monitor, target;
  } cases[] = {
      {TFrameFit::Stretch, 1024, 768, wide, wide},
      // 4:3 on 16:9: full height, centred across.
      {TFrameFit::Proportional, 1024, 768, wide, {260, 0, 1220, 720}},
      // 16:9 on 4:3: full width, centred down (1024 / (16 / 9) = 576).
      {TFrameFit::Proportional, 1920, 1080, {0, 0, 1024, 768}, {0, 96, 1024, 672}},
      // Halves go to even: 600 x 800 on 1024 x 768 is 576 x 768.
      {TFrameFit::Proportional, 600, 800, {0, 0, 1024, 768}, {224, 0, 800, 768}},
      {TFrameFit::Proportional, 1024, 768, {0, 0, 1024, 768}, {0, 0, 1024, 768}},
      {TFrameFit::OwnSize, 640, 480, {-1024, 0, 0, 768}, {-832, 144, -192, 624}},
      // Larger than the monitor: centred, its edges cut.
      {TFrameFit::OwnSize, 1920, 1080, {0, 0, 1280, 1024}, {-320, -28, 1600, 1052}},
      // An empty frame draws nothing.
      {TFrameFit::Proportional, 0, 600, {0, 0, 800, 600}, {400, 300, 400, 300}},
      // A very thin frame keeps at least one pixel.
      {TFrameFit::Proportional, 10000, 1, {0, 0, 800, 600}, {0, 299, 800, 300}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitFrame(c.fit, c.w, c.h, c.monitor), c.target)
        << int(c.fit) << " " << c.w << "x" << c.h << " on " << c.monitor;
}

TEST(MonitorLayout, OtherMonitorsShowTheFrameOnlyInModeEvery) {
  // The window's corner is (0, 0) here, so desktop and window coordinates agree.
  TMonitorLayout l = LayoutMonitors({{{0, 0, 1024, 768}, true},
                                     {{1024, 0, 2304, 720}, false},
                                     {{500, 0, 1524, 768}, false}}, // overlaps the primary
                                    800, 600);
  EXPECT_TRUE(OtherTargets(l, TMonitorMode::PrimaryOnly, TFrameFit::Stretch, 1024, 768).empty());
  // The third monitor gets no target: a frame there would be drawn over part of the primary's
  // picture.
  std::vector<TRect> every = OtherTargets(l, TMonitorMode::Every, TFrameFit::Proportional, 1024, 768);
  // Ends the test on an empty list, where every[0] would read past the end.
  ASSERT_EQ(every.size(), 1u);
  // At height 720 the frame is 960 wide; the second monitor's 1280 leave 160 on each side, so it
  // runs from 1024 + 160 to 2304 - 160.
  EXPECT_EQ(every[0], (TRect{1184, 0, 2144, 720}));
}
