// Rain: how drops fall, wrap and are drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Random.h"
#include "overlays/Rain.h"

namespace {
constexpr TColor32 Black = Color32(0, 0, 0);

// A rain overlay on a black target, with one drop per entry of `drops` and nothing random.
struct TRainFixture {
  TRainFixture(int w, int h) : Target(w, h, Black), Rain(Target) {}
  TRain::TDrop& Add(double x, double y, int32_t weight, int32_t length) {
    Rain.Drops.push_back({x, y, weight, length});
    return Rain.Drops.back();
  }
  TBitmap32 Target;
  TRain Rain;
};
} // namespace

TEST(Rain, FallFactor) {
  struct {
    int32_t Elapsed, SpeedIndex, SpeedPercent;
    double Expected;
  } cases[] = {
      {33, 10, 100, 0.66},
      {33, 10, 50, 0.33},
      {50, 0, 100, 0.1},
      {50, 20, 100, 5.0},
      {50, 2, 200, 0.6},
      // A speed step outside the table takes its nearest end.
      {50, 21, 100, 5.0},
      {50, 1000, 100, 5.0},
      {50, -1, 100, 0.1},
      {0, 10, 100, 0.0},
  };
  for (const auto& c : cases) {
    TRainFixture f(10, 10);
    f.Rain.Elapsed = c.Elapsed;
    f.Rain.SpeedIndex = c.SpeedIndex;
    f.Rain.SpeedPercent = c.SpeedPercent;
    EXPECT_NEAR(f.Rain.FallFactor(), c.Expected, 1e-12) << c.Elapsed << " " << c.SpeedIndex;
  }
}

TEST(Rain, DropsFallByWeightAndSlantByAngle) {
  // f = 0.66: weight 2 falls 3.96, weight 4 falls 7.92; Angle 120 moves left by half.
  struct {
    int32_t Weight, Angle;
    double Fall, Sideways;
  } cases[] = {{2, 90, 3.96, 0},
               {4, 90, 7.92, 0},
               {3, 90, 5.94, 0},
               {2, 120, 3.96, -1.98},
               {4, 60, 7.92, 3.96}};
  for (const auto& c : cases) {
    TRainFixture f(200, 200);
    f.Add(100, 50, c.Weight, 1);
    f.Rain.Elapsed = 33;
    f.Rain.SpeedIndex = 10;
    f.Rain.Angle = c.Angle;
    f.Rain.Advance();
    EXPECT_NEAR(f.Rain.Drops[0].Y, 50 + c.Fall, 1e-9) << c.Weight << " " << c.Angle;
    EXPECT_NEAR(f.Rain.Drops[0].X, 100 + c.Sideways, 1e-9) << c.Weight << " " << c.Angle;
  }
}

TEST(Rain, Alphas) {
  struct {
    int32_t Opacity, Weight, Tail, Head, Grey;
  } cases[] = {
      {6, 2, 54, 117, 218},
      {6, 3, 66, 129, 227},
      {6, 4, 78, 141, 255},
      {10, 4, 130, 235, 255},
      {0, 3, 0, 0, 227},
      // Above 10 the alphas pass 255 and keep their low 8 bits: 258 -> 2, 286 -> 30.
      {11, 4, 143, 2, 255},
      {11, 2, 99, 214, 218},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TRain::TailAlpha(c.Weight, c.Opacity), c.Tail) << c.Opacity << " " << c.Weight;
    EXPECT_EQ(TRain::HeadAlpha(c.Weight, c.Opacity), c.Head) << c.Opacity << " " << c.Weight;
    EXPECT_EQ(TRain::GreyOf(c.Weight), c.Grey);
  }
}

TEST(Rain, SixteenPixelDropWithAFourPixelHead) {
  // DropLength 10, Weight 4, Length 4, vertical: the tail is rows 5 to 16, the head rows 17
  // to 20, row 21 (the end point) is left out. White at alpha a over black gives a.
  TRainFixture f(20, 40);
  f.Rain.DropLength = 10;
  f.Rain.Opacity = 6;
  f.Rain.Angle = 90;
  f.Rain.DrawDrop({7, 5, 4, 4});
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 20; ++x) {
      const int expected = x != 7 ? 0 : y >= 5 && y <= 16 ? 78 : y >= 17 && y <= 20 ? 141 : 0;
      ASSERT_EQ(f.Target.Pixel(x, y), Color32(expected, expected, expected)) << x << "," << y;
    }
}

