#pragma once
// The settings of one full-screen show, made once from the project settings (after the
// viewer settings file has been applied) and handed to the window and, from there, to the
// engine.
#include <cstdint>
#include <string>
#include <vector>

#include "picture/AnimEngine.h"

class TQvCSetting;

struct TShowOptions {
  bool UseDirectX = false;
  int32_t DirectXQuality = 0;
  bool StretchOn = false;
  bool ProportionalOn = true;
  bool AutoAdvance = false;
  int32_t PictureDuration = 0; // seconds
  int32_t ShowMode = 0;
  bool TransitionOn = false;
  int32_t TransitionTime = 0; // ms
  std::vector<std::string> TransitionList;
  int32_t SpeedPercent = 100;
  bool ShowClock = false;
  int32_t ClockPos = 0;
  bool SoundOn = false;
  int32_t SoundVolume = 100;
  // Background music: the ";"-separated files, played in list order or at random.
  bool MusicOn = false;
  std::string MusicFile;
  bool MusicInOrder = false;
  int32_t MusicVolume = 100;

  TEngineOptions Engine() const { return {SpeedPercent, ShowClock, ClockPos}; }
};

TShowOptions MakeShowOptions(const TQvCSetting& setting);
