/*
 * Draws clip transitions at chosen percentages and compares the frames pixel by pixel with the old
 * and the next picture. Frame() starts from a bitmap filled with the old colour, works out X and Y
 * through XY() and calls the effect once, so a pixel still has the old colour or has been
 * overwritten. NextPicture() numbers its pixels, which lets ShowsNew() tell a right copy from a
 * misplaced one. Some tests run the whole table of effects, others pin the geometry of one effect
 * on sizes worked out by hand. The random generator is shared state that carries over from one
 * effect to the next, so tests that depend on particular draws set it first.
 */
#include <gtest/gtest.h>

#include "core/Arith.h"
#include "core/Random.h"
#include "transitions/EffectProcs.h"

namespace {
struct TClipEffect {
  // What Proc() searches for, and what a failed expectation prints to name the effect.
  int Number;
  TEffectProc Proc;
  // An entry with true is left out of the check at P = 0, and must give another frame when it is
  // drawn twice without a reset in between.
  bool Random; // draws from the shared generator without fixing the seed
};

// The entries do not stand in order of number, so a number is no index into the table.
// EffRandomSquaresAppear is marked false although it draws random numbers: it works from a seed of
// its own and puts the shared state back, as its own test checks.
const TClipEffect ClipEffects[] = {
    {61, EffCurvedRevealFromLeft, false},
    {62, EffCurvedRevealFromRight, false},
    {72, EffCurvedRevealFromTop, false},
    {73, EffCurvedRevealFromBottom, false},
    {83, EffCurvedRevealFromTopLeft, false},
    {84, EffCurvedRevealFromTopRight, false},
    {85, EffCurvedRevealFromBottomLeft, false},
    {86, EffCurvedRevealFromBottomRight, false},
    {87, EffEllipticRevealOutFromCentre, false},
    {88, EffEllipticRevealInToCentre, false},
    {63, EffBarsInFromRight, false},
    {64, EffBarsInFromLeft, false},
    {65, EffBarsLeftThenRight, false},
    {66, EffBarsRightThenLeft, false},
    {67, EffBarsFromBothSides, false},
    {74, EffBarsFromBottom, false},
    {75, EffBarsFromTop, false},
    {76, EffBarsTopThenBottom, false},
    {77, EffBarsBottomThenTop, false},
    {78, EffBarsFromTopAndBottom, false},
    {89, EffCrissCrossFromBottomRight, false},
    {90, EffCrissCrossFromTopRight, false},
    {91, EffCrissCrossFromBottomLeft, false},
    {92, EffCrissCrossFromTopLeft, false},
    {93, EffCrissCrossBounceFromTopLeft, false},
    {94, EffCrissCrossBounceFromBottomLeft, false},
    {95, EffCrissCrossBounceFromTopRight, false},
    {96, EffCrissCrossBounceFromBottomRight, false},
    {97, EffCrissCrossFromRightTopAndBottom, false},
    {98, EffCrissCrossFromLeftTopAndBottom, false},
    {99, EffCrissCrossFromLeftRightAndBottom, false},
    {100, EffCrissCrossFromLeftRightAndTop, false},
    {101, EffCrissCrossFromTopLeftAndBottom, false},
    {102, EffCrissCrossFromBottomLeftTopRight, false},
    {68, EffUnevenShredFromRight, true},
    {69, EffUnevenShredFromLeft, true},
    {70, EffUnevenShredOutFromMiddleHoriz, true},
    {71, EffUnevenShredInToMiddleHoriz, true},
    {79, EffUnevenShredFromBottom, true},
    {80, EffUnevenShredFromTop, true},
    {81, EffUnevenShredFromHorizon, true},
    {82, EffUnevenShredInToHorizon, true},
    {103, EffUnevenShredFromBottomAndRight, true},
    {104, EffUnevenShredFromTopAndRight, true},
    {105, EffUnevenShredFromBottomAndLeft, true},
    {106, EffUnevenShredFromTopAndLeft, true},
    {107, EffUnevenShredFromHorizAndRight, true},
    {108, EffUnevenShredFromHorizAndLeft, true},
    {109, EffUnevenShredFromBottomAndVertMiddle, true},
    {110, EffUnevenShredFromTopAndVertMiddle, true},
    {111, EffUnevenShredFromCentre, true},
    {112, EffUnevenShredToCentre, true},
    {125, EffSpeckleAppearFromRight, true},
    {126, EffSpeckleAppearFromLeft, true},
    {127, EffSpeckleAppearFromBottom, true},
    {128, EffSpeckleAppearFromTop, true},
    {113, EffRevealDiagonalFromTopLeft, false},
    {114, EffRevealDiagonalFromTopRight, false},
    {115, EffRevealDiagonalFromBottomLeft, false},
    {116, EffRevealDiagonalFromBottomRight, false},
    {117, EffDiagonalSweepAnticlockwise, false},
    {118, EffDiagonalSweepClockwise, false},
    {119, EffStarburstClockwiseFromCenter, false},
    {153, EffRevealVFromLeft, false},
    {154, EffRevealVFromRight, false},
    {155, EffRevealVFromTop, false},
    {156, EffRevealVFromBottom, false},
    {157, EffBowTieHorizontal, false},
    {158, EffBowTieVertical, false},
    {159, EffDiagonalCrossIn, false},
    {160, EffDiagonalCrossOut, false},
    {161, EffStarburstAnticlockwiseFromCenter, false},
    {162, EffZigzagHorizontal, false},
    {163, EffZigzagVertical, false},
    {165, EffRevealDiamondOutFromCentre, false},
    {166, EffRevealDiamondInToCentre, false},
    {167, EffDiagonalBoxOut, false},
    {120, EffTriangularShred, false},
    {129, EffRandomSquaresAppear, false},
    {144, EffRectangularShred, false},
    {152, EffCircularShred, false},
    {164, EffDiamondShred, false},
    {138, EffBlindVertically, false},
    {139, EffBlindHorizontally, false},
    {140, EffUnevenBlindFromLeft, false},
    {141, EffUnevenBlindFromRight, false},
    {142, EffUnevenBlindFromTop, false},
    {143, EffUnevenBlindFromBottom, false},
    {145, EffRectanglesFromLeftToRight, false},
    {146, EffRectanglesFromRightToLeft, false},
    {147, EffRectanglesFromUpToBottom, false},
    {148, EffRectanglesFromBottomToUp, false},
    {149, EffRotationalRectangleInCenter, false},
    {150, EffRotationalStarInCenter, false},
    {151, EffSpiralRectangle, false},
};

constexpr TColor32 OldColour = Color32(0, 0, 0);

// A next picture whose every pixel differs from its neighbours and from the old picture, so
// that a pixel copied from the wrong place shows.
TBitmap32 NextPicture(int32_t W, int32_t H) {
  TBitmap32 next(W, H);
  // In a picture 640 wide the pixel (2, 1) gets 640 + 2 + 1 = 643. The + 1 keeps the first pixel
  // from being black like the old picture. The largest size used here, 1024 x 768, ends at 786432,
  // which still fits in the 24 colour bits, so the top byte is not touched.
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) next.Pixel(x, y) = 0xFF000000u | uint32_t(y * W + x + 1);
  return next;
}

