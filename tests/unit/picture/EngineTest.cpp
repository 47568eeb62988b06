#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core/Random.h"
#include "picture/AnimEngine.h"
#include "picture/AreaMap.h"
#include "overlays/Overlays.h"

namespace {
// Picture pixels name their own place, so a frame pixel tells where it came from.
TColor32 At(int x, int y) {
  return Color32(uint8_t(x), uint8_t(y), 0xAB);
}

TProject MakeProject(int w, int h, const std::function<int(int, int)>& code) {
  TProject p;
  p.Picture.SetSize(w, h);
  p.AreaMap.SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      p.Picture.Pixel(x, y) = At(x, y);
      p.AreaMap.Pixel(x, y) = AreaColorOfCode(code(x, y));
    }
  p.LoadedWidth = w;
  p.LoadedHeight = h;
  p.Waves.fill(TWaveParam::Defaults());
  return p;
}

TWaveParam Plain(int32_t amplitude, int32_t waveCount) {
  TWaveParam w = TWaveParam::Defaults();
  w.Amplitude = amplitude;
  w.WaveCount = waveCount;
  w.Perspective = 0;
  w.PhaseSpeed = 15;
  return w;
}

// Runs the window's calling order on a virtual clock.
struct TRun {
  explicit TRun(TProject& project, const TEngineOptions& options = {}) {
    Engine.Start(&project, options, 1);
  }
  const TBitmap32& Step(uint32_t ms) {
    Engine.Step(ms);
    return Engine.GetOutput();
  }
  TAnimEngine Engine{StandardOverlays()};
};
} // namespace

// Height 100, Amplitude 6, WaveCount 17, Cycle 360, a row wave at phase 0.
TEST(Engine, WorkedRowWave) {
  TProject p = MakeProject(12, 100, [](int, int) { return 1; });
  p.Waves[0] = Plain(6, 17);
  TRun run(p);
  const TBitmap32& f = run.Step(0);
  for (int x = 0; x < 12; ++x) {
    EXPECT_EQ(f.Pixel(x, 50), At(x, 44)); // v = 3060, remainder 180, V = -6
    EXPECT_EQ(f.Pixel(x, 75), At(x, 75)); // v = 1530, remainder 90, V = 0
  }
  // Row 99 is displaced by 3 (6 cos 61 = 2.9); downward it would leave the picture, so the
  // same offset is seen sideways with Sway and no vertical wave.
  p.Waves[0].Sway = 1;
  p.Waves[0].Waving = 0;
  TRun sway(p);
  const TBitmap32& g = sway.Step(0);
  for (int x = 0; x < 12; ++x) {
    EXPECT_EQ(g.Pixel(x, 99), x >= 3 ? At(x - 3, 99) : At(0, 99)) << x;
    EXPECT_EQ(g.Pixel(x, 50), At(std::min(x + 6, 11), 50)) << x;
    EXPECT_EQ(g.Pixel(x, 75), At(x, 75));
  }
}

TEST(Engine, StillFrameAfterPrepare) {
  TProject p = MakeProject(12, 100, [](int, int) { return 1; });
  p.Waves[0] = Plain(6, 17);
  TRun run(p);
  EXPECT_EQ(run.Engine.GetOutput(), p.Picture);
  EXPECT_EQ(&run.Engine.GetOutput(), &run.Engine.Frame());
  run.Step(40);
  EXPECT_NE(run.Engine.Frame(), p.Picture);
  run.Engine.ResetFrame();
  EXPECT_EQ(run.Engine.Frame(), p.Picture);
  EXPECT_TRUE(run.Engine.Output().Empty()); // never touched without objects, weather, clock
}

TEST(Engine, FlatWaveMovesTheWholeAreaAlike) {
  // WaveCount 0: every row of the area takes the row Amplitude * cos(Phase) below it,
  // where that row is still in the area.
  TProject p = MakeProject(5, 80, [](int, int y) { return y >= 10 && y < 60 ? 3 : 0; });
  p.Waves[2] = Plain(6, 0);
  TRun run(p);
  const TBitmap32& f = run.Step(0);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(f.Pixel(x, y), y >= 10 && y + 6 < 60 ? At(x, y + 6) : At(x, y)) << x << "," << y;
}

