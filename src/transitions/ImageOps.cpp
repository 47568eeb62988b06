#include "transitions/ImageOps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Arith.h"

namespace {
// Sixteen bytes and their 16-bit widening, for four pixels at a time. Where the target has
// no vector unit the compiler works them lane by lane.
typedef uint8_t TBytes16 __attribute__((vector_size(16)));
typedef uint16_t TWords16 __attribute__((vector_size(32)));

// One axis of a stretch: for every destination coordinate in [Lo, Hi) the source coordinate
// it takes, clipped to both images.
struct TAxisMap {
  int32_t Lo = 0, Hi = 0;
  std::vector<int32_t> Src;
  bool Identity = false; // Src[i] == Src[0] + i
};

bool BuildAxis(int32_t d, int32_t dn, int32_t destSize, int32_t s, int32_t sn, int32_t srcSize,
               TAxisMap& m) {
  const int64_t n = dn < 0 ? -int64_t(dn) : int64_t(dn);
  int64_t lo, hi;
  if (dn > 0) {
    lo = std::max<int64_t>(d, 0);
    hi = std::min<int64_t>(int64_t(d) + n, destSize);
  } else {
    lo = std::max<int64_t>(int64_t(d) - n + 1, 0);
    hi = std::min<int64_t>(int64_t(d) + 1, destSize);
  }
  if (lo >= hi) return false;
  // The source pixel under the centre of destination step k: floor((k + 1/2) * sn / n).
  auto source = [&](int64_t x) {
    const int64_t k = dn > 0 ? x - d : int64_t(d) - x;
    return int64_t(s) + (2 * k + 1) * sn / (2 * n);
  };
  // The map is monotonic, so the pixels whose source lies outside are at its ends.
  while (lo < hi && (source(lo) < 0 || source(lo) >= srcSize)) ++lo;
  while (hi > lo && (source(hi - 1) < 0 || source(hi - 1) >= srcSize)) --hi;
  if (lo >= hi) return false;
  m.Lo = int32_t(lo);
  m.Hi = int32_t(hi);
  m.Src.resize(size_t(hi - lo));
  for (int64_t x = lo; x < hi; ++x) m.Src[size_t(x - lo)] = int32_t(source(x));
  m.Identity = dn > 0 && n == sn;
  return true;
}

// Whether writing the axis in increasing (or decreasing) order never reads a coordinate
// written before.
bool ForwardSafe(const TAxisMap& m) {
  for (int32_t i = 0, x = m.Lo; x < m.Hi; ++i, ++x)
    if (m.Src[size_t(i)] >= m.Lo && m.Src[size_t(i)] < x) return false;
  return true;
}
bool BackwardSafe(const TAxisMap& m) {
  for (int32_t i = 0, x = m.Lo; x < m.Hi; ++i, ++x)
    if (m.Src[size_t(i)] > x && m.Src[size_t(i)] < m.Hi) return false;
  return true;
}

inline uint8_t Clamp255(int32_t v) {
  return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

inline TColor32 AddToChannels(TColor32 c, int32_t v) {
  return (c & 0xFF000000u) | (TColor32(Clamp255(int32_t((c >> 16) & 255) + v)) << 16) |
         (TColor32(Clamp255(int32_t((c >> 8) & 255) + v)) << 8) |
         TColor32(Clamp255(int32_t(c & 255) + v));
}
} // namespace

void CopyRect(TBitmap32& dest, int32_t dx, int32_t dy, int32_t w, int32_t h, const TBitmap32& src,
              int32_t sx, int32_t sy) {
  if (w <= 0 || h <= 0) return;
  const int64_t x0 = std::max<int64_t>({0, -int64_t(dx), -int64_t(sx)});
  const int64_t x1 =
      std::min<int64_t>({int64_t(w), int64_t(dest.Width()) - dx, int64_t(src.Width()) - sx});
  const int64_t y0 = std::max<int64_t>({0, -int64_t(dy), -int64_t(sy)});
  const int64_t y1 =
      std::min<int64_t>({int64_t(h), int64_t(dest.Height()) - dy, int64_t(src.Height()) - sy});
  if (x0 >= x1 || y0 >= y1) return;
  const size_t bytes = size_t(x1 - x0) * sizeof(TColor32);
  if (&dest == &src && dy > sy) {
    // Moving down within one image: bottom rows first, so no source row is overwritten
    // before it is read. memmove covers the overlap within a row.
    for (int64_t i = y1 - 1; i >= y0; --i)
      std::memmove(dest.Row(int32_t(dy + i)) + dx + x0, src.Row(int32_t(sy + i)) + sx + x0, bytes);
  } else {
    for (int64_t i = y0; i < y1; ++i)
      std::memmove(dest.Row(int32_t(dy + i)) + dx + x0, src.Row(int32_t(sy + i)) + sx + x0, bytes);
  }
}

void StretchRect(TBitmap32& dest, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                 const TBitmap32& src, int32_t sx, int32_t sy, int32_t sw, int32_t sh) {
  if (dw == 0 || dh == 0 || sw <= 0 || sh <= 0) return;
  TAxisMap cols, rows;
  if (!BuildAxis(dx, dw, dest.Width(), sx, sw, src.Width(), cols)) return;
  if (!BuildAxis(dy, dh, dest.Height(), sy, sh, src.Height(), rows)) return;
  const int32_t n = cols.Hi - cols.Lo;
  const size_t rowBytes = size_t(n) * sizeof(TColor32);
  const bool same = &dest == &src;

  // Row order: top-down unless that would read a row already written; failing both orders
  // the source rows are copied aside first.
  bool topDown = true;
  std::vector<TColor32> band;
  int32_t bandTop = 0;
  const int32_t srcWidth = src.Width();
  if (same) {
    if (!ForwardSafe(rows)) {
      if (BackwardSafe(rows)) {
        topDown = false;
      } else {
        auto [lo, hi] = std::minmax_element(rows.Src.begin(), rows.Src.end());
        bandTop = *lo;
        band.assign(src.Row(*lo), src.Row(*hi) + srcWidth);
      }
    }
  }
  auto sourceRow = [&](int32_t y) -> const TColor32* {
    return band.empty() ? src.Row(y) : band.data() + size_t(y - bandTop) * size_t(srcWidth);
  };
  // Within a row that is read and written at once: a direction that reads only pixels not
  // yet written, else a copy of the row.
  const bool inPlaceRows = same && band.empty();
  const bool colsForward = inPlaceRows && !cols.Identity && ForwardSafe(cols);
  const bool colsBackward = inPlaceRows && !cols.Identity && !colsForward && BackwardSafe(cols);
  std::vector<TColor32> rowCopy;

  const int32_t* map = cols.Src.data();
  int32_t prevSrc = -1, prevDest = -1;
  const int32_t count = rows.Hi - rows.Lo;
  for (int32_t j = 0; j < count; ++j) {
    const int32_t i = topDown ? j : count - 1 - j;
    const int32_t y = rows.Lo + i, srcY = rows.Src[size_t(i)];
    TColor32* d = dest.Row(y) + cols.Lo;
    if (srcY == prevSrc) {
      // Enlarging: the same source row again, already scaled into the previous row.
      std::memcpy(d, dest.Row(prevDest) + cols.Lo, rowBytes);
    } else {
      const TColor32* s = sourceRow(srcY);
      const bool aliased = inPlaceRows && srcY == y;
      if (cols.Identity) {
        std::memmove(d, s + map[0], rowBytes);
      } else if (!aliased) {
        for (int32_t k = 0; k < n; ++k) d[k] = s[map[k]];
      } else if (colsForward) {
        TColor32* row = dest.Row(y);
        for (int32_t k = 0; k < n; ++k) row[cols.Lo + k] = row[map[k]];
      } else if (colsBackward) {
        TColor32* row = dest.Row(y);
        for (int32_t k = n - 1; k >= 0; --k) row[cols.Lo + k] = row[map[k]];
      } else {
        rowCopy.assign(s, s + srcWidth);
        for (int32_t k = 0; k < n; ++k) d[k] = rowCopy[size_t(map[k])];
      }
    }
    prevSrc = srcY;
    prevDest = y;
  }
}

void ShadeColumns(TBitmap32& image, int32_t amount, int32_t first, int32_t count) {
  if (count < 2 || amount == 0) return;
  std::vector<int32_t> q(static_cast<size_t>(count));
  const int32_t n = count / 2;
  int32_t v = -amount;
  if (n < amount) {
    int32_t step = amount / n;
    for (int32_t i = 1; i <= count; ++i) {
      q[size_t(i - 1)] = v;
      v += step;
      if (i == n) step = -step;
    }
  } else {
    const int32_t every = n / amount;
    int32_t mark = every;
    for (int32_t i = 1; i <= count; ++i) {
      q[size_t(i - 1)] = v;
      if (i == mark) {
        v += i < n ? 1 : -1;
        mark += every;
      }
    }
  }
  const int32_t k0 = std::max(0, -first), k1 = std::min(count, image.Width() - first);
  if (k0 >= k1) return;
  for (int32_t y = 0; y < image.Height(); ++y) {
    TColor32* row = image.Row(y) + first;
    for (int32_t k = k0; k < k1; ++k) row[k] = AddToChannels(row[k], q[size_t(k)]);
  }
}

void ShadeRows(TBitmap32& image, int32_t amount, int32_t first, int32_t count) {
  if (count < 2 || amount == 0) return;
  const int32_t n = count / 2;
  int32_t every, step;
  if (n < amount) {
    every = 1;
    step = amount / n;
  } else {
    every = n / amount;
    step = 1;
  }
  int32_t v = -amount, mark = every;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t y = first + count - 1 - k;
    if (y >= 0 && y < image.Height()) {
      TColor32* row = image.Row(y);
      for (int32_t x = 0; x < image.Width(); ++x) row[x] = AddToChannels(row[x], v);
    }
    if (k + 1 == mark) {
      v += k + 1 < n ? step : -step;
      mark += every;
    }
  }
}

