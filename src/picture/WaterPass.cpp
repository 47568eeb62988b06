#include "picture/WaterPass.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define LAGOON_WATER_AVX2 1
#endif

#include "core/Arith.h"

// What the water pass keeps per row and area for one Step: amplitude, wave number and the
// row's offsets.
struct TRowWave {
  double A = 0, B = 0;
  double Angle = 0; // the row's angle less the phase
  int64_t V = 0, Hz = 0, MaxV = 0;
};

namespace {
using TSpan = TWaterPass::TSpan;

// Strips of a pass on threads, per thread, and the fewest rows of a band of rows.
constexpr int StripsPerThread = 8;
constexpr int MinBandRows = 16;
// Columns are worked in stretches of this many: first the angles, then the pixels.
constexpr int Chunk = 256;
// A run of deep water shorter than this stays with the shallow water around it.
constexpr int MinDeepRun = 32;
// Column waves take their row offsets (or, under perspective, their degrees) from a table of
// one entry per rounded angle of the Step when it has at most this many entries per column.
constexpr int64_t MaxAnglesPerColumn = 64;

// a mod d for 32-bit a by multiplication with a precomputed reciprocal.
struct TFastMod {
  uint32_t D = 1;
  uint64_t M = 0;
  void Set(uint32_t d) {
    D = d;
    M = UINT64_MAX / d + 1;
  }
  uint32_t Of(uint32_t a) const {
#if defined(__SIZEOF_INT128__)
    uint64_t low = M * a;
    return uint32_t((static_cast<unsigned __int128>(low) * D) >> 64);
#else
    return a % D;
#endif
  }
};

// What one area needs during one Step.
struct TAreaStep {
  double A = 0, B = 0, DA = 0, DB = 0, Phase = 0;
  int64_t PhaseWhole = 0; // the phase, a whole number of degrees
  bool Perspective = false;
  int32_t Cycle = 360;
  TFastMod CycleMod;
  int Column = 0; // 0 row wave, 1 column wave from the left edge, 2 from the right edge
  bool Sway = false;
  bool SourceJitter = false, DestJitter = false, UseJitter = false;
  // The jitter as row offsets (-j * Width per column, or null), and the range of j.
  const int32_t* JitterRows = nullptr;
  int64_t JitterLo = 0, JitterHi = 0;
  // Column waves without perspective: A cos d rounded per degree and its range. Column waves
  // whose table fits: for every rounded angle (less the phase) NLo .. NLo + NCount - 1, V *
  // Width without perspective, the degree with it.
  int64_t VTable[361];
  int64_t VMin = 0, VMax = 0;
  const int32_t* ColumnOffsets = nullptr;
  int64_t NLo = 0, NCount = 0;
};

// The cosine table index of a whole number of degrees n taken modulo `cycle`:
// |(n mod cycle) mod 360| with remainders that keep the sign of the dividend.
inline int CosIndex(int64_t n, const TAreaStep& st) {
  int64_t r;
  if (n > -2147483648LL && n < 2147483648LL) {
    uint32_t m = st.CycleMod.Of(uint32_t(n < 0 ? -n : n));
    r = st.Cycle <= 360 ? m : m % 360u;
  } else {
    int64_t a = n < 0 ? -n : n;
    r = (a % st.Cycle) % 360;
  }
  return int(r);
}

// v rounded to the nearest with halves to even, as RoundHalfEven64 gives it, without the
// library call that a 32-bit build makes of that for values whose rounding fits 32 bits.
inline int64_t RoundSmall(double v) {
#if defined(__SSE2__)
  if (v > -0x1p31 && v < 0x1p31 - 1) return _mm_cvtsd_si32(_mm_set_sd(v));
#endif
  return RoundHalfEven64(v);
}

// |n| mod 360 with 32-bit arithmetic where it suffices.
inline int64_t Mod360(int64_t n) {
  const uint64_t a = n < 0 ? 0 - uint64_t(n) : uint64_t(n);
  return a < (uint64_t(1) << 32) ? int64_t(uint32_t(a) % 360u) : int64_t(a % 360u);
}

inline int64_t Clamp64(int64_t v, int64_t hi) {
  return v < 0 ? 0 : v > hi ? hi : v;
}

// ---- The vector parts, one set per instruction set ----

// The first column from x on (below `end`) whose area index is not `area`.
using TRunEnd = int (*)(const int16_t* areas, int x, int end, int16_t area);
// dst[i] = src[i] where first[i] and, when given, second[i] are `area`, for i < n.
using TCopyWhereArea = void (*)(TColor32* dst, const TColor32* src, const int16_t* first,
                                const int16_t* second, int16_t area, int n);
// Angles in 32.32 fixed point with a half added, t + i * step for i < count: whole[i] is the
// whole part (the angle rounded). The i whose fraction lies within `tol` of a whole number
// (the angle that close to a half, where the rounding must be worked out exactly) are listed
// in nearList; returns how many.
using TAngleSteps = int (*)(int64_t t, int64_t step, uint32_t tol, int count, int32_t* whole,
                            int32_t* nearList);

struct TPrimitives {
  TRunEnd RunEnd;
  TCopyWhereArea CopyWhereArea;
  TAngleSteps AngleSteps;
};

int RunEndPlain(const int16_t* areas, int x, int end, int16_t area) {
  while (x < end && areas[x] == area) ++x;
  return x;
}

void CopyWhereAreaPlain(TColor32* __restrict dst, const TColor32* __restrict src,
                        const int16_t* first, const int16_t* second, int16_t area, int n) {
  for (int i = 0; i < n; ++i) {
    const bool inside = first[i] == area && (!second || second[i] == area);
    dst[i] = inside ? src[i] : dst[i];
  }
}

int AngleStepsPlain(int64_t t, int64_t step, uint32_t tol, int count, int32_t* whole,
                    int32_t* nearList) {
  int nears = 0;
  for (int i = 0; i < count; ++i, t += step) {
    whole[i] = int32_t(t >> 32);
    nearList[nears] = i;
    nears += uint32_t(uint32_t(t) + tol) < 2 * tol;
  }
  return nears;
}

#if defined(__SSE2__)
int RunEndSse2(const int16_t* areas, int x, int end, int16_t area) {
  const __m128i pattern = _mm_set1_epi16(area);
  while (x + 8 <= end) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(areas + x));
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(v, pattern));
    if (mask != 0xFFFF) return x + __builtin_ctz(~mask & 0xFFFF) / 2;
    x += 8;
  }
  return RunEndPlain(areas, x, end, area);
}

void CopyWhereAreaSse2(TColor32* __restrict dst, const TColor32* __restrict src,
                       const int16_t* first, const int16_t* second, int16_t area, int n) {
  int i = 0;
  const __m128i pattern = _mm_set1_epi16(area);
  for (; i + 8 <= n; i += 8) {
    __m128i m =
        _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first + i)), pattern);
    if (second)
      m = _mm_and_si128(
          m,
          _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(second + i)), pattern));
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    const __m128i* s = reinterpret_cast<const __m128i*>(src + i);
    if (_mm_movemask_epi8(m) == 0xFFFF) {
      _mm_storeu_si128(d, _mm_loadu_si128(s));
      _mm_storeu_si128(d + 1, _mm_loadu_si128(s + 1));
      continue;
    }
    const __m128i lo = _mm_unpacklo_epi16(m, m), hi = _mm_unpackhi_epi16(m, m);
    _mm_storeu_si128(d, _mm_or_si128(_mm_and_si128(lo, _mm_loadu_si128(s)),
                                     _mm_andnot_si128(lo, _mm_loadu_si128(d))));
    _mm_storeu_si128(d + 1, _mm_or_si128(_mm_and_si128(hi, _mm_loadu_si128(s + 1)),
                                         _mm_andnot_si128(hi, _mm_loadu_si128(d + 1))));
  }
  CopyWhereAreaPlain(dst + i, src + i, first + i, second ? second + i : nullptr, area, n - i);
}

