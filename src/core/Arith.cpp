#include "core/Arith.h"

#include <array>
#include <cmath>

int32_t RoundHalfEven(double value) { return int32_t(std::nearbyint(value)); }

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  int64_t num = int64_t(a) * int64_t(b);
  bool negative = (num < 0) != (c < 0);
  uint64_t n = num < 0 ? uint64_t(-num) : uint64_t(num);
  uint64_t d = c < 0 ? uint64_t(-int64_t(c)) : uint64_t(c);
  uint64_t q = (n + d / 2) / d;
  int64_t result = negative ? -int64_t(q) : int64_t(q);
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return int32_t(result);
}

namespace {
const std::array<double, 360>& CosTable() {
  static const std::array<double, 360> table = [] {
    std::array<double, 360> t{};
    for (int i = 0; i < 360; ++i) t[size_t(i)] = std::cos(i * 3.14159265358979323846 / 180.0);
    t[90] = 0.0;
    t[180] = -1.0;
    t[270] = 0.0;
    return t;
  }();
  return table;
}
} // namespace

double CosDeg(int32_t degrees) { return CosTable()[size_t(WrapMod(degrees, 360))]; }
double SinDeg(int32_t degrees) { return CosDeg(90 - WrapMod(degrees, 360)); }
