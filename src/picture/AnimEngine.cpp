#include "picture/AnimEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "core/Arith.h"
#include "core/Clock.h"
#include "core/Random.h"
#include "picture/AreaMap.h"

namespace {
constexpr int32_t EmptyAreaTop = 50000;

// Nearest integer with halves to even (the default rounding mode), for any finite value;
// values beyond what the engine can use saturate, NaN gives 0.
inline int64_t RoundEven(double v) {
  if (!(std::fabs(v) < 4.0e18)) return v > 0 ? int64_t(4e18) : v < 0 ? -int64_t(4e18) : 0;
#if defined(__SSE2__) && defined(__x86_64__)
  return _mm_cvtsd_si64(_mm_set_sd(v));
#else
  return std::llrint(v);
#endif
}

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

// What one area needs during one Step; V and Hz are the current row's offsets.
struct TAreaStep {
  double A = 0, B = 0, DA = 0, DB = 0, Phase = 0;
  bool Perspective = false;
  int32_t Cycle = 360;
  TFastMod CycleMod;
  int Column = 0; // 0 row wave, 1 column wave from the left edge, 2 from the right edge
  bool Sway = false;
  bool SourceJitter = false, DestJitter = false, UseJitter = false;
  int64_t V = 0, Hz = 0;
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

inline int64_t Clamp64(int64_t v, int64_t hi) {
  return v < 0 ? 0 : v > hi ? hi : v;
}

struct TPass {
  int32_t W, H;
  const int16_t* AreaIndex;
  const TColor32* Source;
  TColor32* Frame;
  const double* Cos;
  double HalfRow; // Height - s / 2 of the current row
};

template <bool Column, bool Jitter, bool Sway>
void WaterRun(const TPass& p, const TAreaStep& st, const int32_t* jitter, int a, int s, int x0,
              int x1) {
  const int64_t maxRow = p.H - 1, maxCol = p.W - 1;
  if constexpr (!Column && !Jitter && !Sway) {
    const int64_t sr = Clamp64(s + st.V, maxRow);
    const int16_t* areas = p.AreaIndex + sr * p.W;
    const TColor32* src = p.Source + sr * p.W;
    TColor32* dst = p.Frame + int64_t(s) * p.W;
    for (int x = x0; x < x1; ++x)
      if (areas[x] == a) dst[x] = src[x];
    return;
  }
  for (int x = x0; x < x1; ++x) {
    int64_t v = st.V;
    if constexpr (Column) {
      const int xx = st.Column == 1 ? x : p.W - 1 - x;
      const double u = double(xx) * st.B / 2 * p.HalfRow / p.H + st.Phase;
      v = RoundEven(st.A * p.Cos[CosIndex(RoundEven(u), st)]);
    }
    int64_t sr = s + v, dr = s;
    if constexpr (Jitter) {
      const int64_t j = jitter[x];
      if (st.SourceJitter) sr -= j;
      if (st.DestJitter) dr = Clamp64(dr - j, maxRow);
    }
    sr = Clamp64(sr, maxRow);
    int64_t sc = x;
    if constexpr (Sway) sc = Clamp64(x - st.Hz, maxCol);
    if (p.AreaIndex[dr * p.W + sc] == a && p.AreaIndex[sr * p.W + sc] == a)
      p.Frame[dr * p.W + x] = p.Source[sr * p.W + sc];
  }
}

using TWaterRun = void (*)(const TPass&, const TAreaStep&, const int32_t*, int, int, int, int);
// Indexed by column * 4 + jitter * 2 + sway; a column wave never uses the jitter.
constexpr TWaterRun WaterRuns[8] = {
    WaterRun<false, false, false>, WaterRun<false, false, true>, WaterRun<false, true, false>,
    WaterRun<false, true, true>,   WaterRun<true, false, false>, WaterRun<true, false, true>,
    WaterRun<true, false, false>,  WaterRun<true, false, true>,
};
} // namespace

TAnimEngine::TAnimEngine() : FClock(CreateClockOverlay()) {
  const long double pi = 3.14159265358979323846264338327950288L;
  for (int i = 0; i <= 360; ++i) FCosTable[size_t(i)] = double(std::cos(i * pi / 180.0L));
}

TAnimEngine::~TAnimEngine() = default;

void TAnimEngine::SetProject(TProject* project) {
  FProject = project;
  FPicture = project ? &project->Picture : nullptr;
  FAreaMap = project ? &project->AreaMap : nullptr;
  FWaves = project ? &project->Waves : nullptr;
  FObjects = project ? &project->Objects : nullptr;
  FSpeedPercent = project ? project->SpeedPercent : 100;
}

bool TAnimEngine::UsesOutput() const {
  return FWeatherOn || (FObjects && FObjects->Count() > 0) || ClockOn;
}

bool TAnimEngine::AnyReflection() const {
  if (!FWaves) return false;
  return std::any_of(FWaves->begin(), FWaves->end(),
                     [](const TWaveParam& w) { return w.Reflection != 0; });
}

TBitmap32& TAnimEngine::GetOutput() {
  return UsesOutput() ? FOutput : FFrame;
}

void TAnimEngine::SetClockCorner(int32_t corner) {
  if (FClock) FClock->SetCorner(corner);
}

void TAnimEngine::SetWeather(bool on) {
  FWeatherOn = on;
  FWeather.reset();
  if (on && FProject) FWeather = CreateWeatherOverlay(FProject->Weather, FOutput);
}

void TAnimEngine::Prepare() {
  FLastTick = TickCount();
  FWidth = FPicture ? FPicture->Width() : 0;
  FHeight = FPicture ? FPicture->Height() : 0;
  FFrame.SetSize(FWidth, FHeight);

  if (FClock) {
    FClock->SetColor(0xFFFFFF, 180);
    if (ClockOn) {
      int32_t size = RoundHalfEven(FWidth / 8.0);
      FClock->SetSize(size, size);
    }
  }
  if ((FProject && FProject->Weather.Kind > 0) || (FObjects && FObjects->Count() > 0) || ClockOn)
    FOutput.SetSize(FWidth, FHeight);

  if (FixedSeed)
    Rng::SetState(*FixedSeed);
  else
    Rng::Randomize();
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

  FSource = FPicture;
  if (AnyReflection()) {
    FReflectedSource = *FPicture;
    BuildReflection();
  }

  for (int a = 0; a < WaveSlots; ++a) {
    std::vector<int32_t>& table = FJitterTable[size_t(a)];
    table.assign(size_t(FWidth), 0);
    const int32_t jitter = FWaves ? (*FWaves)[size_t(a)].Jitter : 0;
    if (jitter != 0)
      for (int32_t& j : table) j = Rng::Random(jitter);
    FHasJitter[size_t(a)] = std::any_of(table.begin(), table.end(), [](int32_t j) { return j; });
  }

  if (FObjects && FProject)
    FObjects->Restart(FWidth, FHeight, FProject->LoadedWidth, FProject->LoadedHeight);
  SetWeather(FWeatherOn);
  Step();
  if (FPicture) FFrame = *FPicture;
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
    const int64_t d = RoundEven(delta);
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

void TAnimEngine::Step() {
  const uint32_t now = TickCount();
  const uint32_t dt = now - FLastTick;
  FLastTick = now;
  if (!FWaves || !FPicture) return;

  // The water pass needs the picture at the size it was prepared for.
  if (FSource && FSource->Width() == FWidth && FSource->Height() == FHeight &&
      FFrame.Width() == FWidth && FFrame.Height() == FHeight && FWidth > 0) {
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
    }

    TPass pass{FWidth,           FHeight, FAreaIndex.data(), FSource->Bits(), FFrame.Bits(),
               FCosTable.data(), 0};
    for (int s = 0; s < FHeight; ++s) {
      for (int a = 0; a < WaveSlots; ++a) {
        if (s < FAreaTop[size_t(a)] || s > FAreaBottom[size_t(a)]) continue;
        TAreaStep& st = steps[a];
        if (st.Perspective) {
          st.A += st.DA;
          st.B -= 0.8 * st.DB;
        }
        const double v = double(FHeight - s) * st.B * 360 / FHeight + st.Phase;
        const int64_t n = RoundEven(v);
        const double cosCycle = FCosTable[size_t(CosIndex(n, st))];
        const int64_t circle = (n < 0 ? -n : n) % 360;
        st.V = (*FWaves)[size_t(a)].Waving ? RoundEven(st.A * cosCycle) : 0;
        st.Hz = RoundEven(st.A * FCosTable[size_t(circle)]);
      }
      pass.HalfRow = FHeight - s / 2.0;
      const int16_t* areas = &FAreaIndex[size_t(s) * size_t(FWidth)];
      for (int x = 0; x < FWidth;) {
        const int a = areas[x];
        if (a < 0) {
          ++x;
          continue;
        }
        int x1 = x + 1;
        while (x1 < FWidth && areas[x1] == a) ++x1;
        const TAreaStep& st = steps[a];
        WaterRuns[(st.Column ? 4 : 0) + (st.UseJitter ? 2 : 0) + (st.Sway ? 1 : 0)](
            pass, st, FJitterTable[size_t(a)].data(), a, s, x, x1);
        x = x1;
      }
    }
  }

  AdvancePhases(dt);

  if (UsesOutput()) {
    if (FOutput.Width() != FWidth || FOutput.Height() != FHeight) FOutput.SetSize(FWidth, FHeight);
    if (FFrame.PixelCount() == FOutput.PixelCount() && FFrame.PixelCount() > 0)
      std::memcpy(FOutput.Bits(), FFrame.Bits(), FFrame.PixelCount() * sizeof(TColor32));
  }
  if (FObjects) FObjects->DrawVisible(FOutput);
  if (FWeatherOn && FWeather && FProject) FWeather->Advance(dt, FSpeedPercent, FProject->Weather);
  if (ClockOn && FClock) {
    int32_t x = 0, y = 0;
    FClock->GetPosition(FWidth, FHeight, x, y);
    FClock->CaptureBackground(GetOutput(), x, y);
    GetOutput().Draw(x, y, FClock->Render());
  }
}
