#include "picture/AnimEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <numeric>
#include <thread>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/Arith.h"
#include "core/Random.h"
#include "core/TimeOfDay.h"
#include "picture/AreaMap.h"
#include "platform/System.h"

namespace {
constexpr int32_t EmptyAreaTop = 50000;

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
  bool Perspective = false;
  int32_t Cycle = 360;
  TFastMod CycleMod;
  int Column = 0; // 0 row wave, 1 column wave from the left edge, 2 from the right edge
  bool Sway = false;
  bool SourceJitter = false, DestJitter = false, UseJitter = false;
  int64_t JitterBound = 0; // the largest |offset| in the area's jitter table
  // Column waves without perspective: x * B / 2 per column and the rounded A cos d per
  // degree, both fixed for the whole Step.
  const double* ColumnBase = nullptr;
  int64_t VTable[361];
};

// What the water pass keeps per row and area: amplitude, wave number and the row's offsets.
struct TRowWave {
  double A = 0, B = 0;
  int64_t V = 0, Hz = 0, MaxV = 0;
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

// The first column from x on whose area index is not `area` (or `width`).
inline int RunEnd(const int16_t* areas, int x, int width, int16_t area) {
#if defined(__SSE2__)
  const __m128i pattern = _mm_set1_epi16(area);
  while (x + 8 <= width) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(areas + x));
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(v, pattern));
    if (mask != 0xFFFF) return x + __builtin_ctz(~mask & 0xFFFF) / 2;
    x += 8;
  }
#endif
  while (x < width && areas[x] == area) ++x;
  return x;
}

// dst[i] = src[i] where first[i] (and second[i], when given) is `area`, for i < n.
inline void CopyWhereArea(TColor32* __restrict dst, const TColor32* __restrict src,
                          const int16_t* first, const int16_t* second, int16_t area, int64_t n) {
  int64_t i = 0;
#if defined(__SSE2__)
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
#endif
  for (; i < n; ++i)
    if (first[i] == area && (!second || second[i] == area)) dst[i] = src[i];
}

// dst[i] = src[i] where areas[i] is `area`, for i < n: whole runs at a time, as the areas
// mostly continue across the rows that a wave reaches.
inline void CopyRunsOfArea(TColor32* __restrict dst, const TColor32* __restrict src,
                           const int16_t* areas, int16_t area, int n) {
  for (int i = 0; i < n;) {
    const int e = RunEnd(areas, i, n, area);
    if (e > i) std::memcpy(dst + i, src + i, size_t(e - i) * sizeof(TColor32));
    i = e;
    while (i < n && areas[i] != area) ++i;
  }
}

inline int64_t Clamp64(int64_t v, int64_t hi) {
  return v < 0 ? 0 : v > hi ? hi : v;
}

// Source rows are read at scattered columns, which the processor does not foresee; the row
// that the next picture row will need first is fetched ahead, one cache line at a time.
inline void PrefetchRow(const TColor32* source, const int16_t* areas, int64_t row, int64_t w,
                        int64_t x0, int64_t x1) {
  const TColor32* s = source + row * w;
  const int16_t* a = areas + row * w;
  for (int64_t x = x0; x < x1; x += 16) __builtin_prefetch(s + x);
  for (int64_t x = x0; x < x1; x += 32) __builtin_prefetch(a + x);
}

// A run of one row's pixels of one area: columns [X0, X1).
struct TWaterSpan {
  int32_t X0, X1, Area;
};

struct TPass {
  int32_t W, H;
  const int16_t* AreaIndex;
  const TColor32* Source;
  TColor32* Frame;
  const double* Cos;
};