// Two 64-bit lanes a register; the whole and fraction halves of four lanes are gathered by one
// shuffle each. Adding 2^31 to a fraction turns the unsigned test into a signed compare.
int AngleStepsSse2(int64_t t, int64_t step, uint32_t tol, int count, int32_t* whole,
                   int32_t* nearList) {
  int i = 0, nears = 0;
  if (count >= 4) {
    __m128i a = _mm_set_epi64x(t + step, t), b = _mm_set_epi64x(t + 3 * step, t + 2 * step);
    const __m128i step4 = _mm_set1_epi64x(4 * step);
    const __m128i bias = _mm_set1_epi32(int32_t(tol + 0x80000000u));
    const __m128i limit = _mm_set1_epi32(int32_t(2 * tol + 0x80000000u));
    for (; i + 4 <= count; i += 4) {
      const __m128 af = _mm_castsi128_ps(a), bf = _mm_castsi128_ps(b);
      const __m128i w = _mm_castps_si128(_mm_shuffle_ps(af, bf, _MM_SHUFFLE(3, 1, 3, 1)));
      const __m128i f = _mm_castps_si128(_mm_shuffle_ps(af, bf, _MM_SHUFFLE(2, 0, 2, 0)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(whole + i), w);
      int mask = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(_mm_add_epi32(f, bias), limit)));
      while (mask) {
        nearList[nears++] = i + __builtin_ctz(unsigned(mask));
        mask &= mask - 1;
      }
      a = _mm_add_epi64(a, step4);
      b = _mm_add_epi64(b, step4);
    }
    t += int64_t(i) * step;
  }
  const int rest = AngleStepsPlain(t, step, tol, count - i, whole + i, nearList + nears);
  for (int k = 0; k < rest; ++k) nearList[nears + k] += i;
  return nears + rest;
}
#endif

#if defined(LAGOON_WATER_AVX2)
__attribute__((target("avx2"))) int RunEndAvx2(const int16_t* areas, int x, int end, int16_t area) {
  const __m256i pattern = _mm256_set1_epi16(area);
  while (x + 16 <= end) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(areas + x));
    const unsigned mask = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi16(v, pattern)));
    if (mask != 0xFFFFFFFFu) return x + __builtin_ctz(~mask) / 2;
    x += 16;
  }
  return RunEndPlain(areas, x, end, area);
}

__attribute__((target("avx2"))) void CopyWhereAreaAvx2(TColor32* __restrict dst,
                                                       const TColor32* __restrict src,
                                                       const int16_t* first, const int16_t* second,
                                                       int16_t area, int n) {
  int i = 0;
  const __m256i pattern = _mm256_set1_epi16(area);
  for (; i + 16 <= n; i += 16) {
    __m256i m = _mm256_cmpeq_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + i)),
                                   pattern);
    if (second)
      m = _mm256_and_si256(
          m, _mm256_cmpeq_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(second + i)),
                                pattern));
    __m256i* d = reinterpret_cast<__m256i*>(dst + i);
    const __m256i* s = reinterpret_cast<const __m256i*>(src + i);
    if (unsigned(_mm256_movemask_epi8(m)) == 0xFFFFFFFFu) {
      _mm256_storeu_si256(d, _mm256_loadu_si256(s));
      _mm256_storeu_si256(d + 1, _mm256_loadu_si256(s + 1));
      continue;
    }
    const __m256i lo = _mm256_cvtepi16_epi32(_mm256_castsi256_si128(m));
    const __m256i hi = _mm256_cvtepi16_epi32(_mm256_extracti128_si256(m, 1));
    _mm256_storeu_si256(d, _mm256_blendv_epi8(_mm256_loadu_si256(d), _mm256_loadu_si256(s), lo));
    _mm256_storeu_si256(
        d + 1, _mm256_blendv_epi8(_mm256_loadu_si256(d + 1), _mm256_loadu_si256(s + 1), hi));
  }
  CopyWhereAreaPlain(dst + i, src + i, first + i, second ? second + i : nullptr, area, n - i);
}

// Four 64-bit lanes a register. The lanes of `a` hold columns 0, 1, 4, 5 of eight and those
// of `b` columns 2, 3, 6, 7, so that one in-lane shuffle gives the eight in order.
__attribute__((target("avx2"))) int AngleStepsAvx2(int64_t t, int64_t step, uint32_t tol, int count,
                                                   int32_t* whole, int32_t* nearList) {
  int i = 0, nears = 0;
  if (count >= 8) {
    __m256i a = _mm256_set_epi64x(t + 5 * step, t + 4 * step, t + step, t);
    __m256i b = _mm256_set_epi64x(t + 7 * step, t + 6 * step, t + 3 * step, t + 2 * step);
    const __m256i step8 = _mm256_set1_epi64x(8 * step);
    const __m256i bias = _mm256_set1_epi32(int32_t(tol + 0x80000000u));
    const __m256i limit = _mm256_set1_epi32(int32_t(2 * tol + 0x80000000u));
    for (; i + 8 <= count; i += 8) {
      const __m256 af = _mm256_castsi256_ps(a), bf = _mm256_castsi256_ps(b);
      const __m256i w = _mm256_castps_si256(_mm256_shuffle_ps(af, bf, _MM_SHUFFLE(3, 1, 3, 1)));
      const __m256i f = _mm256_castps_si256(_mm256_shuffle_ps(af, bf, _MM_SHUFFLE(2, 0, 2, 0)));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(whole + i), w);
      unsigned mask = unsigned(_mm256_movemask_ps(
          _mm256_castsi256_ps(_mm256_cmpgt_epi32(limit, _mm256_add_epi32(f, bias)))));
      while (mask) {
        nearList[nears++] = i + __builtin_ctz(mask);
        mask &= mask - 1;
      }
      a = _mm256_add_epi64(a, step8);
      b = _mm256_add_epi64(b, step8);
    }
    t += int64_t(i) * step;
  }
  const int rest = AngleStepsPlain(t, step, tol, count - i, whole + i, nearList + nears);
  for (int k = 0; k < rest; ++k) nearList[nears + k] += i;
  return nears + rest;
}
#endif

constexpr TPrimitives PlainPrimitives = {RunEndPlain, CopyWhereAreaPlain, AngleStepsPlain};
#if defined(__SSE2__)
constexpr TPrimitives Sse2Primitives = {RunEndSse2, CopyWhereAreaSse2, AngleStepsSse2};
#endif
#if defined(LAGOON_WATER_AVX2)
constexpr TPrimitives Avx2Primitives = {RunEndAvx2, CopyWhereAreaAvx2, AngleStepsAvx2};
#endif

bool HasAvx2() {
#if defined(LAGOON_WATER_AVX2)
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
#else
  return false;
#endif
}

const TPrimitives* PrimitivesOf(TWaterCode code) {
  switch (code) {
  case TWaterCode::Rule:
    return nullptr;
#if defined(LAGOON_WATER_AVX2)
  case TWaterCode::Avx2:
    return &Avx2Primitives;
#endif
#if defined(__SSE2__)
  case TWaterCode::Sse2:
    return &Sse2Primitives;
#endif
  default:
    return &PlainPrimitives;
  }
}

// ---- The pixels ----

struct TPass {
  int32_t W, H;
  const int16_t* AreaIndex;
  const TColor32* Source;
  TColor32* Frame;
  const double* Cos;
  const TPrimitives* Code; // null: every pixel by the rule's arithmetic
  // The rows the pass may write: a jittered pixel whose destination row falls outside them
  // is left to another band of rows.
  int32_t DestLo, DestHi;
};