// X and Y as the runner gives them: the longer side's share first.
void XY(int32_t W, int32_t H, int32_t P, int32_t& X, int32_t& Y) {
  // The second value is worked out from the first after rounding, not from P again. For 640 x 480
  // at P = 33, X = 211 (from 211.2) and Y = MulDiv(211, 480, 640) = 158 (from 158.25). A square
  // takes this branch. The test of empty images calls the effects directly, so no zero width is
  // divided by here.
  if (W >= H) {
    X = MulDiv(W, P, 100);
    Y = MulDiv(X, H, W);
  } else {
    // For 19 x 200 at P = 50, Y = 100 and X = MulDiv(100, 19, 200) = 10, rounded up from 9.5.
    Y = MulDiv(H, P, 100);
    X = MulDiv(Y, W, H);
  }
}

TBitmap32 Frame(TEffectProc proc, const TBitmap32& next, int32_t P) {
  const int32_t W = next.Width(), H = next.Height();
  // A fresh bitmap for each call: no frame builds on an earlier one, and a pixel the effect leaves
  // alone keeps OldColour.
  TBitmap32 work(W, H, OldColour);
  int32_t X, Y;
  XY(W, H, P, X, Y);
  proc(work, next, W, H, X, Y, P);
  return work;
}

// Gives nullptr for a number that is not in the table. The caller passes the result on unchecked,
// so a number used below must have an entry.
TEffectProc Proc(int number) {
  for (const TClipEffect& e : ClipEffects)
    if (e.Number == number) return e.Proc;
  return nullptr;
}

