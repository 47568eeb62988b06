// The engine's weather and clock: created, advanced and drawn in the window's calling order.
#include <gtest/gtest.h>

#include <vector>

#include "picture/AnimEngine.h"
#include "picture/AreaMap.h"
#include "overlays/Overlays.h"

namespace {
constexpr uint32_t Hms(uint32_t h, uint32_t m, uint32_t s) {
  return ((h * 60 + m) * 60 + s) * 1000;
}

// A still picture without water, in a dark grey, with the given weather.
TProject StillPicture(int w, int h, const TWeatherParam& weather = {}) {
  TProject p;
  p.Picture.SetSize(w, h, Color32(40, 40, 40));
  p.AreaMap.SetSize(w, h, AreaColorOfCode(0));
  p.LoadedWidth = w;
  p.LoadedHeight = h;
  p.Waves.fill(TWaveParam::Defaults());
  p.Weather = weather;
  return p;
}

struct TRun {
  TRun(TProject& project, bool clock = false, int32_t corner = 1, uint32_t time = 0,
       uint32_t seed = 1) {
    TEngineOptions options;
    options.ClockOn = clock;
    options.ClockCorner = corner;
    Engine.SetClockTime(time);
    Engine.Start(&project, options, seed);
  }
  const TBitmap32& Step(uint32_t ms) {
    Engine.Step(ms);
    return Engine.GetOutput();
  }
  TAnimEngine Engine{StandardOverlays()};
};

int DifferingPixels(const TBitmap32& a, const TBitmap32& b) {
  int n = 0;
  for (size_t i = 0; i < a.PixelCount(); ++i) n += a.Bits()[i] != b.Bits()[i];
  return n;
}
} // namespace

TEST(OverlayEngine, WeatherFallsOverTheOutputOnly) {
  const TWeatherParam kinds[] = {{1, 300, 10, 4, 0, 9}, {2, 300, 10, 80, 10, 6}};
  for (const TWeatherParam& w : kinds) {
    TProject p = StillPicture(160, 120, w);
    TRun run(p);
    // Until the first Step the output is the still picture.
    EXPECT_EQ(run.Engine.GetOutput(), p.Picture) << w.Kind;
    const TBitmap32 first = run.Step(33);
    EXPECT_GT(DifferingPixels(first, p.Picture), 300) << w.Kind;
    EXPECT_EQ(run.Engine.Frame(), p.Picture) << w.Kind;
    const TBitmap32& second = run.Step(33);
    EXPECT_GT(DifferingPixels(first, second), 100) << w.Kind; // it moves
  }
}

TEST(OverlayEngine, SameSeedSameWeather) {
  const TWeatherParam kinds[] = {{1, 200, 10, 6, 0, 9}, {2, 200, 6, 70, 12, 6}};
  for (const TWeatherParam& w : kinds) {
    TProject p = StillPicture(120, 90, w);
    // Runs one after the other: they share the process's generator and tick source.
    auto frames = [&](uint32_t seed) {
      TRun run(p, false, 1, 0, seed);
      std::vector<TBitmap32> f;
      for (int i = 0; i < 5; ++i) f.push_back(run.Step(33));
      return f;
    };
    const auto a = frames(7), b = frames(7), c = frames(8);
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i], b[i]) << w.Kind << " " << i;
      EXPECT_NE(a[i], c[i]) << w.Kind << " " << i;
    }
  }
}

TEST(OverlayEngine, TheClockSitsInItsCornerAndTicks) {
  TProject p = StillPicture(1024, 768);
  TRun run(p, true, 3, Hms(10, 10, 30));
  // 128 x 128 at (886, 630): its centre disc is white and opaque.
  const TBitmap32 first = run.Engine.GetOutput();
  EXPECT_EQ(first.Pixel(886 + 64, 630 + 64), Color32(255, 255, 255));
  int inside = 0, outside = 0;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      const bool box = x >= 886 && x < 1014 && y >= 630 && y < 758;
      (box ? inside : outside) += first.Pixel(x, y) != p.Picture.Pixel(x, y);
    }
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
  // Half a second on, the second hand has not moved; a second on, it has.
  EXPECT_EQ(run.Step(400), first);
  EXPECT_EQ(run.Engine.ClockTime(), Hms(10, 10, 30) + 400);
  const TBitmap32 moved = run.Step(600);
  EXPECT_NE(moved, first);
  // The clock leaves nothing of itself on the picture: it is the clock of a fresh start at
  // that time over the still picture.
  TRun fresh(p, true, 3, Hms(10, 10, 31));
  EXPECT_EQ(moved, fresh.Engine.GetOutput());
}

// Objects and the clock drawn over the frame of a picture without weather are taken off it
// before the next water pass: the frames are those drawn with an output of its own (a
// weather that draws nothing).
TEST(OverlayEngine, TheClockOverTheWaterLeavesNoTrace) {
  auto water = [](const TWeatherParam& weather) {
    TProject p = StillPicture(320, 240, weather);
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) {
        p.Picture.Pixel(x, y) = Color32(uint8_t(x * 2), uint8_t(y * 3), uint8_t(x ^ y));
        // Narrow stripes of two areas from just above the clocks down: many of the water's
        // pixels under a clock keep what the frame held.
        p.AreaMap.Pixel(x, y) = AreaColorOfCode(y >= 210 ? 1 + (x / 5) % 2 : 0);
      }
    p.Waves[0].Amplitude = 9;
    p.Waves[0].WaveCount = 13;
    p.Waves[1].Amplitude = 5;
    p.Waves[1].Sway = 1;
    return p;
  };
  TProject p = water({});
  TProject q = water({1, 0, 10, 6, 0, 9}); // snow of no flakes
  for (int32_t corner : {2, 3}) {
    TRun over(p, true, corner, Hms(8, 0, 0)), own(q, true, corner, Hms(8, 0, 0));
    ASSERT_EQ(&over.Engine.GetOutput(), &over.Engine.Frame());
    ASSERT_NE(&own.Engine.GetOutput(), &own.Engine.Frame());
    EXPECT_EQ(over.Engine.GetOutput(), own.Engine.GetOutput());
    ASSERT_NE(over.Engine.GetOutput(), p.Picture);
    for (int i = 0; i < 40; ++i) ASSERT_EQ(over.Step(170), own.Step(170)) << corner << " " << i;
    over.Engine.ResetFrame();
    own.Engine.ResetFrame();
    EXPECT_EQ(over.Step(33), own.Step(33)) << corner;
  }
}

TEST(OverlayEngine, ClockTimeWrapsAtMidnight) {
  TProject p = StillPicture(64, 48);
  TRun run(p, true, 0, Hms(23, 59, 59) + 500);
  run.Step(700);
  EXPECT_EQ(run.Engine.ClockTime(), 200u);
  run.Engine.SetClockTime(Hms(24, 0, 1));
  EXPECT_EQ(run.Engine.ClockTime(), 1000u);
}

TEST(OverlayEngine, ACornerOutsideTheFourDrawsNoClock) {
  TProject p = StillPicture(400, 300);
  for (int32_t corner : {4, -1, 100}) {
    TRun run(p, true, corner, Hms(3, 0, 0));
    EXPECT_EQ(run.Step(33), p.Picture) << corner;
  }
}