// Columns [x0, x1) of row s of one area by the rule's own arithmetic, pixel by pixel.
void RulePixels(const TPass& p, const TAreaStep& st, const TRowWave& rw, const int32_t* jitter,
                int16_t area, int s, int x0, int x1) {
  const int64_t w = p.W, maxRow = p.H - 1, maxCol = w - 1;
  const int16_t* areas = p.AreaIndex;
  const double b = rw.B, halfRow = p.H - s / 2.0, height = p.H, phase = st.Phase;
  for (int x = x0; x < x1; ++x) {
    int64_t v = rw.V;
    if (st.Column) {
      const int xx = st.Column == 1 ? x : p.W - 1 - x;
      const double u = double(xx) * b / 2 * halfRow / height + phase;
      v = RoundHalfEven64(rw.A * p.Cos[CosIndex(RoundHalfEven64(u), st)]);
    }
    int64_t sr = s + v, dr = s;
    if (st.UseJitter) {
      const int64_t j = jitter[x];
      if (st.SourceJitter) sr -= j;
      if (st.DestJitter) dr = Clamp64(dr - j, maxRow);
    }
    sr = Clamp64(sr, maxRow);
    const int64_t sc = st.Sway ? Clamp64(x - rw.Hz, maxCol) : x;
    if (dr < p.DestLo || dr >= p.DestHi) continue;
    if (areas[dr * w + sc] == area && areas[sr * w + sc] == area)
      p.Frame[dr * w + x] = p.Source[sr * w + sc];
  }
}

// Source rows are read at scattered columns, which the processor does not foresee; the row
// that the next picture row will need first is fetched ahead, one cache line at a time:
// columns [x0, x1) of `row` (clamped to the picture) of the pixels and, when given, of the
// area index.
void PrefetchRow(const TPass& p, const TColor32* pixels, const int16_t* areas, int64_t row,
                 int64_t x0, int64_t x1) {
  row = Clamp64(row, p.H - 1);
  x0 = std::max<int64_t>(x0, 0);
  x1 = std::min<int64_t>(x1, p.W);
  const int64_t at = row * p.W;
  for (int64_t x = x0; x < x1; x += 16) __builtin_prefetch(pixels + at + x);
  if (areas)
    for (int64_t x = x0; x < x1; x += 32) __builtin_prefetch(areas + at + x);
}

// The columns [lo, hi) of [x0, x1) whose source column x - hz lies inside the picture; the
// columns outside them are drawn by the rule.
struct TInsideColumns {
  int Lo, Hi;
};
TInsideColumns SwayColumns(const TPass& p, const TAreaStep& st, const TRowWave& rw,
                           const int32_t* jitter, int16_t area, int s, int x0, int x1) {
  if (!st.Sway) return {x0, x1};
  const int64_t hz = rw.Hz;
  const int lo = int(std::clamp<int64_t>(hz, x0, x1));
  const int hi = int(std::clamp<int64_t>(int64_t(p.W) + hz, lo, x1));
  RulePixels(p, st, rw, jitter, area, s, x0, lo);
  RulePixels(p, st, rw, jitter, area, s, hi, x1);
  return {lo, hi};
}

// dst[i] = src[i] where areas[i] is `area`, for i < n: whole runs at a time, as the areas
// mostly continue across the rows that a wave reaches.
void CopyRunsOfArea(const TPrimitives& code, TColor32* __restrict dst,
                    const TColor32* __restrict src, const int16_t* areas, int16_t area, int n) {
  for (int i = 0; i < n;) {
    const int e = code.RunEnd(areas, i, n, area);
    if (e > i) std::memcpy(dst + i, src + i, size_t(e - i) * sizeof(TColor32));
    i = e;
    while (i < n && areas[i] != area) ++i;
  }
}

// A row wave without jitter: one source row for the whole run.
void RowRun(const TPass& p, const TAreaStep& st, const TRowWave& rw, const TSpan& span,
            const int32_t* jitter, int s, int x0, int x1) {
  const int64_t w = p.W;
  const int16_t area = span.Area;
  const int64_t sr = Clamp64(s + rw.V, p.H - 1);
  const int16_t* srcAreas = p.AreaIndex + sr * w;
  const TColor32* src = p.Source + sr * w;
  TColor32* dst = p.Frame + int64_t(s) * w;
  if (!st.Sway) {
    // In deep water every source pixel lies in the area.
    if (rw.V >= -int64_t(span.Up) && rw.V <= int64_t(span.Down))
      std::memcpy(dst + x0, src + x0, size_t(x1 - x0) * sizeof(TColor32));
    else
      CopyRunsOfArea(*p.Code, dst + x0, src + x0, srcAreas + x0, area, x1 - x0);
    return;
  }
  const TInsideColumns in = SwayColumns(p, st, rw, jitter, area, s, x0, x1);
  const int64_t hz = rw.Hz;
  if (in.Hi > in.Lo)
    p.Code->CopyWhereArea(dst + in.Lo, src + in.Lo - hz, p.AreaIndex + int64_t(s) * w + in.Lo - hz,
                          srcAreas + in.Lo - hz, area, in.Hi - in.Lo);
}

// Jittered rows whose offsets stay inside the picture; `rows` holds -j * Width per column.
// Every pixel is stored, unchanged where a test fails: no branch to mispredict at the area
// edges, and no other thread writes it (its column is the strip's, its row the band's). With a
// window only the destination offsets in [lo, hi), the rows of the band, are written.
template <bool DestJitter, bool Sway, bool Window>
void JitterPixels(TColor32* __restrict dst, const TColor32* __restrict src, const int16_t* dstAreas,
                  const int16_t* srcAreas, const int32_t* __restrict rows, int16_t area,
                  ptrdiff_t hz, int x0, int x1, ptrdiff_t lo, ptrdiff_t hi) {
  for (int x = x0; x < x1; ++x) {
    const ptrdiff_t o = rows[x], d = DestJitter ? o : 0, sc = Sway ? x - hz : x;
    if (Window && (d < lo || d >= hi)) continue;
    bool inside = srcAreas[o + sc] == area;
    // Without either the destination is the pixel itself, inside the run.
    if (DestJitter || Sway) inside &= dstAreas[d + sc] == area;
    const TColor32 pixel = src[o + sc];
    TColor32& out = dst[d + x];
    out = inside ? pixel : out;
  }
}

// A row wave with jitter.
void JitterRun(const TPass& p, const TAreaStep& st, const TRowWave& rw, const TSpan& span,
               const int32_t* jitter, int s, int x0, int x1) {
  const int64_t w = p.W, maxRow = p.H - 1, v = rw.V, jLo = st.JitterLo, jHi = st.JitterHi;
  const bool dj = st.DestJitter;
  const int16_t area = span.Area;
  // Rows whose source and destination offsets need no clamping.
  if (!st.JitterRows || !st.SourceJitter || s + v - jHi < 0 || s + v - jLo > maxRow ||
      (dj && (s - jHi < 0 || s - jLo > maxRow))) {
    RulePixels(p, st, rw, jitter, area, s, x0, x1);
    return;
  }
  const TInsideColumns in = SwayColumns(p, st, rw, jitter, area, s, x0, x1);
  const int32_t* rows = st.JitterRows;
  TColor32* dst = p.Frame + int64_t(s) * w;
  const TColor32* src = p.Source + (s + v) * w;
  const int16_t* dstAreas = p.AreaIndex + int64_t(s) * w;
  const int16_t* srcAreas = p.AreaIndex + (s + v) * w;
  const int64_t lowest = std::min(v - jHi, dj ? -jHi : 0);
  const int64_t highest = std::max(v - jLo, dj ? -jLo : 0);
  const bool deep = !st.Sway && lowest >= -int64_t(span.Up) && highest <= int64_t(span.Down);
  // The destination rows s - j outside the pass's rows, as offsets from row s.
  const bool window = dj && (s - jHi < p.DestLo || s - jLo >= p.DestHi);
  const ptrdiff_t lo = ptrdiff_t(p.DestLo - s) * ptrdiff_t(w),
                  hi = ptrdiff_t(p.DestHi - s) * ptrdiff_t(w);
  const int64_t hzShift = st.Sway ? rw.Hz : 0;
  PrefetchRow(p, p.Source, deep ? nullptr : p.AreaIndex, s + 1 + rw.MaxV - jLo, in.Lo - hzShift,
              in.Hi - hzShift);
  if (dj) PrefetchRow(p, p.Frame, nullptr, s + 1 - jLo, in.Lo, in.Hi);
  if (deep && !window) {
    // Deep water: every row reached lies in the area.
    if (dj)
      for (int x = in.Lo; x < in.Hi; ++x) {
        const ptrdiff_t o = rows[x];
        dst[o + x] = src[o + x];
      }
    else
      for (int x = in.Lo; x < in.Hi; ++x) dst[x] = src[rows[x] + x];
    return;
  }
  const ptrdiff_t hz = ptrdiff_t(rw.Hz);
  auto pixels = [&](auto filtered, ptrdiff_t from, ptrdiff_t to) {
    constexpr bool F = decltype(filtered)::value;
    if (dj && st.Sway)
      JitterPixels<true, true, F>(dst, src, dstAreas, srcAreas, rows, area, hz, in.Lo, in.Hi, from,
                                  to);
    else if (dj)
      JitterPixels<true, false, F>(dst, src, dstAreas, srcAreas, rows, area, 0, in.Lo, in.Hi, from,
                                   to);
    else if (st.Sway)
      JitterPixels<false, true, F>(dst, src, dstAreas, srcAreas, rows, area, hz, in.Lo, in.Hi, from,
                                   to);
    else
      JitterPixels<false, false, F>(dst, src, dstAreas, srcAreas, rows, area, 0, in.Lo, in.Hi, from,
                                    to);
  };
  if (window)
    pixels(std::true_type(), lo, hi);
  else
    pixels(std::false_type(), 0, 0);
}