// Whether the frame shows the next picture at (x, y); anything else must be the old one.
bool ShowsNew(const TBitmap32& work, const TBitmap32& next, int32_t x, int32_t y) {
  // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and so cannot
  // stand in a function that returns one. A pixel that is neither old nor new is recorded as a
  // failure and then counts as not new.
  EXPECT_TRUE(work.Pixel(x, y) == next.Pixel(x, y) || work.Pixel(x, y) == OldColour)
      << x << "," << y;
  return work.Pixel(x, y) == next.Pixel(x, y);
}
} // namespace

TEST(ClipEffects, StartWithTheOldAndEndWithTheNewPicture) {
  struct {
    int32_t W, H;
  } sizes[] = {{640, 480}, {1024, 768}, {480, 640}, {1000, 500}};
  // The sizes cover landscape, portrait and 2 : 1, so both branches of XY() are used.
  for (auto s : sizes) {
    const TBitmap32 next = NextPicture(s.W, s.H);
    const TBitmap32 old(s.W, s.H, OldColour);
    for (const TClipEffect& e : ClipEffects) {
      // Set anew for each effect, so its frames do not depend on how many numbers the effects
      // before it drew.
      Rng::SetState(1);
      // The effects marked Random are not held to the old picture at P = 0; at P = 100 they must
      // give the whole next picture like the others.
      if (!e.Random) EXPECT_EQ(Frame(e.Proc, next, 0), old) << e.Number << " " << s.W;
      EXPECT_EQ(Frame(e.Proc, next, 100), next) << e.Number << " " << s.W;
    }
  }
}

TEST(ClipEffects, MidwayFramesMixTheTwoPicturesInPlace) {
  const TBitmap32 next = NextPicture(200, 150);
  for (const TClipEffect& e : ClipEffects) {
    // No generator state is set here, so the shreds and speckles have to pass with whatever state
    // they find.
    TBitmap32 work = Frame(e.Proc, next, 40);
    int64_t shown = 0;
    for (int32_t y = 0; y < 150; ++y)
      for (int32_t x = 0; x < 200; ++x) shown += ShowsNew(work, next, x, y);
    // Both bounds are strict: a frame that is still wholly old or already wholly new fails.
    EXPECT_GT(shown, 0) << e.Number;
    EXPECT_LT(shown, 200 * 150) << e.Number;
  }
}

TEST(ClipEffects, OddAndTinySizesDrawWithinTheImage) {
  struct {
    int32_t W, H;
  } sizes[] = {{641, 481}, {101, 77}, {7, 5}, {1, 1}, {2, 3}, {19, 200}};
  // At P = 1 the 7 x 5 picture gives X = 0 and Y = 0, so the effects also meet empty extents on an
  // image that is not empty. The 1 x 1 picture does the same.
  for (auto s : sizes) {
    const TBitmap32 next = NextPicture(s.W, s.H);
    for (const TClipEffect& e : ClipEffects)
      for (int32_t P : {0, 1, 33, 50, 99, 100}) {
        // The result of ShowsNew() is not used: the expectation inside it does the checking,
        // namely that a pixel is old or comes from the same place in the next picture.
        TBitmap32 work = Frame(e.Proc, next, P);
        for (int32_t y = 0; y < s.H; ++y)
          for (int32_t x = 0; x < s.W; ++x) ShowsNew(work, next, x, y);
      }
  }
  // Nothing to draw on empty images.
  TBitmap32 empty, none;
  // There is no expectation here; the check is that each effect returns when width and height are
  // 0.
  for (const TClipEffect& e : ClipEffects) e.Proc(empty, none, 0, 0, 0, 0, 50);
}

TEST(ClipEffects, BarsInFromRightAtAQuarterAndThreeQuarters) {
  // 1024 x 768, bands of 16: at P = 25 the even bands are filled from x = 512 and the odd
  // ones empty; at P = 75 the even bands are full and the odd ones filled from x = 512.
  const TBitmap32 next = NextPicture(1024, 768);
  TBitmap32 quarter = Frame(EffBarsInFromRight, next, 25);
  TBitmap32 threeQuarters = Frame(EffBarsInFromRight, next, 75);
  for (int32_t y = 0; y < 768; ++y) {
    // Row 20 lies in band 20 / 16 = 1, an odd one.
    bool even = (y / 16) % 2 == 0;
    // Columns are sampled in steps of 7. One of them is 511, so a filling that began a single
    // column too early would fail.
    for (int32_t x = 0; x < 1024; x += 7) {
      ASSERT_EQ(ShowsNew(quarter, next, x, y), even && x >= 512) << x << "," << y;
      ASSERT_EQ(ShowsNew(threeQuarters, next, x, y), even || x >= 512) << x << "," << y;
    }
  }
}

