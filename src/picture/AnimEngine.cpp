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

bool Reflects(const TWaveParams* waves) {
  if (!waves) return false;
  return std::any_of(waves->begin(), waves->end(),
                     [](const TWaveParam& w) { return w.Reflection != 0; });
}

// The reflecting areas of `out` (the picture's size) mirrored from `picture`. The mirror axis
// is the top edge of each reflecting area: its first row shows the picture row just above it,
// the next row the one above that, and so on.
void Reflect(const TBitmap32& picture, const int16_t* areaIndex, const TWaveParams& waves,
             TBitmap32& out) {
  const int32_t width = picture.Width(), height = picture.Height();
  int32_t first[WaveSlots];
  std::fill(std::begin(first), std::end(first), -1);
  for (int r = 0; r < height; ++r) {
    const int16_t* areas = areaIndex + size_t(r) * size_t(width);
    TColor32* row = out.Row(r);
    for (int c = 0; c < width; ++c) {
      const int a = areas[c];
      if (a < 0 || !waves[size_t(a)].Reflection) continue;
      if (first[a] == -1) first[a] = r;
      const int m = 2 * first[a] - r - 1;
      if (m >= 0) row[c] = picture.Pixel(c, m);
    }
  }
}

TEngineGround MakeGround(const TProject* project, const TBitmap32* picture,
                         const TBitmap32* areaMap, const TWaveParams* waves) {
  TEngineGround g;
  g.Project = project;
  g.Width = picture ? picture->Width() : 0;
  g.Height = picture ? picture->Height() : 0;
  // Area index and the rows each area spans.
  g.AreaIndex.assign(size_t(g.Width) * size_t(g.Height), -1);
  g.AreaTop.fill(EmptyAreaTop);
  g.AreaBottom.fill(0);
  for (int r = 0; r < g.Height; ++r) {
    int16_t* row = &g.AreaIndex[size_t(r) * size_t(g.Width)];
    const bool inMap = areaMap && r < areaMap->Height();
    const int mapWidth = inMap ? std::min(g.Width, areaMap->Width()) : 0;
    const TColor32* map = inMap ? areaMap->Row(r) : nullptr;
    for (int c = 0; c < mapWidth; ++c) {
      int k = AreaCodeOfColor(map[c]);
      if (k == 0) continue;
      row[c] = int16_t(k - 1);
      g.AreaTop[size_t(k - 1)] = std::min(g.AreaTop[size_t(k - 1)], r);
      g.AreaBottom[size_t(k - 1)] = std::max(g.AreaBottom[size_t(k - 1)], r);
    }
  }
  g.Reflected = Reflects(waves);
  if (g.Reflected) {
    g.ReflectedSource = *picture;
    Reflect(*picture, g.AreaIndex.data(), *waves, g.ReflectedSource);
  }
  g.Runs = MakeWaterRuns(g.AreaIndex.data(), g.Width, g.Height, waves ? *waves : TWaveParams{});
  if (picture) g.Frame = *picture;
  if (picture && project && project->Weather.Kind > 0) g.Output = *picture;
  return g;
}
} // namespace

TEngineGround MakeEngineGround(const TProject& project) {
  return MakeGround(&project, &project.Picture, &project.AreaMap, &project.Waves);
}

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

void TAnimEngine::Start(TProject* project, const TEngineOptions& options, uint32_t seed,
                        TEngineGround* ground) {
  SetOptions(options);
  SetProject(project);
  SetWeather(false);
  Prepare(seed, ground);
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
  return Reflects(FWaves);
}

bool TAnimEngine::Fits(const TEngineGround& ground) const {
  return FProject && ground.Project == FProject && FPicture &&
         ground.Width == FPicture->Width() && ground.Height == FPicture->Height();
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

void TAnimEngine::Prepare(uint32_t seed, TEngineGround* ground) {
  TEngineGround made;
  if (!ground || !Fits(*ground)) {
    made = MakeGround(FProject, FPicture, FAreaMap, FWaves);
    ground = &made;
  }
  FWidth = ground->Width;
  FHeight = ground->Height;
  FCovered.Clear();

  if (FClock) {
    FClock->SetColor(0xFFFFFF, 180);
    if (FClockOn) {
      int32_t size = RoundHalfEven(FWidth / 8.0);
      FClock->SetSize(size, size);
    }
  }
  // The frame starts as the still picture. The output and the reflected source of the
  // previous picture go when this one has none; they and the other images of the previous
  // picture are left in the ground.
  std::swap(FFrame, ground->Frame);
  TBitmap32 output;
  bool outputIsStill = false;
  if (OwnOutput()) {
    outputIsStill = !FWeatherOn && ground->Output.Width() == FWidth &&
                    ground->Output.Height() == FHeight;
    if (outputIsStill)
      std::swap(output, ground->Output);
    else
      output.SetSize(FWidth, FHeight);
  }
  std::swap(FOutput, output);
  ground->Output = std::move(output);

  Rng::SetState(seed);
  FPhase.fill(0);

  std::swap(FAreaIndex, ground->AreaIndex);
  FAreaTop = ground->AreaTop;
  FAreaBottom = ground->AreaBottom;

  FUsableCores = Platform::UsableProcessorCount();

  std::swap(FReflectedSource, ground->ReflectedSource);
  FSource = ground->Reflected ? &FReflectedSource : FPicture;

  for (int a = 0; a < WaveSlots; ++a) {
    std::vector<int32_t>& table = FJitterTable[size_t(a)];
    table.assign(size_t(FWidth), 0);
    const int32_t jitter = FWaves ? (*FWaves)[size_t(a)].Jitter : 0;
    if (jitter != 0)
      for (int32_t& j : table) j = Rng::Random(jitter);
  }
  // The runs of water of every row, for the water pass.
  FWater.Prepare(FAreaIndex.data(), FWidth, FHeight, FWaves ? *FWaves : TWaveParams{}, FJitterTable,
                 FAreaTop.data(), FAreaBottom.data(), &ground->Runs);
  FWater.StartThreads(PassThreads, FUsableCores);

  if (FObjects && FProject) {
    FObjects->Restart(FWidth, FHeight, FProject->LoadedWidth, FProject->LoadedHeight);
    if (ObjectClock) FObjects->StartWorkers(ObjectClock);
  }
  SetWeather(FWeatherOn);
  // What a first Step(0) leaves that the still picture below does not draw over: the clock's
  // time and the weather's first advance (which may draw on the random generator).
  FClockTime = TimeOfDay(FClockTime);
  if (FWaves && FPicture && FWeatherOn && FWeather && FProject)
    FWeather->Advance(0, FSpeedPercent, FProject->Weather);
  // Until its first Step a picture with weather, objects or the clock shows the still
  // picture with its objects and the clock.
  if (FPicture &&
      (FClockOn || (FProject && FProject->Weather.Kind > 0) || (FObjects && FObjects->Count() > 0))) {
    if (!OwnOutput()) {
      if (FObjects) FObjects->DrawVisible(FFrame, &FCovered);
      DrawClock();
    } else if (FOutput.Width() == FWidth && FOutput.Height() == FHeight) {
      if (!outputIsStill) FOutput = FFrame;
      if (FObjects) FObjects->DrawVisible(FOutput);
      DrawClock();
    }
  }
}

void TAnimEngine::BuildReflection() {
  Reflect(*FPicture, FAreaIndex.data(), *FWaves, FReflectedSource);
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