template <bool Column, bool Jitter, bool Sway>
void WaterRun(const TPass& p, const TAreaStep& st, const TRowWave& rw, const int32_t* jitter, int a,
              int s, int x0, int x1) {
  // Locals and restrict pointers: the pixel stores must not make the compiler reload them.
  const int64_t w = p.W, maxRow = p.H - 1, maxCol = w - 1;
  const int16_t* __restrict areas = p.AreaIndex;
  const TColor32* __restrict source = p.Source;
  TColor32* __restrict frame = p.Frame;
  const int16_t area = int16_t(a);
  if constexpr (!Column && !Jitter) {
    // The same source row and column offset for the whole run.
    const int64_t sr = Clamp64(s + rw.V, maxRow);
    const int16_t* __restrict srcAreas = areas + sr * w;
    const TColor32* __restrict src = source + sr * w;
    TColor32* __restrict dst = frame + int64_t(s) * w;
    if constexpr (!Sway) {
      // Inside the run the destination's own area test always holds.
      CopyRunsOfArea(dst + x0, src + x0, srcAreas + x0, area, x1 - x0);
    } else {
      const int16_t* __restrict rowAreas = areas + int64_t(s) * w;
      const int64_t h = rw.Hz;
      // Columns whose source x - h lies inside the picture need no clamping.
      const int64_t lo = std::clamp<int64_t>(h, x0, x1);
      const int64_t hi = std::clamp<int64_t>(maxCol + h + 1, lo, x1);
      auto clamped = [&](int64_t x, int64_t sc) {
        if (rowAreas[sc] == area && srcAreas[sc] == area) dst[x] = src[sc];
      };
      for (int64_t x = x0; x < lo; ++x) clamped(x, 0);
      if (hi > lo)
        CopyWhereArea(dst + lo, src + lo - h, rowAreas + lo - h, srcAreas + lo - h, area, hi - lo);
      for (int64_t x = hi; x < x1; ++x) clamped(x, maxCol);
    }
    return;
  }
  PrefetchRow(source, areas, Clamp64(s + (Column ? rw.MaxV : rw.V) + 1, maxRow), w, x0, x1);
  if constexpr (Jitter && !Column) {
    // Offsets small enough for 32 bits: the rows of a stretch of columns first, then the
    // pixels, as for the column waves.
    if (st.JitterBound < (1 << 28) && rw.V > -(1 << 28) && rw.V < (1 << 28)) {
      constexpr int Chunk = 256;
      int32_t from[Chunk], to[Chunk];
      const int32_t top = int32_t(maxRow), v = int32_t(rw.V), si = s;
      const int32_t sourceMask = st.SourceJitter ? -1 : 0, destMask = st.DestJitter ? -1 : 0;
      for (int c0 = x0; c0 < x1; c0 += Chunk) {
        const int n = std::min(x1 - c0, Chunk);
        const int32_t* j = jitter + c0;
        for (int i = 0; i < n; ++i) {
          from[i] = std::clamp(si + v - (j[i] & sourceMask), 0, top);
          to[i] = std::clamp(si - (j[i] & destMask), 0, top);
        }
        for (int i = 0; i < n; ++i) {
          const int64_t x = c0 + i, sr = from[i] * w, dr = to[i] * w;
          int64_t sc = x;
          if constexpr (Sway) sc = Clamp64(x - rw.Hz, maxCol);
          // Every pixel is stored, unchanged where a test fails: no branch to mispredict at
          // the area edges. The strip owns column x of every row.
          const bool inside = (areas[dr + sc] == area) & (areas[sr + sc] == area);
          const TColor32 pixel = source[sr + sc];
          frame[dr + x] = inside ? pixel : frame[dr + x];
        }
      }
      return;
    }
  }
  const double b = rw.B, halfRow = p.H - s / 2.0, height = p.H, phase = st.Phase, amplitude = rw.A;
  const int64_t hz = rw.Hz, rowV = rw.V;
  const bool fromLeft = st.Column == 1, sourceJitter = st.SourceJitter, destJitter = st.DestJitter;
  const double* cosTable = p.Cos;
  for (int x = x0; x < x1; ++x) {
    int64_t v = rowV;
    if constexpr (Column) {
      const int xx = fromLeft ? x : p.W - 1 - x;
      const double u = double(xx) * b / 2 * halfRow / height + phase;
      v = RoundHalfEven64(amplitude * cosTable[CosIndex(RoundHalfEven64(u), st)]);
    }
    int64_t sr = s + v, dr = s;
    if constexpr (Jitter) {
      const int64_t j = jitter[x];
      if (sourceJitter) sr -= j;
      if (destJitter) dr = Clamp64(dr - j, maxRow);
    }
    sr = Clamp64(sr, maxRow);
    int64_t sc = x;
    if constexpr (Sway) sc = Clamp64(x - hz, maxCol);
    if (areas[dr * w + sc] == area && areas[sr * w + sc] == area)
      frame[dr * w + x] = source[sr * w + sc];
  }
}

