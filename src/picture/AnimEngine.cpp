#include "picture/AnimEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "core/Arith.h"
#include "core/Random.h"
#include "core/TimeOfDay.h"
#include "picture/AreaMap.h"
#include "platform/System.h"

namespace {
constexpr int32_t EmptyAreaTop = 50000;
} // namespace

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
  }
  // The runs of water of every row, for the water pass.
  FWater.Prepare(FAreaIndex.data(), FWidth, FHeight, FWaves ? *FWaves : TWaveParams{}, FJitterTable,
                 FAreaTop.data(), FAreaBottom.data());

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
      FFrame.Width() == FWidth && FFrame.Height() == FHeight && FWater.PreparedFor(FWidth, FHeight))
    FWater.Run(*FWaves, FPhase, FSource->Bits(), FFrame.Bits(), PassThreads, FUsableCores,
               WaterCode);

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
