/*
 * Renders single frames of numbered picture transitions at a progress from 0 to 100 and checks
 * which pixels they show. Frame picks the effect from the table, composes a work image from an old
 * and a next picture and returns it. Tagged images let a test read from a colour which picture and
 * position it came from; noise images serve to compare whole pictures and uniform ones to check
 * blends. The seeded effects are held against SeededReference, which replays the same random
 * draws, so both the seed and the order of the draws are under test.
 */
#include <gtest/gtest.h>

#include <set>

#include "../support/TransitionTestImages.h"
#include "core/Random.h"
#include "transitions/EffectTable.h"
#include "transitions/TransitionRunner.h"

namespace {
// Fills all 32 bits of each pixel from a sequence that wraps modulo 2^32, so the top byte holds
// noise too. The same seed and size give the same picture, and different seeds keep old and next
// apart.
TBitmap32 Noise(int w, int h, uint32_t seed) {
  TBitmap32 image(w, h);
  uint32_t s = seed;
  for (size_t i = 0; i < image.PixelCount(); ++i) {
    s = s * 1664525u + 1013904223u;
    image.Bits()[i] = s;
  }
  return image;
}

// The xor leaves the differing bits and the mask drops the top byte, so 0xFF102030 and 0x00102030
// count as the same colour. Sizes are compared first because the loop runs over the pixel count of
// a alone.
bool SameColours(const TBitmap32& a, const TBitmap32& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (size_t i = 0; i < a.PixelCount(); ++i)
    if ((a.Bits()[i] ^ b.Bits()[i]) & 0x00FFFFFFu) return false;
  return true;
}

// Effect numbers start at 1 and table entries at 0, so effect 121 is entry 120; a number of 0
// would index far outside the table. Each call builds its own images, so no frame starts from the
// result of an earlier one.
TBitmap32 Frame(int number, const TBitmap32& old, const TBitmap32& next, int P) {
  TTransitionImages images{old, next, {}};
  ComposeTransitionFrame(images, EffectTable[size_t(number - 1)].Proc, P);
  return images.WorkImage;
}

// The effects of the copy, stretch and pixel families by number.
const std::vector<int> Squeeze = {4, 5, 13, 16, 21, 22, 30, 33, 38, 39, 40, 41, 55, 59};
const std::vector<int> Slide = {6, 7, 23, 24, 42, 43, 44, 45, 60};
const std::vector<int> Wipe = {8, 9, 14, 15, 25, 26, 31, 32, 46, 47, 48, 49, 56, 57, 58};
const std::vector<int> Magnify = {10, 11, 12, 27, 28, 29, 50, 51, 52, 53, 54};
const std::vector<int> Unroll = {17, 18, 34, 35};
const std::vector<int> Smear = {19, 20, 36, 37};
const std::vector<int> Push = {130, 131, 132, 133, 134, 135, 136, 137};
const std::vector<int> Pixel = {1, 2, 3, 168, 169};
const std::vector<int> Pivot = {121, 122, 123, 124};

// Keeps the order of the lists and does not remove duplicates; the families above have no number
// in common, so a joined list runs each effect once.
std::vector<int> Join(std::initializer_list<std::vector<int>> lists) {
  std::vector<int> all;
  for (const auto& l : lists) all.insert(all.end(), l.begin(), l.end());
  return all;
}
} // namespace

TEST(TransitionEffects, StartShowsTheOldPicture) {
  // The first element names the pair type that the bare braces after it take on. The sizes are
  // landscape, portrait and odd, since progress 0 must leave the old picture untouched on any of
  // them.
  for (auto [w, h] : {std::pair{64, 48}, {40, 60}, {41, 31}}) {
    const TBitmap32 old = Noise(w, h, 1), next = Noise(w, h, 2);
    for (int n : Join({Squeeze, Slide, Wipe, Magnify, Unroll, Push, Pixel, Pivot}))
      EXPECT_EQ(Frame(n, old, next, 0), old) << n << " on " << w << "x" << h;
  }
}

