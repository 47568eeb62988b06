#pragma once
// The millisecond tick count that all timing reads. It comes from the platform, unless a test
// or the headless tool installs a virtual clock.
#include <cstdint>
#include <functional>

uint32_t TickCount();
// Installs a tick source (an empty function restores the system's).
void SetTickSource(std::function<uint32_t()> source);

// A clock that moves only when told to: for reproducible runs.
class TVirtualClock {
public:
  explicit TVirtualClock(uint32_t start = 0);
  ~TVirtualClock();
  void Advance(uint32_t ms) { FNow += ms; }
  void Set(uint32_t now) { FNow = now; }
  uint32_t Now() const { return FNow; }

private:
  uint32_t FNow;
};