// The pixels [c0, c0 + n) of row s of a column wave whose offsets stay inside the picture:
// offset(i) is V * Width for column c0 + i. In deep water every source pixel lies in the area.
template <bool Deep, bool Sway, class TOffset>
void ColumnPixels(const TPass& p, ptrdiff_t row, ptrdiff_t hz, int16_t area, int c0, int n,
                  const TOffset& offset) {
  const TColor32* __restrict source = p.Source;
  const int16_t* __restrict areas = p.AreaIndex;
  TColor32* __restrict dst = p.Frame + row;
  for (int i = 0; i < n; ++i) {
    const ptrdiff_t x = c0 + i, at = row + x - hz + offset(i);
    if constexpr (Deep) {
      dst[x] = source[at];
    } else {
      bool inside = areas[at] == area;
      // Without sway the pixel's own area test holds inside the run.
      if constexpr (Sway) inside &= areas[row + x - hz] == area;
      const TColor32 pixel = source[at];
      dst[x] = inside ? pixel : dst[x];
    }
  }
}

// A column wave. The angle of column x is x * B / 2 * (Height - s / 2) / Height + phase with x
// counted from the wave's edge: a step of c per column. The angles less the phase go in 32.32
// fixed point, exact to far less than the rule's own rounding; only where one comes within
// reach of a half does the rule's arithmetic decide. In rows whose offsets stay inside the
// picture the row offset of an angle comes from the Step's table by angle (without
// perspective) or from the row's own table by degree (with it); elsewhere from its cosine.
void ColumnRun(const TPass& p, const TAreaStep& st, const TRowWave& rw, const TSpan& span,
               const int32_t* jitter, int s, int x0, int x1) {
  const int64_t w = p.W, maxRow = p.H - 1;
  const int16_t area = span.Area;
  const TInsideColumns in = SwayColumns(p, st, rw, jitter, area, s, x0, x1);
  if (in.Lo >= in.Hi) return;
  const double halfRow = p.H - s / 2.0, height = p.H, phase = st.Phase, b = rw.B;
  const double c = b / 2 * (halfRow / height);
  const double reach = std::fabs(c) * double(w - 1) + 2;
  // Bounds of the error of the fixed-point angle (the step's rounding, per column) and of the
  // rule's (a few units in the last place of its terms), with room to spare.
  const double tol = double(w + 1) * 0x1p-32 + (2 * reach + std::fabs(phase) + 1) * 0x1p-46;
  if (!(reach < 0x1p30) || !(tol < 0x1p-3)) {
    RulePixels(p, st, rw, jitter, area, s, in.Lo, in.Hi);
    return;
  }
  const int64_t cf = RoundHalfEven64(c * 0x1p32);
  const uint32_t tolFixed = uint32_t(tol * 0x1p32) + 2;
  const bool fromLeft = st.Column == 1;
  const int64_t step = fromLeft ? cf : -cf;
  auto fixedAt = [&](int64_t x) { return (int64_t(1) << 31) + (fromLeft ? x : w - 1 - x) * cf; };
  const int64_t vLo = st.Perspective ? -rw.MaxV : st.VMin, vHi = st.Perspective ? rw.MaxV : st.VMax;
  bool table = st.ColumnOffsets && s + vLo >= 0 && s + vHi <= maxRow;
  if (table) {
    const int64_t first = fixedAt(in.Lo) >> 32, last = fixedAt(in.Hi - 1) >> 32;
    table =
        std::min(first, last) - 1 >= st.NLo && std::max(first, last) + 1 <= st.NLo + st.NCount - 1;
  }
  const int64_t bias = table ? st.NLo * (int64_t(1) << 32) : 0;
  const bool deep = table && !st.Sway && -vLo <= int64_t(span.Up) && vHi <= int64_t(span.Down);
  const int32_t* __restrict byAngle = st.ColumnOffsets;
  int32_t byDegree[360];
  if (table && st.Perspective)
    for (int d = 0; d < 360; ++d) byDegree[d] = int32_t(RoundSmall(rw.A * p.Cos[d]) * w);
  const ptrdiff_t hz = st.Sway ? ptrdiff_t(rw.Hz) : 0, row = ptrdiff_t(s) * ptrdiff_t(w);
  PrefetchRow(p, p.Source, deep ? nullptr : p.AreaIndex, s + 1 + std::max(vHi, rw.MaxV), in.Lo - hz,
              in.Hi - hz);
  int32_t whole[Chunk], nearList[Chunk];
  for (int c0 = in.Lo; c0 < in.Hi; c0 += Chunk) {
    const int n = std::min(Chunk, in.Hi - c0);
    const int nears = p.Code->AngleSteps(fixedAt(c0) - bias, step, tolFixed, n, whole, nearList);
    for (int k = 0; k < nears; ++k) {
      const int i = nearList[k], x = c0 + i, xx = fromLeft ? x : p.W - 1 - x;
      const int64_t exact = RoundHalfEven64(double(xx) * b / 2 * halfRow / height + phase);
      whole[i] =
          table ? int32_t(std::clamp<int64_t>(exact - st.PhaseWhole - st.NLo, 0, st.NCount - 1))
                : int32_t(exact - st.PhaseWhole);
    }
    auto pixels = [&](const auto& offset) {
      if (deep)
        ColumnPixels<true, false>(p, row, 0, area, c0, n, offset);
      else if (st.Sway)
        ColumnPixels<false, true>(p, row, hz, area, c0, n, offset);
      else
        ColumnPixels<false, false>(p, row, 0, area, c0, n, offset);
    };
    if (table && !st.Perspective) {
      pixels([&](int i) { return ptrdiff_t(byAngle[whole[i]]); });
    } else if (table) {
      pixels([&](int i) { return ptrdiff_t(byDegree[byAngle[whole[i]]]); });
    } else {
      for (int i = 0; i < n; ++i) {
        const ptrdiff_t x = c0 + i;
        const int deg = CosIndex(int64_t(whole[i]) + st.PhaseWhole, st);
        const int64_t v = st.Perspective ? RoundSmall(rw.A * p.Cos[deg]) : st.VTable[deg];
        const ptrdiff_t at = ptrdiff_t(Clamp64(s + v, maxRow)) * ptrdiff_t(w) + x - hz;
        bool inside = p.AreaIndex[at] == area;
        if (st.Sway) inside &= p.AreaIndex[row + x - hz] == area;
        const TColor32 pixel = p.Source[at];
        TColor32& out = p.Frame[row + x];
        out = inside ? pixel : out;
      }
    }
  }
}