// A column wave with fixed amplitude and wave number: the offsets come from a table by degree.
template <bool Sway>
void ColumnRun(const TPass& p, const TAreaStep& st, const TRowWave& rw, const int32_t*, int a,
               int s, int x0, int x1) {
  const int64_t w = p.W, maxRow = p.H - 1, maxCol = w - 1;
  const int16_t* __restrict areas = p.AreaIndex;
  const int16_t* __restrict rowAreas = areas + int64_t(s) * w;
  const TColor32* __restrict source = p.Source;
  TColor32* __restrict dst = p.Frame + int64_t(s) * w;
  const double* __restrict base = st.ColumnBase;
  const int64_t* __restrict vTable = st.VTable;
  const double halfRow = p.H - s / 2.0, height = p.H, phase = st.Phase;
  const int64_t hz = rw.Hz;
  const int16_t area = int16_t(a);
  PrefetchRow(source, areas, Clamp64(s + rw.MaxV + 1, maxRow), w, x0, x1);
  // The angle of a column, as the rule computes it.
  auto angleAt = [&](int x) { return base[x] * halfRow / height + phase; };
  // A stretch of columns at a time: first the cosine index of each column (two at once where
  // the processor allows), then the pixels, so that the loads of the second loop do not wait
  // for the arithmetic of the first.
  constexpr int Chunk = 256;
  int32_t index[Chunk];
  for (int c0 = x0; c0 < x1; c0 += Chunk) {
    const int c1 = std::min(x1, c0 + Chunk);
    int x = c0;
#if defined(__SSE2__)
    // The angle is monotonic in x, so the ends bound the whole stretch. Below 2^31 the
    // rounded angles and their remainders are exact in doubles.
    if (std::fabs(angleAt(c0)) < 2.0e9 && std::fabs(angleAt(c1 - 1)) < 2.0e9) {
      // base * (halfRow / height) + phase differs from the rule's angle by a few units in the
      // last place of its terms; only an angle that close to a half can round differently,
      // and those columns take the rule's own arithmetic.
      const double k = halfRow / height;
      const double reach = std::max(std::fabs(base[c0] * k), std::fabs(base[c1 - 1] * k));
      const double nearHalf = 0.5 - (2 * reach + std::fabs(phase) + 1) * 0x1p-46;
      const __m128d kk = _mm_set1_pd(k), ph = _mm_set1_pd(phase), limit = _mm_set1_pd(nearHalf);
      const __m128d magnitude = _mm_castsi128_pd(_mm_set_epi32(0x7FFFFFFF, -1, 0x7FFFFFFF, -1));
      const __m128d zero = _mm_setzero_pd();
      const int64_t cycle = st.Cycle;
      // a - d * trunc(a / d) for whole a >= 0, corrected by one d either way.
      auto mod = [&](__m128d v, double d) {
        const __m128d dd = _mm_set1_pd(d);
        const __m128d q = _mm_cvtepi32_pd(_mm_cvttpd_epi32(_mm_mul_pd(v, _mm_set1_pd(1.0 / d))));
        __m128d r = _mm_sub_pd(v, _mm_mul_pd(q, dd));
        r = _mm_add_pd(r, _mm_and_pd(_mm_cmplt_pd(r, zero), dd));
        return _mm_sub_pd(r, _mm_and_pd(_mm_cmpge_pd(r, dd), dd));
      };
      for (; x + 2 <= c1; x += 2) {
        const __m128d u = _mm_add_pd(_mm_mul_pd(_mm_loadu_pd(base + x), kk), ph);
        const __m128d rounded = _mm_cvtepi32_pd(_mm_cvtpd_epi32(u));
        const int close =
            _mm_movemask_pd(_mm_cmpge_pd(_mm_and_pd(_mm_sub_pd(u, rounded), magnitude), limit));
        __m128d r = mod(_mm_and_pd(rounded, magnitude), double(cycle));
        if (cycle > 360) r = mod(r, 360.0);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(index + (x - c0)), _mm_cvttpd_epi32(r));
        if (close & 1) index[x - c0] = CosIndex(RoundHalfEven64(angleAt(x)), st);
        if (close & 2) index[x - c0 + 1] = CosIndex(RoundHalfEven64(angleAt(x + 1)), st);
      }
    }
#endif
    for (; x < c1; ++x) index[x - c0] = CosIndex(RoundHalfEven64(angleAt(x)), st);
    for (x = c0; x < c1; ++x) {
      const int64_t sr = Clamp64(s + vTable[index[x - c0]], maxRow);
      int64_t sc = x;
      if constexpr (Sway) {
        sc = Clamp64(x - hz, maxCol);
        if (rowAreas[sc] != area) continue;
      }
      // Without sway the pixel's own area test holds inside the run.
      const TColor32 pixel = source[sr * w + sc];
      dst[x] = areas[sr * w + sc] == area ? pixel : dst[x];
    }
  }
}

