#include <gtest/gtest.h>

#include <string>

#include "core/Random.h"
#include "transitions/EffectTable.h"
#include "transitions/TransitionRunner.h"

namespace {
// The effect numbers of the clip-shape families: curve, bars, shred, speckle, wedge, diamond
// and zigzag, tiles, blinds, rotating shape.
const int ClipEffectNumbers[] = {
    61,  62,  72,  73,  83,  84,  85,  86,  87,  88,  63,  64,  65,  66,  67,  74,  75,  76,  77,
    78,  89,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 101, 102, 68,  69,  70,  71,
    79,  80,  81,  82,  103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 125, 126, 127, 128, 113,
    114, 115, 116, 117, 118, 119, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 165, 166,
    167, 120, 129, 144, 152, 164, 138, 139, 140, 141, 142, 143, 145, 146, 147, 148, 149, 150, 151,
};

// Shreds and speckles draw from the shared generator without fixing the seed.
bool DrawsAtRandom(int number) {
  return (number >= 68 && number <= 71) || (number >= 79 && number <= 82) ||
         (number >= 103 && number <= 112) || (number >= 125 && number <= 128);
}

TEffectProc Proc(int number) {
  return EffectTable[size_t(number - 1)].Proc;
}

constexpr TColor32 OldColour = Color32(0, 0, 0);

// A next picture whose every pixel differs from its neighbours and from the old picture, so
// that a pixel copied from the wrong place shows.
TBitmap32 NextPicture(int32_t W, int32_t H) {
  TBitmap32 next(W, H);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) next.Pixel(x, y) = 0xFF000000u | uint32_t(y * W + x + 1);
  return next;
}

TBitmap32 Frame(TEffectProc proc, const TBitmap32& next, int32_t P) {
  const int32_t W = next.Width(), H = next.Height();
  TBitmap32 work(W, H, OldColour);
  int32_t X, Y;
  TransitionXY(W, H, P, X, Y);
  proc(work, next, W, H, X, Y, P);
  return work;
}

// What a frame shows: how many pixels are the next picture's in place, and the first pixel
// that is neither that nor the old picture (none when StrayCount is 0).
struct TFrameMix {
  int64_t New = 0;
  int64_t StrayCount = 0;
  int32_t StrayX = -1, StrayY = -1;
  std::string Strays() const {
    return std::to_string(StrayCount) + " pixels are neither picture, the first at " +
           std::to_string(StrayX) + "," + std::to_string(StrayY);
  }
};

TFrameMix MixOf(const TBitmap32& work, const TBitmap32& next) {
  TFrameMix m;
  for (int32_t y = 0; y < work.Height(); ++y)
    for (int32_t x = 0; x < work.Width(); ++x) {
      if (work.Pixel(x, y) == next.Pixel(x, y)) {
        ++m.New;
      } else if (work.Pixel(x, y) != OldColour && m.StrayCount++ == 0) {
        m.StrayX = x;
        m.StrayY = y;
      }
    }
  return m;
}
// Whether the frame shows the next picture in place at (x, y).
bool ShowsNew(const TBitmap32& work, const TBitmap32& next, int32_t x, int32_t y) {
  return work.Pixel(x, y) == next.Pixel(x, y);
}
} // namespace

TEST(ClipEffects, StartWithTheOldAndEndWithTheNewPicture) {
  struct {
    int32_t W, H;
  } sizes[] = {{640, 480}, {1024, 768}, {480, 640}, {1000, 500}};
  for (auto s : sizes) {
    const TBitmap32 next = NextPicture(s.W, s.H);
    const TBitmap32 old(s.W, s.H, OldColour);
    for (int number : ClipEffectNumbers) {
      Rng::SetState(1);
      if (!DrawsAtRandom(number)) {
        EXPECT_EQ(Frame(Proc(number), next, 0), old) << number << " " << s.W;
      }
      EXPECT_EQ(Frame(Proc(number), next, 100), next) << number << " " << s.W;
    }
  }
}

TEST(ClipEffects, MidwayFramesMixTheTwoPicturesInPlace) {
  const TBitmap32 next = NextPicture(200, 150);
  for (int number : ClipEffectNumbers) {
    const TFrameMix m = MixOf(Frame(Proc(number), next, 40), next);
    EXPECT_EQ(m.StrayCount, 0) << "effect " << number << ": " << m.Strays();
    EXPECT_GT(m.New, 0) << "effect " << number << " shows nothing of the next picture";
    EXPECT_LT(m.New, 200 * 150) << "effect " << number << " shows nothing of the old picture";
  }
}

