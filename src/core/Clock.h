#pragma once
// A clock that moves only when told to: the headless hosts' time, for reproducible runs.
// Nothing below the hosts reads a clock; they hand the time down.
#include <cstdint>

class TVirtualClock {
public:
  explicit TVirtualClock(uint32_t start = 0) : FNow(start) {}
  void Advance(uint32_t ms) { FNow += ms; }
  void Set(uint32_t now) { FNow = now; }
  uint32_t Now() const { return FNow; }

private:
  uint32_t FNow;
};
