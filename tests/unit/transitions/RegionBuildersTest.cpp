#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/Random.h"
#include "transitions/RegionBuilders.h"

namespace {
void ExpectResetBounds(const TComplexRegion& r) {
  EXPECT_EQ(r.Bounds().Left, 2147483647);
  EXPECT_EQ(r.Bounds().Top, 2147483647);
  EXPECT_EQ(r.Bounds().Right, -2147483647);
  EXPECT_EQ(r.Bounds().Bottom, -2147483647);
}

bool CoversScreen(const std::optional<TRegion>& r, int32_t W, int32_t H) {
  if (!r) return false;
  TRegion screen = TRegion::Rect(0, 0, W, H);
  TRegion inside = screen;
  inside.Intersect(*r);
  return inside == screen;
}

// The pixels of the region within row y, 0 ... W - 1, as runs.
std::vector<TSpan> RowSpans(const TRegion& r, int32_t y, int32_t W) {
  TRegion row = TRegion::Rect(0, y, W, y + 1);
  row.Intersect(r);
  std::vector<TSpan> spans;
  if (!row.Empty())
    spans.assign(row.Spans(row.Bands()[0]), row.Spans(row.Bands()[0]) + row.Bands()[0].Count);
  return spans;
}

uint32_t StateAfterDraws(uint32_t state, int draws) {
  for (int i = 0; i < draws; ++i) state = state * 134775813u + 1u;
  return state;
}
} // namespace

TEST(ComplexRegion, FreshAndClearedBuildersMakeNoRegion) {
  TComplexRegion r;
  EXPECT_EQ(r.Count(), 0);
  EXPECT_EQ(r.Capacity(), 0);
  ExpectResetBounds(r);
  EXPECT_FALSE(r.CreateRegion().has_value());
  r.AddRect(1, 2, 3, 4);
  ASSERT_TRUE(r.CreateRegion().has_value());
  r.Clear();
  EXPECT_EQ(r.Count(), 0);
  EXPECT_EQ(r.Capacity(), 0);
  ExpectResetBounds(r);
  EXPECT_FALSE(r.CreateRegion().has_value());

  TBitmap32 work(8, 8, 1), next(8, 8, 2);
  DrawThroughRegion(work, next, 8, 8, r.CreateRegion());
  EXPECT_EQ(work, TBitmap32(8, 8, 1));
}

TEST(ComplexRegion, The501stRectangleGrowsTheCapacityBy500) {
  TComplexRegion r;
  for (int i = 0; i < 500; ++i) r.AddRect(i, 0, i + 1, 1);
  EXPECT_EQ(r.Capacity(), 500);
  r.AddRect(500, 0, 501, 2);
  EXPECT_EQ(r.Capacity(), 1000);
  EXPECT_EQ(r.Count(), 501);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(r.Rect(i).Left, i);
  TRegion region = *r.CreateRegion();
  EXPECT_EQ(region.Area(), 502);
  EXPECT_TRUE(region.Contains(500, 1));
}

TEST(ComplexRegion, BoundsCountEveryRectangleButEmptyOnesAddNoPixels) {
  TComplexRegion r;
  r.AddRect(10, -5, 10, 40); // empty
  r.AddRect(30, 20, 20, 25); // reversed
  ASSERT_TRUE(r.CreateRegion().has_value());
  EXPECT_TRUE(r.CreateRegion()->Empty());
  EXPECT_EQ(r.Bounds().Left, 10);
  EXPECT_EQ(r.Bounds().Top, -5);
  EXPECT_EQ(r.Bounds().Right, 20);
  EXPECT_EQ(r.Bounds().Bottom, 40);
  r.AddRect(0, 0, 4, 4);
  r.AddRect(2, 2, 6, 6); // overlapping, any order
  EXPECT_EQ(r.CreateRegion()->Area(), 16 + 16 - 4);
}

TEST(ComplexRegion, ManyRectanglesMakeOneUnion) {
  // Scattered squares on a grid, added out of order: each band holds them all.
  TComplexRegion r;
  for (int i = 0; i < 20000; ++i) {
    int k = (i * 7919) % 20000, x = (k % 200) * 3, y = (k / 200) * 3;
    r.AddRect(x, y, x + 2, y + 2);
  }
  TRegion region = *r.CreateRegion();
  EXPECT_EQ(region.Area(), 20000 * 4);
  EXPECT_EQ(region.Bands().size(), 100u);
  EXPECT_TRUE(region.Contains(597, 298));
  EXPECT_FALSE(region.Contains(599, 298));
}