void BlendRect(TBitmap32& work, const TBitmap32& next, int32_t percent, int32_t left, int32_t top,
               int32_t cols, int32_t rows) {
  const int32_t x0 = std::max(left, 0), y0 = std::max(top, 0);
  const int32_t x1 = int32_t(std::min<int64_t>({int64_t(left) + cols, work.Width(), next.Width()}));
  const int32_t y1 =
      int32_t(std::min<int64_t>({int64_t(top) + rows, work.Height(), next.Height()}));
  if (x0 >= x1 || y0 >= y1) return;
  // w + floor(a (n - w) / 256) = floor((w (256 - a) + n a) / 256): no term is negative and
  // the sum stays below 2^16, so every byte is worked in a 16-bit lane. The alpha lanes
  // take weight 0 for Next and keep their value.
  const uint16_t a = uint16_t(std::clamp(MulDiv(256, percent, 100), 0, 256));
  const uint16_t b = uint16_t(256 - a);
  const TWords16 na = {a, a, a, 0, a, a, a, 0, a, a, a, 0, a, a, a, 0};
  const TWords16 wb = {b, b, b, 256, b, b, b, 256, b, b, b, 256, b, b, b, 256};
  for (int32_t y = y0; y < y1; ++y) {
    uint8_t* w = reinterpret_cast<uint8_t*>(work.Row(y) + x0);
    const uint8_t* n = reinterpret_cast<const uint8_t*>(next.Row(y) + x0);
    int32_t x = x0;
    for (; x + 4 <= x1; x += 4, w += 16, n += 16) {
      TBytes16 wv, nv;
      std::memcpy(&wv, w, 16);
      std::memcpy(&nv, n, 16);
      const TWords16 r = (__builtin_convertvector(wv, TWords16) * wb +
                          __builtin_convertvector(nv, TWords16) * na) >>
                         8;
      const TBytes16 out = __builtin_convertvector(r, TBytes16);
      std::memcpy(w, &out, 16);
    }
    for (; x < x1; ++x, w += 4, n += 4)
      for (int c = 0; c < 4; ++c) w[c] = uint8_t((w[c] * wb[c] + n[c] * na[c]) >> 8);
  }
}

