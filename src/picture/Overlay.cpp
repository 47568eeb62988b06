// This build has no rain, snow or clock overlays yet: pictures with weather animate their
// water and draw no weather, and the clock is not drawn. The overlays subsystem replaces these
// two factories with its own.
#include "picture/Overlay.h"

std::unique_ptr<TWeatherOverlay> CreateWeatherOverlay(const TWeatherParam&, TBitmap32&) {
  return nullptr;
}

std::unique_ptr<TClockOverlay> CreateClockOverlay() {
  return nullptr;
}