using TWaterRun = void (*)(const TPass&, const TAreaStep&, const TRowWave&, const int32_t*, int,
                           int, int, int);
// Indexed by column * 4 + jitter * 2 + sway; a column wave never uses the jitter, so its
// slots with the jitter bit hold the fixed column wave.
constexpr TWaterRun WaterRuns[8] = {
    WaterRun<false, false, false>,
    WaterRun<false, false, true>,
    WaterRun<false, true, false>,
    WaterRun<false, true, true>,
    WaterRun<true, false, false>,
    WaterRun<true, false, true>,
    ColumnRun<false>,
    ColumnRun<true>,
};

// The wave values of every row of every area for one Step, row by row from each area's top
// as the perspective waves grow: rows[a * height + s] for AreaTop[a] <= s <= AreaBottom[a].
void ComputeRowWaves(const TAreaStep* stepsAtTop, const TWaveParams& waves, const int32_t* areaTop,
                     const int32_t* areaBottom, int32_t height, const double* cosTable,
                     TRowWave* rows) {
  for (int a = 0; a < WaveSlots; ++a) {
    if (areaTop[a] > areaBottom[a]) continue;
    TAreaStep st = stepsAtTop[a];
    const bool waving = waves[size_t(a)].Waving != 0;
    const int32_t last = std::min(areaBottom[a], height - 1);
    for (int s = std::max(areaTop[a], 0); s <= last; ++s) {
      if (st.Perspective) {
        st.A += st.DA;
        st.B -= 0.8 * st.DB;
      }
      const double v = double(height - s) * st.B * 360 / height + st.Phase;
      const int64_t n = RoundHalfEven64(v);
      const double cosCycle = cosTable[CosIndex(n, st)];
      const int64_t circle = (n < 0 ? -n : n) % 360;
      TRowWave& rw = rows[size_t(a) * size_t(height) + size_t(s)];
      rw.A = st.A;
      rw.B = st.B;
      rw.V = waving ? RoundHalfEven64(st.A * cosCycle) : 0;
      rw.MaxV = std::min<int64_t>(RoundHalfEven64(std::fabs(st.A)), height);
      rw.Hz = RoundHalfEven64(st.A * cosTable[circle]);
    }
  }
}

// The water pass over the columns [x0, x1) of every row: the rows in order, each row's runs
// of one area (found once per picture) clipped to the strip.
struct TWaterStrips {
  TPass Pass;
  const TAreaStep* Steps = nullptr;
  const TRowWave* Rows = nullptr;      // of ComputeRowWaves
  const TWaterSpan* Spans = nullptr;   // the runs of water, row by row
  const int32_t* RowSpans = nullptr;   // Height + 1: the first run of each row
  const std::vector<int32_t>* Jitter = nullptr;

  void Run(int x0, int x1) const {
    const int32_t height = Pass.H;
    for (int s = 0; s < height; ++s) {
      const TWaterSpan* span = Spans + RowSpans[s];
      const TWaterSpan* end = Spans + RowSpans[s + 1];
      for (; span != end && span->X1 <= x0; ++span) {
      }
      for (; span != end && span->X0 < x1; ++span) {
        const int a = span->Area;
        const TAreaStep& st = Steps[a];
        WaterRuns[(st.Column ? 4 : 0) + (st.UseJitter || st.ColumnBase ? 2 : 0) +
                  (st.Sway ? 1 : 0)](Pass, st, Rows[size_t(a) * size_t(height) + size_t(s)],
                                     Jitter[a].data(), a, s, std::max(span->X0, x0),
                                     std::min(span->X1, x1));
      }
    }
  }
};