TEST(TransitionEffects, EndShowsTheNextPictureOnEvenSizes) {
  // Only even sizes appear here, because on odd ones some of the halving effects keep a line of
  // the old picture even at 100. The pivots are left out as well, since they end one pixel off.
  for (auto [w, h] : {std::pair{64, 48}, {40, 60}, {1000, 500}}) {
    const TBitmap32 old = Noise(w, h, 3), next = Noise(w, h, 4);
    for (int n : Join({Squeeze, Slide, Wipe, Magnify, Unroll, Smear, Push, Pixel}))
      EXPECT_TRUE(SameColours(Frame(n, old, next, 100), next)) << n << " on " << w << "x" << h;
  }
}

// Two halves of 41 / 2 = 20 columns cover 40 of 41, which leaves column 20; in the same way 31 / 2
// = 15 leaves row 15.
TEST(TransitionEffects, HalvingEffectsLeaveTheMiddleLineOnOddSizes) {
  const int w = 41, h = 31;
  const TBitmap32 old = TaggedImage(OldTag, w, h), next = TaggedImage(NextTag, w, h);
  struct {
    int number;
    bool column, row; // which middle line keeps the old picture
  } cases[] = {{15, true, false}, {32, false, true}, {58, true, true}};
  for (auto c : cases) {
    const TBitmap32 work = Frame(c.number, old, next, 100);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Effect 58 halves both ways and so keeps a cross: a pixel is old if it is on either
        // middle line. Elsewhere the next picture must be in its final place, which is why the
        // coordinates are compared too.
        const bool oldLine = (c.column && x == w / 2) || (c.row && y == h / 2);
        const TOrigin expected{oldLine ? OldTag : NextTag, x, y};
        EXPECT_EQ(OriginOf(work.Pixel(x, y)), expected) << c.number << " at " << x << "," << y;
      }
  }
  // The squeezing and sliding halves end one pixel short of the middle.
  for (int n : {16, 33, 59, 60}) {
    const TBitmap32 work = Frame(n, old, next, 100);
    int oldPixels = 0;
    for (size_t i = 0; i < work.PixelCount(); ++i)
      oldPixels += OriginOf(work.Bits()[i]).Tag == OldTag;
    EXPECT_GT(oldPixels, 0) << n;
    // A full middle column and a full middle row together hold 41 + 31 - 1 = 71 pixels, just
    // within this limit of 72.
    EXPECT_LE(oldPixels, w + h) << n;
  }
}