void RotateImage(TBitmap32& work, const TBitmap32& next, int32_t cx, int32_t cy, double angle) {
  const int32_t W = work.Width(), H = work.Height();
  if (W <= 0 || next.Width() != W || next.Height() != H) return;
  const int64_t s = int64_t(std::trunc(65536.0 * std::sin(-angle)));
  const int64_t c = int64_t(std::trunc(65536.0 * std::cos(-angle)));
  const TColor32* bits = next.Bits();
  // Fixed-point source coordinates of row y at x = 0; each step right adds c and s. The
  // products are 32-bit, as the rule has them.
  auto start = [&](int32_t y, int64_t& u0, int64_t& v0) {
    const int64_t dm = int64_t(H - 1 - y) + 1 - cy;
    u0 = int64_t(1 - cx) * c - dm * s;
    v0 = int64_t(1 - cx) * s + dm * c;
  };
  auto inside = [&](int64_t u0, int64_t v0, int32_t x) {
    const int32_t sx = cx + (int32_t(u0 + x * c) >> 16);
    const int32_t sm = cy + (int32_t(v0 + x * s) >> 16);
    return sx >= 0 && sx < W && sm >= 0 && sm < H;
  };
  auto pixel = [&](int32_t sx, int32_t sm) {
    return bits[size_t(H - 1 - sm) * size_t(W) + size_t(sx)];
  };

  // Beyond this size a fixed-point product may leave 32 bits: pixel by pixel then.
  if (int64_t(W) + H + std::abs(int64_t(cx)) + std::abs(int64_t(cy)) >= 30000) {
    for (int32_t y = 0; y < H; ++y) {
      int64_t u0, v0;
      start(y, u0, v0);
      TColor32* row = work.Row(y);
      for (int32_t x = 0; x < W; ++x)
        if (inside(u0, v0, x))
          row[x] = pixel(cx + (int32_t(u0 + x * c) >> 16), cy + (int32_t(v0 + x * s) >> 16));
    }
    return;
  }

  // The pixels of a row whose source lies inside Next form one run (a line through a
  // rectangle): estimate its ends in floating point, then settle them exactly.
  std::vector<int32_t> first(static_cast<size_t>(H)), last(static_cast<size_t>(H));
  for (int32_t y = 0; y < H; ++y) {
    int64_t u0, v0;
    start(y, u0, v0);
    double lo = 0, hi = W - 1;
    auto clip = [&](int64_t from, int64_t step, int32_t centre, int32_t size) {
      // centre + floor((from + x * step) / 65536) within [0, size)
      const double a = double(-centre) * 65536 - double(from);
      const double b = double(size - centre) * 65536 - double(from);
      if (step == 0) {
        if (a > 0 || b <= 0) hi = -1;
        return;
      }
      const double e1 = a / double(step), e2 = b / double(step);
      lo = std::max(lo, std::floor(std::min(e1, e2)) - 1);
      hi = std::min(hi, std::ceil(std::max(e1, e2)) + 1);
    };
    clip(u0, c, cx, W);
    clip(v0, s, cy, H);
    int32_t x0 = 0, x1 = -1;
    if (lo <= hi) {
      x0 = int32_t(lo);
      x1 = int32_t(hi);
      while (x0 <= x1 && !inside(u0, v0, x0)) ++x0;
      while (x1 >= x0 && !inside(u0, v0, x1)) --x1;
    }
    first[size_t(y)] = x0;
    last[size_t(y)] = x1;
  }
  // Tiles keep the rotated source area of the rows being drawn in the cache.
  constexpr int32_t TileRows = 64, TileCols = 64;
  const int32_t step = int32_t(c), slope = int32_t(s);
  for (int32_t ty = 0; ty < H; ty += TileRows)
    for (int32_t tx = 0; tx < W; tx += TileCols)
      for (int32_t y = ty; y < std::min(H, ty + TileRows); ++y) {
        const int32_t x0 = std::max(first[size_t(y)], tx);
        const int32_t x1 = std::min(last[size_t(y)], tx + TileCols - 1);
        if (x0 > x1) continue;
        int64_t u0, v0;
        start(y, u0, v0);
        int32_t u = int32_t(u0 + x0 * c), v = int32_t(v0 + x0 * s);
        TColor32* row = work.Row(y);
        for (int32_t x = x0; x <= x1; ++x, u += step, v += slope)
          row[x] = pixel(cx + (u >> 16), cy + (v >> 16));
      }
}