// The amplitude, wave number and angle less the phase of every row of every area, row by row
// from each area's top as the perspective waves grow: rows[a * height + s] for AreaTop[a] <=
// s <= AreaBottom[a]. They stay the same from Step to Step.
void ComputeRowShapes(const TAreaStep* stepsAtTop, const int32_t* areaTop,
                      const int32_t* areaBottom, int32_t height, TRowWave* rows) {
  for (int a = 0; a < WaveSlots; ++a) {
    if (areaTop[a] > areaBottom[a]) continue;
    double A = stepsAtTop[a].A, B = stepsAtTop[a].B;
    const bool perspective = stepsAtTop[a].Perspective;
    const double da = stepsAtTop[a].DA, db = stepsAtTop[a].DB;
    const int32_t last = std::min(areaBottom[a], height - 1);
    for (int s = std::max(areaTop[a], 0); s <= last; ++s) {
      if (perspective) {
        A += da;
        B -= 0.8 * db;
      }
      TRowWave& rw = rows[size_t(a) * size_t(height) + size_t(s)];
      rw.A = A;
      rw.B = B;
      rw.Angle = double(height - s) * B * 360 / height;
      rw.MaxV = std::min<int64_t>(RoundSmall(std::fabs(A)), height);
    }
  }
}

// The wave values of every row of every area for one Step: the row offset of a row wave and
// the sway.
void ComputeRowWaves(const TAreaStep* steps, const TWaveParams& waves, const int32_t* areaTop,
                     const int32_t* areaBottom, int32_t height, const double* cosTable,
                     TRowWave* rows) {
  for (int a = 0; a < WaveSlots; ++a) {
    if (areaTop[a] > areaBottom[a]) continue;
    const TAreaStep& st = steps[a];
    const bool waving = waves[size_t(a)].Waving != 0, sway = st.Sway;
    const double phase = st.Phase;
    const int32_t last = std::min(areaBottom[a], height - 1);
    TRowWave* rw = rows + size_t(a) * size_t(height);
    for (int s = std::max(areaTop[a], 0); s <= last; ++s) {
      const int64_t n = RoundSmall(rw[s].Angle + phase);
      rw[s].V = waving ? RoundSmall(rw[s].A * cosTable[CosIndex(n, st)]) : 0;
      // Only a swaying area moves its source columns.
      rw[s].Hz = sway ? RoundSmall(rw[s].A * cosTable[Mod360(n)]) : 0;
    }
  }
}

// out[i] = V * width for the rounded angle m0 + i, i < count, where V is vTable at
// (|m| mod cycle) mod 360: the remainders climb (or, below 0, fall) by one per angle, so the
// table is copied a stretch at a time from the offsets per degree.
void FillColumnOffsets(int64_t m0, int64_t count, int64_t cycle, const int32_t* perDegree,
                       int32_t* out) {
  int64_t i = 0, m = m0;
  while (i < count) {
    if (m < 0) {
      // |m| falls: remainders r, r - 1, .., 0 until m reaches 0 or the remainder wraps.
      int64_t r = (-m) % cycle;
      const int64_t len = std::min({count - i, -m, r + 1});
      for (int64_t k = 0; k < len;) {
        const int64_t q = r % 360, run = std::min(len - k, q + 1);
        for (int64_t j = 0; j < run; ++j) out[i + k + j] = perDegree[q - j];
        k += run;
        r -= run;
      }
      i += len;
      m += len;
    } else {
      int64_t r = m % cycle;
      const int64_t len = std::min(count - i, cycle - r);
      for (int64_t k = 0; k < len;) {
        const int64_t q = r % 360, run = std::min(len - k, 360 - q);
        std::memcpy(out + i + k, perDegree + q, size_t(run) * sizeof(int32_t));
        k += run;
        r += run;
      }
      i += len;
      m += len;
    }
  }
}

// The water pass, by columns or by rows of the frame.
struct TWaterStrips {
  TPass Pass;
  const TAreaStep* Steps = nullptr;
  const TRowWave* Rows = nullptr;
  const TSpan* Spans = nullptr;
  const int32_t* RowSpans = nullptr;
  const std::array<std::vector<int32_t>, WaveSlots>* Jitter = nullptr;
  // The range of j over the areas that jitter the destination row s - j, 0 included.
  int64_t JitterLo = 0, JitterHi = 0;

  // Columns [x0, x1) of span `span` of row s.
  void DrawSpan(const TPass& pass, const TSpan& span, int s, int x0, int x1) const {
    const int a = span.Area;
    const TAreaStep& st = Steps[a];
    const TRowWave& rw = Rows[size_t(a) * size_t(pass.H) + size_t(s)];
    const int32_t* jitter = (*Jitter)[size_t(a)].data();
    if (!pass.Code)
      RulePixels(pass, st, rw, jitter, span.Area, s, x0, x1);
    else if (st.Column)
      ColumnRun(pass, st, rw, span, jitter, s, x0, x1);
    else if (st.UseJitter)
      JitterRun(pass, st, rw, span, jitter, s, x0, x1);
    else
      RowRun(pass, st, rw, span, jitter, s, x0, x1);
  }

  // The columns [x0, x1) of every row, the rows in order. Every pixel of a column is written
  // here only.
  void RunColumns(int x0, int x1) const {
    for (int s = 0; s < Pass.H; ++s) {
      const TSpan* end = Spans + RowSpans[s + 1];
      const TSpan* span = std::partition_point(Spans + RowSpans[s], end,
                                               [&](const TSpan& r) { return r.X1 <= x0; });
      for (; span != end && span->X0 < x1; ++span)
        DrawSpan(Pass, *span, s, std::max(span->X0, x0), std::min(span->X1, x1));
    }
  }

  // The rows [r0, r1) of the frame: every row whose pixels may land there, in order, each
  // writing only there. Every pixel of those rows is written here only, in the order of one
  // pass over all rows.
  void RunRows(int r0, int r1) const {
    TPass pass = Pass;
    pass.DestLo = r0;
    pass.DestHi = r1;
    const int first = int(std::max<int64_t>(0, r0 + JitterLo));
    const int last = int(std::min<int64_t>(Pass.H, r1 + JitterHi));
    for (int s = first; s < last; ++s) {
      const bool own = s >= r0 && s < r1;
      for (const TSpan* span = Spans + RowSpans[s]; span != Spans + RowSpans[s + 1]; ++span) {
        const TAreaStep& st = Steps[span->Area];
        if (st.UseJitter && st.DestJitter) {
          const int64_t top = Clamp64(s - st.JitterHi, Pass.H - 1);
          const int64_t bottom = Clamp64(s - st.JitterLo, Pass.H - 1);
          if (bottom < r0 || top >= r1) continue;
        } else if (!own) {
          continue;
        }
        DrawSpan(pass, *span, s, span->X0, span->X1);
      }
    }
  }
};

// Threads of a pass: `wanted` when set; otherwise one per usable processor on frames of a
// quarter megapixel and more, each thread for at least an eighth of a megapixel (fewer pixels
// do not pay for waking a thread). Each strip is at least 64 columns wide.
int WaterThreadCount(int32_t wanted, int32_t cores, int32_t width, int32_t height) {
  if (wanted == 1) return 1;
  const int64_t pixels = int64_t(width) * height;
  int64_t threads = wanted;
  if (wanted <= 0)
    threads = pixels < 256 * 1024 ? 1 : std::min<int64_t>(cores, pixels / (128 * 1024));
  return int(std::max<int64_t>(1, std::min<int64_t>(threads, width / 64)));
}

// The first column of strip i of `count`. The edges fall on the frame's cache lines, whose
// first whole one in a row starts at column `lead`, so that two threads never write one line;
// with a width that is not a multiple of a line they do so at the edges only.
int StripEdge(int i, int count, int32_t width, int lead) {
  if (i <= 0) return 0;
  if (i >= count) return width;
  const int64_t at = int64_t(width) * i / count - lead;
  return int(std::clamp<int64_t>((at & ~int64_t(15)) + lead, 0, width));
}