TEST(TransitionEffects, StretchesMapTheSourceOntoTheirRectangle) {
  // 64 x 48 at P = 50: X = 32, Y = 24. Inside the destination rectangle (clipped to the
  // screen) every pixel comes from the source rectangle of Next, in order along rows and
  // columns, reaching both of its ends to within one step; outside it the old picture stays.
  const int w = 64, h = 48;
  const TBitmap32 old = TaggedImage(OldTag, w, h), next = TaggedImage(NextTag, w, h);
  // Edges in the order left, top, right, bottom, with right and bottom excluded. Destinations may
  // reach past the screen, as with the magnifying effects.
  struct TRect {
    int l, t, r, b;
  };
  struct {
    int number;
    TRect dest, src;
  } cases[] = {
      {4, {32, 0, 64, 48}, {0, 0, 64, 48}},
      {5, {0, 0, 32, 48}, {0, 0, 64, 48}},
      {13, {16, 0, 48, 48}, {0, 0, 64, 48}},
      {21, {0, 24, 64, 48}, {0, 0, 64, 48}},
      {22, {0, 0, 64, 24}, {0, 0, 64, 48}},
      {30, {0, 12, 64, 36}, {0, 0, 64, 48}},
      {38, {32, 24, 64, 48}, {0, 0, 64, 48}},
      {39, {32, 0, 64, 24}, {0, 0, 64, 48}},
      {40, {0, 0, 32, 24}, {0, 0, 64, 48}},
      {41, {0, 24, 32, 48}, {0, 0, 64, 48}},
      {55, {16, 12, 48, 36}, {0, 0, 64, 48}},
      // Magnify: 2W - X = 96 columns from 32 (or 3W - 2X = 128 from the middle 32).
      {10, {0, 0, 96, 48}, {0, 0, 32, 48}},
      {11, {-32, 0, 64, 48}, {32, 0, 64, 48}},
      {12, {-32, 0, 96, 48}, {16, 0, 48, 48}},
      {27, {0, 0, 64, 72}, {0, 0, 64, 24}},
      {28, {0, -24, 64, 48}, {0, 24, 64, 48}},
      {29, {0, -24, 64, 72}, {0, 12, 64, 36}},
      {50, {0, 0, 96, 72}, {0, 0, 32, 24}},
      {52, {-32, -24, 64, 48}, {32, 24, 64, 48}},
      {54, {-32, -24, 96, 72}, {16, 12, 48, 36}},
  };
  for (auto c : cases) {
    const TBitmap32 work = Frame(c.number, old, next, 50);
    // The part of the destination that is on screen. For effect 11, which starts at -32, the
    // visible part begins at column 0.
    const int l = std::max(c.dest.l, 0), t = std::max(c.dest.t, 0);
    const int r = std::min(c.dest.r, w), b = std::min(c.dest.b, h);
    // Source columns per destination column, rounded up: effect 4 squeezes 64 into 32 and gets (64
    // + 32 - 1) / 32 = 2, effect 10 spreads 32 over 96 and gets 1.
    const int stepX = (c.src.r - c.src.l + (c.dest.r - c.dest.l) - 1) / (c.dest.r - c.dest.l);
    const int stepY = (c.src.b - c.src.t + (c.dest.b - c.dest.t) - 1) / (c.dest.b - c.dest.t);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const TOrigin o = OriginOf(work.Pixel(x, y));
        if (x < l || x >= r || y < t || y >= b) {
          ASSERT_EQ(o, (TOrigin{OldTag, x, y})) << c.number << " at " << x << "," << y;
          continue;
        }
        ASSERT_EQ(o.Tag, NextTag) << c.number << " at " << x << "," << y;
        ASSERT_TRUE(o.X >= c.src.l && o.X < c.src.r && o.Y >= c.src.t && o.Y < c.src.b)
            << c.number << " at " << x << "," << y << " from " << o.X << "," << o.Y;
        // The first visible column has no left neighbour inside the destination; comparing it with
        // an old pixel would say nothing about the order.
        if (x > l) {
          ASSERT_GE(o.X, OriginOf(work.Pixel(x - 1, y)).X) << c.number;
        }
        if (y > t) {
          ASSERT_GE(o.Y, OriginOf(work.Pixel(x, y - 1)).Y) << c.number;
        }
      }
    // The ends of the source show where the destination is on screen.
    if (c.dest.l >= 0) {
      // An end that is cut off by the screen cannot be checked, hence the conditions. For effect 4
      // the leftmost pixel may come from column 2 at most.
      EXPECT_LE(OriginOf(work.Pixel(l, t)).X, c.src.l + stepX) << c.number;
    }
    if (c.dest.r <= w) {
      // For effect 4 the rightmost pixel must come from column 63 - 2 = 61 or later.
      EXPECT_GE(OriginOf(work.Pixel(r - 1, t)).X, c.src.r - 1 - stepX) << c.number;
    }
    if (c.dest.t >= 0) {
      EXPECT_LE(OriginOf(work.Pixel(l, t)).Y, c.src.t + stepY) << c.number;
    }
    if (c.dest.b <= h) {
      EXPECT_GE(OriginOf(work.Pixel(l, b - 1)).Y, c.src.b - 1 - stepY) << c.number;
    }
  }
}