// Every pixel of every frame is the old picture or the next one in place.
TEST(ClipEffects, OddAndTinySizesShowOnlyTheTwoPicturesInPlace) {
  struct {
    int32_t W, H;
  } sizes[] = {{641, 481}, {101, 77}, {7, 5}, {1, 1}, {2, 3}, {19, 200}};
  for (auto s : sizes) {
    const TBitmap32 next = NextPicture(s.W, s.H);
    for (int number : ClipEffectNumbers)
      for (int32_t P : {0, 1, 33, 50, 99, 100}) {
        const TFrameMix m = MixOf(Frame(Proc(number), next, P), next);
        EXPECT_EQ(m.StrayCount, 0) << "effect " << number << " at " << s.W << "x" << s.H << ", "
                                   << P << " %: " << m.Strays();
      }
  }
}

// A sanitizer crash test: with empty images there is nothing to draw, and nothing is read.
TEST(ClipEffects, SanitizerCrashTestOnEmptyImages) {
  const TBitmap32 none;
  for (int number : ClipEffectNumbers) {
    TBitmap32 empty;
    Proc(number)(empty, none, 0, 0, 0, 0, 50);
    EXPECT_TRUE(empty.Empty()) << number;
  }
}

TEST(ClipEffects, BarsInFromRightAtAQuarterAndThreeQuarters) {
  // 1024 x 768, bands of 16: at P = 25 the even bands are filled from x = 512 and the odd
  // ones empty; at P = 75 the even bands are full and the odd ones filled from x = 512.
  const TBitmap32 next = NextPicture(1024, 768);
  TBitmap32 quarter = Frame(Proc(63), next, 25);
  TBitmap32 threeQuarters = Frame(Proc(63), next, 75);
  EXPECT_EQ(MixOf(quarter, next).StrayCount, 0) << "25 %: " << MixOf(quarter, next).Strays();
  EXPECT_EQ(MixOf(threeQuarters, next).StrayCount, 0)
      << "75 %: " << MixOf(threeQuarters, next).Strays();
  for (int32_t y = 0; y < 768; ++y) {
    bool even = (y / 16) % 2 == 0;
    for (int32_t x = 0; x < 1024; x += 7) {
      ASSERT_EQ(ShowsNew(quarter, next, x, y), even && x >= 512) << x << "," << y;
      ASSERT_EQ(ShowsNew(threeQuarters, next, x, y), even || x >= 512) << x << "," << y;
    }
  }
}

TEST(ClipEffects, UnevenShredFromLeftEndsScatterAroundTheMiddle) {
  // 1024 x 768 at P = 50: strips 4 pixels high whose right ends lie in 410 ... 613.
  const TBitmap32 next = NextPicture(1024, 768);
  Rng::SetState(2024);
  TBitmap32 work = Frame(Proc(69), next, 50);
  EXPECT_EQ(MixOf(work, next).StrayCount, 0) << MixOf(work, next).Strays();
  std::vector<int32_t> ends(768);
  for (int32_t y = 0; y < 768; ++y) {
    int32_t& end = ends[size_t(y)];
    while (end < 1024 && ShowsNew(work, next, end, y)) ++end;
    ASSERT_GE(end, 410) << y;
    ASSERT_LE(end, 613) << y;
    for (int32_t x = end; x < 1024; ++x) ASSERT_FALSE(ShowsNew(work, next, x, y));
    ASSERT_EQ(end, ends[size_t(y - y % 4)]) << y; // one end per strip
  }
  EXPECT_NE(ends[0], ends[4]);
}

TEST(ClipEffects, ShredsAndSpecklesFollowTheGeneratorAndAdvanceIt) {
  const TBitmap32 next = NextPicture(320, 240);
  for (int number : ClipEffectNumbers) {
    if (!DrawsAtRandom(number)) continue;
    Rng::SetState(77);
    TBitmap32 first = Frame(Proc(number), next, 50);
    uint32_t after = Rng::State();
    EXPECT_NE(after, 77u) << number;
    Rng::SetState(77);
    EXPECT_EQ(Frame(Proc(number), next, 50), first) << number;
    EXPECT_NE(Frame(Proc(number), next, 50), first) << number; // new ragged ends next frame
  }
}