TEST(Engine, PhaseAdvancesByElapsedTime) {
  struct {
    int32_t direction, speedPercent;
    uint32_t ms;
    int64_t phase;
  } cases[] = {
      {1, 100, 100, 30}, {1, 50, 100, 15},   {1, 100, 33, 10},  {0, 100, 100, -30},
      {4, 100, 33, -10}, {5, 50, 100, -15},  {2, 100, 100, 30}, {3, 100, 100, 30},
      {6, 100, 100, 30}, {-1, 100, 100, 30}, {1, 100, 0, 0},    {1, 100, 50, 15},
  };
  for (const auto& c : cases) {
    TProject p = MakeProject(4, 4, [](int, int) { return 1; });
    p.Waves[0] = Plain(2, 3);
    p.Waves[0].Direction = c.direction;
    TEngineOptions options;
    options.SpeedPercent = c.speedPercent;
    TRun run(p, options);
    EXPECT_EQ(run.Engine.Phase(0), 0);
    run.Step(c.ms);
    EXPECT_EQ(run.Engine.Phase(0), c.phase) << c.direction << " " << c.speedPercent << " " << c.ms;
    run.Step(c.ms);
    EXPECT_EQ(run.Engine.Phase(0), 2 * c.phase);
  }
  // 33 ms at 50 %: 4.95 rounds to 5; 30 ms at 50 %: 4.5 rounds to even 4.
  TProject p = MakeProject(4, 4, [](int, int) { return 1; });
  p.Waves[0] = Plain(2, 3);
  TEngineOptions half;
  half.SpeedPercent = 50;
  TRun run(p, half);
  run.Step(33);
  EXPECT_EQ(run.Engine.Phase(0), 5);
  run.Step(30);
  EXPECT_EQ(run.Engine.Phase(0), 9);
}

TEST(Engine, SingleRowAreaWithPerspective) {
  // One row at 50 of 100: amplitude Amplitude and a fifth of the wave number, so
  // v = 50 * 3.4 * 360 / 100 = 612, remainder 252, 10 cos 252 = -3.09: three columns.
  TProject p = MakeProject(20, 100, [](int, int y) { return y == 50 ? 1 : 0; });
  p.Waves[0] = Plain(10, 17);
  p.Waves[0].Perspective = 1;
  p.Waves[0].Sway = 1;
  p.Waves[0].Waving = 0;
  TRun run(p);
  const TBitmap32& f = run.Step(0);
  for (int x = 0; x < 20; ++x) EXPECT_EQ(f.Pixel(x, 50), At(std::min(x + 3, 19), 50)) << x;
}

TEST(Engine, PerspectiveGrowsAmplitudeDownTheArea) {
  // Rows 0..10, WaveCount 0, Amplitude 10: row s of the area has amplitude (s + 1) and
  // phase 0, so it takes the row s + 1 + s below it where that is still inside.
  TProject p = MakeProject(3, 40, [](int, int y) { return y <= 10 ? 1 : 0; });
  p.Waves[0] = Plain(10, 0);
  p.Waves[0].Perspective = 1;
  TRun run(p);
  const TBitmap32& f = run.Step(0);
  for (int y = 0; y <= 10; ++y) {
    int source = y + (y + 1);
    EXPECT_EQ(f.Pixel(1, y), source <= 10 ? At(1, source) : At(1, y)) << y;
  }
}

TEST(Engine, PixelLeavingItsAreaKeepsThePreviousFrame) {
  // Area rows 2..11 of 14; WaveCount 0, so every row has the same offset.
  TProject p = MakeProject(1, 14, [](int, int y) { return y >= 2 && y <= 11 ? 1 : 0; });
  p.Waves[0] = Plain(6, 0);
  TRun run(p);
  auto inArea = [](int y) { return y >= 2 && y <= 11; };
  const TBitmap32& f = run.Step(600); // phase 0 (V = 6), then the phase becomes 180
  std::vector<TColor32> first;
  for (int y = 0; y < 14; ++y) {
    TColor32 want = inArea(y) && inArea(y + 6) ? At(0, y + 6) : At(0, y);
    EXPECT_EQ(f.Pixel(0, y), want) << y;
    first.push_back(want);
  }
  run.Step(0); // V = -6: rows whose source leaves the area keep the previous frame
  for (int y = 0; y < 14; ++y)
    EXPECT_EQ(f.Pixel(0, y), inArea(y) && inArea(y - 6) ? At(0, y - 6) : first[size_t(y)]) << y;
}

