// Snow: how flakes fall, drift, wander in size, wrap and are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "core/Random.h"
#include "overlays/Snow.h"

namespace {
constexpr TColor32 Black = Color32(0, 0, 0);

struct TSnowFixture {
  TSnowFixture(int w, int h) : Target(w, h, Black), Snow(Target) {}
  TBitmap32 Target;
  TSnow Snow;
};

// White blended at alpha a over `old`, channel by channel.
uint8_t Over(uint8_t old, int a) {
  return uint8_t((255 * a + old * (255 - a) + 127) / 255);
}
} // namespace

TEST(Snow, FallFactor) {
  struct {
    int32_t Elapsed, SpeedIndex, SpeedPercent;
    double Expected;
  } cases[] = {
      {35, 10, 100, 0.5}, {70, 10, 50, 0.5},  {70, 0, 100, 0.1}, {70, 20, 100, 5.0},
      {70, 99, 100, 5.0}, {70, -4, 100, 0.1}, {0, 3, 100, 0.0},
  };
  for (const auto& c : cases) {
    TSnowFixture f(10, 10);
    f.Snow.Elapsed = c.Elapsed;
    f.Snow.SpeedIndex = c.SpeedIndex;
    f.Snow.SpeedPercent = c.SpeedPercent;
    EXPECT_NEAR(f.Snow.FallFactor(), c.Expected, 1e-12) << c.Elapsed << " " << c.SpeedIndex;
  }
}

TEST(Snow, FlakesFallBySizeAndDrift) {
  // f = 0.5: a size-4 flake falls 2 pixels and drifts half a pixel its way.
  for (double drift : {-1.0, 0.0, 1.0}) {
    TSnowFixture f(100, 100);
    f.Snow.MaxSize = 4;
    f.Snow.Flakes.push_back({50, 20, 4, drift});
    f.Snow.Elapsed = 35;
    f.Snow.SpeedIndex = 10;
    f.Snow.Advance();
    EXPECT_DOUBLE_EQ(f.Snow.Flakes[0].Y, 22);
    EXPECT_DOUBLE_EQ(f.Snow.Flakes[0].X, 50 + drift / 2);
  }
}

TEST(Snow, FlakeShapesAndAlphas) {
  // Opacity 9, MaxSize 4, drawn at (4, 4) over black: every pixel of the 9 x 9 box.
  using TShape = std::map<std::pair<int, int>, int>;
  TShape blob;
  for (auto [x, y] : {std::pair{0, 0},
                      {0, -1},
                      {1, -1},
                      {-1, 0},
                      {1, 0},
                      {2, 0},
                      {-1, 1},
                      {0, 1},
                      {1, 1},
                      {2, 1},
                      {0, 2},
                      {1, 2}})
    blob[{x, y}] = 225;
  struct {
    int64_t Size;
    TShape Expected;
  } cases[] = {
      {4, blob},
      {3,
       {{{0, 0}, 171},
        {{-1, 0}, 180},
        {{1, 0}, 180},
        {{0, -1}, 180},
        {{0, 1}, 180},
        {{-1, -1}, 54},
        {{1, -1}, 54},
        {{-1, 1}, 54},
        {{1, 1}, 54}}},
      {2, {{{0, 0}, 117}, {{1, 0}, 72}, {{0, 1}, 72}}},
      {1, {{{0, 0}, 63}}},   // d = 3
      {-3, {{{0, 0}, 103}}}, // d = 7: 9 x (250 - 420) / 10 = -153, packed to 103
  };
  for (const auto& c : cases) {
    TSnowFixture f(9, 9);
    f.Snow.MaxSize = 4;
    f.Snow.Opacity = 9;
    f.Snow.DrawFlake(4, 4, c.Size);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) {
        auto it = c.Expected.find({x - 4, y - 4});
        const int a = it == c.Expected.end() ? 0 : it->second;
        ASSERT_EQ(f.Target.Pixel(x, y), Color32(a, a, a)) << c.Size << ": " << x << "," << y;
      }
  }
}

TEST(Snow, SizeTenFlakeIsTwoDiscs) {
  // SizeOrAngle 10, Opacity 10: a halo disc of radius 5 at alpha 180 under a core disc of
  // radius 4 at 250, after the core pixel at the centre.
  TSnowFixture f(21, 21);
  f.Snow.MaxSize = 10;
  f.Snow.Opacity = 10;
  f.Snow.DrawFlake(10, 10, 10);
  const int halo[6] = {5, 5, 5, 4, 3, 0}; // round(sqrt(25 - i^2))
  const int core[5] = {4, 4, 3, 3, 0};    // round(sqrt(16 - i^2))
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x) {
      const int i = std::abs(y - 10), j = std::abs(x - 10);
      uint8_t v = 0;
      if (i == 0 && j == 0) v = Over(v, 250);
      if (i <= 5 && j <= halo[i]) v = Over(v, 180);
      if (i <= 4 && j <= core[i]) v = Over(v, 250);
      ASSERT_EQ(f.Target.Pixel(x, y), Color32(v, v, v)) << x << "," << y;
    }
  EXPECT_EQ(f.Target.Pixel(15, 10), Color32(180, 180, 180));
  EXPECT_EQ(f.Target.Pixel(10, 15), Color32(180, 180, 180));
}

