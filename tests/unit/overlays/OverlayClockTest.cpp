// The analogue clock: its geometry, its corners, its hands and what it draws.
#include <gtest/gtest.h>

#include <cmath>

#include "overlays/Clock.h"

namespace {
constexpr uint32_t Hms(uint32_t h, uint32_t m, uint32_t s) {
  return ((h * 60 + m) * 60 + s) * 1000;
}

uint8_t Blend(uint8_t old, uint8_t colour, int a) {
  return uint8_t((colour * a + old * (255 - a) + 127) / 255);
}

TColor32 Grey(uint8_t v) {
  return Color32(v, v, v);
}

// A 128-pixel clock, the size an eighth of a 1024-pixel picture gives.
struct TClock128 {
  TClock128() { Clock.SetSize(128, 128); }
  TClock Clock;
};
} // namespace

TEST(Clock, RadiiOfTheClockOnA1024PixelPicture) {
  TClock128 c;
  EXPECT_EQ(c.Clock.OuterRadius(), 54);
  EXPECT_EQ(c.Clock.MinorRadius(), 51);
  EXPECT_EQ(c.Clock.MajorRadius(), 46); // 45.9 rounded
  // The hand lengths: 32 for the hour, 51 for minutes and seconds (seen at 3:00:00).
  c.Clock.SetTime(Hms(3, 0, 0));
  TClock::TPoint hour, minute, second;
  c.Clock.HandEnds(hour, minute, second);
  EXPECT_EQ(hour, (TClock::TPoint{96, 64}));
  EXPECT_EQ(minute, (TClock::TPoint{64, 13}));
  EXPECT_EQ(second, (TClock::TPoint{64, 13}));
}

TEST(Clock, Marks) {
  TClock128 c;
  // Mark 15, three o'clock, a five-minute mark.
  EXPECT_EQ(c.Clock.OuterPoint(15), (TClock::TPoint{118, 64}));
  EXPECT_EQ(c.Clock.InnerPoint(15), (TClock::TPoint{110, 64}));
  EXPECT_EQ(c.Clock.OuterPoint(60), (TClock::TPoint{64, 10}));
  EXPECT_EQ(c.Clock.InnerPoint(60), (TClock::TPoint{64, 18}));
  // Mark 16 at 96 degrees runs from distance 54 to 51: sin 96 x 54 = 53.70, cos 96 x 54 = -5.64.
  EXPECT_EQ(c.Clock.OuterPoint(16), (TClock::TPoint{118, 70}));
  EXPECT_EQ(c.Clock.InnerPoint(16), (TClock::TPoint{115, 69}));
}

TEST(Clock, Corners) {
  struct {
    int32_t Corner;
    bool Drawn;
    int32_t X, Y;
  } cases[] = {{0, true, 10, 10}, {1, true, 886, 10}, {2, true, 10, 630}, {3, true, 886, 630},
               {4, false, 0, 0},  {-1, false, 0, 0},  {255, false, 0, 0}};
  for (const auto& c : cases) {
    TClock128 k;
    k.Clock.SetCorner(c.Corner);
    int32_t x = -5, y = -5;
    ASSERT_EQ(k.Clock.GetPosition(1024, 768, x, y), c.Drawn) << c.Corner;
    if (!c.Drawn) continue;
    EXPECT_EQ(x, c.X) << c.Corner;
    EXPECT_EQ(y, c.Y) << c.Corner;
  }
}

TEST(Clock, HandAngles) {
  struct {
    uint32_t Time;
    double Hour;
    int32_t Minute, Second;
  } cases[] = {
      {Hms(12, 30, 0), 375, 180, 0}, // half way to one o'clock: 12 x 30 + 15
      {Hms(0, 30, 0), 375, 180, 0},  // midnight is 12 too
      {Hms(3, 0, 0), 90, 0, 0},           {Hms(13, 45, 30) + 999, 52.5, 270, 180},
      {Hms(23, 59, 59), 359.5, 354, 354},
  };
  for (const auto& c : cases) {
    const TClock::THandAngles a = TClock::HandAnglesAt(c.Time);
    EXPECT_DOUBLE_EQ(a.Hour, c.Hour) << c.Time;
    EXPECT_EQ(a.Minute, c.Minute) << c.Time;
    EXPECT_EQ(a.Second, c.Second) << c.Time;
  }
}

TEST(Clock, RenderDrawsOverTheCapturedBackground) {
  // At 6:00:15 the minute hand points up, the hour hand down and the second hand right.
  TClock128 c;
  c.Clock.SetColor(0x3366CC, 180);
  c.Clock.SetTime(Hms(6, 0, 15));
  TBitmap32 frame(300, 200, Grey(100));
  c.Clock.CaptureBackground(frame, 20, 30);
  const TBitmap32& img = c.Clock.Render();
  ASSERT_EQ(img.Width(), 128);
  // The centre disc is opaque in the clock colour, its rim grey.
  EXPECT_EQ(img.Pixel(64, 64), Color32(0x33, 0x66, 0xCC));
  EXPECT_EQ(img.Pixel(62, 63), Color32(0x33, 0x66, 0xCC));
  EXPECT_EQ(img.Pixel(60, 64), Color32(0x70, 0x70, 0x70));
  EXPECT_EQ(img.Pixel(59, 64), Grey(100));
  // The minute hand fills x 63 and 64 up to row 13; its shadow x 64 and 65 down to row 14.
  const TColor32 hand =
      Color32(Blend(100, 0x33, 180), Blend(100, 0x66, 180), Blend(100, 0xCC, 180));
  EXPECT_EQ(img.Pixel(63, 30), hand);
  EXPECT_EQ(img.Pixel(65, 30), Grey(Blend(100, 0, 80)));
  EXPECT_EQ(img.Pixel(62, 30), Grey(100));
  EXPECT_EQ(img.Pixel(66, 30), Grey(100));
  // The second hand is a thin line along row 64, its shadow along row 65.
  EXPECT_EQ(img.Pixel(100, 64), hand);
  EXPECT_EQ(img.Pixel(100, 65), Grey(Blend(100, 0, 80)));
  EXPECT_EQ(img.Pixel(100, 63), Grey(100));
  // Away from marks and hands the frame shows through.
  EXPECT_EQ(img.Pixel(40, 40), Grey(100));
  EXPECT_EQ(img.Pixel(2, 2), Grey(100));
  // A second render over a new capture draws the same: nothing accumulates.
  const TBitmap32 first = img;
  c.Clock.CaptureBackground(frame, 20, 30);
  EXPECT_EQ(c.Clock.Render(), first);
}

TEST(Clock, CaptureOutsideTheFrameIsBlack) {
  TClock k;
  k.SetSize(20, 20);
  TBitmap32 frame(30, 30, Grey(50));
  k.CaptureBackground(frame, 20, -5);
  const TBitmap32& img = k.ClockImage();
  EXPECT_EQ(img.Pixel(9, 5), Grey(50));
  EXPECT_EQ(img.Pixel(10, 5), 0u);
  EXPECT_EQ(img.Pixel(5, 4), 0u);
}

TEST(Clock, TinyAndEmptyClocksDrawWhatFits) {
  for (int size : {0, 1, 5, 21, 22}) {
    TClock k;
    k.SetSize(size, size);
    TBitmap32 frame(40, 40, Grey(10));
    k.CaptureBackground(frame, 0, 0);
    EXPECT_EQ(k.Render().Width(), size);
  }
}