// Strips of a pass: `wanted` when set; otherwise one per usable processor on frames of a
// quarter megapixel and more, each strip of at least an eighth of a megapixel (fewer pixels
// do not pay for waking a thread). Each strip is at least 64 columns wide.
int WaterStripCount(int32_t wanted, int32_t cores, int32_t width, int32_t height) {
  if (wanted == 1) return 1;
  const int64_t pixels = int64_t(width) * height;
  int64_t threads = wanted;
  if (wanted <= 0)
    threads = pixels < 256 * 1024 ? 1 : std::min<int64_t>(cores, pixels / (128 * 1024));
  return int(std::max<int64_t>(1, std::min<int64_t>(threads, width / 64)));
}

// The first column of strip i of `count`; the edges fall on whole cache lines of the frame.
int StripEdge(int i, int count, int32_t width) {
  return i >= count ? width : int(int64_t(width) * i / count) & ~15;
}
} // namespace

// What the water pass keeps per picture: the runs of water of every row, found once, and room
// for the row waves of a Step.
struct TWaterState {
  std::vector<TWaterSpan> Spans;
  std::vector<int32_t> RowSpans; // Height + 1
  std::vector<TRowWave> Rows;    // WaveSlots x Height
};

// Threads that draw strips of the water pass beside the calling thread. They wait between
// passes; the engine ends and joins them when it goes.
class TStripWorkers {
public:
  explicit TStripWorkers(int count) {
    for (int i = 0; i < count; ++i) FThreads.emplace_back([this, i] { Work(i + 1); });
  }
  ~TStripWorkers() {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FStop = true;
    }
    FWake.notify_all();
    for (std::thread& t : FThreads) t.join();
  }
  int Size() const { return int(FThreads.size()); }
  // job(0) on the calling thread and job(1) .. job(Size()) on the workers; returns when
  // every one has finished.
  template <class TJob> void Run(int count, const TJob& job) {
    const std::function<void(int)> f = std::cref(job);
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FJob = &f;
      FPending = count - 1;
      ++FGeneration;
    }
    FWake.notify_all();
    job(0);
    std::unique_lock<std::mutex> lock(FMutex);
    FDone.wait(lock, [this] { return FPending == 0; });
    FJob = nullptr;
  }

private:
  void Work(int index) {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(FMutex);
    for (;;) {
      FWake.wait(lock, [&] { return FStop || FGeneration != seen; });
      if (FStop) return;
      seen = FGeneration;
      const std::function<void(int)>* job = FJob;
      lock.unlock();
      (*job)(index);
      lock.lock();
      if (--FPending == 0) FDone.notify_one();
    }
  }

  std::mutex FMutex;
  std::condition_variable FWake, FDone;
  const std::function<void(int)>* FJob = nullptr;
  uint64_t FGeneration = 0;
  int FPending = 0;
  bool FStop = false;
  std::vector<std::thread> FThreads;
};

TAnimEngine::TAnimEngine(TOverlayMakers overlays)
    : FOverlays(std::move(overlays)), FClock(FOverlays.Clock ? FOverlays.Clock() : nullptr) {}

TAnimEngine::~TAnimEngine() = default;

void TAnimEngine::SetProject(TProject* project) {
  FProject = project;
  FPicture = project ? &project->Picture : nullptr;
  FAreaMap = project ? &project->AreaMap : nullptr;
  FWaves = project ? &project->Waves : nullptr;
  FObjects = project ? &project->Objects : nullptr;
}

void TAnimEngine::SetOptions(const TEngineOptions& options) {
  FSpeedPercent = options.SpeedPercent;
  FClockOn = options.ClockOn;
  if (FClock) FClock->SetCorner(options.ClockCorner);
}

void TAnimEngine::Start(TProject* project, const TEngineOptions& options, uint32_t seed) {
  SetOptions(options);
  SetProject(project);
  SetWeather(false);
  Prepare(seed);
  SetWeather(project && project->Weather.Kind > 0);
}

bool TAnimEngine::UsesOutput() const {
  return FWeatherOn || (FObjects && FObjects->Count() > 0) || FClockOn;
}

// Weather falls over the whole picture and is drawn anew every frame: it has an output of its
// own. Objects and the clock cover little of it and are drawn over the frame.
bool TAnimEngine::OwnOutput() const {
  return FWeatherOn || (FProject && FProject->Weather.Kind > 0);
}

void TAnimEngine::UncoverFrame() {
  FCovered.Restore(FFrame);
}