TEST(Snow, SizesStartFromEightThenFollowTheLargest) {
  TSnowFixture f(200, 150);
  Rng::SetState(3);
  f.Snow.SetFlakeCount(1000);
  f.Snow.Init();
  int64_t lo = 100, hi = -100;
  for (const TSnow::TFlake& k : f.Snow.Flakes) {
    lo = std::min(lo, k.Size);
    hi = std::max(hi, k.Size);
    EXPECT_TRUE(k.Drift == -1 || k.Drift == 0 || k.Drift == 1);
  }
  EXPECT_EQ(lo, 6);
  EXPECT_EQ(hi, 8);
  // SizeOrAngle 4: the first frame cuts every flake to 4; then sizes wander within 2 to 4.
  TWeatherParam w{1, 1000, 10, 4, 0, 9};
  f.Snow.Advance(33, 100, w);
  for (const TSnow::TFlake& k : f.Snow.Flakes) ASSERT_EQ(k.Size, 4);
  int changed = 0;
  for (int frame = 0; frame < 60; ++frame) {
    std::vector<int64_t> before;
    for (const TSnow::TFlake& k : f.Snow.Flakes) before.push_back(k.Size);
    f.Snow.Advance(33, 100, w);
    for (size_t i = 0; i < before.size(); ++i) {
      const int64_t s = f.Snow.Flakes[i].Size;
      ASSERT_TRUE(s >= 2 && s <= 4);
      ASSERT_LE(std::abs(s - before[i]), 1);
      changed += s != before[i];
    }
  }
  // One step in about thirty frames, less the steps cut off at the limits.
  EXPECT_GT(changed, 60 * 1000 / 30 / 3);
  EXPECT_LT(changed, 60 * 1000 / 30 * 3 / 2);
}

TEST(Snow, WrapRanges) {
  constexpr int W = 300, H = 200;
  struct {
    double X, Y;
    bool Horizontal;
    double Low, High;
  } cases[] = {
      {-0.25, 50, true, W, W + 49}, // past the left edge: in from the right
      {W + 0.25, 50, true, -49, 0}, // past the right edge: beyond the left
      {0, 50, true, 0, 0},
      {W, 50, true, W, W},
      {100, H - 0.75, false, -99, 0}, // past the last row: again above the top
      {100, H - 1, false, H - 1, H - 1},
  };
  for (const auto& c : cases) {
    TSnowFixture f(W, H);
    Rng::SetState(5);
    f.Snow.MaxSize = 4;
    for (int i = 0; i < 1000; ++i) f.Snow.Flakes.push_back({c.X, c.Y, 4, 0});
    f.Snow.Elapsed = 0;
    f.Snow.Advance();
    double lo = 1e9, hi = -1e9;
    for (const TSnow::TFlake& k : f.Snow.Flakes) {
      const double v = c.Horizontal ? k.X : k.Y;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, c.Low) << c.X << "," << c.Y;
    EXPECT_EQ(hi, c.High) << c.X << "," << c.Y;
  }
}

TEST(Snow, FlakeCounts) {
  struct {
    int32_t Asked;
    size_t Kept;
  } cases[] = {{0, 0}, {5000, 1000}, {400, 400}, {-1, 0}};
  for (const auto& c : cases) {
    TSnowFixture f(50, 40);
    f.Snow.SetFlakeCount(c.Asked);
    f.Snow.Init();
    EXPECT_EQ(f.Snow.Flakes.size(), c.Kept) << c.Asked;
    f.Snow.Advance(33, 100, TWeatherParam{1, c.Asked, 10, 4, 0, 9});
    if (c.Kept == 0) {
      EXPECT_EQ(f.Target, TBitmap32(50, 40, Black)); // nothing drawn
    }
  }
}

TEST(Snow, ValuesStraightFromAFileDrawWhatFits) {
  const TWeatherParam cases[] = {
      {1, 1 << 30, 1000, 1000, 0, 11},      {1, -7, -5, 0, 0, -3},
      {1, 1000, 20, INT32_MIN, 0, 10},      {1, 1000, 10, INT32_MAX, 0, INT32_MAX},
      {1, 1000, 10, 1 << 20, 0, INT32_MIN}, {1, 3, 10, 1, 0, 9},
  };
  for (const TWeatherParam& w : cases) {
    TBitmap32 target(4, 3, Black);
    TSnow snow(target);
    snow.SetFlakeCount(w.Amount);
    snow.Init();
    EXPECT_LE(snow.Flakes.size(), 1000u);
    for (int i = 0; i < 3; ++i) snow.Advance(i == 0 ? 33 : UINT32_MAX / i, 100, w);
  }
}
