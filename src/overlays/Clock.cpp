/*
 * Draws an analogue clock into a small bitmap of its own. For each picture the caller captures the
 * background under the clock, sets the time and calls Render, which blends two prepared lists of
 * pixels over that background and puts a disc on the centre. SetSize works out the ends of the
 * marks and declares both lists stale; Render rebuilds the marks after a change of size or colour,
 * and the hands also when the second changes. List order is drawing order, so shadows go in before
 * what casts them.
 */
#include "overlays/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Arith.h"

namespace {
constexpr TColor32 Black = Color32(0, 0, 0);
constexpr uint8_t MarkShadow = 100, HourShadow = 100, HandShadow = 80;

// The point at `angle` degrees clockwise from 12 o'clock and `radius` from (cx, cy). Whole
// angles take the exact sines of whole degrees.
TClock::TPoint PointAt(int32_t cx, int32_t cy, double angle, int32_t radius) {
  double s, c;
  // The bound keeps the cast to int32_t in range. At odd minutes the hour hand stands on a half
  // degree and takes the other branch.
  if (angle == std::floor(angle) && std::fabs(angle) < 1e9) {
    s = SinDeg(int32_t(angle));
    c = CosDeg(int32_t(angle));
  } else {
    const double rad = angle * 3.14159265358979323846 / 180;
    s = std::sin(rad);
    c = std::cos(rad);
  }
  // Rows count downwards, so the cosine is subtracted: 90 degrees and radius 40 from (50, 50) give
  // (90, 50).
  return {cx + RoundHalfEven(s * radius), cy - RoundHalfEven(c * radius)};
}

TClock::TPoint Shifted(TClock::TPoint p) {
  return {p.X + 1, p.Y + 1};
}
} // namespace

void TClock::SetColor(uint32_t rgb, int32_t alpha) {
  ClockColor = rgb & 0xFFFFFF;
  ClockAlpha = alpha;
}

void TClock::SetSize(int32_t width, int32_t height) {
  FImage.SetSize(width, height);
  FWidth = FImage.Width();
  FHeight = FImage.Height();
  FFiller.Reserve(FWidth);
  // The listed offsets contain the width, so they mean other pixels after a size change.
  FMarksListed = FHandsListed = false;
  // Room for the hands' blends at any angle, so that a new second allocates nothing.
  FHands.reserve(size_t(64) * size_t(FWidth) + 64);
  const int32_t cx = FWidth / 2, cy = FHeight / 2;
  // A height of 100 gives radii of 40, 38 and 34: every fifth mark runs from 40 in to 34, the
  // others only to 38.
  FOuterRadius = cy - 10;
  FMinorRadius = RoundHalfEven(FOuterRadius * 19 / 20.0);
  FMajorRadius = RoundHalfEven(FOuterRadius * 8.5 / 10);
  for (int i = 1; i <= 60; ++i) {
    FOuter[size_t(i - 1)] = PointAt(cx, cy, 6 * i, FOuterRadius);
    FInner[size_t(i - 1)] = PointAt(cx, cy, 6 * i, i % 5 != 0 ? FMinorRadius : FMajorRadius);
  }
}

// Keeps the clock 10 pixels from the edges: a 100 x 100 clock top-right in an 800 x 600 picture
// goes to (690, 10). On false, x and y are left as they were.
bool TClock::GetPosition(int32_t width, int32_t height, int32_t& x, int32_t& y) const {
  const bool right = Position == 1 || Position == 3, bottom = Position == 2 || Position == 3;
  if (Position < 0 || Position > 3) return false;
  x = right ? width - FWidth - 10 : 10;
  y = bottom ? height - FHeight - 10 : 10;
  return true;
}