TEST(ClipEffects, UnevenShredFromLeftEndsScatterAroundTheMiddle) {
  // 1024 x 768 at P = 50: strips 4 pixels high whose right ends lie in 410 ... 613.
  const TBitmap32 next = NextPicture(1024, 768);
  // The last expectation of this test depends on the seed: with another one the first two strips
  // could happen to end at the same column.
  Rng::SetState(2024);
  TBitmap32 work = Frame(EffUnevenShredFromLeft, next, 50);
  std::vector<int32_t> ends(768);
  for (int32_t y = 0; y < 768; ++y) {
    // Counts the new pixels from the left edge. The loop further down then asks for old pixels up
    // to the right edge, so a row is one unbroken run.
    int32_t& end = ends[size_t(y)];
    while (end < 1024 && ShowsNew(work, next, end, y)) ++end;
    ASSERT_GE(end, 410) << y;
    ASSERT_LE(end, 613) << y;
    for (int32_t x = end; x < 1024; ++x) ASSERT_FALSE(ShowsNew(work, next, x, y));
    // Row 7 is compared with row 7 - 3 = 4, the first of its strip, whose end has already been
    // found because the rows are taken downwards.
    ASSERT_EQ(end, ends[size_t(y - y % 4)]) << y; // one end per strip
  }
  EXPECT_NE(ends[0], ends[4]);
}

TEST(ClipEffects, ShredsAndSpecklesFollowTheGeneratorAndAdvanceIt) {
  const TBitmap32 next = NextPicture(320, 240);
  for (const TClipEffect& e : ClipEffects) {
    if (!e.Random) continue;
    Rng::SetState(77);
    TBitmap32 first = Frame(e.Proc, next, 50);
    // Read before the state is set again, to show that drawing the frame moved the generator on.
    uint32_t after = Rng::State();
    EXPECT_NE(after, 77u) << e.Number;
    Rng::SetState(77);
    // The same state must give the same frame. The next line draws once more without setting the
    // state, so the draws go on from where this frame left them.
    EXPECT_EQ(Frame(e.Proc, next, 50), first) << e.Number;
    EXPECT_NE(Frame(e.Proc, next, 50), first) << e.Number; // new ragged ends next frame
  }
}

TEST(ClipEffects, RandomSquaresAppearUsesCellsAndASizeSeed) {
  // 1024 x 768: cells of 32 pixels, seed 16 * 1792 = 28672, one draw per cell, columns of
  // cells from the left, each from the top.
  const int32_t W = 1024, H = 768, cell = 32;
  const TBitmap32 next = NextPicture(W, H);
  for (int32_t P : {10, 50, 90}) {
    // An arbitrary state that differs from the effect's own seed, so the next expectation would
    // notice if that seed were left behind.
    Rng::SetState(0xDEADBEEF);
    TBitmap32 work = Frame(EffRandomSquaresAppear, next, P);
    EXPECT_EQ(Rng::State(), 0xDEADBEEFu);
    // The percentage alone decides the frame: a second call gives the same squares.
    EXPECT_EQ(Frame(EffRandomSquaresAppear, next, P), work);
    Rng::TSavedState keep;
    Rng::SetState(28672);
    // The loops must run in the effect's order, columns outside and rows inside, because each cell
    // takes the next draw. Swapped loops would pair the draws with other cells.
    for (int32_t x = 0; x < W; x += cell)
      for (int32_t y = 0; y < H; y += cell) {
        // At P = 10 a cell whose draw is 9 is shown and one whose draw is 10 is not.
        bool shown = Rng::Random(100) < P;
        // Samples each cell along its diagonal from the bottom left corner (x, y + 31) up to (x +
        // 30, y + 1), instead of reading all 1024 pixels.
        for (int32_t k = 0; k < cell; k += 5)
          ASSERT_EQ(ShowsNew(work, next, x + k, y + cell - 1 - k), shown) << x << "," << y;
      }
  }
  // A square once shown stays shown.
  TBitmap32 early = Frame(EffRandomSquaresAppear, next, 30);
  TBitmap32 later = Frame(EffRandomSquaresAppear, next, 31);
  for (int32_t y = 0; y < H; y += 3)
    for (int32_t x = 0; x < W; x += 3)
      if (ShowsNew(early, next, x, y)) ASSERT_TRUE(ShowsNew(later, next, x, y));
}

