// Blended pixels, lines and the antialiased polygon fill that the overlays draw with.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "overlays/Raster.h"

namespace {
using TPixels = std::set<std::pair<int, int>>;

// The pixels that differ from the background.
TPixels Touched(const TBitmap32& b, TColor32 background) {
  TPixels s;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.Pixel(x, y) != background) s.insert({x, y});
  return s;
}

constexpr TColor32 Black = Color32(0, 0, 0);
constexpr TColor32 White = Color32(255, 255, 255);
} // namespace

TEST(OverlayRaster, BlendRoundsEveryChannel) {
  struct {
    TColor32 Old, Colour;
    uint8_t Alpha;
    TColor32 Expected;
  } cases[] = {
      {Color32(10, 20, 30), White, 0, Color32(10, 20, 30)},
      {Color32(10, 20, 30), Color32(200, 100, 0), 255, Color32(200, 100, 0)},
      {Black, White, 54, Color32(54, 54, 54)},
      {Black, Color32(218, 218, 218), 54, Color32(46, 46, 46)}, // 46.16
      {White, Black, 128, Color32(127, 127, 127)},
      {Color32(100, 0, 0, 0), Color32(0, 0, 255), 51, Color32(80, 0, 51, 51)},
  };
  for (const auto& c : cases) {
    TColor32 p = c.Old;
    Raster::BlendPixel(p, c.Colour, c.Alpha);
    EXPECT_EQ(p, c.Expected) << std::hex << c.Old << " " << c.Colour << " " << int(c.Alpha);
  }
}

TEST(OverlayRaster, LinesLeaveOutTheirEndPoint) {
  struct {
    int64_t X0, Y0, X1, Y1;
    TPixels Expected;
  } cases[] = {
      {2, 3, 7, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
      {7, 3, 2, 3, {{7, 3}, {6, 3}, {5, 3}, {4, 3}, {3, 3}}},
      {4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}}, // halves go down the picture
      {4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}}},
      {1, 1, 1, 1, {}},
      // Clipped: only the steps inside the 10 x 6 target are drawn.
      {-3, 5, 3, 5, {{0, 5}, {1, 5}, {2, 5}}},
      {8, 0, 8, 20, {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}}},
      {-4, -4, 2, 2, {{0, 0}, {1, 1}}},
      {20, 0, 30, 0, {}},
  };
  for (const auto& c : cases) {
    TBitmap32 b(10, 6, Black);
    Raster::BlendLine(b, c.X0, c.Y0, c.X1, c.Y1, White, 255);
    EXPECT_EQ(Touched(b, Black), c.Expected) << c.X0 << "," << c.Y0 << " " << c.X1 << "," << c.Y1;
  }
}

TEST(OverlayRaster, FarOffLinesClipQuickly) {
  // Ends a trillion pixels away: the line still crosses the target where it should.
  TBitmap32 b(20, 10, Black);
  const int64_t far = 1'000'000'000'000;
  Raster::BlendLine(b, -far, 4, far, 4, White, 255);
  Raster::BlendLine(b, 7, far, 7, -far, White, 255);
  TPixels expected;
  for (int x = 0; x < 20; ++x) expected.insert({x, 4});
  for (int y = 0; y < 10; ++y) expected.insert({7, y});
  EXPECT_EQ(Touched(b, Black), expected);
}

TEST(OverlayRaster, PolygonCoverageScalesAlpha) {
  Raster::TPolygonFiller filler;
  TBitmap32 b(10, 8, Black);
  // Columns 2 to 5 fully, column 6 by half, rows 1 and 2; row 3 by a quarter.
  const Raster::TPointF rect[4] = {{2, 1}, {6.5, 1}, {6.5, 3.25}, {2, 3.25}};
  filler.Fill(b, rect, 4, White, 200);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) {
      const double cx = x >= 2 && x <= 5 ? 1 : x == 6 ? 0.5 : 0;
      const double cy = y == 1 || y == 2 ? 1 : y == 3 ? 0.25 : 0;
      const int expected = int(std::lround(200 * cx * cy));
      EXPECT_NEAR(RedOf(b.Pixel(x, y)), expected, 1) << x << "," << y;
      if (cx * cy == 1) {
        EXPECT_EQ(b.Pixel(x, y), Color32(200, 200, 200)) << x << "," << y;
      }
    }
  // A flat quadrilateral covers nothing.
  TBitmap32 flat(10, 8, Black);
  const Raster::TPointF line[4] = {{1, 4}, {3, 4}, {8, 4}, {6, 4}};
  filler.Fill(flat, line, 4, White, 255);
  EXPECT_TRUE(Touched(flat, Black).empty());
}

TEST(OverlayRaster, PolygonsFillEvenOdd) {
  // A five-pointed star drawn in one stroke: its points are inside, its middle is not.
  Raster::TPolygonFiller filler;
  TBitmap32 b(100, 100, Black);
  Raster::TPointF star[5];
  for (int i = 0; i < 5; ++i) {
    const double a = (i * 144 - 90) * 3.14159265358979 / 180;
    star[i] = {50 + 45 * std::cos(a), 50 + 45 * std::sin(a)};
  }
  filler.Fill(b, star, 5, White, 255);
  EXPECT_EQ(b.Pixel(49, 49), Black);
  EXPECT_EQ(b.Pixel(49, 14), White); // in the top point
  EXPECT_EQ(b.Pixel(0, 0), Black);
  // Partly outside the target: only what fits is drawn.
  TBitmap32 small(8, 8, Black);
  const Raster::TPointF big[4] = {{-1e9, -1e9}, {1e9, -1e9}, {1e9, 4}, {-1e9, 4}};
  filler.Fill(small, big, 4, White, 255);
  EXPECT_EQ(Touched(small, Black).size(), 8u * 4u);
}