TEST(TransitionEffects, PivotsEndOnePixelOff) {
  const int w = 30, h = 20;
  const TBitmap32 old = TaggedImage(OldTag, w, h), next = TaggedImage(NextTag, w, h);
  for (int n : Pivot) {
    const TBitmap32 work = Frame(n, old, next, 100);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // At 100 the next picture sits one pixel too far left and down: (0, 1) shows its pixel (1,
        // 0). The last column and the top row would need source pixels outside the picture, so
        // they keep the old one.
        const bool shifted = x < w - 1 && y > 0;
        const TOrigin expected = shifted ? TOrigin{NextTag, x + 1, y - 1} : TOrigin{OldTag, x, y};
        EXPECT_EQ(OriginOf(work.Pixel(x, y)), expected) << n << " at " << x << "," << y;
      }
  }
}

TEST(TransitionEffects, PivotFromTopLeftComesInNearTheTopLeftCorner) {
  const int w = 200, h = 100;
  const TBitmap32 old = TaggedImage(OldTag, w, h), next = TaggedImage(NextTag, w, h);
  const TBitmap32 work = Frame(121, old, next, 20);
  // At 20 the picture has reached its own corner but not yet the bottom corners on either side.
  EXPECT_EQ(OriginOf(work.Pixel(0, 0)).Tag, NextTag);
  EXPECT_EQ(OriginOf(work.Pixel(w - 1, h - 1)).Tag, OldTag);
  EXPECT_EQ(OriginOf(work.Pixel(0, h - 1)).Tag, OldTag);
}