// The fewest rows right above and right below the pixels of a run that the waves of its area
// may reach, or false when deep water makes no difference to the area.
bool RowsReached(const TWaveParam& w, bool hasJitter, int64_t jLo, int64_t jHi, int& up,
                 int& down) {
  if (w.Sway) return false;
  const int64_t a = w.Waving ? std::min<int64_t>(std::llabs(int64_t(w.Amplitude)) + 1, 1 << 20) : 0;
  const bool sourceJitter = hasJitter && (!w.Waving || w.Direction < 2);
  const bool destJitter = hasJitter && w.Direction < 2;
  const int64_t lowest =
      std::min({int64_t(0), -a - (sourceJitter ? jHi : 0), destJitter ? -jHi : 0});
  const int64_t highest =
      std::max({int64_t(0), a - (sourceJitter ? jLo : 0), destJitter ? -jLo : 0});
  if (-lowest > 255 || highest > 255) return false;
  up = int(-lowest);
  down = int(highest);
  return true;
}
} // namespace

TWaterCode WaterCodeThatRuns(TWaterCode wanted) {
  const bool sse2 =
#if defined(__SSE2__)
      true;
#else
      false;
#endif
  const TWaterCode best = HasAvx2() ? TWaterCode::Avx2
                          : sse2    ? TWaterCode::Sse2
                                    : TWaterCode::Plain;
  switch (wanted) {
  case TWaterCode::Rule:
  case TWaterCode::Plain:
    return wanted;
  case TWaterCode::Sse2:
    return sse2 ? wanted : TWaterCode::Plain;
  case TWaterCode::Avx2:
  case TWaterCode::Best:
    return best;
  }
  return best;
}

// Threads that draw strips of the water pass beside the calling thread. A pass is cut into
// more strips than there are threads, and every thread, the calling one too, takes the next
// strip nobody has taken until none is left: a thread that wakes late only takes fewer. The
// strips are numbered in a counter that also holds the pass's generation, so that a thread
// still waking for a pass that is over takes nothing of the next one.
//
// A worker that has drawn its strips, or has just been woken, spins a moment (WorkerSpin) for
// the next pass before it sleeps: passes that follow one another closely find the workers
// awake, and only sleeping workers cost the calling thread a wake-up. The calling thread wakes
// sleeping workers when a pass begins, before the waves of the Step are worked out; its own
// strips drawn, it waits a moment (at most CallerSpin) for the last ones that others draw,
// then sleeps. Between frames that are far apart the workers sleep. The pass ends and joins
// them when it goes.
class TStripWorkers {
public:
  explicit TStripWorkers(int count) {
    for (int i = 0; i < count; ++i) FThreads.emplace_back([this] { Work(); });
  }
  ~TStripWorkers() {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FStop.store(true);
    }
    FWake.notify_all();
    for (std::thread& t : FThreads) t.join();
  }
  int Size() const { return int(FThreads.size()); }

  // A pass begins: sleeping workers wake and spin for its strips.
  void Wake() {
    if (FSleepers.load() == 0) return;
    {
      std::lock_guard<std::mutex> lock(FMutex);
      ++FWakes;
    }
    FWake.notify_all();
  }

  // job(i) for every strip i < count, on the calling thread and the workers; returns when
  // every strip is drawn.
  template <class TJob> void Run(int count, const TJob& job) {
    if (count > int(MaxStrips)) {
      for (int i = 0; i < count; ++i) job(i);
      return;
    }
    const std::function<void(int)> f = std::cref(job);
    const uint64_t generation = ++FGeneration;
    FJob.store(&f);
    FDrawn.store(0);
    FNext.store(generation << 32 | uint64_t(count) << 16);
    // A worker that is about to sleep either sees the pass posted or is counted here.
    FPosted.store(generation);
    if (FSleepers.load() != 0) {
      { std::lock_guard<std::mutex> lock(FMutex); }
      FWake.notify_all();
    }
    Draw(uint32_t(generation));
    // Only strips that other threads are drawing are left: a moment's wait, then sleep.
    const auto until = std::chrono::steady_clock::now() + CallerSpin;
    for (int i = 1; FDrawn.load() != count; ++i) {
      Relax(i);
      if (i % 16 == 0 && std::chrono::steady_clock::now() >= until) break;
    }
    if (FDrawn.load() != count) {
      std::unique_lock<std::mutex> lock(FMutex);
      FCallerSleeps.store(true);
      FAllDrawn.wait(lock, [&] { return FDrawn.load() == count; });
      FCallerSleeps.store(false);
    }
    FJob.store(nullptr);
  }

private:
  // How long a worker spins for the next pass, and the calling thread for the last strips.
  static constexpr std::chrono::microseconds WorkerSpin{40};
  static constexpr std::chrono::microseconds CallerSpin{1000};
  static constexpr uint32_t MaxStrips = 0xFFFF;

  // The i-th turn of a spin: a pause at first, then the processor is offered to any other
  // thread that is ready on it (a worker of the pass may be waiting for it).
  static void Relax(int i) {
#if defined(__x86_64__) || defined(__i386__)
    if (i < 64) {
      __builtin_ia32_pause();
      return;
    }
#endif
    std::this_thread::yield();
  }

  // Takes strips of pass `generation` until none is left. The counter holds the generation
  // (high half), the pass's count of strips and the next strip (16 bits each): a strip taken
  // is one of that pass, whose job is posted.
  void Draw(uint32_t generation) {
    int drawn = 0;
    uint64_t next = FNext.load();
    uint32_t count = 0;
    for (;;) {
      const uint32_t index = uint32_t(next) & MaxStrips;
      count = uint32_t(next) >> 16;
      if (uint32_t(next >> 32) != generation || index >= count) break;
      if (!FNext.compare_exchange_weak(next, next + 1)) continue;
      (*FJob.load())(int(index));
      ++drawn;
      next = FNext.load();
    }
    if (drawn == 0 || FDrawn.fetch_add(drawn) + drawn != int(count) || !FCallerSleeps.load())
      return;
    { std::lock_guard<std::mutex> lock(FMutex); }
    FAllDrawn.notify_one();
  }

  // The generation posted after `seen`, or `seen` when none came within WorkerSpin.
  uint64_t SpinFor(uint64_t seen) const {
    const auto until = std::chrono::steady_clock::now() + WorkerSpin;
    for (int i = 1;; ++i) {
      const uint64_t posted = FPosted.load(std::memory_order_acquire);
      if (posted != seen || FStop.load(std::memory_order_relaxed)) return posted;
      if (i % 16 == 0 && std::chrono::steady_clock::now() >= until) return posted;
      Relax(i);
    }
  }

  void Work() {
    uint64_t seen = 0, wakes = 0;
    for (;;) {
      uint64_t posted = SpinFor(seen);
      if (posted == seen && !FStop.load()) {
        std::unique_lock<std::mutex> lock(FMutex);
        FSleepers.fetch_add(1);
        FWake.wait(lock, [&] { return FStop.load() || FPosted.load() != seen || FWakes != wakes; });
        FSleepers.fetch_sub(1);
        wakes = FWakes;
        posted = FPosted.load();
      }
      if (FStop.load()) return;
      if (posted == seen) continue; // woken as a pass begins: spin for its strips
      seen = posted;
      Draw(uint32_t(seen));
    }
  }

  std::mutex FMutex;
  std::condition_variable FWake, FAllDrawn;
  uint64_t FGeneration = 0; // the calling thread's
  uint64_t FWakes = 0;      // under FMutex
  std::atomic<const std::function<void(int)>*> FJob{nullptr};
  std::atomic<int> FDrawn{0}, FSleepers{0};
  std::atomic<uint64_t> FPosted{0}, FNext{0};
  std::atomic<bool> FStop{false}, FCallerSleeps{false};
  std::vector<std::thread> FThreads;
};

// A column wave's table by rounded angle, as far as it stays the same from Step to Step: made
// when Table, for the angles NLo .. NLo + Count - 1 (less the phase), from PerDegree.
struct TColumnShape {
  bool Table = false;
  int64_t NLo = 0, Count = 0;
  int32_t PerDegree[360];
};

