#pragma once
// What the animation engine draws over the water: a weather overlay (snow or rain) and the
// clock. The overlays subsystem (src/overlays/) implements these and the layer above both
// (the player, the tool) hands the engine their makers; the engine only sees the interfaces.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/Bitmap32.h"
#include "picture/WaveParam.h"

class TWeatherOverlay {
public:
  virtual ~TWeatherOverlay() = default;
  // Called once per frame after the objects are drawn: advance by `elapsedMs` at
  // `speedPercent` with the picture's weather values, then draw onto the target. Snow takes
  // FallSpeed as its speed step, Opacity, SizeOrAngle as its largest flake, time-based motion
  // and no layering; rain takes FallSpeed, DropLength, Opacity, 180 - SizeOrAngle as its
  // angle and time-based motion.
  virtual void Advance(uint32_t elapsedMs, int32_t speedPercent, const TWeatherParam& weather) = 0;
};

// The engine sets colour 0xFFFFFF with alpha 180 and, with the clock on, a size of an eighth
// of the picture width; every frame after the weather it asks for the position, lets the
// clock capture what lies there and draws Render() over it.
class TClockOverlay {
public:
  virtual ~TClockOverlay() = default;
  virtual void SetColor(uint32_t rgb, int32_t alpha) = 0;
  virtual void SetSize(int32_t width, int32_t height) = 0;
  // Corner: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
  virtual void SetCorner(int32_t corner) = 0;
  // Top-left corner of the clock on a picture of the given size; false when the corner is
  // none of the four, and then no clock is drawn.
  virtual bool GetPosition(int32_t width, int32_t height, int32_t& x, int32_t& y) const = 0;
  // Copies the part of `from` under the clock as its background.
  virtual void CaptureBackground(const TBitmap32& from, int32_t x, int32_t y) = 0;
  // The time of day the hands show, in milliseconds since midnight.
  virtual void SetTime(uint32_t msSinceMidnight) = 0;
  // The clock image for the time set, drawn over the captured background.
  virtual const TBitmap32& Render() = 0;
};

// How the engine makes the overlays it owns. An engine without a maker draws no weather,
// or no clock.
struct TOverlayMakers {
  // The overlay for the picture's weather, drawing onto `target`; nullptr for none.
  std::function<std::unique_ptr<TWeatherOverlay>(const TWeatherParam& weather,
                                                 TBitmap32& target)>
      Weather;
  std::function<std::unique_ptr<TClockOverlay>()> Clock;
};