TEST(Engine, NeighbouringAreasDoNotMix) {
  // Area 1 above area 2; a wave in area 1 never takes pixels of area 2.
  TProject p = MakeProject(2, 20, [](int, int y) { return y < 10 ? 1 : 2; });
  p.Waves[0] = Plain(6, 0);
  p.Waves[1] = Plain(0, 0);
  TRun run(p);
  const TBitmap32& f = run.Step(0);
  for (int y = 0; y < 20; ++y) EXPECT_EQ(f.Pixel(0, y), y + 6 < 10 ? At(0, y + 6) : At(0, y)) << y;
}

TEST(Engine, ReflectionMirrorsAtTheAreaTop) {
  TProject p = MakeProject(3, 12, [](int, int y) { return y >= 3 ? 2 : 0; });
  p.Waves[1] = Plain(0, 0);
  p.Waves[1].Reflection = 1;
  TRun run(p);
  EXPECT_EQ(run.Engine.Frame(), p.Picture); // the still frame is the plain picture
  const TBitmap32& f = run.Step(0);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 3; ++x) {
      int m = 2 * 3 - y - 1; // rows 3, 4, 5 show rows 2, 1, 0
      EXPECT_EQ(f.Pixel(x, y), y >= 3 && m >= 0 ? At(x, m) : At(x, y)) << x << "," << y;
    }
  run.Engine.ResetFrame();
  EXPECT_EQ(run.Engine.Frame(), p.Picture);
  EXPECT_EQ(run.Step(0), f);
}

TEST(Engine, ColumnWaves) {
  // Direction 3 measures x from the left, 2 from the right: u = x * B / 2 * (H - s / 2) / H.
  // With WaveCount 1, H 8, row 4: u = x * 0.5 * 6 / 8 * ... = 0.375 x; Amplitude 4.
  for (int32_t direction : {3, 2, 4, 5}) {
    TProject p = MakeProject(200, 8, [](int, int) { return 1; });
    p.Waves[0] = Plain(4, 1);
    p.Waves[0].Direction = direction;
    TRun run(p);
    const TBitmap32& f = run.Step(0);
    bool fromLeft = direction == 3 || direction == 4;
    for (int x = 0; x < 200; ++x) {
      int xx = fromLeft ? x : 199 - x;
      double u = double(xx) * 1.0 / 2 * (8 - 4 / 2.0) / 8;
      int n = int(std::nearbyint(u)) % 360;
      int v = int(std::nearbyint(4 * std::cos(n * 3.14159265358979323846 / 180)));
      int sr = std::clamp(4 + v, 0, 7);
      EXPECT_EQ(f.Pixel(x, 4), At(x, sr)) << direction << " x " << x;
    }
  }
}