TEST(TransitionEffects, PixelateMagnifiesTheBlendedCentreIntoBlocks) {
  // 1000 x 500 at P = 50: the 20 x 10 centre at (490, 245), blended at 50 %, becomes blocks of
  // 148 x 148 pixels.
  const int w = 1000, h = 500;
  const TBitmap32 old = TaggedImage(OldTag, w, h), next = TaggedImage(NextTag, w, h);
  // Both pictures hold the same coordinates in their colours, so the blend keeps them.
  const TBitmap32 work = Frame(2, old, next, 50);
  // Lengths of the runs of neighbouring pixels that show the same source column, from left to
  // right.
  std::vector<int> runs;
  int prev = -1;
  for (int x = 0; x < w; ++x) {
    const TOrigin o = OriginOf(work.Pixel(x, 250));
    ASSERT_EQ(o.Tag, OldTag);
    ASSERT_GE(o.X, 490);
    ASSERT_LT(o.X, 510);
    ASSERT_GE(o.Y, 245);
    ASSERT_LT(o.Y, 255);
    // Starting from -1, the first pixel always opens a run, so back() is never called on an empty
    // vector.
    if (o.X != prev) runs.push_back(0);
    ++runs.back();
    ASSERT_GE(o.X, prev);
    prev = o.X;
  }
  ASSERT_GE(runs.size(), 3u);
  // The first and last blocks may be cut by the screen edges, so just the inner ones must have the
  // full width.
  for (size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_EQ(runs[i], 148) << i;
  // Counts the block edges down one column. With blocks of 148 rows, 500 rows hold 3 or 4 such
  // edges, which the limits of 2 and 4 admit.
  int rowRun = 0;
  for (int y = 1; y < h; ++y)
    if (OriginOf(work.Pixel(500, y)).Y != OriginOf(work.Pixel(500, y - 1)).Y) ++rowRun;
  EXPECT_GE(rowRun, 2);
  EXPECT_LE(rowRun, 4);

  // Uniform pictures look the same however they are magnified, so what remains is the blend: 200
  // and 100 give 150, while 0 and 255 give 127.5, rounded down to 127.
  const TBitmap32 grey = Frame(2, Uniform(w, h, 200, 100, 0), Uniform(w, h, 100, 200, 255), 50);
  EXPECT_EQ(grey, Uniform(w, h, 150, 150, 127));
  // No blend at 40 and 60.
  const TBitmap32 at40 = Frame(2, Uniform(w, h, 200, 100, 0), Uniform(w, h, 100, 200, 255), 40);
  // At 40 the old colours come through exactly, without any share of the next picture.
  EXPECT_EQ(at40, Uniform(w, h, 200, 100, 0));
}

TEST(TransitionEffects, UnrollFromLeftShadesAMirroredRoll) {
  const int w = 1000, h = 4;
  TBitmap32 next(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The greys run from 50 to 199. Shading by up to 49 either way keeps them between 1 and 248,
      // so no clamping disturbs the differences checked below.
      const uint8_t v = uint8_t(50 + x % 150);
      next.Pixel(x, y) = Color32(v, v, v);
    }
  const TBitmap32 old = Uniform(w, h, 7, 7, 7);
  const TBitmap32 work = Frame(17, old, next, 50);
  auto value = [&](int x) { return int(RedOf(work.Pixel(x, 2))); };
  auto source = [&](int x) { return 50 + x % 150; };
  // The unrolled half must be the next picture, unshaded and in place. After it come the roll, 100
  // columns wide, and then the old grey of 7.
  for (int x = 0; x < 500; ++x) EXPECT_EQ(value(x), source(x)) << x;
  // Column c of the roll shows column 1199 - c of the next picture, shaded.
  EXPECT_EQ(value(500), source(699) - 48);
  EXPECT_EQ(value(548), source(651));
  EXPECT_EQ(value(549), source(650) + 1);
  EXPECT_EQ(value(599), source(600) - 49);
  for (int x = 600; x < w; ++x) EXPECT_EQ(value(x), 7) << x;

  // At P = 5 the roll is only as wide as the unrolled part: 50 columns.
  const TBitmap32 early = Frame(17, old, next, 5);
  // Columns 0 to 49 are unrolled and the roll fills 50 to 99, so the old grey begins at column
  // 100.
  EXPECT_NE(RedOf(early.Pixel(99, 0)), 7);
  EXPECT_EQ(RedOf(early.Pixel(100, 0)), 7);
}

// The two pixels fade in opposite directions, so both rising and falling channels are covered;
// either way halfway between 100 and 200 is 150.
TEST(TransitionEffects, FadeAtHalf) {
  TBitmap32 old(2, 1), next(2, 1);
  old.Pixel(0, 0) = Color32(200, 100, 200);
  next.Pixel(0, 0) = Color32(100, 200, 100);
  old.Pixel(1, 0) = Color32(100, 200, 100);
  next.Pixel(1, 0) = Color32(200, 100, 200);
  const TBitmap32 work = Frame(1, old, next, 50);
  EXPECT_EQ(work.Pixel(0, 0), Color32(150, 150, 150));
  EXPECT_EQ(work.Pixel(1, 0), Color32(150, 150, 150));
}

TEST(TransitionEffects, PushRightAtHalf) {
  const int w = 64, h = 10;
  const TBitmap32 old = TaggedImage(OldTag, w, h), next = TaggedImage(NextTag, w, h);
  const TBitmap32 work = Frame(130, old, next, 50);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // At half way both pictures have moved right by 32 columns: column 0 shows column 32 of the
      // next picture, and column 32 shows column 0 of the old one.
      const TOrigin expected = x < 32 ? TOrigin{NextTag, x + 32, y} : TOrigin{OldTag, x - 32, y};
      EXPECT_EQ(OriginOf(work.Pixel(x, y)), expected) << x << "," << y;
    }
}

TEST(TransitionEffects, PushAndSqueezeCompressesTheOldPicture) {
  const int w = 64, h = 48;
  const TBitmap32 old = TaggedImage(OldTag, w, h), next = TaggedImage(NextTag, w, h);
  for (int n : {132, 133, 136, 137}) {
    const TBitmap32 work = Frame(n, old, next, 25);
    // Sets count each source line once however many pixels show it, which tells how many distinct
    // lines of the old picture survive.
    std::set<int> oldColumns, oldRows;
    for (size_t i = 0; i < work.PixelCount(); ++i) {
      const TOrigin o = OriginOf(work.Bits()[i]);
      if (o.Tag == OldTag) {
        oldColumns.insert(o.X);
        oldRows.insert(o.Y);
      }
    }
    // Three quarters of the screen show every other fourth line of the old picture dropped.
    if (n <= 133) {
      // At 25 the old picture is squeezed into 64 * 3 / 4 = 48 columns, all different, and no row
      // is lost. For the vertical pair the same share gives 48 * 3 / 4 = 36 rows.
      EXPECT_EQ(oldColumns.size(), 48u) << n;
      EXPECT_EQ(oldRows.size(), 48u) << n;
    } else {
      EXPECT_EQ(oldColumns.size(), 64u) << n;
      EXPECT_EQ(oldRows.size(), 36u) << n;
    }
  }
}

