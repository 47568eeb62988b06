#pragma once
// Arithmetic as the player computes it: rounding to the nearest with halves to even, MulDiv
// with a 64-bit intermediate rounded with halves away from zero, truncating div and mod, and
// cosines and sines of whole degrees.
#include <array>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), for any value: beyond
// +-4e18 it saturates, NaN gives 0. Relies on the default rounding mode, as the player runs.
inline int64_t RoundHalfEven64(double value) {
  if (!(std::fabs(value) < 4.0e18))
    return value > 0 ? int64_t(4e18) : value < 0 ? -int64_t(4e18) : 0;
#if defined(__SSE2__) && defined(__x86_64__)
  return _mm_cvtsd_si64(_mm_set_sd(value));
#else
  return std::llrint(value);
#endif
}
// The same kept inside 32 bits: values beyond them give INT32_MIN or INT32_MAX.
inline int32_t RoundHalfEven(double value) {
  const int64_t r = RoundHalfEven64(value);
  return r < INT32_MIN ? INT32_MIN : r > INT32_MAX ? INT32_MAX : int32_t(r);
}
// a * b / c with a 64-bit intermediate, rounded to the nearest, halves away from zero.
// c = 0 gives -1, as the system's routine does.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);
// Division and remainder that truncate toward zero (the remainder takes the dividend's sign).
constexpr int32_t Div(int32_t a, int32_t b) { return a / b; }
constexpr int32_t Mod(int32_t a, int32_t b) { return a % b; }
// Floor division and a remainder that is never negative, for wrapping indices.
constexpr int32_t FloorDiv(int32_t a, int32_t b) {
  return (a % b != 0 && ((a < 0) != (b < 0))) ? a / b - 1 : a / b;
}
constexpr int32_t WrapMod(int32_t a, int32_t b) {
  int32_t r = a % b;
  return r < 0 ? r + b : r;
}
// The one cosine table: cos(i degrees) for i = 0..360, each worked out in long double and
// rounded once to double, with the quarter turns exact (0 at 90 and 270, -1 at 180). The
// water pass rounds amplitude x cosine to whole pixels, so these last bits decide frames.
const std::array<double, 361>& CosTable();
// Cosine and sine of a whole number of degrees (any integer), from CosTable.
double CosDeg(int32_t degrees);
double SinDeg(int32_t degrees);
