/*
 * Integer scaling done on magnitudes with the sign put back last, and whole-degree trigonometry
 * read from one table built on first use.
 */
#include "core/Arith.h"

#include <array>
#include <cmath>

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  int64_t num = int64_t(a) * int64_t(b);
  bool negative = (num < 0) != (c < 0);
  uint64_t n = num < 0 ? uint64_t(-num) : uint64_t(num);
  uint64_t d = c < 0 ? uint64_t(-int64_t(c)) : uint64_t(c);
  // Half the divisor is added before dividing: -7 * 1 / 2 gives (7 + 1) / 2 = 4, then -4.
  uint64_t q = (n + d / 2) / d;
  int64_t result = negative ? -int64_t(q) : int64_t(q);
  // A result beyond 32 bits gives the same -1 as a zero divisor.
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return int32_t(result);
}

const std::array<double, 361>& CosTable() {
  static const std::array<double, 361> table = [] {
    const long double pi = 3.14159265358979323846264338327950288L;
    std::array<double, 361> t{};
    for (int i = 0; i <= 360; ++i) t[size_t(i)] = double(std::cos(i * pi / 180.0L));
    t[90] = 0.0;
    t[180] = -1.0;
    t[270] = 0.0;
    return t;
  }();
  return table;
}

double CosDeg(int32_t degrees) { return CosTable()[size_t(WrapMod(degrees, 360))]; }
// Wrapping first keeps the subtraction from overflowing; 200 becomes -110, read at 250.
double SinDeg(int32_t degrees) { return CosDeg(90 - WrapMod(degrees, 360)); }