bool TAnimEngine::AnyReflection() const {
  if (!FWaves) return false;
  return std::any_of(FWaves->begin(), FWaves->end(),
                     [](const TWaveParam& w) { return w.Reflection != 0; });
}

TBitmap32& TAnimEngine::GetOutput() {
  return UsesOutput() && OwnOutput() ? FOutput : FFrame;
}

void TAnimEngine::SetClockTime(uint32_t msSinceMidnight) {
  FClockTime = TimeOfDay(msSinceMidnight);
}

void TAnimEngine::SetWeather(bool on) {
  const bool hadOwnOutput = OwnOutput();
  FWeatherOn = on;
  if (!hadOwnOutput && OwnOutput()) {
    // What the frame shows moves to the output; the frame goes back to the water pass.
    FOutput = FFrame;
    UncoverFrame();
  }
  FWeather.reset();
  if (on && FProject && FOverlays.Weather) FWeather = FOverlays.Weather(FProject->Weather, FOutput);
}

void TAnimEngine::Prepare(uint32_t seed) {
  FWidth = FPicture ? FPicture->Width() : 0;
  FHeight = FPicture ? FPicture->Height() : 0;
  FFrame.SetSize(FWidth, FHeight);
  FCovered.Clear();

  if (FClock) {
    FClock->SetColor(0xFFFFFF, 180);
    if (FClockOn) {
      int32_t size = RoundHalfEven(FWidth / 8.0);
      FClock->SetSize(size, size);
    }
  }
  // The output and the reflected source of the previous picture go when this one has none.
  if (OwnOutput())
    FOutput.SetSize(FWidth, FHeight);
  else
    FOutput = TBitmap32();

  Rng::SetState(seed);
  FPhase.fill(0);

  // Area index and the rows each area spans.
  const size_t pixels = size_t(FWidth) * size_t(FHeight);
  FAreaIndex.assign(pixels, -1);
  FAreaTop.fill(EmptyAreaTop);
  FAreaBottom.fill(0);
  for (int r = 0; r < FHeight; ++r) {
    int16_t* row = &FAreaIndex[size_t(r) * size_t(FWidth)];
    const bool inMap = FAreaMap && r < FAreaMap->Height();
    const int mapWidth = inMap ? std::min(FWidth, FAreaMap->Width()) : 0;
    const TColor32* map = inMap ? FAreaMap->Row(r) : nullptr;
    for (int c = 0; c < mapWidth; ++c) {
      int k = AreaCodeOfColor(map[c]);
      if (k == 0) continue;
      row[c] = int16_t(k - 1);
      FAreaTop[size_t(k - 1)] = std::min(FAreaTop[size_t(k - 1)], r);
      FAreaBottom[size_t(k - 1)] = std::max(FAreaBottom[size_t(k - 1)], r);
    }
  }

  // The runs of water of every row, for the water pass.
  if (!FWater) FWater = std::make_unique<TWaterState>();
  TWaterState& water = *FWater;
  water.Spans.clear();
  water.RowSpans.assign(size_t(FHeight) + 1, 0);
  for (int r = 0; r < FHeight; ++r) {
    const int16_t* row = &FAreaIndex[size_t(r) * size_t(FWidth)];
    for (int c = 0; c < FWidth;) {
      const int16_t a = row[c];
      int e = c + 1;
      while (e < FWidth && row[e] == a) ++e;
      if (a >= 0) water.Spans.push_back({c, e, a});
      c = e;
    }
    water.RowSpans[size_t(r) + 1] = int32_t(water.Spans.size());
  }
  water.Rows.assign(size_t(WaveSlots) * size_t(FHeight), TRowWave());
  FUsableCores = Platform::UsableProcessorCount();

  FSource = FPicture;
  if (AnyReflection()) {
    FReflectedSource = *FPicture;
    BuildReflection();
  } else {
    FReflectedSource = TBitmap32();
  }

  for (int a = 0; a < WaveSlots; ++a) {
    std::vector<int32_t>& table = FJitterTable[size_t(a)];
    table.assign(size_t(FWidth), 0);
    const int32_t jitter = FWaves ? (*FWaves)[size_t(a)].Jitter : 0;
    if (jitter != 0)
      for (int32_t& j : table) j = Rng::Random(jitter);
    FHasJitter[size_t(a)] = std::any_of(table.begin(), table.end(), [](int32_t j) { return j; });
    int64_t bound = 0;
    for (int32_t j : table) bound = std::max(bound, j < 0 ? -int64_t(j) : int64_t(j));
    FJitterBound[size_t(a)] = bound;
    FColumnBase[size_t(a)].assign(size_t(FWidth), 0.0);
  }

  if (FObjects && FProject) {
    FObjects->Restart(FWidth, FHeight, FProject->LoadedWidth, FProject->LoadedHeight);
    if (ObjectClock) FObjects->StartWorkers(ObjectClock);
  }
  SetWeather(FWeatherOn);
  Step(0);
  if (FPicture) FFrame = *FPicture;
  FCovered.Clear();
  // Until its first Step a picture with weather, objects or the clock shows the still
  // picture with its objects and the clock.
  if (FPicture &&
      (FClockOn || (FProject && FProject->Weather.Kind > 0) || (FObjects && FObjects->Count() > 0))) {
    if (!OwnOutput()) {
      if (FObjects) FObjects->DrawVisible(FFrame, &FCovered);
      DrawClock();
    } else if (FOutput.Width() == FWidth && FOutput.Height() == FHeight) {
      FOutput = FFrame;
      if (FObjects) FObjects->DrawVisible(FOutput);
      DrawClock();
    }
  }
}

