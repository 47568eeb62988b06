#pragma once
// Falling rain over a living picture: short grey streaks, a faint tail and a brighter head,
// blended over the target. Heavier drops fall faster and are brighter.
#include <cstdint>
#include <vector>

#include "core/Bitmap32.h"
#include "picture/Overlay.h"

class TRain : public TWeatherOverlay {
public:
  static constexpr int32_t MaxDrops = 1000;

  struct TDrop {
    double X = 0, Y = 0; // top of the drop
    int32_t Weight = 2;  // 2 ... 4
    int32_t Length = 1;  // 1 ... 4
  };

  // Draws onto `target`, which must outlive the overlay.
  explicit TRain(TBitmap32& target) : Target(target) {}

  // Between 0 and MaxDrops drops; Init builds them.
  void SetDropCount(int32_t n);
  int32_t DropCount() const { return FDropCount; }
  // Places every drop at random over the target.
  void Init();
  // Moves every drop by the time in Elapsed, then draws them all.
  void Advance();
  // The engine's frame call: takes the picture's weather values, then Advance.
  void Advance(uint32_t elapsedMs, int32_t speedPercent, const TWeatherParam& weather) override;

  // How far one unit of weight falls in this frame: Elapsed / 50 x speed x SpeedPercent.
  double FallFactor() const;
  // The grey level of a drop of weight 2, 3 or 4.
  static int32_t GreyOf(int32_t weight);
  // The alphas of the tail and the head of a drop, cut to 8 bits as colour packing does.
  static uint8_t TailAlpha(int32_t weight, int32_t opacity);
  static uint8_t HeadAlpha(int32_t weight, int32_t opacity);
  // Draws one drop onto the target.
  void DrawDrop(const TDrop& drop);

  TBitmap32& Target;
  std::vector<TDrop> Drops;
  int32_t SpeedIndex = 2;
  int32_t Elapsed = 0;
  int32_t Angle = 90;
  int32_t SpeedPercent = 100;
  int32_t DropLength = 10;
  int32_t Opacity = 6;

private:
  int32_t FDropCount = 0;
};
