#pragma once
// The process-wide pseudo-random generator. Its 32-bit state s becomes s * 134775813 + 1 at
// every draw; Random(n) is the high 32 bits of the 64-bit product of the new state and n.
// It is used on the main thread only.
#include <cstdint>

namespace Rng {
uint32_t State();
void SetState(uint32_t state);
// A number in [0, n); 0 for n = 0 and n = 1. A negative n is taken as its unsigned 32-bit
// value, as the product rule gives.
int32_t Random(int32_t n);
// A number in [0, 1): the new state times 2^-32.
double RandomFloat();

// Puts the state back when the scope ends: for effects that draw from a fixed seed.
class TSavedState {
public:
  TSavedState() : FState(State()) {}
  ~TSavedState() { SetState(FState); }
  TSavedState(const TSavedState&) = delete;
  TSavedState& operator=(const TSavedState&) = delete;

private:
  uint32_t FState;
};
} // namespace Rng