TEST(TransitionEffects, SmearStretchesTheNextStrip) {
  const int w = 200, h = 8;
  const TBitmap32 old = TaggedImage(OldTag, w, h), next = TaggedImage(NextTag, w, h);
  const TBitmap32 work = Frame(19, old, next, 50);
  // Also updated in the left half, so at column 100 it holds 99. From there on the stretched
  // columns may repeat but not step back.
  int prev = 0;
  for (int x = 0; x < w; ++x) {
    const TOrigin o = OriginOf(work.Pixel(x, 3));
    EXPECT_EQ(o.Tag, NextTag);
    EXPECT_EQ(o.Y, 3);
    if (x < 100) {
      EXPECT_EQ(o.X, x);
    } else {
      EXPECT_GE(o.X, 100); // the 20 columns after the line, stretched over 100
      EXPECT_LT(o.X, 120);
      EXPECT_GE(o.X, prev);
    }
    prev = o.X;
  }
}

TEST(TransitionEffects, SlidesMoveTheWholeNextPicture) {
  const int w = 40, h = 30;
  const TBitmap32 old = TaggedImage(OldTag, w, h), next = TaggedImage(NextTag, w, h);
  // P = 25: X = 10, Y = 8 (MulDiv(10, 30, 40) = 7.5 rounds away from zero).
  struct {
    int number, ox, oy; // where the next picture's top-left corner lands
  } cases[] = {{6, 30, 0}, {7, -30, 0}, {23, 0, 22}, {24, 0, -22}, {42, 30, 22}, {44, -30, -22}};
  for (auto c : cases) {
    const TBitmap32 work = Frame(c.number, old, next, 25);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Back from the screen to the next picture. For effect 6 its corner lands at w - X = 40 -
        // 10 = 30, so screen column 30 shows its column 0.
        const int nx = x - c.ox, ny = y - c.oy;
        const bool inNext = nx >= 0 && nx < w && ny >= 0 && ny < h;
        // Where the next picture has not arrived, the old one must stay in place; a slide covers
        // it and does not push it.
        const TOrigin expected = inNext ? TOrigin{NextTag, nx, ny} : TOrigin{OldTag, x, y};
        EXPECT_EQ(OriginOf(work.Pixel(x, y)), expected) << c.number << " at " << x << "," << y;
      }
  }
}

namespace {
// The seeded rule spelled out with the shared generator: seed W + H, one rand(100) per
// pixel (bottom row first), row (bottom first) or column (left first).
TBitmap32 SeededReference(int number, const TBitmap32& old, const TBitmap32& next, int P) {
  Rng::TSavedState keep;
  const int w = old.Width(), h = old.Height();
  // 7 x 5 and 5 x 7 both seed with 12 and so start from the same draws, but share them out over
  // rows of different length.
  Rng::SetState(uint32_t(w + h));
  TBitmap32 work = old;
  if (number == 3) {
    for (int y = h - 1; y >= 0; --y)
      for (int x = 0; x < w; ++x)
        if (Rng::Random(100) < P) work.Pixel(x, y) = next.Pixel(x, y);
  } else if (number == 168) {
    for (int y = h - 1; y >= 0; --y)
      if (Rng::Random(100) < P)
        for (int x = 0; x < w; ++x) work.Pixel(x, y) = next.Pixel(x, y);
  } else {
    for (int x = 0; x < w; ++x)
      if (Rng::Random(100) < P)
        for (int y = 0; y < h; ++y) work.Pixel(x, y) = next.Pixel(x, y);
  }
  return work;
}
} // namespace

