#include "project/ViewerSettings.h"

#include "core/IniFile.h"
#include "core/SpeedTable.h"
#include "core/Text.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "project/QvCProject.h"
#include "project/TextFile.h"

namespace {
// A key of [Files] names a picture only when it is a plain decimal index.
bool DecimalIndex(const std::string& key, int count, int& index) {
  if (key.empty() || key.size() > 9) return false;
  int value = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value >= count) return false;
  index = value;
  return true;
}
} // namespace

std::string ViewerSettingsPath(const std::string& exeLongPath) {
  // A player without a long path (started from a network path) has no settings file; ".ini"
  // in whatever folder is current would be nobody's.
  if (exeLongPath.empty()) return {};
  size_t nameStart = exeLongPath.find_last_of("\\/:");
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  size_t dot = exeLongPath.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return exeLongPath + ".ini";
  return exeLongPath.substr(0, dot) + ".ini";
}

std::string ViewerSettingsPath() {
  return ViewerSettingsPath(Platform::LongPathName(Platform::ProgramFile()));
}

void ApplyViewerSettings(TQvCProject& project) {
  ApplyViewerSettings(project, ViewerSettingsPath());
}

void ApplyViewerSettings(TQvCProject& project, const std::string& iniPath) {
  if (!Platform::FileExists(iniPath)) return;
  TIniFile ini = ReadIniFile(iniPath);
  TQvCSetting& s = project.Setting;
  TQvCFileList& f = project.FileList;
  const char* sec = "Setting";

  int32_t imageSize = ini.ReadInteger(sec, "ImageSize", -1);
  int32_t imageMode = ini.ReadInteger(sec, "ImageMode", s.ShowImageMode);
  int32_t speed = ini.ReadInteger(sec, "Speed", -1);
  bool sound = ini.ReadBool(sec, "Sound", s.Sound);
  bool music = ini.ReadBool(sec, "Music", s.Music);
  bool transition = ini.ReadBool(sec, "Transition", s.Transition);
  int32_t duration = ini.ReadInteger(sec, "Duration", s.Duration);
  int32_t index = ini.ReadInteger(sec, "Index", 0);
  bool directX = ini.ReadBool(sec, "DirectX", true);
  int32_t directXQuality = ini.ReadInteger(sec, "DirectXQuality", 1);
  bool showClock = ini.ReadBool(sec, "ShowClock", false);
  int32_t clockPos = ini.ReadInteger(sec, "ClockPos", 1);
  bool customMusic = ini.ReadBool(sec, "CustomMusic", false);
  bool shuffleMusic = ini.ReadBool(sec, "ShuffleMusic", true);

  if (customMusic) {
    s.MusicFile = JoinStrings(ini.ReadSection("MusicList"), ";");
    s.MusicMode = shuffleMusic ? 0 : 1;
  }
  // Without pictures there is no entry to flag.
  if (imageMode == 3 && f.Count() > 0) {
    if (index < 0 || index >= f.Count()) index = 0;
    for (int i = 0; i < f.Count(); ++i) f.SetIncluded(i, i == index);
  }
  if (imageMode == 2)
    for (const std::string& key : ini.ReadSection("Files")) {
      int picture;
      if (DecimalIndex(key, f.Count(), picture)) f.SetIncluded(picture, false);
    }

  s.ShowImageMode = imageMode;
  s.Duration = duration;
  s.Sound = sound;
  s.Music = music;
  s.Transition = transition;
  s.DirectX = directX;
  s.DirectXQuality = directXQuality;
  s.ClockPos = clockPos;
  s.ShowClock = showClock;
  if (speed >= 0 && speed < SpeedIndexCount) s.Speed = SpeedTable[size_t(speed)];
  if (imageSize != -1) {
    s.Stretch = imageSize > 0;
    s.Proportional = imageSize == 2;
  }
}

TMonitorMode ReadMonitorMode(const std::string& iniPath) {
  if (!Platform::FileExists(iniPath)) return TMonitorMode::PrimaryOnly;
  TIniFile ini = ReadIniFile(iniPath);
  return ini.ReadInteger("Setting", "Monitors", 0) == 1 ? TMonitorMode::Every
                                                         : TMonitorMode::PrimaryOnly;
}