// The state of one Step that every strip reads, and what the Steps of a picture share.
struct TStepState {
  alignas(64) TAreaStep Steps[WaveSlots];
  TWaterStrips Strips;
  TColumnShape Columns[WaveSlots];
};

namespace {
TWaterReach ReachOf(const TWaveParams& waves, const std::array<bool, WaveSlots>& hasJitter,
                    const std::array<int64_t, WaveSlots>& lo,
                    const std::array<int64_t, WaveSlots>& hi) {
  TWaterReach reach;
  for (int a = 0; a < WaveSlots; ++a) {
    int up = 0, down = 0;
    reach.Split[size_t(a)] =
        RowsReached(waves[size_t(a)], hasJitter[size_t(a)], lo[size_t(a)], hi[size_t(a)], up, down);
    if (reach.Split[size_t(a)]) {
      reach.Up[size_t(a)] = up;
      reach.Down[size_t(a)] = down;
    }
    reach.AnySplit |= reach.Split[size_t(a)];
  }
  return reach;
}

// The runs of water of every row (runs of deep water of their own) into `spans`, and the first
// span of each row into `rowSpans` (height + 1).
void MakeRuns(const int16_t* areaIndex, int32_t width, int32_t height, const TWaterReach& reach,
              std::vector<TWaterSpan>& spans, std::vector<int32_t>& rowSpans) {
  spans.clear();
  rowSpans.assign(size_t(height) + 1, 0);
  const size_t w = size_t(width);
  const auto& split = reach.Split;
  const auto& reachUp = reach.Up;
  const auto& reachDown = reach.Down;
  const bool anySplit = reach.AnySplit;
  // For every pixel, how many rows of its own area lie right below it (at most 255).
  // The count of a pixel in the row next to another: one more than there, where the two are of
  // one area (and stops at 255); otherwise 0. Written without branches, for vector code.
  auto countOn = [w](const int16_t* row, const int16_t* next, const uint8_t* counts, uint8_t* out) {
    for (size_t x = 0; x < w; ++x) {
      const uint8_t n = counts[x];
      out[x] = uint8_t((n + (n != 255)) & -int(row[x] == next[x]));
    }
  };
  std::vector<uint8_t> below, above, deep;
  if (anySplit) {
    below.assign(w * size_t(height), 0);
    for (int r = height - 2; r >= 0; --r)
      countOn(areaIndex + size_t(r) * w, areaIndex + size_t(r + 1) * w,
              below.data() + size_t(r + 1) * w, below.data() + size_t(r) * w);
    above.assign(w, 0);
    deep.assign(w, 0);
  }
  const TPrimitives& code = *PrimitivesOf(WaterCodeThatRuns(TWaterCode::Best));
  auto addSpan = [&](int x0, int x1, int16_t area, const uint8_t* up, const uint8_t* down) {
    uint8_t u = 0, d = 0;
    if (up) {
      u = *std::min_element(up + x0, up + x1);
      d = *std::min_element(down + x0, down + x1);
    }
    spans.push_back({x0, x1, area, u, d});
  };

  // The runs of water of every row; runs of deep water of their own.
  for (int r = 0; r < height; ++r) {
    const int16_t* row = areaIndex + size_t(r) * w;
    const uint8_t* down = anySplit ? below.data() + size_t(r) * w : nullptr;
    if (anySplit && r > 0) countOn(row, row - w, above.data(), above.data());
    const uint8_t* up = anySplit ? above.data() : nullptr;
    for (int c = 0; c < width;) {
      const int16_t a = row[c];
      const int e = code.RunEnd(row, c + 1, width, a);
      if (a >= 0 && a < WaveSlots && split[a]) {
        const uint8_t needUp = uint8_t(reachUp[a]), needDown = uint8_t(reachDown[a]);
        uint8_t* flags = deep.data();
        for (int x = c; x < e; ++x) flags[x] = (up[x] >= needUp) & (down[x] >= needDown);
        int start = c;
        for (int x = c; x < e;) {
          x = int(std::find(flags + x, flags + e, 1) - flags);
          const int y = int(std::find(flags + x, flags + e, 0) - flags);
          if (y - x >= MinDeepRun) {
            if (x > start) addSpan(start, x, a, up, down);
            addSpan(x, y, a, up, down);
            start = y;
          }
          x = y;
        }
        if (start < e) addSpan(start, e, a, up, down);
      } else if (a >= 0) {
        addSpan(c, e, a, up, down);
      }
      c = e;
    }
    rowSpans[size_t(r) + 1] = int32_t(spans.size());
  }
}
} // namespace

TWaterRuns MakeWaterRuns(const int16_t* areaIndex, int32_t width, int32_t height,
                         const TWaveParams& waves) {
  TWaterRuns runs;
  runs.AreaIndex = areaIndex;
  runs.Width = width;
  runs.Height = height;
  if (!areaIndex || width <= 0 || height <= 0) return runs;
  // A table of jitter J > 1 drawn for every column spans 0 to J - 1 but for a chance of about
  // (1 - 1/J)^width; one of 0 or 1 is all zeros. Negative jitter is not foreseen.
  std::array<bool, WaveSlots> has{};
  std::array<int64_t, WaveSlots> lo{}, hi{};
  for (int a = 0; a < WaveSlots; ++a) {
    const int32_t j = waves[size_t(a)].Jitter;
    has[size_t(a)] = j > 1 || j < 0;
    hi[size_t(a)] = j > 1 ? j - 1 : 0;
  }
  runs.Reach = ReachOf(waves, has, lo, hi);
  MakeRuns(areaIndex, width, height, runs.Reach, runs.Spans, runs.RowSpans);
  return runs;
}

TWaterPass::TWaterPass() = default;
TWaterPass::~TWaterPass() = default;

void TWaterPass::Prepare(const int16_t* areaIndex, int32_t width, int32_t height,
                         const TWaveParams& waves,
                         const std::array<std::vector<int32_t>, WaveSlots>& jitter,
                         const int32_t* areaTop, const int32_t* areaBottom, TWaterRuns* ahead) {
  FShapesMade = false;
  FAreaIndex = areaIndex;
  FWidth = width;
  FHeight = height;
  FJitter = &jitter;
  FAreaTop = areaTop;
  FAreaBottom = areaBottom;
  if (!areaIndex || width <= 0 || height <= 0) {
    FSpans.clear();
    FRowSpans.assign(size_t(std::max(height, 0)) + 1, 0);
    FAreaIndex = nullptr;
    return;
  }
  const size_t w = size_t(width);

  // The jitter as row offsets, when every -j * Width fits.
  for (int a = 0; a < WaveSlots; ++a) {
    const std::vector<int32_t>& table = jitter[size_t(a)];
    int64_t lo = 0, hi = 0;
    for (int32_t j : table) {
      lo = std::min<int64_t>(lo, j);
      hi = std::max<int64_t>(hi, j);
    }
    FHasJitter[size_t(a)] = lo != 0 || hi != 0;
    FJitterLo[size_t(a)] = lo;
    FJitterHi[size_t(a)] = hi;
    std::vector<int32_t>& rows = FJitterRows[size_t(a)];
    rows.clear();
    if (FHasJitter[size_t(a)] && table.size() == w &&
        std::max(-lo, hi) <= int64_t(INT32_MAX) / int64_t(width)) {
      rows.resize(w);
      for (size_t x = 0; x < w; ++x) rows[x] = -table[x] * width;
    }
  }

  const TWaterReach reach = ReachOf(waves, FHasJitter, FJitterLo, FJitterHi);
  if (ahead && ahead->AreaIndex == areaIndex && ahead->Width == width &&
      ahead->Height == height && ahead->Reach == reach) {
    std::swap(FSpans, ahead->Spans);
    std::swap(FRowSpans, ahead->RowSpans);
  } else {
    MakeRuns(areaIndex, width, height, reach, FSpans, FRowSpans);
  }
  FRows.assign(size_t(WaveSlots) * size_t(height), TRowWave());
  // Row offsets (rows times the width) of the tables fit in 32 bits.
  FTablesFit = int64_t(width) * int64_t(height) < (int64_t(1) << 30);
}

