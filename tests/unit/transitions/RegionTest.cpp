/*
 * Tests the region type by comparing its results with plain pixel logic. ExpectMatches first has
 * ExpectCanonical walk the stored bands and spans, then asks the region about each pixel of a
 * small window and compares the answers and the area with a predicate. Random rectangles from
 * fixed seeds feed the union, intersection and xor tests, while polygons, ellipses and rounded
 * rectangles are held against known rectangles, symmetry and expected areas. Another frequent
 * check is equality between two regions built in different ways. The tests share no state: those
 * that need random numbers seed their own generator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>

#include "transitions/Region.h"

namespace {
// Checks the stored form: bands sorted and disjoint, each with sorted, disjoint, non-touching
// spans, and no two touching bands with the same spans.
void ExpectCanonical(const TRegion& r) {
  // The ASSERT macros return from this helper alone, so after a failure here the calling test
  // carries on with its next statement.
  const auto& bands = r.Bands();
  for (size_t i = 0; i < bands.size(); ++i) {
    const TRegion::TBand& b = bands[i];
    ASSERT_LT(b.Top, b.Bottom);
    ASSERT_GE(b.Count, 1u);
    const TSpan* s = r.Spans(b);
    for (uint32_t k = 0; k < b.Count; ++k) {
      ASSERT_LT(s[k].Left, s[k].Right);
      // The comparison is strict, so spans that merely touch fail too: columns 2 to 5 and 5 to 9
      // have to be stored as one span from 2 to 9.
      if (k > 0) {
        ASSERT_LT(s[k - 1].Right, s[k].Left);
      }
    }
    if (i == 0) continue;
    const TRegion::TBand& a = bands[i - 1];
    // Equality is allowed here because bands may touch when their spans differ; a gap between two
    // bands stands for empty rows.
    ASSERT_LE(a.Bottom, b.Top);
    if (a.Bottom == b.Top && a.Count == b.Count) {
      bool same = true;
      for (uint32_t k = 0; k < b.Count; ++k)
        same = same && r.Spans(a)[k].Left == s[k].Left && r.Spans(a)[k].Right == s[k].Right;
      ASSERT_FALSE(same) << "touching bands with equal spans at row " << b.Top;
    }
  }
}

// Pixel sets over a small window, as the reference for the region operations.
constexpr int Lo = -6, Hi = 46;
using TMask = std::function<bool(int, int)>;

// Contains is asked only about the window of 52 x 52 pixels, so the area is counted alongside. A
// region with a stray pixel at (100, 100) would pass the loop and fail on the area.
void ExpectMatches(const TRegion& r, const TMask& expected) {
  ExpectCanonical(r);
  int64_t area = 0;
  for (int y = Lo; y < Hi; ++y)
    for (int x = Lo; x < Hi; ++x) {
      ASSERT_EQ(r.Contains(x, y), expected(x, y)) << "at " << x << "," << y;
      area += expected(x, y);
    }
  EXPECT_EQ(r.Area(), area); // nothing outside the window
}

// Coordinates run from -5 to 45 inclusive, and right and bottom edges are excluded, so covered
// pixels lie between -5 and 44. That leaves an empty margin of one pixel inside the window on
// every side.
TRect RandomRect(std::mt19937& gen) {
  std::uniform_int_distribution<int> c(Lo + 1, Hi - 1);
  return {c(gen), c(gen), c(gen), c(gen)}; // about half of them empty or reversed
}

// Half-open on both axes, like the regions. For a flat or reversed rectangle no x or y can meet
// both conditions, so it covers nothing and needs no special case.
bool InRect(const TRect& r, int x, int y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}
} // namespace

TEST(Region, RectExcludesRightAndBottomEdges) {
  TRegion r = TRegion::Rect(2, 3, 5, 7);
  struct {
    int x, y;
    bool in;
  } cases[] = {{2, 3, true},  {4, 6, true},  {5, 3, false}, {2, 7, false},
               {1, 3, false}, {2, 2, false}, {4, 3, true},  {5, 7, false}};
  for (const auto& c : cases) EXPECT_EQ(r.Contains(c.x, c.y), c.in) << c.x << "," << c.y;
  // 3 columns (2 to 4) times 4 rows (3 to 6).
  EXPECT_EQ(r.Area(), 12);
  TRect b = r.Bounds();
  EXPECT_EQ(b.Left, 2);
  EXPECT_EQ(b.Top, 3);
  EXPECT_EQ(b.Right, 5);
  EXPECT_EQ(b.Bottom, 7);
}

// Reversed corners must give an empty region and must not be swapped into a valid one; this holds
// for ellipses and rounded rectangles as well.
TEST(Region, FlatOrReversedRectsAreEmpty) {
  EXPECT_TRUE(TRegion::Rect(5, 0, 5, 10).Empty());
  EXPECT_TRUE(TRegion::Rect(0, 4, 10, 4).Empty());
  EXPECT_TRUE(TRegion::Rect(6, 0, 5, 10).Empty());
  EXPECT_TRUE(TRegion::Ellipse(6, 0, 5, 10).Empty());
  EXPECT_TRUE(TRegion::RoundRect(0, 10, 5, 0, 2, 2).Empty());
  EXPECT_EQ(TRegion().Area(), 0);
}

TEST(Region, RectIsExactAtTheEndsOfTheIntegerRange) {
  constexpr int32_t Min = std::numeric_limits<int32_t>::min();
  constexpr int32_t Max = std::numeric_limits<int32_t>::max();
  TRegion r = TRegion::Rect(Min, Min, Max, Max);
  EXPECT_TRUE(r.Contains(Min, Min));
  EXPECT_TRUE(r.Contains(Max - 1, Max - 1));
  // Column Max can never belong to a rectangle, since its right edge would have to be Max + 1.
  EXPECT_FALSE(r.Contains(Max, 0));
  // The width is 2^32 - 1 and does not fit in 32 bits. Two rows are enough to show this; the area
  // of the full square would overflow even int64_t.
  EXPECT_EQ(TRegion::Rect(Min, 0, Max, 2).Area(), ((int64_t(1) << 32) - 1) * 2);
  TRegion hole = r;
  // The small square lies wholly inside r, so the xor removes it and leaves a hole; its right
  // edge, column 10, stays covered.
  hole.Xor(TRegion::Rect(0, 0, 10, 10));
  EXPECT_FALSE(hole.Contains(5, 5));
  EXPECT_TRUE(hole.Contains(10, 5));
}

TEST(Region, UnionOfRectsMatchesThePixelUnion) {
  std::mt19937 gen(1234);
  for (int round = 0; round < 200; ++round) {
    std::vector<TRect> rects(1 + gen() % 40);
    // Empty and reversed rectangles stay in the list on purpose of the comparison: InRect is false
    // for them everywhere, so FromRects has to ignore them.
    for (TRect& r : rects) r = RandomRect(gen);
    TRegion region = TRegion::FromRects(rects);
    ExpectMatches(region, [&](int x, int y) {
      for (const TRect& r : rects)
        if (InRect(r, x, y)) return true;
      return false;
    });
  }
}

TEST(Region, UnionOfTallOrShortRectsEqualsUnionOneByOne) {
  // Short rectangles take the row buckets, tall ones a sweep; all agree with Union.
  std::mt19937 gen(77);
  for (int32_t reach : {40, 3000000}) {
    std::uniform_int_distribution<int32_t> c(-reach, reach);
    for (int round = 0; round < 60; ++round) {
      // Up to 300 rectangles, and now and then more than 1024.
      std::vector<TRect> rects(1 + gen() % 300 + (round % 10 == 0 ? 1200 : 0));
      TRegion stepwise;
      for (TRect& r : rects) {
        r = {c(gen) / 1000, c(gen), c(gen) / 1000, c(gen)};
        // Rect turns reversed corners into an empty region, so such a union must leave stepwise as
        // it was.
        stepwise.Union(TRegion::Rect(r.Left, r.Top, r.Right, r.Bottom));
      }
      TRegion all = TRegion::FromRects(rects);
      // With coordinates this far apart the pixel window is of no use, so the form is checked here
      // and the content by equality with the stepwise union.
      ExpectCanonical(all);
      ASSERT_EQ(all, stepwise) << reach << " " << round;
    }
  }
}

TEST(Region, TouchingRectsJoinIntoOneBand) {
  // The first and third rectangles meet at column 5 and fill rows 0 to 2 from 0 to 10. The second
  // continues the same span from row 3, and the fourth lies inside, so one band from 0 to 6
  // remains.
  TRegion r = TRegion::FromRects({{5, 0, 10, 3}, {0, 3, 10, 6}, {0, 0, 5, 3}, {2, 1, 8, 2}});
  EXPECT_EQ(r, TRegion::Rect(0, 0, 10, 6));
  EXPECT_EQ(r.Bands().size(), 1u);
  EXPECT_TRUE(TRegion::FromRects({}).Empty());
  EXPECT_TRUE(TRegion::FromRects({{3, 3, 3, 9}, {4, 4, 2, 2}}).Empty());
}

TEST(Region, CombinationsMatchThePixelLogic) {
  std::mt19937 gen(99);
  // Hands back the region and, through rects, the list it was built from, so that inAny can answer
  // for the same shape without using TRegion. A count of 0 is possible and gives an empty operand.
  auto randomRegion = [&](std::vector<TRect>& rects) {
    rects.resize(gen() % 12);
    for (TRect& r : rects) r = RandomRect(gen);
    return TRegion::FromRects(rects);
  };
  auto inAny = [](const std::vector<TRect>& rects, int x, int y) {
    for (const TRect& r : rects)
      if (InRect(r, x, y)) return true;
    return false;
  };
  for (int round = 0; round < 150; ++round) {
    std::vector<TRect> ra, rb;
    TRegion a = randomRegion(ra), b = randomRegion(rb);
    // The operations change the region they are called on, so each one gets its own copy of a.
    TRegion u = a, i = a, x = a;
    u.Union(b);
    i.Intersect(b);
    x.Xor(b);
    ExpectMatches(u, [&](int px, int py) { return inAny(ra, px, py) || inAny(rb, px, py); });
    ExpectMatches(i, [&](int px, int py) { return inAny(ra, px, py) && inAny(rb, px, py); });
    ExpectMatches(x, [&](int px, int py) { return inAny(ra, px, py) != inAny(rb, px, py); });
  }
}

TEST(Region, XorWithTheScreenLeavesTheOutsideOfAShape) {
  TRegion screen = TRegion::Rect(0, 0, 40, 30);
  TRegion e = TRegion::Ellipse(-5, 5, 20, 25);
  TRegion outside = screen;
  // Xor is not a plain subtraction: the part of the ellipse left of the screen, such as pixel (-3,
  // 15), is in one operand only and therefore belongs to the result.
  outside.Xor(e);
  ExpectMatches(outside, [&](int x, int y) {
    return InRect({0, 0, 40, 30}, x, y) != e.Contains(x, y);
  });
}

TEST(Region, RectanglePolygonIsTheRect) {
  std::vector<TPoint> cw = {{3, 2}, {17, 2}, {17, 11}, {3, 11}};
  std::vector<TPoint> ccw = {{3, 2}, {3, 11}, {17, 11}, {17, 2}};
  // The two vertex orders wind the inside once in opposite directions; either count is non-zero,
  // so both fill the same pixels.
  EXPECT_EQ(TRegion::Polygon(cw), TRegion::Rect(3, 2, 17, 11));
  EXPECT_EQ(TRegion::Polygon(ccw), TRegion::Rect(3, 2, 17, 11));
}

TEST(Region, TrianglesSharingADiagonalTileTheirRect) {
  // Every pixel of the rectangle belongs to exactly one of the two halves.
  int sizes[][2] = {{10, 7}, {7, 10}, {33, 5}, {1, 9}, {40, 40}};
  for (auto& s : sizes) {
    int w = s[0], h = s[1];
    // The halves share the edge from (w, 0) to (0, h). At 1 x 9 it runs exactly through the centre
    // of pixel (0, 4), which must go to one half and not to both or neither.
    TRegion a = TRegion::Polygon(std::vector<TPoint>{{0, 0}, {w, 0}, {0, h}});
    TRegion b = TRegion::Polygon(std::vector<TPoint>{{w, 0}, {w, h}, {0, h}});
    // Copied before the union below changes a. An empty intersection together with a full union
    // proves that no pixel is taken twice or missed.
    TRegion both = a;
    both.Intersect(b);
    EXPECT_TRUE(both.Empty()) << w << "x" << h;
    a.Union(b);
    EXPECT_EQ(a, TRegion::Rect(0, 0, w, h)) << w << "x" << h;
  }
}

TEST(Region, PolygonTakesPixelsWhoseCentreIsInside) {
  // The hypotenuse x + y = 4 passes through the centres of (3, 0), (2, 1), ...: those lie on
  // the right-hand edge and stay out.
  TRegion t = TRegion::Polygon(std::vector<TPoint>{{0, 0}, {4, 0}, {0, 4}});
  // The centre of pixel (x, y) is at (x + 0.5, y + 0.5), so lying strictly left of x + y = 4 means
  // x + y < 3. Pixel (2, 0) is in, (3, 0) is out.
  ExpectMatches(t, [](int x, int y) { return x >= 0 && y >= 0 && x + y < 3; });
}

TEST(Region, PolygonUsesTheWindingRule) {
  // A pentagram: the centre is wound twice and is filled (it would be a hole with even-odd).
  TRegion star =
      TRegion::Polygon(std::vector<TPoint>{{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}});
  EXPECT_TRUE(star.Contains(20, 20));
  // Pixel (20, 5) lies in the top point, which is wound once; (2, 36) lies to the left of the
  // lower left tip at (8, 38).
  EXPECT_TRUE(star.Contains(20, 5));
  EXPECT_FALSE(star.Contains(2, 36));
  // A square traversed twice is filled once over.
  EXPECT_EQ(TRegion::Polygon(std::vector<TPoint>{
                {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}),
            TRegion::Rect(0, 0, 10, 10));
  // Two squares wound in opposite directions through one path cancel where they overlap.
  TRegion opposite = TRegion::Polygon(std::vector<TPoint>{
      {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {5, 0}, {5, 10}, {15, 10}, {15, 0}, {5, 0}});
  // Columns 5 to 9 are wound once each way, which sums to zero. The links between the squares run
  // along y = 0 and enclose nothing.
  ExpectMatches(opposite, [](int x, int y) {
    return y >= 0 && y < 10 && ((x >= 0 && x < 5) || (x >= 10 && x < 15));
  });
}

// Fewer than three points, or points on one line, enclose no area, whether the line is slanted or
// horizontal.
TEST(Region, DegeneratePolygonsAreEmpty) {
  EXPECT_TRUE(TRegion::Polygon(std::vector<TPoint>{}).Empty());
  EXPECT_TRUE(TRegion::Polygon(std::vector<TPoint>{{0, 0}, {9, 9}}).Empty());
  EXPECT_TRUE(TRegion::Polygon(std::vector<TPoint>{{0, 0}, {9, 9}, {18, 18}}).Empty());
  EXPECT_TRUE(TRegion::Polygon(std::vector<TPoint>{{0, 5}, {9, 5}, {20, 5}}).Empty());
}

TEST(Region, HugePolygonsStayWithinTheRasterRows) {
  constexpr int32_t Min = std::numeric_limits<int32_t>::min();
  constexpr int32_t Max = std::numeric_limits<int32_t>::max();
  // Differences between these corners reach 2^32 - 1, beyond int32_t. Rows are cut at
  // RegionRasterLimit, which is itself the first row left out.
  TRegion r = TRegion::Polygon(std::vector<TPoint>{{Min, Min}, {Max, Min}, {Max, Max}, {Min, Max}});
  EXPECT_TRUE(r.Contains(0, 0));
  EXPECT_TRUE(r.Contains(-RegionRasterLimit, RegionRasterLimit - 1));
  EXPECT_FALSE(r.Contains(0, RegionRasterLimit));
  EXPECT_TRUE(TRegion::Ellipse(Min, Min, Max, Max).Contains(0, 0));
}

TEST(Region, EllipseIsSymmetricAndFillsItsBox) {
  int boxes[][4] = {
      {0, 0, 40, 30}, {-7, 3, 20, 4}, {5, 5, 6, 17}, {0, 0, 33, 33}, {-3, -9, 38, 22}};
  for (auto& b : boxes) {
    TRegion e = TRegion::Ellipse(b[0], b[1], b[2], b[3]);
    ExpectCanonical(e);
    TRect r = e.Bounds();
    EXPECT_EQ(r.Left, b[0]);
    EXPECT_EQ(r.Top, b[1]);
    EXPECT_EQ(r.Right, b[2]);
    EXPECT_EQ(r.Bottom, b[3]);
    for (int y = b[1]; y < b[3]; ++y)
      for (int x = b[0]; x < b[2]; ++x) {
        bool in = e.Contains(x, y);
        // The right edge is excluded, so the mirror of x is left + right - 1 - x: in the box from
        // -7 to 20, column -7 pairs with column 19.
        ASSERT_EQ(in, e.Contains(b[0] + b[2] - 1 - x, y)) << x << "," << y;
        ASSERT_EQ(in, e.Contains(x, b[1] + b[3] - 1 - y)) << x << "," << y;
      }
    // For the 40 x 30 box this is about 942.5, with a tolerance of 35.
    double expected = std::numbers::pi / 4 * (b[2] - b[0]) * (b[3] - b[1]);
    // The edge pixels decide about half a pixel per row and column.
    EXPECT_NEAR(double(e.Area()), expected, (b[2] - b[0] + b[3] - b[1]) / 2.0);
  }
  EXPECT_EQ(TRegion::Ellipse(3, 4, 4, 5), TRegion::Rect(3, 4, 4, 5));
  // A 4 x 4 circle: rows 2, 4, 4, 2 pixels wide.
  EXPECT_EQ(TRegion::Ellipse(0, 0, 4, 4),
            TRegion::FromRects({{1, 0, 3, 1}, {0, 1, 4, 3}, {1, 3, 3, 4}}));
}

TEST(Region, RoundRectLimitsTheCornerEllipse) {
  // Corner ellipses at least as large as the rectangle make it the inscribed ellipse.
  EXPECT_EQ(TRegion::RoundRect(0, 0, 40, 30, 40, 30), TRegion::Ellipse(0, 0, 40, 30));
  // Oversized corners are limited to the rectangle's own size, here from 4000 x 3000 down to 40 x
  // 30.
  EXPECT_EQ(TRegion::RoundRect(0, 0, 40, 30, 4000, 3000), TRegion::Ellipse(0, 0, 40, 30));
  // No rounding at all.
  EXPECT_EQ(TRegion::RoundRect(1, 2, 30, 20, 0, 10), TRegion::Rect(1, 2, 30, 20));
  // A long strip gets half-ellipse ends 40 wide and straight sides.
  TRegion strip = TRegion::RoundRect(0, 0, 300, 20, 40, 40);
  // The corner height of 40 is cut to the strip's 20 rows while the width stays 40, so each end is
  // half of a 40 x 20 ellipse.
  ExpectCanonical(strip);
  EXPECT_TRUE(strip.Contains(150, 0));
  EXPECT_TRUE(strip.Contains(150, 19));
  EXPECT_FALSE(strip.Contains(0, 0));
  EXPECT_FALSE(strip.Contains(299, 19));
  EXPECT_TRUE(strip.Contains(0, 10));
  EXPECT_TRUE(strip.Contains(299, 9));
  TRegion ends = strip;
  // Half the corner width, 20 columns, holds the whole rounded end and none of the straight part.
  ends.Intersect(TRegion::Rect(0, 0, 20, 20));
  TRegion leftHalf = TRegion::Ellipse(0, 0, 40, 20);
  leftHalf.Intersect(TRegion::Rect(0, 0, 20, 20));
  EXPECT_EQ(ends, leftHalf);
  // Small corners cut only the corner pixels.
  TRegion box = TRegion::RoundRect(0, 0, 100, 100, 20, 20);
  // The centre of (0, 0) is about 13.4 from the corner circle's centre at (10, 10), beyond its
  // radius of 10.
  EXPECT_FALSE(box.Contains(0, 0));
  EXPECT_FALSE(box.Contains(99, 99));
  EXPECT_TRUE(box.Contains(10, 0));
  EXPECT_TRUE(box.Contains(0, 50));
  EXPECT_TRUE(box.Contains(50, 99));
  // Turning the box by half a circle compares diagonally opposite corners with each other.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      ASSERT_EQ(box.Contains(x, y), box.Contains(99 - x, 99 - y)) << x << "," << y;
}

TEST(Region, RectsOfARegionRebuildIt) {
  TRegion r = TRegion::Ellipse(-5, -5, 37, 29);
  // Cutting the square out gives rows with two spans: row 10 keeps columns -5 to -1 and 20 to 36.
  // The round trip through rectangles thus covers more than a simple convex shape.
  r.Xor(TRegion::Rect(0, 0, 20, 20));
  std::vector<TRect> rects;
  r.AppendRects(rects);
  EXPECT_EQ(TRegion::FromRects(rects), r);
}
