/*
 * Steps one shared 32-bit state with unsigned wrap-around, so setting an earlier state repeats the
 * same draws.
 */
#include "core/Random.h"

namespace {
uint32_t GState = 0;
uint32_t Next() {
  GState = GState * 134775813u + 1u;
  return GState;
}
} // namespace

namespace Rng {
uint32_t State() { return GState; }
void SetState(uint32_t state) { GState = state; }
int32_t Random(int32_t n) {
  // State 0x80000000 with n = 10 gives 5.
  uint64_t product = uint64_t(Next()) * uint64_t(uint32_t(n));
  return int32_t(uint32_t(product >> 32));
}
double RandomFloat() { return double(Next()) * (1.0 / 4294967296.0); }
} // namespace Rng