// Column waves under other cycles, perspective and phases that pass through zero, against the
// rules taken one row at a time.
TEST(Engine, ColumnWavesAcrossCyclesAndSigns) {
  struct {
    int32_t direction, cycle;
    bool perspective, sway;
    uint32_t ms; // elapsed before the checked step
  } cases[] = {{3, 360, false, false, 0},   {4, 360, false, false, 900}, {5, 100, false, true, 700},
               {2, 500, false, false, 300}, {3, 7, false, true, 0},      {4, 360, true, false, 500},
               {2, 1000, true, true, 0},    {3, 1, false, false, 0}};
  const int w = 300, h = 12;
  for (const auto& c : cases) {
    TProject p = MakeProject(w, h, [](int, int) { return 1; });
    p.Waves[0] = Plain(5, 9);
    p.Waves[0].Direction = c.direction;
    p.Waves[0].Cycle = c.cycle;
    p.Waves[0].Perspective = c.perspective;
    p.Waves[0].PhaseSpeed = 37;
    p.Waves[0].Sway = c.sway;
    TRun run(p);
    run.Step(c.ms);
    const double phase = double(run.Engine.Phase(0));
    const TBitmap32& f = run.Step(0);
    auto cosDeg = [](int64_t d) {
      return double(std::cos((long double)(std::llabs(d) % 360) *
                             3.14159265358979323846264338327950288L / 180.0L));
    };
    double a = c.perspective ? 0 : 5, b = 9 / (360.0 / c.cycle);
    const double da = 5.0 / (h - 1), db = b / (h - 1);
    for (int y = 0; y < h; ++y) {
      if (c.perspective) {
        a += da;
        b -= 0.8 * db;
      }
      const int64_t row = int64_t(std::nearbyint(double(h - y) * b * 360 / h + phase));
      const int hz = c.sway ? int(std::nearbyint(a * cosDeg(row))) : 0;
      for (int x = 0; x < w; ++x) {
        const int xx = c.direction == 3 || c.direction == 4 ? x : w - 1 - x;
        const double u = double(xx) * b / 2 * (h - y / 2.0) / h + phase;
        const int64_t n = int64_t(std::nearbyint(u));
        const int v = int(std::nearbyint(a * cosDeg(n % c.cycle)));
        const int sr = std::clamp(y + v, 0, h - 1);
        const int sc = std::clamp(x - hz, 0, w - 1);
        ASSERT_EQ(f.Pixel(x, y), At(sc, sr)) << "direction " << c.direction << " cycle " << c.cycle
                                             << " at " << x << "," << y << " phase " << phase;
      }
    }
  }
}

TEST(Engine, JitterShiftsColumnsByTheirTableOffset) {
  // Without waving the source row is s - j and, for a row wave, the destination too; for a
  // column direction only the source moves. The table comes from the seeded generator. With
  // sway (Amplitude 2 at phase 0, WaveCount 0) the source column is x - 2.
  for (bool sway : {false, true})
    for (int32_t direction : {1, 3}) {
      TProject p = MakeProject(16, 10, [](int, int) { return 1; });
      p.Waves[0] = Plain(sway ? 2 : 0, 0);
      p.Waves[0].Waving = 0;
      p.Waves[0].Sway = sway;
      p.Waves[0].Jitter = 4;
      p.Waves[0].Direction = direction;
      TRun run(p);
      const TBitmap32& f = run.Step(0);
      Rng::SetState(1);
      for (int x = 0; x < 16; ++x) {
        const int j = Rng::Random(4), sc = sway ? std::max(x - 2, 0) : x;
        for (int y = 0; y < 10; ++y) {
          TColor32 want = direction == 3 ? At(sc, std::max(y - j, 0))
                          : y + j <= 9   ? At(sc, y)
                                         : At(x, y);
          EXPECT_EQ(f.Pixel(x, y), want)
              << direction << " sway " << sway << " " << x << "," << y << " j " << j;
        }
      }
    }
}

TEST(Engine, JitterWithRowWaveMovesDestination) {
  // Waving row wave with V = 2 (Amplitude 2, WaveCount 0): pixel (x, s - j) takes (x, s + 2 - j).
  TProject p = MakeProject(16, 12, [](int, int) { return 1; });
  p.Waves[0] = Plain(2, 0);
  p.Waves[0].Jitter = 3;
  TRun run(p);
  const TBitmap32& f = run.Step(0);
  Rng::SetState(1);
  for (int x = 0; x < 16; ++x) {
    int j = Rng::Random(3);
    for (int y = 0; y < 12; ++y) {
      // Row s writes row s - j (clamped to 0) from row s + 2 - j; rows are done top to
      // bottom, so row 0 ends with what s = j wrote, and rows above 11 - j are never written.
      TColor32 want;
      if (y == 0)
        want = At(x, 2);
      else if (y + j <= 11)
        want = At(x, std::clamp(y + 2, 0, 11));
      else
        want = At(x, y);
      EXPECT_EQ(f.Pixel(x, y), want) << x << "," << y << " j " << j;
    }
  }
}

