/*
 * Checks the pixel operations that transitions are drawn with: copying, stretching, shading,
 * blending and rotating. Tagged images give each pixel an identity of source image and position,
 * which OriginOf reads back, so a geometric test can say which source pixel landed where. Where an
 * image is drawn onto itself, or rotated about many centres, the result is compared with a
 * reference made from a separate copy or by a plain loop. Shading and blending are checked on
 * chosen colours with exact channel values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../support/TransitionTestImages.h"
#include "transitions/ImageOps.h"

TEST(TransitionCopy, ClipsToBothImages) {
  TBitmap32 dest = TaggedImage(OldTag, 10, 8);
  const TBitmap32 src = TaggedImage(NextTag, 6, 5);
  // Both images clip this at once: i starts at 2, where x reaches 0, and ends at 4, the last the
  // source has, so columns 0 to 2 take source columns 3 to 5. Rows 6 and 7 take source rows 0 and
  // 1.
  CopyRect(dest, -2, 6, 10, 10, src, 1, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) {
      // Destination x = -2 + i takes source x = 1 + i; only i < 5 exists in the source.
      const bool copied = y >= 6 && x >= 0 && x < 3;
      const TOrigin expected = copied ? TOrigin{NextTag, x + 3, y - 6} : TOrigin{OldTag, x, y};
      EXPECT_EQ(OriginOf(dest.Pixel(x, y)), expected) << x << "," << y;
    }
}

TEST(TransitionCopy, WithinOneImageReadsTheSourceFirst) {
  // The shifts go right, left, down, up and diagonally because no single pixel order suits them
  // all: moving right by 3 from left to right would overwrite column 3 before it is read for
  // column 6.
  struct {
    int dx, dy, w, h, sx, sy;
  } cases[] = {{3, 0, 9, 7, 0, 0},  {0, 0, 9, 7, 3, 0}, {0, 2, 12, 5, 0, 0},
               {0, 0, 12, 5, 0, 2}, {2, 3, 8, 4, 0, 0}, {-1, -2, 12, 9, 1, 1}};
  for (auto c : cases) {
    TBitmap32 image = TaggedImage(OldTag, 12, 7);
    const TBitmap32 before = image;
    TBitmap32 expected = image;
    CopyRect(expected, c.dx, c.dy, c.w, c.h, before, c.sx, c.sy);
    CopyRect(image, c.dx, c.dy, c.w, c.h, image, c.sx, c.sy);
    EXPECT_EQ(image, expected) << c.dx << "," << c.dy << " from " << c.sx << "," << c.sy;
  }
}

TEST(TransitionStretch, NegativeWidthMirrors) {
  // The roll of "Unroll from left": columns X .. X + r - 1 show X + 2r - 1 .. X + r.
  const int X = 10, r = 5;
  TBitmap32 work = TaggedImage(OldTag, 30, 4);
  const TBitmap32 next = TaggedImage(NextTag, 30, 4);
  // The start column is itself drawn: column 14 takes source column 15, and the negative width
  // walks left to column 10, which takes 19. A start one column off would leave column 10 or 14
  // showing the old picture.
  StretchRect(work, X + r - 1, 0, -r, 4, next, X + r, 0, r, 4);
  for (int x = 0; x < 30; ++x) {
    const TOrigin o = OriginOf(work.Pixel(x, 2));
    if (x >= X && x < X + r)
      EXPECT_EQ(o, (TOrigin{NextTag, 2 * X + 2 * r - 1 - x, 2})) << x;
    else
      EXPECT_EQ(o, (TOrigin{OldTag, x, 2})) << x;
  }
  // Negative height mirrors top to bottom.
  TBitmap32 rows = TaggedImage(OldTag, 3, 6);
  StretchRect(rows, 0, 5, 3, -6, TaggedImage(NextTag, 3, 6), 0, 0, 3, 6);
  for (int y = 0; y < 6; ++y) EXPECT_EQ(OriginOf(rows.Pixel(1, y)), (TOrigin{NextTag, 1, 5 - y}));
}

TEST(TransitionStretch, NearestPixelBlocksAndDrops) {
  const TBitmap32 src = TaggedImage(NextTag, 4, 3);
  TBitmap32 big(12, 9);
  // Each source pixel becomes a 3 x 3 block: destination columns 3 to 5 all take source column 1.
  StretchRect(big, 0, 0, 12, 9, src, 0, 0, 4, 3);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x)
      EXPECT_EQ(OriginOf(big.Pixel(x, y)), (TOrigin{NextTag, x / 3, y / 3})) << x << "," << y;
  TBitmap32 small(2, 3);
  StretchRect(small, 0, 0, 2, 3, src, 0, 0, 4, 3);
  // Every destination pixel takes one whole source pixel, one of the two it covers.
  for (int x = 0; x < 2; ++x) {
    const TOrigin o = OriginOf(small.Pixel(x, 1));
    EXPECT_TRUE(o.X == 2 * x || o.X == 2 * x + 1) << x;
    EXPECT_EQ(o.Y, 1);
  }
}

TEST(TransitionStretch, EmptySourceOrDestinationDrawsNothing) {
  const TBitmap32 src = TaggedImage(NextTag, 8, 8);
  const TBitmap32 old = TaggedImage(OldTag, 8, 8);
  // In order: no destination width, no destination height, no source width, no source height, a
  // destination starting just past the right edge, and a source starting just past its corner.
  struct {
    int dx, dy, dw, dh, sx, sy, sw, sh;
  } cases[] = {{0, 0, 0, 8, 0, 0, 8, 8}, {0, 0, 8, 0, 0, 0, 8, 8}, {0, 0, 8, 8, 0, 0, 0, 8},
               {0, 0, 8, 8, 0, 0, 8, 0}, {8, 0, 8, 8, 0, 0, 8, 8}, {0, 0, 8, 8, 8, 8, 8, 8}};
  for (auto c : cases) {
    TBitmap32 work = old;
    StretchRect(work, c.dx, c.dy, c.dw, c.dh, src, c.sx, c.sy, c.sw, c.sh);
    EXPECT_EQ(work, old) << c.dx << " " << c.dw << " " << c.sw;
  }
}

TEST(TransitionStretch, WithinOneImageReadsTheSourceFirst) {
  // Squeezes, mirrors and magnifications of an image onto itself must equal the same
  // stretch from a copy.
  struct {
    // Every destination here overlaps its own source. In the last entry, columns 5 to 9 are
    // mirrored onto themselves, so columns 5 and 9 each need the other's old value.
    int dx, dy, dw, dh, sx, sy, sw, sh;
  } cases[] = {
      {5, 0, 11, 9, 0, 0, 16, 9}, {0, 0, 11, 9, 0, 0, 16, 9},    {0, 4, 16, 5, 0, 0, 16, 9},
      {0, 0, 16, 5, 0, 0, 16, 9}, {-10, -6, 36, 21, 6, 3, 4, 3}, {15, 8, -16, -9, 0, 0, 16, 9},
      {3, 0, 10, 9, 2, 0, 6, 9},  {0, 0, 16, 9, 4, 2, 8, 5},     {9, 0, -5, 9, 5, 0, 5, 9}};
  for (auto c : cases) {
    TBitmap32 image = TaggedImage(OldTag, 16, 9);
    const TBitmap32 copy = image;
    TBitmap32 expected = image;
    StretchRect(expected, c.dx, c.dy, c.dw, c.dh, copy, c.sx, c.sy, c.sw, c.sh);
    StretchRect(image, c.dx, c.dy, c.dw, c.dh, image, c.sx, c.sy, c.sw, c.sh);
    EXPECT_EQ(image, expected) << c.dx << "," << c.dy << " " << c.dw << "x" << c.dh << " from "
                               << c.sx << "," << c.sy << " " << c.sw << "x" << c.sh;
  }
}

TEST(TransitionShade, ColumnsFollowTheTent) {
  // The roll of "Unroll from left" on a 1000-pixel screen at P = 50: columns 500 to 599.
  TBitmap32 image = Uniform(1000, 3, 128, 128, 128, 7);
  // The change is -48 at column 500 and climbs to 0 at 548 and +1 at 549, then falls to -49 at
  // 599, so the two ends differ by one. Alpha stays 7, and columns 499 and 600 lie outside the
  // band.
  ShadeColumns(image, 48, 500, 100);
  EXPECT_EQ(image.Pixel(499, 1), Color32(128, 128, 128, 7));
  EXPECT_EQ(image.Pixel(500, 1), Color32(80, 80, 80, 7));
  EXPECT_EQ(image.Pixel(548, 1), Color32(128, 128, 128, 7));
  EXPECT_EQ(image.Pixel(549, 1), Color32(129, 129, 129, 7));
  EXPECT_EQ(image.Pixel(599, 2), Color32(79, 79, 79, 7));
  EXPECT_EQ(image.Pixel(600, 0), Color32(128, 128, 128, 7));
}

TEST(TransitionShade, RowsStartAtTheBandsBottom) {
  TBitmap32 image = Uniform(2, 1000, 128, 128, 128);
  // The tent is counted upward from row 599: -48 there, 0 at row 551, +1 at row 550 and -49 at row
  // 500.
  ShadeRows(image, 48, 500, 100);
  EXPECT_EQ(image.Pixel(0, 599), Color32(80, 80, 80));
  EXPECT_EQ(image.Pixel(0, 551), Color32(128, 128, 128));
  EXPECT_EQ(image.Pixel(0, 550), Color32(129, 129, 129));
  EXPECT_EQ(image.Pixel(1, 500), Color32(79, 79, 79));
  EXPECT_EQ(image.Pixel(1, 499), Color32(128, 128, 128));
}

TEST(TransitionShade, ClampsAndIgnoresShortBands) {
  TBitmap32 image(4, 4, Color32(10, 250, 30));
  ShadeColumns(image, -48, 0, 4); // a narrow band: steps of 24, brightening by 48 at the ends
  // 250 + 48 = 298 is held at 255; wrapping would give 42.
  EXPECT_EQ(image.Pixel(0, 0), Color32(58, 255, 78));
  TBitmap32 dark(4, 4, Color32(10, 250, 30));
  ShadeColumns(dark, 48, 0, 4);
  EXPECT_EQ(dark.Pixel(0, 0), Color32(0, 202, 0));
  const TBitmap32 before = dark;
  ShadeColumns(dark, 48, 0, 1);
  ShadeRows(dark, 48, 0, 1);
  ShadeColumns(dark, 0, 0, 4);
  EXPECT_EQ(dark, before);
}

TEST(TransitionBlend, MovesEachChannelByFloor) {
  TBitmap32 work(2, 1);
  // The alphas 17 and 99 differ from the 1 and 2 in `next`, so the checks below show that blending
  // keeps the destination's alpha.
  work.Pixel(0, 0) = Color32(200, 100, 0, 17);
  work.Pixel(1, 0) = Color32(100, 200, 255, 99);
  TBitmap32 next(2, 1);
  next.Pixel(0, 0) = Color32(100, 200, 255, 1);
  next.Pixel(1, 0) = Color32(200, 100, 0, 2);
  TBitmap32 half = work;
  BlendRect(half, next, 50, 0, 0, 2, 1);
  // a = 128: 200 -> 100 gives 150, 100 -> 200 gives 150, 0 -> 255 gives 127 and
  // 255 -> 0 gives 255 + floor(-127.5) = 127.
  EXPECT_EQ(half.Pixel(0, 0), Color32(150, 150, 127, 17));
  EXPECT_EQ(half.Pixel(1, 0), Color32(150, 150, 127, 99));
  TBitmap32 full = work;
  // The rectangle is clipped to the image, and at 100 the colours must equal those of `next`
  // exactly, with no rounding left over.
  BlendRect(full, next, 100, -5, -5, 50, 50);
  EXPECT_EQ(full.Pixel(0, 0), Color32(100, 200, 255, 17));
  EXPECT_EQ(full.Pixel(1, 0), Color32(200, 100, 0, 99));
  TBitmap32 none = work;
  BlendRect(none, next, 0, 0, 0, 2, 1);
  EXPECT_EQ(none, work);
}

TEST(TransitionRotate, RightAngleAboutTheCornerShowsNothing) {
  const TBitmap32 old = TaggedImage(OldTag, 20, 10);
  const TBitmap32 next = TaggedImage(NextTag, 20, 10);
  TBitmap32 work = old;
  // By the rule in RotatedReference, sm comes to -1 - (x + 2) = -3 - x, below 0 for every column,
  // so no pixel of `next` is taken.
  RotateImage(work, next, -1, -1, std::numbers::pi / 2);
  EXPECT_EQ(work, old);
}

namespace {
// The rotation rule pixel by pixel, rows counted from the bottom.
TBitmap32 RotatedReference(const TBitmap32& old, const TBitmap32& next, int cx, int cy,
                           double angle) {
  const int W = old.Width(), H = old.Height();
  // Sine and cosine become 16.16 fixed-point numbers cut toward zero: for pi / 200 the product is
  // about -1029.4 and s is -1029, where rounding down would give -1030.
  const int32_t s = int32_t(std::trunc(65536.0 * std::sin(-angle)));
  const int32_t c = int32_t(std::trunc(65536.0 * std::cos(-angle)));
  TBitmap32 work = old;
  for (int m = 0; m < H; ++m)
    for (int x = W - 1; x >= 0; --x) {
      const int32_t dx = x + 1 - cx, dm = m + 1 - cy;
      // Unlike the cut above, the shift rounds down. At angle 0, s is 0 and c is 65536, so sx = x
      // + 1 and sm = m + 1 whatever the centre: the picture moves by one pixel, and the rightmost
      // column and top row keep `old`.
      const int32_t sx = cx + ((dx * c - dm * s) >> 16), sm = cy + ((dx * s + dm * c) >> 16);
      if (sx >= 0 && sx < W && sm >= 0 && sm < H)
        work.Pixel(x, H - 1 - m) = next.Pixel(sx, H - 1 - sm);
    }
  return work;
}
} // namespace

TEST(TransitionRotate, FollowsTheFixedPointRule) {
  const int W = 37, H = 23;
  const TBitmap32 old = TaggedImage(OldTag, W, H), next = TaggedImage(NextTag, W, H);
  const double pi = std::numbers::pi;
  // Four centres one step outside the corners, then the middle, the bottom-left pixel and a point
  // far outside.
  struct {
    int cx, cy;
  } centres[] = {{-1, -1}, {-1, H}, {W, -1}, {W, H}, {18, 11}, {0, 0}, {-40, 60}};
  for (auto c : centres)
    for (double angle : {0.0, pi / 2, -pi / 2, pi / 200, 0.3, -0.7, 1.2, pi, 2.5, -3.0}) {
      TBitmap32 work = old;
      RotateImage(work, next, c.cx, c.cy, angle);
      EXPECT_EQ(work, RotatedReference(old, next, c.cx, c.cy, angle))
          << c.cx << "," << c.cy << " angle " << angle;
    }
}