void TClock::CaptureBackground(const TBitmap32& from, int32_t x, int32_t y) {
  // What lies outside `from` stays black.
  for (int32_t r = 0; r < FHeight; ++r) {
    TColor32* out = FImage.Row(r);
    const int64_t sy = int64_t(y) + r;
    if (sy < 0 || sy >= from.Height()) {
      std::fill(out, out + FWidth, 0);
      continue;
    }
    // Columns c0 to c1 of the clock lie over the source: 100 wide at x = -20 starts at c0 = 20,
    // and at x = 750 of 800 ends at c1 = 50. Taking c0 as the lower bound for c1 keeps the range
    // from turning negative when the clock is wholly outside.
    const int64_t c0 = std::clamp<int64_t>(-int64_t(x), 0, FWidth);
    const int64_t c1 = std::clamp<int64_t>(int64_t(from.Width()) - x, c0, FWidth);
    std::fill(out, out + c0, 0);
    if (c1 > c0)
      std::memcpy(out + c0, from.Row(int(sy)) + (x + c0), size_t(c1 - c0) * sizeof(TColor32));
    std::fill(out + c1, out + FWidth, 0);
  }
}

// At 15:30:20 the angles are 105, 180 and 120. The hour hand moves half a degree a minute, and the
// minute hand jumps once a minute, as seconds do not enter into either.
TClock::THandAngles TClock::HandAnglesAt(uint32_t msSinceMidnight) {
  const uint32_t seconds = TimeOfDay(msSinceMidnight) / 1000;
  const int32_t h24 = int32_t(seconds / 3600), m = int32_t(seconds / 60 % 60),
                s = int32_t(seconds % 60);
  const int32_t h12 = h24 % 12 == 0 ? 12 : h24 % 12;
  return {30.0 * h12 + m / 2.0, 6 * m, 6 * s};
}

void TClock::HandEnds(TPoint& hour, TPoint& minute, TPoint& second) const {
  const int32_t cx = FWidth / 2, cy = FHeight / 2;
  const int32_t shortHand = RoundHalfEven(cy * 5 / 10.0), longHand = RoundHalfEven(cy * 8 / 10.0);
  const THandAngles a = HandAnglesAt(FTime);
  hour = PointAt(cx, cy, a.Hour, shortHand);
  minute = PointAt(cx, cy, a.Minute, longHand);
  second = PointAt(cx, cy, a.Second, longHand);
}

void TClock::ThinLine(std::vector<TBlend>& to, TPoint a, TPoint b, TColor32 rgb, uint8_t alpha) {
  if (alpha == 0) return;
  const uint32_t w = uint32_t(FWidth);
  Raster::TraceLine(FWidth, FHeight, a.X, a.Y, b.X, b.Y, [&](int32_t x, int32_t y) {
    to.push_back({uint32_t(y) * w + uint32_t(x), rgb, alpha});
  });
}

// Covers two slanted strips, one 2 pixels wide and one 2 pixels high. An upright line gives the
// second no area and a level line the first, so together they keep the line thick in any
// direction. Pixels under both strips are listed, and blended, twice.
void TClock::ThickLine(std::vector<TBlend>& to, TPoint a, TPoint b, TColor32 rgb, uint8_t alpha) {
  const uint32_t w = uint32_t(FWidth);
  auto add = [&](int y, int x0, const uint8_t* alphas, int n) {
    for (int i = 0; i < n; ++i)
      if (alphas[i]) to.push_back({uint32_t(y) * w + uint32_t(x0 + i), rgb, alphas[i]});
  };
  const double x1 = a.X, y1 = a.Y, x2 = b.X, y2 = b.Y;
  const Raster::TPointF across[4] = {{x1 - 1, y1}, {x1 + 1, y1}, {x2 + 1, y2}, {x2 - 1, y2}};
  FFiller.Cover(FWidth, FHeight, across, 4, alpha, add);
  const Raster::TPointF down[4] = {{x1, y1 + 1}, {x1, y1 - 1}, {x2, y2 - 1}, {x2, y2 + 1}};
  FFiller.Cover(FWidth, FHeight, down, 4, alpha, add);
}