// A frame worked out by hand. 4 x 8, area 1 in rows 2..7 of columns 0..2, Amplitude 2,
// WaveCount 1, Cycle 360, Sway on, phase 0. v = 45 (8 - s): rows 2..7 get V = Hz =
// 0, -1, -2, -1, 0, 1. Source (sr, sc) = (s + V, x - Hz), clamped; '.' keeps the picture.
TEST(Engine, HandWorkedFrame) {
  TProject p = MakeProject(4, 8, [](int x, int y) { return y >= 2 && x <= 2 ? 1 : 0; });
  p.Waves[0] = Plain(2, 1);
  p.Waves[0].Sway = 1;
  TRun run(p);
  const TBitmap32& f = run.Step(0);
  // Expected source pixel (column, row) for each frame pixel, row by row.
  const int expected[8][4][2] = {
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}},
      {{0, 2}, {1, 2}, {2, 2}, {3, 2}}, {{1, 2}, {2, 2}, {2, 3}, {3, 3}},
      {{2, 2}, {1, 4}, {2, 4}, {3, 4}}, {{1, 4}, {2, 4}, {2, 5}, {3, 5}},
      {{0, 6}, {1, 6}, {2, 6}, {3, 6}}, {{0, 7}, {0, 7}, {1, 7}, {3, 7}},
  };
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(f.Pixel(x, y), At(expected[y][x][0], expected[y][x][1])) << x << "," << y;
}

TEST(Engine, PictureWithoutWaterStaysStill) {
  TProject p = MakeProject(6, 6, [](int, int) { return 0; });
  TRun run(p);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(run.Step(33), p.Picture);
}

TEST(Engine, OutputIsUsedForWeatherAndClock) {
  TProject p = MakeProject(6, 6, [](int, int) { return 1; });
  p.Waves[0] = Plain(1, 3);
  p.Weather.Kind = 2;
  TRun run(p);
  EXPECT_TRUE(run.Engine.WeatherOn());
  EXPECT_EQ(&run.Engine.GetOutput(), &run.Engine.Output());
  run.Step(33);
  EXPECT_EQ(run.Engine.Output(), run.Engine.Frame());

  TProject q = MakeProject(6, 6, [](int, int) { return 1; });
  TEngineOptions clockOn;
  clockOn.ClockOn = true;
  TAnimEngine engine(StandardOverlays());
  engine.Start(&q, clockOn, 1);
  EXPECT_EQ(&engine.GetOutput(), &engine.Output());
  EXPECT_EQ(engine.Output().Width(), 6);
}

// One engine through pictures with and without reflection and clock draws what a fresh
// engine draws for each, and keeps no output for a picture that needs none.
TEST(Engine, EachPictureStartsFromNothingOfThePreviousOne) {
  TProject mirror = MakeProject(8, 12, [](int, int y) { return y >= 4 ? 1 : 0; });
  mirror.Waves[0] = Plain(2, 5);
  mirror.Waves[0].Reflection = 1;
  TProject plain = MakeProject(8, 12, [](int, int y) { return y >= 6 ? 1 : 0; });
  plain.Waves[0] = Plain(1, 7);
  TEngineOptions clockOn;
  clockOn.ClockOn = true;
  struct {
    TProject* picture;
    bool clock;
  } order[] = {{&mirror, true}, {&plain, false}, {&mirror, false}, {&plain, true}};
  TAnimEngine shared(StandardOverlays());
  for (auto o : order) {
    const TEngineOptions options = o.clock ? clockOn : TEngineOptions();
    shared.Start(o.picture, options, 3);
    TAnimEngine fresh(StandardOverlays());
    fresh.Start(o.picture, options, 3);
    EXPECT_EQ(shared.Output().Empty(), !o.clock);
    for (int i = 0; i < 4; ++i) {
      shared.Step(40);
      fresh.Step(40);
      ASSERT_EQ(shared.GetOutput(), fresh.GetOutput()) << i;
    }
  }
}

