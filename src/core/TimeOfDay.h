#pragma once
// Times of day in milliseconds since midnight, as the clock overlay and the show count them.
#include <cstdint>

constexpr uint32_t DayMs = 24u * 3600u * 1000u;

// The time of day `ms` milliseconds after a midnight: what is past the last whole day.
constexpr uint32_t TimeOfDay(uint64_t ms) {
  return uint32_t(ms % DayMs);
}

// The time of day of a clock reading (hour 0..23, minute and second 0..59, ms 0..999).
constexpr uint32_t TimeOfDay(uint32_t hour, uint32_t minute, uint32_t second, uint32_t ms = 0) {
  return ((hour * 60 + minute) * 60 + second) * 1000 + ms;
}
