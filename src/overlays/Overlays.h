#pragma once
// The overlays of this program, as the animation engine asks for them (picture/Overlay.h).
#include <memory>

#include "picture/Overlay.h"

// The overlay for `weather.Kind` (1 snow, 2 rain) drawing onto `target` and initialised:
// snow with its flake count from Amount; rain with drop length factor 10 and drop count 100,
// then its drop count from Amount. None for other kinds.
std::unique_ptr<TWeatherOverlay> CreateWeatherOverlay(const TWeatherParam& weather,
                                                      TBitmap32& target);

// The analogue clock.
std::unique_ptr<TClockOverlay> CreateClockOverlay();

// Snow, rain and the clock, for an engine: TAnimEngine engine(StandardOverlays()).
TOverlayMakers StandardOverlays();