// Malformed or extreme records must not crash the water pass.
TEST(Engine, ExtremeParametersStayInsideTheBitmaps) {
  const TWaveParam base = Plain(6, 17);
  std::vector<TWaveParam> cases;
  for (int32_t v : {INT32_MAX, INT32_MIN, -7, 0})
    for (int32_t TWaveParam::*field :
         {&TWaveParam::Amplitude, &TWaveParam::WaveCount, &TWaveParam::Cycle, &TWaveParam::Jitter,
          &TWaveParam::PhaseSpeed, &TWaveParam::Direction}) {
      TWaveParam w = base;
      w.*field = v;
      w.Sway = 1;
      w.Perspective = field == &TWaveParam::Direction;
      cases.push_back(w);
    }
  for (const TWaveParam& w : cases) {
    TProject p = MakeProject(9, 7, [](int x, int y) { return (x + y) % 3; });
    p.Waves[0] = w;
    p.Waves[1] = w;
    p.Waves[1].Direction = 3;
    p.Waves[1].Reflection = 1;
    TRun run(p);
    for (int i = 0; i < 3; ++i) run.Step(i == 1 ? 0xFFFFFFF0u : 33);
    EXPECT_EQ(run.Engine.Frame().Width(), 9);
  }
}

TEST(Engine, AreaMapOfAnotherSizeCountsOutsideAsDry) {
  TProject p = MakeProject(8, 8, [](int, int) { return 1; });
  p.AreaMap.SetSize(3, 2, AreaColorOfCode(1));
  p.Waves[0] = Plain(1, 0);
  TRun run(p);
  const TBitmap32& f = run.Step(0);
  EXPECT_EQ(f.Pixel(0, 0), At(0, 1));
  EXPECT_EQ(f.Pixel(5, 5), At(5, 5));
  TProject empty;
  TRun none(empty);
  EXPECT_TRUE(none.Step(33).Empty());
}

// The water pass on threads draws the same frames as one pass, for every kind of wave on an odd
// size whose areas cross the edges of the strips: with near jitter the threads take bands of
// rows, with far or negative jitter strips of columns.
TEST(Engine, StripsOnThreadsDrawTheSameFrames) {
  const int w = 333, h = 181;
  for (const int32_t far : {5, 40, -7}) {
    auto make = [&] {
      TProject p = MakeProject(w, h, [](int x, int y) { return 1 + (x / 37 + y / 29) % 6; });
      for (int a = 0; a < 6; ++a) p.Waves[size_t(a)] = Plain(4 + a, 9 + 3 * a);
      p.Waves[0].Reflection = 1;
      p.Waves[1].Perspective = 1;
      p.Waves[2].Sway = 1;
      p.Waves[3].Jitter = far;
      p.Waves[4].Direction = 3;
      p.Waves[5].Direction = 2;
      p.Waves[5].Sway = 1;
      p.Waves[5].Jitter = 3;
      return p;
    };
    TProject one = make();
    TRun single(one);
    single.Engine.PassThreads = 1;
    std::vector<TProject> projects;
    for (int t = 2; t <= 5; ++t) projects.push_back(make());
    std::vector<std::unique_ptr<TRun>> runs;
    for (size_t i = 0; i < projects.size(); ++i) {
      runs.push_back(std::make_unique<TRun>(projects[i]));
      runs.back()->Engine.PassThreads = int32_t(i + 2);
    }
    for (int frame = 0; frame < 6; ++frame) {
      const TBitmap32& want = single.Step(41);
      for (size_t i = 0; i < runs.size(); ++i) {
        const TBitmap32& got = runs[i]->Step(41);
        ASSERT_EQ(std::memcmp(got.Bits(), want.Bits(), want.PixelCount() * sizeof(TColor32)), 0)
            << "jitter " << far << ", threads " << i + 2 << ", frame " << frame;
      }
    }
  }
}