TEST(ClipEffects, RandomSquaresAppearUsesCellsAndASizeSeed) {
  // 1024 x 768: cells of 32 pixels, seed 16 * 1792 = 28672, one draw per cell, columns of
  // cells from the left, each from the top.
  const int32_t W = 1024, H = 768, cell = 32;
  const TBitmap32 next = NextPicture(W, H);
  for (int32_t P : {10, 50, 90}) {
    Rng::SetState(0xDEADBEEF);
    TBitmap32 work = Frame(Proc(129), next, P);
    EXPECT_EQ(MixOf(work, next).StrayCount, 0) << P << " %: " << MixOf(work, next).Strays();
    EXPECT_EQ(Rng::State(), 0xDEADBEEFu);
    EXPECT_EQ(Frame(Proc(129), next, P), work);
    Rng::TSavedState keep;
    Rng::SetState(28672);
    for (int32_t x = 0; x < W; x += cell)
      for (int32_t y = 0; y < H; y += cell) {
        bool shown = Rng::Random(100) < P;
        for (int32_t k = 0; k < cell; k += 5)
          ASSERT_EQ(ShowsNew(work, next, x + k, y + cell - 1 - k), shown) << x << "," << y;
      }
  }
  // A square once shown stays shown.
  TBitmap32 early = Frame(Proc(129), next, 30);
  TBitmap32 later = Frame(Proc(129), next, 31);
  for (int32_t y = 0; y < H; y += 3)
    for (int32_t x = 0; x < W; x += 3)
      if (ShowsNew(early, next, x, y)) {
        ASSERT_TRUE(ShowsNew(later, next, x, y));
      }
}

TEST(ClipEffects, UnevenBlindFromLeftOnWidth1000) {
  // P = 50: X = 500, two slats of 500 pixels, each filled 250 pixels.
  const TBitmap32 next = NextPicture(1000, 40);
  TBitmap32 work = Frame(Proc(140), next, 50);
  EXPECT_EQ(MixOf(work, next).StrayCount, 0) << MixOf(work, next).Strays();
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 1000; ++x)
      ASSERT_EQ(ShowsNew(work, next, x, y), x < 250 || (x >= 500 && x < 750)) << x;
}

TEST(ClipEffects, BlindVerticallyOpensSlatsAboutTheirMiddles) {
  // W = 400: slats n = 11 wide every 22 pixels; at P = 50 a = MulDiv(11, 50, 100) = 6.
  const TBitmap32 next = NextPicture(400, 30);
  TBitmap32 work = Frame(Proc(138), next, 50);
  EXPECT_EQ(MixOf(work, next).StrayCount, 0) << MixOf(work, next).Strays();
  for (int32_t x = 0; x < 400; ++x) {
    int32_t k = x % 22;
    ASSERT_EQ(ShowsNew(work, next, x, 17), k >= 5 && k < 17) << x;
  }
}

TEST(ClipEffects, CircularShredCellsOn1000x500) {
  // a = 51: circles centred on (51 + 102 i, 51 + 102 j); b = 38 at P = 50, 77 at P = 100.
  const TBitmap32 next = NextPicture(1000, 500);
  TBitmap32 half = Frame(Proc(152), next, 50);
  EXPECT_EQ(MixOf(half, next).StrayCount, 0) << MixOf(half, next).Strays();
  for (int32_t x = 0; x < 102; ++x) ASSERT_EQ(ShowsNew(half, next, x, 51), x >= 13 && x < 89) << x;
  EXPECT_TRUE(ShowsNew(half, next, 51 + 102 * 9, 51 + 102 * 4));
  EXPECT_FALSE(ShowsNew(half, next, 102, 102));
  EXPECT_EQ(Frame(Proc(152), next, 100), next);
}

TEST(ClipEffects, RectanglesFromLeftToRightNeedTwentyRows) {
  const TBitmap32 next = NextPicture(200, 19);
  const TBitmap32 old(200, 19, OldColour);
  for (int32_t P = 0; P <= 100; P += 5) EXPECT_EQ(Frame(Proc(145), next, P), old);
}

TEST(ClipEffects, RotationalRectangleAtHalfATurnIsTheCentredRectangle) {
  // P = 50 turns by pi: the centred X x Y rectangle lands on itself.
  const TBitmap32 next = NextPicture(400, 300);
  TBitmap32 work = Frame(Proc(149), next, 50);
  EXPECT_EQ(MixOf(work, next).StrayCount, 0) << MixOf(work, next).Strays();
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 400; ++x)
      ASSERT_EQ(ShowsNew(work, next, x, y), x >= 100 && x < 300 && y >= 75 && y < 225)
          << x << "," << y;
}

TEST(ClipEffects, EllipticRevealsAreMirrorImagesAboutTheCentre) {
  const int32_t W = 400, H = 300;
  const TBitmap32 next = NextPicture(W, H);
  for (int number : {87, 88, 165, 166, 167}) {
    TBitmap32 work = Frame(Proc(number), next, 37);
    EXPECT_EQ(MixOf(work, next).StrayCount, 0)
        << "effect " << number << ": " << MixOf(work, next).Strays();
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x)
        ASSERT_EQ(ShowsNew(work, next, x, y), ShowsNew(work, next, W - 1 - x, H - 1 - y))
            << "effect " << number << " at " << x << "," << y;
  }
}
