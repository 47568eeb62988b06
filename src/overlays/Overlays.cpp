// The overlays the engine asks for: snow, rain and the clock.
#include <memory>

#include "overlays/Overlays.h"

#include "overlays/Clock.h"
#include "overlays/Rain.h"
#include "overlays/Snow.h"

// Gives null for a kind other than 1 or 2, so the caller has to check before use. Init comes last
// in both branches, once the counts are set.
std::unique_ptr<TWeatherOverlay> CreateWeatherOverlay(const TWeatherParam& weather,
                                                      TBitmap32& target) {
  if (weather.Kind == 1) {
    auto snow = std::make_unique<TSnow>(target);
    snow->SetFlakeCount(weather.Amount);
    snow->Init();
    return snow;
  }
  if (weather.Kind == 2) {
    auto rain = std::make_unique<TRain>(target);
    rain->DropLength = 10;
    rain->SetDropCount(100);
    rain->SetDropCount(weather.Amount);
    rain->Init();
    return rain;
  }
  return nullptr;
}

std::unique_ptr<TClockOverlay> CreateClockOverlay() {
  return std::make_unique<TClock>();
}

// Passes the two functions themselves; no overlay exists until one of them is called.
TOverlayMakers StandardOverlays() {
  return {CreateWeatherOverlay, CreateClockOverlay};
}