void TAnimEngine::BuildReflection() {
  // The mirror axis is the top edge of each reflecting area: its first row shows the picture
  // row just above it, the next row the one above that, and so on.
  FSource = FPicture;
  int32_t first[WaveSlots];
  std::fill(std::begin(first), std::end(first), -1);
  for (int r = 0; r < FHeight; ++r) {
    const int16_t* areas = &FAreaIndex[size_t(r) * size_t(FWidth)];
    TColor32* out = FReflectedSource.Row(r);
    for (int c = 0; c < FWidth; ++c) {
      const int a = areas[c];
      if (a < 0 || !(*FWaves)[size_t(a)].Reflection) continue;
      if (first[a] == -1) first[a] = r;
      const int m = 2 * first[a] - r - 1;
      if (m >= 0) out[c] = FPicture->Pixel(c, m);
    }
  }
  FSource = &FReflectedSource;
}

void TAnimEngine::ResetFrame() {
  if (!FPicture) return;
  FFrame = *FPicture;
  FCovered.Clear();
  if (AnyReflection() && FReflectedSource.Width() == FWidth &&
      FReflectedSource.Height() == FHeight && FPicture->Width() == FWidth &&
      FPicture->Height() == FHeight)
    BuildReflection();
}

void TAnimEngine::AdvancePhases(uint32_t elapsed) {
  for (int a = 0; a < WaveSlots; ++a) {
    const TWaveParam& w = (*FWaves)[size_t(a)];
    const double delta =
        double(int64_t(w.PhaseSpeed) * int64_t(elapsed)) / 50 * FSpeedPercent / 100;
    const int64_t d = RoundHalfEven64(delta);
    int64_t& phase = FPhase[size_t(a)];
    phase = (w.Direction == 0 || w.Direction == 4 || w.Direction == 5) ? phase - d : phase + d;
    // Whole periods of both the cycle and the circle change nothing; dropping them keeps
    // the phase small after long runs.
    if (phase > (int64_t(1) << 40) || phase < -(int64_t(1) << 40)) {
      const int64_t cycle = w.Cycle >= 1 ? w.Cycle : 360;
      phase %= std::lcm(cycle, int64_t(360));
    }
  }
}