TEST(ClipEffects, UnevenBlindFromLeftOnWidth1000) {
  // P = 50: X = 500, two slats of 500 pixels, each filled 250 pixels.
  const TBitmap32 next = NextPicture(1000, 40);
  TBitmap32 work = Frame(EffUnevenBlindFromLeft, next, 50);
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 1000; ++x)
      ASSERT_EQ(ShowsNew(work, next, x, y), x < 250 || (x >= 500 && x < 750)) << x;
}

TEST(ClipEffects, BlindVerticallyOpensSlatsAboutTheirMiddles) {
  // W = 400: slats n = 11 wide every 22 pixels; at P = 50 a = MulDiv(11, 50, 100) = 6.
  const TBitmap32 next = NextPicture(400, 30);
  TBitmap32 work = Frame(EffBlindVertically, next, 50);
  for (int32_t x = 0; x < 400; ++x) {
    // The place within a slat of 22: the middle is 11, and 11 - 6 = 5 up to but not including 11 +
    // 6 = 17 is open. The last slat starts at 396 and is cut off after four columns, all of them
    // still old.
    int32_t k = x % 22;
    ASSERT_EQ(ShowsNew(work, next, x, 17), k >= 5 && k < 17) << x;
  }
}

TEST(ClipEffects, CircularShredCellsOn1000x500) {
  // a = 51: circles centred on (51 + 102 i, 51 + 102 j); b = 38 at P = 50, 77 at P = 100.
  const TBitmap32 next = NextPicture(1000, 500);
  TBitmap32 half = Frame(EffCircularShred, next, 50);
  // Row 51 runs through the centre of the first circle, where it is widest: 51 - 38 = 13 up to but
  // not including 51 + 38 = 89.
  for (int32_t x = 0; x < 102; ++x) ASSERT_EQ(ShowsNew(half, next, x, 51), x >= 13 && x < 89) << x;
  EXPECT_TRUE(ShowsNew(half, next, 51 + 102 * 9, 51 + 102 * 4));
  // The corner where four cells meet is about 72 pixels from the nearest centre, beyond 38. At P =
  // 100 the 77 reaches past it, which is why the full frame has no gaps left.
  EXPECT_FALSE(ShowsNew(half, next, 102, 102));
  EXPECT_EQ(Frame(EffCircularShred, next, 100), next);
}

// An exception to the rule that P = 100 shows the next picture: one row short of twenty, the old
// picture stays at each percentage tried.
TEST(ClipEffects, RectanglesFromLeftToRightNeedTwentyRows) {
  const TBitmap32 next = NextPicture(200, 19);
  const TBitmap32 old(200, 19, OldColour);
  for (int32_t P = 0; P <= 100; P += 5)
    EXPECT_EQ(Frame(EffRectanglesFromLeftToRight, next, P), old);
}

TEST(ClipEffects, RotationalRectangleAtHalfATurnIsTheCentredRectangle) {
  // P = 50 turns by pi: the centred X x Y rectangle lands on itself.
  const TBitmap32 next = NextPicture(400, 300);
  // X = 200 and Y = 150, so the rectangle starts at (400 - 200) / 2 = 100 and (300 - 150) / 2 =
  // 75.
  TBitmap32 work = Frame(EffRotationalRectangleInCenter, next, 50);
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 400; ++x)
      ASSERT_EQ(ShowsNew(work, next, x, y), x >= 100 && x < 300 && y >= 75 && y < 225)
          << x << "," << y;
}

TEST(ClipEffects, EllipticRevealsAreMirrorImagesAboutTheCentre) {
  const int32_t W = 400, H = 300;
  const TBitmap32 next = NextPicture(W, H);
  // The effects are fetched by number through Proc(), so these five numbers must stay in the
  // table.
  for (TEffectProc proc : {Proc(87), Proc(88), Proc(165), Proc(166), Proc(167)}) {
    // 37 gives X = 148 and Y = 111. The comparison below turns the frame by half a turn: column 0
    // pairs with 399 and row 0 with 299.
    TBitmap32 work = Frame(proc, next, 37);
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x)
        ASSERT_EQ(ShowsNew(work, next, x, y), ShowsNew(work, next, W - 1 - x, H - 1 - y))
            << x << "," << y;
  }
}