// Every code of the water pass draws the frames of the rule's own arithmetic, on a table of
// waves over two pictures: ragged areas with dry columns on a width that is no multiple of a
// cache line, and one lake whose inside is deep water. The waves take the pass through its
// deep and shallow water, its tables and their limits, the picture's edges, jitter near and
// far, and column angles that fall on halves (WaveCount 17 makes every odd column of the top
// row one); the last steps make the phases too large for the fixed-point angles.
TEST(Engine, WaterCodesDrawTheRulesFrames) {
  using TSet = std::function<void(TWaveParam&, int)>;
  const struct {
    const char* name;
    TSet set;
  } waves[] = {
      {"row", [](TWaveParam&, int) {}},
      {"perspective", [](TWaveParam& w, int) { w.Perspective = 1; }},
      {"sway", [](TWaveParam& w, int) { w.Sway = 1; }},
      {"reflection", [](TWaveParam& w, int a) { w.Reflection = a % 2; }},
      {"jitter", [](TWaveParam& w, int a) { w.Jitter = 3 + a; }},
      {"jitter sway",
       [](TWaveParam& w, int a) {
         w.Jitter = 5;
         w.Sway = 1;
         w.Direction = a % 2;
       }},
      {"still jitter",
       [](TWaveParam& w, int a) {
         w.Jitter = 9;
         w.Waving = 0;
         w.Direction = 2 + a % 4;
       }},
      {"negative jitter", [](TWaveParam& w, int) { w.Jitter = -7; }},
      {"column", [](TWaveParam& w, int a) { w.Direction = 3 + a % 2; }},
      {"column right sway",
       [](TWaveParam& w, int a) {
         w.Direction = 2 + 3 * (a % 2);
         w.Sway = 1;
       }},
      {"column perspective",
       [](TWaveParam& w, int a) {
         w.Direction = 2 + a % 4;
         w.Perspective = 1;
       }},
      {"column cycles",
       [](TWaveParam& w, int a) {
         const int32_t cycles[] = {7, 100, 361, 1000, 1, 720};
         w.Direction = 3 + a % 2;
         w.Cycle = cycles[a % 6];
         w.Perspective = a >= 3;
       }},
      {"column many waves",
       [](TWaveParam& w, int a) {
         w.Direction = 3;
         w.WaveCount = 400 + a;
       }},
      {"high waves",
       [](TWaveParam& w, int a) {
         w.Amplitude = 40 + a;
         w.Direction = 1 + 2 * (a % 3);
       }},
      {"huge waves",
       [](TWaveParam& w, int a) {
         w.Amplitude = a % 2 ? INT32_MAX : INT32_MIN;
         w.Direction = a % 3 == 0 ? 1 : 3;
         w.Jitter = a % 3 == 1 ? 4 : 0;
         w.Perspective = a >= 4;
       }},
  };
  const int lakeTop = 6;
  const std::function<int(int, int)> maps[] = {
      [](int x, int y) { return x % 53 < 3 ? 0 : 1 + ((x + y * 3 % 7) / 37 + y / 23) % 6; },
      [](int x, int y) { return y >= lakeTop + (x * 7 % 5) && y < 140 ? 1 + (x > 200) : 0; },
  };
  const int sizes[][2] = {{203, 97}, {260, 150}};
  const TWaterCode codes[] = {TWaterCode::Plain, TWaterCode::Sse2, TWaterCode::Avx2,
                              TWaterCode::Best};
  const uint32_t steps[] = {0, 33, 517, 41, 0xFFFFFFF0u, 33};
  for (int m = 0; m < 2; ++m)
    for (const auto& c : waves) {
      auto make = [&] {
        TProject p = MakeProject(sizes[m][0], sizes[m][1], maps[m]);
        for (int a = 0; a < WaveSlots; ++a) {
          TWaveParam& w = p.Waves[size_t(a)];
          w = Plain(6 + a, 17);
          w.PhaseSpeed = 15 + 7 * a;
          c.set(w, a);
        }
        return p;
      };
      TProject reference = make();
      TRun rule(reference);
      rule.Engine.PassThreads = 1;
      rule.Engine.WaterCode = TWaterCode::Rule;
      std::vector<TProject> projects;
      for (size_t i = 0; i < std::size(codes); ++i) projects.push_back(make());
      std::vector<std::unique_ptr<TRun>> runs;
      for (size_t i = 0; i < std::size(codes); ++i) {
        runs.push_back(std::make_unique<TRun>(projects[i]));
        runs.back()->Engine.PassThreads = 1;
        runs.back()->Engine.WaterCode = codes[i];
      }
      for (uint32_t dt : steps) {
        const TBitmap32& want = rule.Step(dt);
        for (size_t i = 0; i < runs.size(); ++i) {
          const TBitmap32& got = runs[i]->Step(dt);
          ASSERT_EQ(std::memcmp(got.Bits(), want.Bits(), want.PixelCount() * sizeof(TColor32)), 0)
              << c.name << " on picture " << m << ", code " << int(WaterCodeThatRuns(codes[i]))
              << ", after " << dt << " ms";
        }
      }
    }
}

