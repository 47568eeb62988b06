#pragma once
// An analogue clock with 60 marks and hour, minute and second hands, drawn half-transparent
// with a dark shadow over what the frame holds in one corner of the picture. The clock shows
// the time of day its caller sets; it never reads the system's clock.
#include <array>
#include <cstdint>
#include <vector>

#include "core/Bitmap32.h"
#include "core/TimeOfDay.h"
#include "overlays/Raster.h"
#include "picture/Overlay.h"

class TClock : public TClockOverlay {
public:
  struct TPoint {
    int32_t X = 0, Y = 0;
    bool operator==(const TPoint&) const = default;
  };
  // Angles in degrees, clockwise from 12 o'clock.
  struct THandAngles {
    double Hour = 0;
    int32_t Minute = 0, Second = 0;
  };
  TClock() { SetSize(100, 100); }

  void SetColor(uint32_t rgb, int32_t alpha) override;
  void SetSize(int32_t width, int32_t height) override;
  void SetCorner(int32_t corner) override { Position = corner; }
  bool GetPosition(int32_t width, int32_t height, int32_t& x, int32_t& y) const override;
  void CaptureBackground(const TBitmap32& from, int32_t x, int32_t y) override;
  void SetTime(uint32_t msSinceMidnight) override { FTime = TimeOfDay(msSinceMidnight); }
  const TBitmap32& Render() override;

  // The hands' angles at a time of day: the hour on a 12-hour dial (12 at noon and at
  // midnight) times 30 plus half the minutes, the minutes and the seconds times 6.
  static THandAngles HandAnglesAt(uint32_t msSinceMidnight);
  // The end of the hour, minute and second hand for the time set.
  void HandEnds(TPoint& hour, TPoint& minute, TPoint& second) const;
  // The ends of mark i (1 to 60): on the outer circle and on the inner one.
  TPoint OuterPoint(int i) const { return FOuter[size_t(i - 1)]; }
  TPoint InnerPoint(int i) const { return FInner[size_t(i - 1)]; }
  int32_t OuterRadius() const { return FOuterRadius; }
  int32_t MinorRadius() const { return FMinorRadius; }
  int32_t MajorRadius() const { return FMajorRadius; }
  const TBitmap32& ClockImage() const { return FImage; }

  int32_t ClockAlpha = 180;
  uint32_t ClockColor = 0xFFFFFF;
  // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right; any other value draws no clock.
  int32_t Position = 1;

private:
  // One blend of a drawing: marks and hands are worked out into lists of these when the size,
  // the colour or the shown second changes, and replayed over every captured background.
  struct TBlend {
    uint32_t Offset; // y * w + x
    TColor32 Rgb;
    uint8_t Alpha;
  };
  void ThinLine(std::vector<TBlend>& to, TPoint a, TPoint b, TColor32 rgb, uint8_t alpha);
  void ThickLine(std::vector<TBlend>& to, TPoint a, TPoint b, TColor32 rgb, uint8_t alpha);
  void ListMarks();
  void ListHands();
  void CentreDisc();

  TBitmap32 FImage;
  int32_t FWidth = 0, FHeight = 0;
  int32_t FOuterRadius = 0, FMinorRadius = 0, FMajorRadius = 0;
  std::array<TPoint, 60> FOuter{}, FInner{};
  uint32_t FTime = 0;
  Raster::TPolygonFiller FFiller;
  std::vector<TBlend> FMarks, FHands;
  // What the lists were made for; a size change clears both.
  bool FMarksListed = false, FHandsListed = false;
  uint32_t FListedColor = 0, FHandsSecond = 0;
  int32_t FListedAlpha = 0;
};