TEST(DrawThroughRegion, CopiesOnlyInsideTheRegionAndTheScreen) {
  TBitmap32 next(6, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) next.Pixel(x, y) = TColor32(100 + 10 * y + x);
  TBitmap32 work(6, 5, 7);
  TRegion region = TRegion::Rect(-3, -3, 2, 2);
  region.Union(TRegion::Rect(4, 3, 50, 50));
  DrawThroughRegion(work, next, 6, 5, region);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      bool in = (x < 2 && y < 2) || (x >= 4 && y >= 3);
      EXPECT_EQ(work.Pixel(x, y), in ? next.Pixel(x, y) : 7u) << x << "," << y;
    }
  // W and H smaller than the images limit the copy as well.
  TBitmap32 small(6, 5, 7);
  DrawThroughRegion(small, next, 3, 5, TRegion::Rect(0, 0, 6, 5));
  EXPECT_EQ(small.Pixel(2, 4), next.Pixel(2, 4));
  EXPECT_EQ(small.Pixel(3, 0), 7u);
}

TEST(BarsRegion, BandsOf16On1024x768) {
  const int32_t W = 1024, H = 768;
  // Mode 1 at P = 50 (XP = 2X = 1024): every even band complete, no odd band started.
  std::optional<TRegion> r = BarsRegion(1024, 0, W, H, 1, 0);
  ASSERT_TRUE(r);
  for (int32_t y = 0; y < H; ++y) {
    std::vector<TSpan> row = RowSpans(*r, y, W);
    if ((y / 16) % 2 == 0) {
      ASSERT_EQ(row.size(), 1u) << y;
      EXPECT_EQ(row[0].Left, 0);
      EXPECT_EQ(row[0].Right, W);
    } else {
      EXPECT_TRUE(row.empty()) << y;
    }
  }
  // Columns the same way from the bottom, and the full picture at the end.
  std::optional<TRegion> c = BarsRegion(0, 768, W, H, 0, 1);
  EXPECT_TRUE(c->Contains(15, 0));
  EXPECT_FALSE(c->Contains(16, 767));
  EXPECT_TRUE(CoversScreen(BarsRegion(2 * W, 2 * H, W, H, 4, 5), W, H));
  EXPECT_TRUE(CoversScreen(BarsRegion(W, H, W, H, 3, 3), W, H));
}

TEST(ShredRegion, FullAtTheEndWithoutRaggedness) {
  struct {
    int32_t W, H;
  } sizes[] = {{1024, 768}, {1000, 501}, {641, 480}};
  for (auto s : sizes) {
    for (int32_t mode = 1; mode <= 4; ++mode) {
      // The halving modes (3, 4) cover an odd size only up to its last row or column.
      bool halving = mode >= 3;
      Rng::SetState(5);
      std::optional<TRegion> rows = ShredRegion(s.W, 0, s.W, s.H, mode, 0);
      std::optional<TRegion> cols = ShredRegion(0, s.H, s.W, s.H, 0, mode);
      EXPECT_EQ(CoversScreen(rows, s.W, s.H), !(halving && s.W % 2)) << mode;
      EXPECT_EQ(CoversScreen(cols, s.W, s.H), !(halving && s.H % 2)) << mode;
      // One draw per strip, rows then columns, even without raggedness.
      const int32_t t = std::min(s.W, s.H) / 200 + 1;
      EXPECT_EQ(Rng::State(), StateAfterDraws(5, (s.H + t - 1) / t + (s.W + t - 1) / t));
    }
  }
  // With an odd width, the halving modes leave the last column out.
  std::optional<TRegion> odd = ShredRegion(101, 0, 101, 60, 3, 0);
  EXPECT_EQ(odd->Area(), 100 * 60);
  EXPECT_FALSE(odd->Contains(100, 30));
}

