/*
 * Moves the viewer's options between the project settings and an INI file. ViewerSettingsInUse
 * gives the path that the read and write functions take, and an empty path stands for "no file" in
 * both. Reading lays down project values first and then lets the file override them; writing loads
 * the file again and replaces only its own keys and the music list. The functions share no state
 * beyond the values passed between them.
 */
#include "config/ViewerValues.h"

#include <cstdlib>

#include "core/IniFile.h"
#include "core/SpeedTable.h"
#include "core/Text.h"
#include "platform/Files.h"
#include "project/QvCProject.h"
#include "project/ViewerSettings.h"
#include "project/TextFile.h"

namespace {
const char SettingSection[] = "Setting";
const char MusicSection[] = "MusicList";

// The extension of a path's file name, from its last "." on; empty without one.
std::string ExtensionOf(const std::string& path) {
  // The dot must lie in the file name itself: for "C:\a.b\run" the name starts at 7 and the last
  // dot is at 4, so the result is empty.
  size_t nameStart = path.find_last_of("\\/:");
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return {};
  return path.substr(dot);
}
} // namespace

std::string ViewerSettingsInUse(const std::string& exeLongPath, const std::string& firstArgument) {
  bool inUse = UpperCase(ExtensionOf(exeLongPath)) == ".SCR" || UpperCase(firstArgument) == "/C";
  return inUse ? ViewerSettingsPath(exeLongPath) : std::string();
}

int32_t SpeedIndexOf(int32_t percent) {
  int32_t best = 0;
  // The strict comparison keeps the earlier index on a tie: with entries 90 and 110, a percent of
  // 100 is 10 away from both and stays at 90. The 64-bit subtraction cannot overflow for extreme
  // percents.
  for (int32_t i = 1; i < SpeedIndexCount; ++i)
    if (std::llabs(int64_t(SpeedTable[size_t(i)]) - percent) <
        std::llabs(int64_t(SpeedTable[size_t(best)]) - percent))
      best = i;
  return best;
}

bool ReadViewerSettings(const TQvCSetting& s, const std::string& path, TViewerValues& v) {
  // Clears whatever the caller's struct held, so an old music list cannot survive the early
  // returns.
  v = TViewerValues();
  v.ImageSize = !s.Stretch ? 0 : s.Proportional ? 2 : 1;
  v.ImageMode = s.ShowImageMode;
  v.SpeedIndex = SpeedIndexOf(s.Speed);
  v.Sound = s.Sound;
  v.Music = s.Music;
  v.Transition = s.Transition;
  v.Duration = s.Duration;
  v.DirectX = s.DirectX;
  v.DirectXQuality = s.DirectXQuality;
  v.CustomMusic = false;
  v.ShuffleMusic = s.MusicMode == 0;
  v.ShowClock = s.ShowClock;
  v.ClockPos = s.ClockPos;
  if (path.empty()) return false;
  // A missing file still counts as in use, and here shuffle and clock keep their project values.
  if (!Platform::FileExists(path)) return true;

  TIniFile ini = ReadIniFile(path);
  const char* sec = SettingSection;
  v.ImageSize = ini.ReadInteger(sec, "ImageSize", v.ImageSize);
  v.ImageMode = ini.ReadInteger(sec, "ImageMode", v.ImageMode);
  // The file holds the table index, not the percent.
  v.SpeedIndex = ini.ReadInteger(sec, "Speed", v.SpeedIndex);
  v.Sound = ini.ReadBool(sec, "Sound", v.Sound);
  v.Music = ini.ReadBool(sec, "Music", v.Music);
  v.Transition = ini.ReadBool(sec, "Transition", v.Transition);
  v.Duration = ini.ReadInteger(sec, "Duration", v.Duration);
  v.DirectX = ini.ReadBool(sec, "DirectX", v.DirectX);
  v.DirectXQuality = ini.ReadInteger(sec, "DirectXQuality", v.DirectXQuality);
  // From here the fallbacks are constants, so an existing file without these keys overrides the
  // project's shuffle and clock.
  v.CustomMusic = ini.ReadBool(sec, "CustomMusic", false);
  v.ShuffleMusic = ini.ReadBool(sec, "ShuffleMusic", true);
  v.ShowClock = ini.ReadBool(sec, "ShowClock", false);
  v.ClockPos = ini.ReadInteger(sec, "ClockPos", 1);
  v.MusicList = ini.ReadSection(MusicSection);
  return true;
}

bool WriteViewerSettings(const TViewerValues& v, const std::string& path) {
  // Having no file to write counts as success.
  if (path.empty()) return true;
  TIniFile ini = ReadIniFile(path);
  const char* sec = SettingSection;
  ini.WriteInteger(sec, "ImageSize", v.ImageSize);
  ini.WriteInteger(sec, "ImageMode", v.ImageMode);
  ini.WriteInteger(sec, "Speed", v.SpeedIndex);
  ini.WriteBool(sec, "Sound", v.Sound);
  ini.WriteBool(sec, "Music", v.Music);
  ini.WriteBool(sec, "Transition", v.Transition);
  ini.WriteInteger(sec, "Duration", v.Duration);
  ini.WriteBool(sec, "DirectX", v.DirectX);
  ini.WriteInteger(sec, "DirectXQuality", v.DirectXQuality);
  ini.WriteBool(sec, "CustomMusic", v.CustomMusic);
  ini.WriteBool(sec, "ShuffleMusic", v.ShuffleMusic);
  ini.WriteBool(sec, "ShowClock", v.ShowClock);
  ini.WriteInteger(sec, "ClockPos", v.ClockPos);
  // Without the erase, tracks removed from the list would stay in the file, since each path is a
  // key of its own.
  ini.EraseSection(MusicSection);
  for (const std::string& file : v.MusicList) ini.WriteString(MusicSection, file, "");
  return WriteIniFile(path, ini);
}
