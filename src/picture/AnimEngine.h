#pragma once
// Turns a loaded living picture into frames: the water areas are displaced by cosine waves
// into Frame. Weather, objects and clock are drawn over a copy of it in Output for a picture
// with weather; otherwise objects and clock are drawn over Frame itself, and the pixels they
// cover are put back before the next water pass.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Bitmap32.h"
#include "picture/Overlay.h"
#include "picture/Project.h"
#include "picture/WaterPass.h"

// What the engine takes from the show's settings.
struct TEngineOptions {
  int32_t SpeedPercent = 100;
  bool ClockOn = false;
  // Corner of the clock: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
  int32_t ClockCorner = 1;
};

// What Prepare makes of a picture without the shared random generator: the area index, the
// rows each area spans, the reflected source and the first images of the frame and the
// output. MakeEngineGround makes it on any thread (the next picture's, while another one
// shows), so that the picture change that starts it is left only the steps that draw on the
// generator. The project must not change between MakeEngineGround and the Start it is handed
// to.
struct TEngineGround {
  const TProject* Project = nullptr; // the project it was made of
  int32_t Width = 0, Height = 0;
  std::vector<int16_t> AreaIndex;
  std::array<int32_t, WaveSlots> AreaTop{}, AreaBottom{};
  bool Reflected = false;    // some area reflects: ReflectedSource is the source of the water
  TBitmap32 ReflectedSource; // the picture with its reflections
  TBitmap32 Frame;           // the still picture
  TBitmap32 Output;          // the still picture, for a picture with weather; otherwise empty
  TWaterRuns Runs;           // the runs of water of AreaIndex
};
TEngineGround MakeEngineGround(const TProject& project);

class TAnimEngine {
public:
  // The engine makes its weather and clock overlays with `overlays`; without makers it draws
  // neither.
  explicit TAnimEngine(TOverlayMakers overlays = {});
  ~TAnimEngine();
  TAnimEngine(const TAnimEngine&) = delete;
  TAnimEngine& operator=(const TAnimEngine&) = delete;

  // Starts a picture: takes the options, then SetProject, SetWeather(false), Prepare(seed)
  // and SetWeather on for a picture with weather. The output is then the still picture.
  // With a `ground` made of `project`, Prepare takes its parts instead of making them and
  // leaves the engine's previous images and index in it, for the caller to free where it
  // likes; a ground of another project or size is not used (nor changed).
  void Start(TProject* project, const TEngineOptions& options, uint32_t seed,
             TEngineGround* ground = nullptr);

  // The steps of Start. SetProject borrows the project's picture, area map, waves and
  // objects; the project must outlive the engine's use of it.
  void SetOptions(const TEngineOptions& options);
  void SetProject(TProject* project);
  // Builds the per-picture state and seeds the shared random generator with `seed` (the
  // show passes its tick count); the frame is then the still picture.
  void Prepare(uint32_t seed, TEngineGround* ground = nullptr);
  void SetWeather(bool on);

  // One frame: advances every motion by `elapsedMs`, the time since the previous Step (or
  // Prepare).
  void Step(uint32_t elapsedMs);
  // The frame with weather, objects and clock: Output or Frame.
  TBitmap32& GetOutput();
  // Frame becomes the still picture again (with its reflections).
  void ResetFrame();
  // The time of day the clock shows, in milliseconds since midnight; every Step moves it on
  // by its elapsed time. The host sets it: nothing here reads the system's clock.
  void SetClockTime(uint32_t msSinceMidnight);
  uint32_t ClockTime() const { return FClockTime; }
  // When set, Prepare starts one worker per animated object on this clock; otherwise the
  // host ticks the project's objects itself.
  TObjectClock ObjectClock;

  // Threads of the water pass: 1 draws on the calling thread only, 0 (the default) one per
  // processor the process may run on, on large frames. The frames are the same either way.
  int32_t PassThreads = 0;
  // The code the water pass runs (see TWaterCode); the frames are the same whichever.
  TWaterCode WaterCode = TWaterCode::Best;

  bool ClockOn() const { return FClockOn; }
  int32_t SpeedPercent() const { return FSpeedPercent; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  int64_t Phase(int area) const { return FPhase[size_t(area)]; }
  // The water pass's image; between Steps it carries the objects and the clock when the
  // picture has no weather.
  const TBitmap32& Frame() const { return FFrame; }
  // The image weather, objects and clock are drawn on: one of its own for a picture with
  // weather, Frame for one with only objects or the clock, empty for one with none of them.
  const TBitmap32& Output() const { return UsesOutput() && !OwnOutput() ? FFrame : FOutput; }
  bool WeatherOn() const { return FWeatherOn; }

private:
  bool UsesOutput() const;
  bool OwnOutput() const;
  // Frame as the water pass left it: the pixels under the objects and the clock put back.
  void UncoverFrame();
  bool AnyReflection() const;
  void BuildReflection();
  bool Fits(const TEngineGround& ground) const;
  void AdvancePhases(uint32_t elapsed);
  void DrawClock();

  TProject* FProject = nullptr;
  const TBitmap32* FPicture = nullptr;
  const TBitmap32* FAreaMap = nullptr;
  const TWaveParams* FWaves = nullptr;
  TAnimObjects* FObjects = nullptr;
  int32_t FSpeedPercent = 100;

  int32_t FWidth = 0;
  int32_t FHeight = 0;
  std::array<int64_t, WaveSlots> FPhase{};
  std::array<int32_t, WaveSlots> FAreaTop{};
  std::array<int32_t, WaveSlots> FAreaBottom{};
  TBitmap32 FReflectedSource;
  TBitmap32 FFrame;
  TBitmap32 FOutput;
  TCoveredPixels FCovered; // of Frame, under the objects and the clock
  const TBitmap32* FSource = nullptr; // the picture, or FReflectedSource
  std::vector<int16_t> FAreaIndex;    // Width x Height: area code - 1, or -1
  std::array<std::vector<int32_t>, WaveSlots> FJitterTable;
  bool FClockOn = false;

  bool FWeatherOn = false;
  TOverlayMakers FOverlays;
  std::unique_ptr<TWeatherOverlay> FWeather;
  std::unique_ptr<TClockOverlay> FClock;
  uint32_t FClockTime = 0;
  TWaterPass FWater; // the runs of water of the picture, the strip threads
  int32_t FUsableCores = 1;
};
