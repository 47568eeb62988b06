#pragma once
// The viewer's values as the configuration interface reads them from the viewer settings file
// and writes them back: when the file is in use, the values that start from the project
// settings, and the keys of [Setting] and [MusicList] in the order they are written.
#include <cstdint>
#include <string>
#include <vector>

class TQvCSetting;

struct TViewerValues {
  int32_t ImageSize = 0; // 0 own size, 1 stretched, 2 stretched keeping proportions
  int32_t ImageMode = 0; // as the project setting ShowImageMode
  int32_t SpeedIndex = 10; // into the speed table
  bool Sound = true;
  bool Music = true;
  bool Transition = true;
  int32_t Duration = 30; // seconds
  bool DirectX = false;
  int32_t DirectXQuality = 0;
  bool CustomMusic = false;
  bool ShuffleMusic = true;
  bool ShowClock = false;
  int32_t ClockPos = 1;
  std::vector<std::string> MusicList; // full paths, in play order
};

// The viewer settings file is used only when the player's own file has the extension ".SCR"
// (any case) or its first argument, upper-cased, is exactly "/C". Its path then, or an empty
// path when it is not in use (or the player has no long path).
std::string ViewerSettingsInUse(const std::string& exeLongPath, const std::string& firstArgument);

// The index of the speed-table entry equal to `percent`; a speed that is not in the table takes
// the nearest entry (the lower of two as near).
int32_t SpeedIndexOf(int32_t percent);

// The values start from the project settings (image size 2 when stretched keeping proportions,
// 1 when stretched, else 0; the speed index of the project's speed; no custom music; shuffle
// when the project's MusicMode is 0). Without a path (the file is not in use) the result is
// false with those values. Otherwise the values of an existing file's keys win, with
// CustomMusic false, ShuffleMusic true, ClockPos 1 and ShowClock false for keys it lacks, and
// the music list is the keys of [MusicList] in file order; the result is true.
bool ReadViewerSettings(const TQvCSetting& setting, const std::string& path, TViewerValues& values);

// Writes the [Setting] keys ImageSize, ImageMode, Speed, Sound, Music, Transition, Duration,
// DirectX, DirectXQuality, CustomMusic, ShuffleMusic, ShowClock, ClockPos (booleans as 1 and 0),
// then erases [MusicList] and writes one key per path with an empty value. Other keys and
// sections of the file stay. Nothing is written without a path; false when the file cannot be
// written.
bool WriteViewerSettings(const TViewerValues& values, const std::string& path);