TEST(TransitionEffects, SeededEffectsFollowTheSharedGeneratorFromWPlusH) {
  // 7 x 5 comes again at the end, after other sizes have been rendered, and has to match the
  // reference just as it did at first.
  for (auto [w, h] : {std::pair{7, 5}, {13, 3}, {64, 48}, {21, 5}, {3, 1}, {1, 9}, {5, 7}, {7, 5}})
    for (int n : {3, 168, 169})
      for (int P : {1, 10, 33, 50, 77, 99}) {
        const TBitmap32 old = TaggedImage(OldTag, w, h), next = TaggedImage(NextTag, w, h);
        // A known state, unrelated to the effect's own seed. It must be found again right after
        // Frame, before the reference starts using the generator.
        Rng::SetState(987654321u);
        const TBitmap32 work = Frame(n, old, next, P);
        EXPECT_EQ(Rng::State(), 987654321u) << n;
        EXPECT_EQ(work, SeededReference(n, old, next, P))
            << n << " " << w << "x" << h << " P=" << P;
        EXPECT_EQ(Frame(n, old, next, P), work) << n;
      }
}

// A pixel switches once P exceeds its draw: with a draw of 30 it is old up to 30 and new from 31
// on. This works because the draws do not depend on P, and it keeps pixels from flickering back.
TEST(TransitionEffects, SeededSwitchesStaySwitched) {
  const int w = 50, h = 40;
  const TBitmap32 old = TaggedImage(OldTag, w, h), next = TaggedImage(NextTag, w, h);
  for (int n : {3, 168, 169}) {
    TBitmap32 prev = Frame(n, old, next, 0);
    for (int P = 1; P <= 100; ++P) {
      const TBitmap32 work = Frame(n, old, next, P);
      for (size_t i = 0; i < work.PixelCount(); ++i)
        if (OriginOf(prev.Bits()[i]).Tag == NextTag) {
          ASSERT_EQ(OriginOf(work.Bits()[i]).Tag, NextTag) << n << " P=" << P;
        }
      prev = work;
    }
    EXPECT_EQ(prev, next) << n;
  }
}

TEST(TransitionEffects, RandomBarsHorizontalDecidesTheBottomRowFirst) {
  const int w = 10, h = 6;
  Rng::TSavedState keep;
  Rng::SetState(uint32_t(w + h));
  // The first draw after seeding with 10 + 6 = 16 is the one that decides the bottom row. The row
  // is therefore old at P = first and new at first + 1.
  const int first = Rng::Random(100);
  const TBitmap32 old = TaggedImage(OldTag, w, h), next = TaggedImage(NextTag, w, h);
  EXPECT_EQ(OriginOf(Frame(168, old, next, first + 1).Pixel(0, h - 1)).Tag, NextTag);
  // With a first draw of 0 the row switches at 1, and progress 0 has its own test.
  if (first > 0) {
    EXPECT_EQ(OriginOf(Frame(168, old, next, first).Pixel(0, h - 1)).Tag, OldTag);
  }
}

// A sanitizer crash test: degenerate and odd sizes at awkward progress values, where the
// sanitizer build catches any read or write outside the images. The frame keeps its size.
TEST(TransitionEffects, SanitizerCrashTestOnDegenerateSizes) {
  Rng::TSavedState keep;
  // Halving a side of 1 gives 0, so the small sizes lead to empty halves and rectangles; 101 x 3
  // adds a long, flat picture.
  for (auto [w, h] : {std::pair{1, 1}, {2, 3}, {3, 2}, {17, 9}, {9, 17}, {101, 3}})
    for (int P : {0, 1, 37, 50, 51, 99, 100}) {
      const TBitmap32 old = Noise(w, h, 5), next = Noise(w, h, 6);
      for (int n = 1; n <= EffectCount; ++n) {
        // Built anew for each effect, so that every one starts from the same two pictures and its
        // own work image.
        TTransitionImages images{old, next, {}};
        ComposeTransitionFrame(images, EffectTable[size_t(n - 1)].Proc, P);
        ASSERT_EQ(images.WorkImage.Width(), w) << n;
        ASSERT_EQ(images.WorkImage.Height(), h) << n;
      }
    }
}