int TWaterPass::StartThreads(int32_t threads, int32_t usableCores) {
  const int threadCount = WaterThreadCount(threads, usableCores, FWidth, FHeight);
  if (threadCount > 1 && (!FWorkers || FWorkers->Size() != threadCount - 1))
    FWorkers = std::make_unique<TStripWorkers>(threadCount - 1);
  return threadCount;
}

void TWaterPass::Run(const TWaveParams& waves, const std::array<int64_t, WaveSlots>& phase,
                     const TColor32* source, TColor32* frame, int32_t threads, int32_t usableCores,
                     TWaterCode code) {
  if (!PreparedFor(FWidth, FHeight) || !source || !frame) return;
  const int threadCount = StartThreads(threads, usableCores);
  if (threadCount > 1) FWorkers->Wake();
  const TWaterCode runs = WaterCodeThatRuns(code);
  const double* const cosTable = CosTable().data();
  // What the strips read lies apart from the calling thread's stack, which it keeps writing.
  if (!FStep) FStep = std::make_unique<TStepState>();
  TAreaStep* steps = FStep->Steps;
  // What does not depend on the phase is worked out once for the picture and its waves.
  if (!FShapesMade || !(waves == FShapesOf)) {
    MakeShapes(waves);
    FShapesOf = waves;
    FShapesMade = true;
  }
  for (int a = 0; a < WaveSlots; ++a) {
    TAreaStep& st = steps[a];
    st.Phase = double(phase[size_t(a)]);
    st.PhaseWhole = phase[size_t(a)];
    st.ColumnOffsets = nullptr;
    st.NLo = st.NCount = 0;
  }

  ComputeRowWaves(steps, waves, FAreaTop, FAreaBottom, FHeight, cosTable, FRows.data());
  // Column waves: the table by rounded angle (less the phase) over the angles of the area's
  // rows, of the row offsets without perspective and of the degrees with it.
  for (int a = 0; a < WaveSlots && runs != TWaterCode::Rule && FTablesFit; ++a) {
    TAreaStep& st = steps[a];
    const TColumnShape& shape = FStep->Columns[a];
    if (!shape.Table) continue;
    std::vector<int32_t>& table = FColumnOffsets[size_t(a)];
    if (table.size() < size_t(shape.Count)) table.resize(size_t(shape.Count));
    FillColumnOffsets(shape.NLo + st.PhaseWhole, shape.Count, st.Cycle, shape.PerDegree,
                      table.data());
    st.ColumnOffsets = table.data();
    st.NLo = shape.NLo;
    st.NCount = shape.Count;
  }

  TWaterStrips& strips = FStep->Strips;
  strips.Pass = {FWidth, FHeight, FAreaIndex, source, frame, cosTable, PrimitivesOf(runs),
                 0,      FHeight};
  strips.Steps = steps;
  strips.Rows = FRows.data();
  strips.Spans = FSpans.data();
  strips.RowSpans = FRowSpans.data();
  strips.Jitter = FJitter;
  if (threadCount <= 1) {
    strips.RunColumns(0, FWidth);
    return;
  }
  // Bands of rows keep every thread in memory of its own and are the same work as one pass,
  // but for the rows that jitter reaches across a band's edge; with far jitter, strips of
  // columns. Either way there are more of them than threads, and the frame is the same
  // whatever their number and whichever thread draws them.
  strips.JitterLo = strips.JitterHi = 0;
  for (int a = 0; a < WaveSlots; ++a)
    if (steps[a].UseJitter && steps[a].DestJitter && FAreaTop[a] <= FAreaBottom[a]) {
      strips.JitterLo = std::min(strips.JitterLo, steps[a].JitterLo);
      strips.JitterHi = std::max(strips.JitterHi, steps[a].JitterHi);
    }
  const int bands = std::min(threadCount * StripsPerThread, FHeight / MinBandRows);
  if (bands > 1 && (strips.JitterHi - strips.JitterLo) * 4 <= FHeight / bands) {
    FWorkers->Run(bands, [&](int i) {
      strips.RunRows(int(int64_t(FHeight) * i / bands), int(int64_t(FHeight) * (i + 1) / bands));
    });
    return;
  }
  const int lead = int((64 - reinterpret_cast<uintptr_t>(frame) % 64) % 64 / sizeof(TColor32));
  const int pieces = std::min(threadCount * StripsPerThread, FWidth / 64);
  FWorkers->Run(pieces, [&](int i) {
    strips.RunColumns(StripEdge(i, pieces, FWidth, lead), StripEdge(i + 1, pieces, FWidth, lead));
  });
}


void TWaterPass::MakeShapes(const TWaveParams& waves) {
  const double* const cosTable = CosTable().data();
  TAreaStep* steps = FStep->Steps;
  for (int a = 0; a < WaveSlots; ++a) {
    const TWaveParam& w = waves[size_t(a)];
    TAreaStep& st = steps[a];
    st = TAreaStep();
    st.Cycle = w.Cycle >= 1 ? w.Cycle : 360;
    st.CycleMod.Set(uint32_t(st.Cycle));
    st.A = w.Amplitude;
    st.B = w.WaveCount / (360.0 / st.Cycle);
    st.Perspective = w.Perspective != 0;
    if (st.Perspective) {
      st.A = 0;
      const int32_t span = FAreaBottom[a] - FAreaTop[a];
      st.DA = span != 0 ? double(w.Amplitude) / span : double(w.Amplitude);
      st.DB = span != 0 ? st.B / span : st.B;
    }
    const int32_t d = w.Direction;
    st.Column = !w.Waving ? 0 : (d == 3 || d == 4) ? 1 : (d == 2 || d == 5) ? 2 : 0;
    st.Sway = w.Sway != 0;
    st.SourceJitter = !w.Waving || d < 2;
    st.DestJitter = d < 2;
    st.UseJitter = FHasJitter[size_t(a)] && (st.SourceJitter || st.DestJitter);
    st.JitterRows = FJitterRows[size_t(a)].empty() ? nullptr : FJitterRows[size_t(a)].data();
    st.JitterLo = FJitterLo[size_t(a)];
    st.JitterHi = FJitterHi[size_t(a)];
    if (!st.Column || st.Perspective || FAreaTop[a] > FAreaBottom[a]) continue;
    for (int i = 0; i <= 360; ++i) {
      st.VTable[i] = RoundSmall(st.A * cosTable[i]);
      st.VMin = std::min(st.VMin, st.VTable[i]);
      st.VMax = std::max(st.VMax, st.VTable[i]);
    }
  }
  ComputeRowShapes(steps, FAreaTop, FAreaBottom, FHeight, FRows.data());
  // Column waves: the range of rounded angles (less the phase) over the area's rows, when
  // its table is small enough to be worth making.
  for (int a = 0; a < WaveSlots; ++a) {
    const TAreaStep& st = steps[a];
    TColumnShape& shape = FStep->Columns[a];
    shape.Table = false;
    if (!st.Column || FAreaTop[a] > FAreaBottom[a]) continue;
    if (!st.Perspective && std::max(st.VMax, -st.VMin) >= FHeight) continue;
    double lo = 0, hi = 0;
    const int32_t last = std::min(FAreaBottom[a], FHeight - 1);
    for (int32_t s = std::max(FAreaTop[a], 0); s <= last; ++s) {
      const double b = FRows[size_t(a) * size_t(FHeight) + size_t(s)].B;
      const double y = b / 2 * ((FHeight - s / 2.0) / FHeight) * (FWidth - 1);
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
    if (!(hi - lo <= double(MaxAnglesPerColumn) * FWidth) || !(std::fabs(lo) < 0x1p30) ||
        !(std::fabs(hi) < 0x1p30))
      continue;
    shape.Table = true;
    shape.NLo = int64_t(std::floor(lo)) - 2;
    shape.Count = int64_t(std::ceil(hi)) + 2 - shape.NLo + 1;
    for (int i = 0; i < 360; ++i)
      shape.PerDegree[i] = st.Perspective ? i : int32_t(st.VTable[i] * FWidth);
  }
}
