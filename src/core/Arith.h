#pragma once
// Arithmetic as the player computes it: rounding to the nearest with halves to even, MulDiv
// with a 64-bit intermediate rounded with halves away from zero, truncating div and mod, and
// cosines and sines of whole degrees.
#include <cstdint>

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int32_t RoundHalfEven(double value);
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
// Cosine and sine of a whole number of degrees (any integer; exact at multiples of 90).
double CosDeg(int32_t degrees);
double SinDeg(int32_t degrees);