void TClock::ListMarks() {
  const TColor32 colour = ClockColor & 0xFFFFFF;
  const uint8_t alpha = uint8_t(ClockAlpha);
  FMarks.clear();
  for (int i = 1; i <= 60; ++i) {
    const TPoint outer = FOuter[size_t(i - 1)], inner = FInner[size_t(i - 1)];
    if (i % 5 != 0) {
      ThinLine(FMarks, Shifted(outer), Shifted(inner), Black, MarkShadow);
      ThinLine(FMarks, outer, inner, colour, alpha);
    } else {
      ThickLine(FMarks, Shifted(outer), Shifted(inner), Black, MarkShadow);
      ThickLine(FMarks, outer, inner, colour, alpha);
    }
  }
  FMarksListed = true;
}

void TClock::ListHands() {
  const TColor32 colour = ClockColor & 0xFFFFFF;
  const uint8_t alpha = uint8_t(ClockAlpha);
  const TPoint centre{FWidth / 2, FHeight / 2};
  TPoint hour, minute, second;
  HandEnds(hour, minute, second);
  FHands.clear();
  // The minute hand comes first, then the hour hand and the second hand, so the later ones lie on
  // top where they cross.
  ThickLine(FHands, Shifted(centre), Shifted(minute), Black, HandShadow);
  ThickLine(FHands, centre, minute, colour, alpha);
  ThickLine(FHands, Shifted(centre), Shifted(hour), Black, HourShadow);
  ThickLine(FHands, centre, hour, colour, alpha);
  ThinLine(FHands, Shifted(centre), Shifted(second), Black, HandShadow);
  ThinLine(FHands, centre, second, colour, alpha);
  FHandsListed = true;
  FHandsSecond = FTime / 1000;
}

void TClock::CentreDisc() {
  // The circle inscribed in the 8 x 8 box from (cx - 4, cy - 4): pixels whose centres lie
  // within 4 of the box centre, those on its rim in grey, the inside in the clock colour.
  const int32_t cx = FWidth / 2, cy = FHeight / 2;
  const auto inside = [&](int32_t px, int32_t py) {
    const double dx = px + 0.5 - cx, dy = py + 0.5 - cy;
    return dx * dx + dy * dy <= 16.0;
  };
  const TColor32 fill = 0xFF000000u | (ClockColor & 0xFFFFFF), rim = Color32(0x70, 0x70, 0x70);
  for (int32_t py = cy - 4; py < cy + 4; ++py)
    for (int32_t px = cx - 4; px < cx + 4; ++px) {
      if (!inside(px, py) || !FImage.Contains(px, py)) continue;
      // A pixel is rim when a direct neighbour is outside: (cx - 4, cy - 1) has a squared distance
      // of 12.5 and is inside, its left neighbour has 20.5 and is not.
      const bool edge =
          !inside(px - 1, py) || !inside(px + 1, py) || !inside(px, py - 1) || !inside(px, py + 1);
      FImage.Pixel(px, py) = edge ? rim : fill;
    }
}

// Blends into the captured background in place, so CaptureBackground must run before each call;
// otherwise the clock is blended over its own last drawing.
const TBitmap32& TClock::Render() {
  // ClockColor and ClockAlpha are public and can change without SetColor, so they are compared
  // here with the values the lists were made for.
  if (FListedColor != ClockColor || FListedAlpha != ClockAlpha) {
    FMarksListed = FHandsListed = false;
    FListedColor = ClockColor;
    FListedAlpha = ClockAlpha;
  }
  if (!FMarksListed) ListMarks();
  if (!FHandsListed || FHandsSecond != FTime / 1000) ListHands();
  TColor32* bits = FImage.Bits();
  for (const TBlend& b : FMarks) Raster::BlendPixel(bits[b.Offset], b.Rgb, b.Alpha);
  for (const TBlend& b : FHands) Raster::BlendPixel(bits[b.Offset], b.Rgb, b.Alpha);
  CentreDisc();
  return FImage;
}