TEST(ShredRegion, StripEndsScatterAroundXP) {
  // 1024 x 768 from the left at XP = 512: strips 4 pixels, ends in 410 ... 613.
  Rng::SetState(12345);
  std::optional<TRegion> r = ShredRegion(512, 0, 1024, 768, 2, 0);
  EXPECT_EQ(Rng::State(), StateAfterDraws(12345, 768 / 4));
  int32_t lowest = 1024, highest = 0;
  for (int32_t y = 0; y < 768; y += 4) {
    std::vector<TSpan> row = RowSpans(*r, y, 1024);
    ASSERT_EQ(row.size(), 1u);
    ASSERT_EQ(row[0].Left, 0);
    for (int32_t k = 1; k < 4; ++k) ASSERT_EQ(RowSpans(*r, y + k, 1024)[0].Right, row[0].Right);
    lowest = std::min(lowest, row[0].Right);
    highest = std::max(highest, row[0].Right);
  }
  EXPECT_GE(lowest, 410);
  EXPECT_LE(highest, 613);
  EXPECT_LT(lowest, 430); // the draws spread over the range
  EXPECT_GT(highest, 590);
  // The same state gives the same strips; the next call differs.
  Rng::SetState(12345);
  EXPECT_EQ(*ShredRegion(512, 0, 1024, 768, 2, 0), *r);
  EXPECT_FALSE(*ShredRegion(512, 0, 1024, 768, 2, 0) == *r);
}

TEST(SpeckleRegion, FullAtTheEnd) {
  for (int32_t mode = 1; mode <= 2; ++mode) {
    EXPECT_TRUE(CoversScreen(SpeckleRegion(1024, 0, 1024, 768, mode, 0), 1024, 768));
    EXPECT_TRUE(CoversScreen(SpeckleRegion(0, 768, 1024, 768, 0, mode), 1024, 768));
  }
}

TEST(SpeckleRegion, SquaresAheadOfTheFrontFromTheRight) {
  // 1024 x 768: zone 102, squares of 5, 20 per row, rows every 2 pixels; the first two steps
  // ahead are certain, nothing lies beyond 20 squares.
  const int32_t W = 1024, H = 768, XP = 400, edge = W - XP;
  Rng::SetState(777);
  std::optional<TRegion> r = SpeckleRegion(XP, 0, W, H, 1, 0);
  EXPECT_EQ(Rng::State(), StateAfterDraws(777, (H / 2) * 20));
  int64_t nearHits = 0, farHits = 0;
  for (int32_t y = 0; y < H; ++y) {
    std::vector<TSpan> row = RowSpans(*r, y, W);
    ASSERT_FALSE(row.empty());
    ASSERT_GE(row.front().Left, edge - 100) << y;
    ASSERT_EQ(row.back().Right, W);
    ASSERT_LE(row.back().Left, edge - 10) << y;
    nearHits += r->Contains(edge - 5 * 5, y); // square 5: kept with 2 / 5
    farHits += r->Contains(edge - 5 * 18, y); // square 18: kept with 1 / 18
  }
  EXPECT_GT(nearHits, 3 * farHits);
  // Columns from the top: the solid part and squares below it.
  std::optional<TRegion> c = SpeckleRegion(0, 300, W, H, 0, 2);
  EXPECT_TRUE(c->Contains(500, 299));
  EXPECT_TRUE(c->Contains(500, 305));
  EXPECT_FALSE(c->Contains(500, 300 + 77));
}

TEST(PolygonRegion, TakesCoordinatePairs) {
  EXPECT_EQ(PolygonRegion(std::vector<int32_t>{0, 0, 8, 0, 8, 6, 0, 6, 99}),
            TRegion::Rect(0, 0, 8, 6));
  EXPECT_TRUE(PolygonRegion(std::vector<int32_t>{0, 0, 8}).Empty());
}

TEST(RotatePoints, TurnsClockwiseOnTheScreen) {
  std::vector<TPoint> pts = {{110, 50}, {100, 40}, {103, 54}};
  RotatePoints(pts, 100, 50, std::numbers::pi / 2);
  EXPECT_EQ(pts[0].X, 100); // right of the centre turns to below it
  EXPECT_EQ(pts[0].Y, 60);
  EXPECT_EQ(pts[1].X, 110); // above turns to the right
  EXPECT_EQ(pts[1].Y, 50);
  EXPECT_EQ(pts[2].X, 96);
  EXPECT_EQ(pts[2].Y, 53);
  std::vector<TPoint> turn = {{7, -3}, {0, 0}};
  RotatePoints(turn, 2, 2, 2 * std::numbers::pi);
  EXPECT_EQ(turn[0].X, 7);
  EXPECT_EQ(turn[0].Y, -3);
}