// A ground made ahead on another thread (area index, reflection, runs of water, first images)
// gives the frames and the draws of the shared generator that a Start making it itself gives:
// with jitter whose tables span what was foreseen, a range drawn short of it (a jitter far
// larger than the width), negative jitter, weather and the clock. A ground of another project
// is not used.
TEST(Engine, GroundMadeAheadOnAThreadDrawsTheSameFrames) {
  const int w = 97, h = 61;
  struct {
    int32_t jitter;
    int32_t weather;
    bool clock;
  } cases[] = {{0, 0, false}, {5, 2, true}, {200, 0, false}, {-7, 1, false}, {3, 0, true}};
  for (auto c : cases) {
    auto make = [&] {
      TProject p =
          MakeProject(w, h, [](int x, int y) { return y < 9 ? 0 : 1 + (x / 41 + y / 17) % 4; });
      for (int a = 0; a < 4; ++a) p.Waves[size_t(a)] = Plain(3 + a, 7 + 2 * a);
      p.Waves[0].Reflection = 1;
      p.Waves[1].Jitter = c.jitter;
      p.Waves[2].Direction = 3;
      p.Waves[3].Jitter = c.jitter;
      p.Waves[3].Direction = 1;
      p.Weather.Kind = c.weather;
      p.Weather.Amount = 40;
      p.Weather.FallSpeed = 3;
      p.Weather.SizeOrAngle = c.weather == 2 ? 80 : 4;
      p.Weather.DropLength = 30;
      p.Weather.Opacity = 6;
      return p;
    };
    TEngineOptions options;
    options.ClockOn = c.clock;
    TProject mine = make(), ahead = make(), other = make();
    TEngineGround ground, otherGround;
    std::thread maker([&] {
      ground = MakeEngineGround(ahead);
      otherGround = MakeEngineGround(other);
    });
    maker.join();

    // Each engine shows another picture first, whose images the ground takes back. The
    // engines run one after another: weather draws on the shared generator as it steps.
    TProject first = MakeProject(31, 17, [](int, int) { return 1; });
    auto run = [&](TProject& project, TEngineGround* g, uint32_t& draw) {
      TAnimEngine e{StandardOverlays()};
      e.Start(&first, options, 3);
      e.Start(&project, options, 11, g);
      draw = Rng::Random(1000000);
      std::vector<TBitmap32> frames{e.GetOutput()};
      for (int frame = 0; frame < 5; ++frame) {
        e.Step(37);
        frames.push_back(e.GetOutput());
      }
      return frames;
    };
    uint32_t drawA = 0, drawB = 0, drawD = 0;
    const std::vector<TBitmap32> want = run(mine, nullptr, drawA);
    const std::vector<TBitmap32> fromGround = run(ahead, &ground, drawB);
    TProject third = make();
    const std::vector<TBitmap32> otherOne = run(third, &otherGround, drawD);
    EXPECT_EQ(drawB, drawA) << c.jitter;
    EXPECT_EQ(drawD, drawA) << c.jitter;
    EXPECT_EQ(ground.Frame.Width(), 31) << "the previous picture's frame is left in the ground";
    EXPECT_EQ(otherGround.Frame.Width(), w) << "a ground of another project stays as it was";
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_TRUE(fromGround[i] == want[i]) << c.jitter << " frame " << i;
      EXPECT_TRUE(otherOne[i] == want[i]) << c.jitter << " frame " << i;
    }
  }
}
