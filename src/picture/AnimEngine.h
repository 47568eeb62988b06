#pragma once
// Turns a loaded living picture into frames: the water areas are displaced by cosine waves
// into Frame; objects, weather and clock are drawn over a copy of it in Output.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/Bitmap32.h"
#include "picture/Overlay.h"
#include "picture/Project.h"

class TAnimEngine {
public:
  TAnimEngine();
  ~TAnimEngine();
  TAnimEngine(const TAnimEngine&) = delete;
  TAnimEngine& operator=(const TAnimEngine&) = delete;

  // Borrows the project's picture, area map, waves and objects; the project must outlive
  // the engine's use of it.
  void SetProject(TProject* project);
  // Builds the per-picture state; the frame is then the still picture.
  void Prepare();
  void SetWeather(bool on);
  // One frame: advances every motion by the time since the previous Step (or Prepare).
  void Step();
  TBitmap32& GetOutput();
  // Frame becomes the still picture again (with its reflections).
  void ResetFrame();
  // Forwarded to the clock, when there is one.
  void SetClockCorner(int32_t corner);
  // The time of day the clock shows, in milliseconds since midnight; every Step moves it on
  // by the time that Step measures. The host sets it: nothing here reads the system's clock.
  void SetClockTime(uint32_t msSinceMidnight);
  uint32_t ClockTime() const { return FClockTime; }

  bool ClockOn = false;
  // When set, Prepare starts one worker per animated object on this clock; otherwise the
  // host ticks the project's objects itself.
  TObjectClock ObjectClock;
  // When set, Prepare seeds the random generator with this instead of the clock.
  std::optional<uint32_t> FixedSeed;

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  int64_t Phase(int area) const { return FPhase[size_t(area)]; }
  const TBitmap32& Frame() const { return FFrame; }
  const TBitmap32& Output() const { return FOutput; }
  bool WeatherOn() const { return FWeatherOn; }

private:
  bool UsesOutput() const;
  bool AnyReflection() const;
  void BuildReflection();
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
  const TBitmap32* FSource = nullptr; // the picture, or FReflectedSource
  std::vector<int16_t> FAreaIndex;    // Width x Height: area code - 1, or -1
  std::array<std::vector<int32_t>, WaveSlots> FJitterTable;
  std::array<bool, WaveSlots> FHasJitter{};
  std::array<int64_t, WaveSlots> FJitterBound{};
  std::array<std::vector<double>, WaveSlots> FColumnBase; // x * B / 2 of column waves
  uint32_t FLastTick = 0;

  bool FWeatherOn = false;
  std::unique_ptr<TWeatherOverlay> FWeather;
  std::unique_ptr<TClockOverlay> FClock;
  uint32_t FClockTime = 0;
};
