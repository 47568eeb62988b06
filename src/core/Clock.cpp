/*
 * Ticks come from one replaceable source, or from the system's counter while that source is empty.
 */
#include "core/Clock.h"

#include "platform/System.h"

namespace {
std::function<uint32_t()>& Source() {
  static std::function<uint32_t()> source;
  return source;
}
} // namespace

uint32_t TickCount() {
  auto& source = Source();
  return source ? source() : Platform::SystemTickCount();
}

void SetTickSource(std::function<uint32_t()> source) { Source() = std::move(source); }

TVirtualClock::TVirtualClock(uint32_t start) : FNow(start) {
  SetTickSource([this] { return FNow; });
}
// The installed lambda holds this, so it must not outlive the clock.
TVirtualClock::~TVirtualClock() { SetTickSource({}); }