TEST(Rain, SlantedDropRunsDownToTheLeft) {
  // Angle 120: the bottom lies half the drop's height to the left of the top.
  TRainFixture f(40, 40);
  f.Rain.DropLength = 10;
  f.Rain.Opacity = 10;
  f.Rain.Angle = 120;
  f.Rain.DrawDrop({20, 4, 4, 4}); // from (20, 4) to (12, 20)
  EXPECT_NE(f.Target.Pixel(20, 4), Black);
  EXPECT_NE(f.Target.Pixel(13, 19), Black);
  EXPECT_EQ(f.Target.Pixel(12, 20), Black);
  for (int y = 0; y < 40; ++y)
    for (int x = 21; x < 40; ++x) ASSERT_EQ(f.Target.Pixel(x, y), Black);
}

TEST(Rain, WrapRanges) {
  // Each of many drops past an edge draws its new place: the ranges are covered end to end.
  constexpr int W = 300, H = 200;
  struct {
    double X, Y;
    bool Horizontal;
    double Low, High;
  } cases[] = {
      {-20.5, 50, true, W, W + 99}, // past the left edge: in from beyond the right
      {W + 20.5, 50, true, -99, 0}, // past the right edge: in from beyond the left
      {-20, 50, true, -20, -20},    // on the limits nothing moves
      {W + 20, 50, true, W + 20, W + 20},
      {100, H + 0.5, false, -99, 0}, // past the bottom: again above the top
      {100, H, false, H, H},
  };
  for (const auto& c : cases) {
    TRainFixture f(W, H);
    Rng::SetState(7);
    for (int i = 0; i < 1000; ++i) f.Add(c.X, c.Y, 2, 1);
    f.Rain.Elapsed = 0;
    f.Rain.Angle = 90;
    f.Rain.Advance();
    double lo = 1e9, hi = -1e9;
    for (const TRain::TDrop& d : f.Rain.Drops) {
      const double v = c.Horizontal ? d.X : d.Y;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, c.Low) << c.X << "," << c.Y;
    EXPECT_EQ(hi, c.High) << c.X << "," << c.Y;
  }
}

TEST(Rain, DropCountAndInit) {
  struct {
    int32_t Asked;
    size_t Kept;
  } cases[] = {{5000, 1000}, {1000, 1000}, {100, 100}, {0, 0}, {-5, 0}, {INT32_MIN, 0}};
  for (const auto& c : cases) {
    TRainFixture f(64, 48);
    f.Rain.SetDropCount(c.Asked);
    f.Rain.Init();
    ASSERT_EQ(f.Rain.Drops.size(), c.Kept) << c.Asked;
    for (const TRain::TDrop& d : f.Rain.Drops) {
      EXPECT_TRUE(d.X >= 0 && d.X < 64 && d.Y >= 0 && d.Y < 48);
      EXPECT_TRUE(d.Weight >= 2 && d.Weight <= 4 && d.Length >= 1 && d.Length <= 4);
    }
  }
}

TEST(Rain, ValuesStraightFromAFileDrawWhatFits) {
  // Huge, negative and zero weather values on a picture smaller than a drop: no crash, no
  // allocation beyond the drop limit, only pixels of the target touched.
  const TWeatherParam cases[] = {
      {2, 1 << 30, 1000, 1000, 1 << 30, 11},
      {2, -7, -5, 0, 0, -3},
      {2, 1000, 20, INT32_MIN, INT32_MAX, 10},
      {2, 1000, 10, INT32_MAX, -1000, INT32_MAX},
  };
  for (const TWeatherParam& w : cases) {
    TBitmap32 target(3, 2, Black);
    TRain rain(target);
    rain.SetDropCount(w.Amount);
    rain.Init();
    EXPECT_LE(rain.Drops.size(), 1000u);
    for (int i = 0; i < 5; ++i) rain.Advance(UINT32_MAX / (i + 1), 100, w);
    EXPECT_EQ(target.Width(), 3);
  }
}