void TAnimEngine::Step(uint32_t elapsedMs) {
  const uint32_t dt = elapsedMs;
  FClockTime = TimeOfDay(uint64_t(FClockTime) + dt);
  if (!FWaves || !FPicture) return;
  UncoverFrame();

  // The water pass needs the picture at the size it was prepared for.
  if (FSource && FSource->Width() == FWidth && FSource->Height() == FHeight &&
      FFrame.Width() == FWidth && FFrame.Height() == FHeight && FWidth > 0 && FWater &&
      FWater->RowSpans.size() == size_t(FHeight) + 1) {
    const double* const cosTable = CosTable().data();
    TAreaStep steps[WaveSlots];
    for (int a = 0; a < WaveSlots; ++a) {
      const TWaveParam& w = (*FWaves)[size_t(a)];
      TAreaStep& st = steps[a];
      st.Cycle = w.Cycle >= 1 ? w.Cycle : 360;
      st.CycleMod.Set(uint32_t(st.Cycle));
      st.A = w.Amplitude;
      st.B = w.WaveCount / (360.0 / st.Cycle);
      st.Phase = double(FPhase[size_t(a)]);
      st.Perspective = w.Perspective != 0;
      if (st.Perspective) {
        st.A = 0;
        const int32_t span = FAreaBottom[size_t(a)] - FAreaTop[size_t(a)];
        st.DA = span != 0 ? double(w.Amplitude) / span : double(w.Amplitude);
        st.DB = span != 0 ? st.B / span : st.B;
      }
      const int32_t d = w.Direction;
      st.Column = !w.Waving ? 0 : (d == 3 || d == 4) ? 1 : (d == 2 || d == 5) ? 2 : 0;
      st.Sway = w.Sway != 0;
      st.SourceJitter = !w.Waving || d < 2;
      st.DestJitter = d < 2;
      st.UseJitter = FHasJitter[size_t(a)] && (st.SourceJitter || st.DestJitter);
      st.JitterBound = FJitterBound[size_t(a)];
      std::vector<double>& base = FColumnBase[size_t(a)];
      if (st.Column && !st.Perspective && base.size() == size_t(FWidth) &&
          FAreaTop[size_t(a)] <= FAreaBottom[size_t(a)]) {
        for (int x = 0; x < FWidth; ++x)
          base[size_t(x)] = double(st.Column == 1 ? x : FWidth - 1 - x) * st.B / 2;
        for (int i = 0; i <= 360; ++i) st.VTable[i] = RoundHalfEven64(st.A * cosTable[i]);
        st.ColumnBase = base.data();
      }
    }

    TWaterState& water = *FWater;
    ComputeRowWaves(steps, *FWaves, FAreaTop.data(), FAreaBottom.data(), FHeight, cosTable,
                    water.Rows.data());
    TWaterStrips strips;
    strips.Pass = {FWidth, FHeight, FAreaIndex.data(), FSource->Bits(), FFrame.Bits(), cosTable};
    strips.Steps = steps;
    strips.Rows = water.Rows.data();
    strips.Spans = water.Spans.data();
    strips.RowSpans = water.RowSpans.data();
    strips.Jitter = FJitterTable.data();
    // Every column is drawn by one strip, whose rows go top to bottom as in one pass: the
    // frame is the same whatever the number of strips.
    const int count = WaterStripCount(PassThreads, FUsableCores, FWidth, FHeight);
    if (count <= 1) {
      strips.Run(0, FWidth);
    } else {
      if (!FWorkers || FWorkers->Size() != count - 1)
        FWorkers = std::make_unique<TStripWorkers>(count - 1);
      FWorkers->Run(count, [&](int i) {
        strips.Run(StripEdge(i, count, FWidth), StripEdge(i + 1, count, FWidth));
      });
    }
  }

  AdvancePhases(dt);

  const bool own = OwnOutput();
  if (UsesOutput() && own) {
    if (FOutput.Width() != FWidth || FOutput.Height() != FHeight) FOutput.SetSize(FWidth, FHeight);
    if (FFrame.PixelCount() == FOutput.PixelCount() && FFrame.PixelCount() > 0)
      std::memcpy(FOutput.Bits(), FFrame.Bits(), FFrame.PixelCount() * sizeof(TColor32));
  }
  if (FObjects) {
    if (own)
      FObjects->DrawVisible(FOutput);
    else
      FObjects->DrawVisible(FFrame, &FCovered);
  }
  if (FWeatherOn && FWeather && FProject) FWeather->Advance(dt, FSpeedPercent, FProject->Weather);
  DrawClock();
}

void TAnimEngine::DrawClock() {
  int32_t x = 0, y = 0;
  if (!FClockOn || !FClock || !FClock->GetPosition(FWidth, FHeight, x, y)) return;
  FClock->SetTime(FClockTime);
  TBitmap32& output = GetOutput();
  FClock->CaptureBackground(output, x, y);
  const TBitmap32& clock = FClock->Render();
  if (&output == &FFrame) FCovered.Save(FFrame, x, y, x + clock.Width(), y + clock.Height());
  output.Draw(x, y, clock);
}
