#include "project/ViewerSettings.h"

#include <cstdlib>

#include "core/IniFile.h"
#include "core/SpeedTable.h"
#include "core/Text.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "project/QvCProject.h"
#include "project/TextFile.h"

namespace {
const char SettingSection[] = "Setting";
const char MusicSection[] = "MusicList";
const char FilesSection[] = "Files";

// The extension of a path's file name, from its last "." on; empty without one.
std::string ExtensionOf(const std::string& path) {
  size_t nameStart = path.find_last_of("\\/:");
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return {};
  return path.substr(dot);
}

// The picture among `count` whose index written in decimal is `text`.
std::optional<int32_t> DecimalIndexOf(const std::string& text, int32_t count) {
  std::optional<int32_t> index = ParseInt(text);
  if (index && *index >= 0 && *index < count && IntToStr(*index) == text) return index;
  return std::nullopt;
}

constexpr TViewerFallback Project{true, 0};
constexpr TViewerFallback Fixed(int32_t value) { return {false, value}; }

// What the show and the configuration window both take over the project settings.
void TakeCommonValues(TQvCSetting& s, const TViewerSettings& v) {
  s.ShowImageMode = v.ImageMode;
  s.Duration = v.Duration;
  s.Sound = v.Sound;
  s.Music = v.Music;
  s.Transition = v.Transition;
  if (v.SpeedIndex >= 0 && v.SpeedIndex < SpeedIndexCount)
    s.Speed = SpeedTable[size_t(v.SpeedIndex)];
}
} // namespace

std::string ViewerSettingsPath(const std::string& exeLongPath) {
  // A player without a long path (started from a network path) has no settings file; ".ini"
  // in whatever folder is current would be nobody's.
  if (exeLongPath.empty()) return {};
  size_t nameStart = exeLongPath.find_last_of("\\/:");
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  size_t dot = exeLongPath.rfind('.');
  // A dot before the name belongs to a folder: in C:\My.Savers\Ocean the dot is at 5 and the name
  // starts at 13, so the extension is appended to the whole path.
  if (dot == std::string::npos || dot < nameStart) return exeLongPath + ".ini";
  return exeLongPath.substr(0, dot) + ".ini";
}

std::string ViewerSettingsPathFor(const std::string& saverPath, const TViewerPlace& place) {
  const std::string beside = ViewerSettingsPath(saverPath);
  if (beside.empty()) return {};
  const size_t slash = beside.rfind('/');
  const std::string folder = slash == std::string::npos || slash == 0 ? "/" : beside.substr(0, slash);
  const std::string name = slash == std::string::npos ? beside : beside.substr(slash + 1);
  if ((place.FileExists && place.FileExists(beside)) ||
      (place.FolderWritable && place.FolderWritable(folder)))
    return beside;
  std::string config = place.XdgConfigHome;
  if (config.empty() || config[0] != '/') {
    if (place.Home.empty()) return {};
    config = place.Home + "/.config";
  }
  while (config.size() > 1 && config.back() == '/') config.pop_back();
  return config + "/lagoon/" + name;
}

std::string ViewerSettingsPath() {
  return ViewerSettingsPath(Platform::LongPathName(Platform::ProgramFile()));
}

std::string ViewerSettingsInUse(const std::string& exeLongPath, const std::string& firstArgument) {
  bool inUse = UpperCase(ExtensionOf(exeLongPath)) == ".SCR" || UpperCase(firstArgument) == "/C";
  return inUse ? ViewerSettingsPath(exeLongPath) : std::string();
}

int32_t SpeedIndexOf(int32_t percent) {
  int32_t best = 0;
  for (int32_t i = 1; i < SpeedIndexCount; ++i)
    if (std::llabs(int64_t(SpeedTable[size_t(i)]) - percent) <
        std::llabs(int64_t(SpeedTable[size_t(best)]) - percent))
      best = i;
  return best;
}

const std::vector<TViewerKey>& ViewerKeys() {
  using V = TViewerSettings;
  // The two readers' fallbacks differ because they do different things with the values. The
  // show changes the project settings only where the file says something: ImageSize and
  // Speed fall back to -1, "no change", since the project's Stretch, Proportional and Speed
  // need not have an image size or a speed index that gives them back (Proportional without
  // Stretch, a speed not in the table). Its DirectX and DirectXQuality fallbacks are those
  // of the file's format, DirectDraw at 800 x 600, whatever the project chose. The settings
  // dialog shows a value in every control and writes them all back on OK, so it starts from
  // the project's value, what the show gives without a file. Both take the same fixed values
  // for the viewer's own music and the clock.
  static const std::vector<TViewerKey> keys = {
      // key              field                show       configuration
      {"ImageSize",      &V::ImageSize,      Fixed(-1), Project},
      {"ImageMode",      &V::ImageMode,      Project,   Project},
      {"Speed",          &V::SpeedIndex,     Fixed(-1), Project},
      {"Sound",          &V::Sound,          Project,   Project},
      {"Music",          &V::Music,          Project,   Project},
      {"Transition",     &V::Transition,     Project,   Project},
      {"Duration",       &V::Duration,       Project,   Project},
      {"DirectX",        &V::DirectX,        Fixed(1),  Project},
      {"DirectXQuality", &V::DirectXQuality, Fixed(1),  Project},
      {"CustomMusic",    &V::CustomMusic,    Fixed(0),  Fixed(0)},
      {"ShuffleMusic",   &V::ShuffleMusic,   Fixed(1),  Fixed(1)},
      {"ShowClock",      &V::ShowClock,      Fixed(0),  Fixed(0)},
      {"ClockPos",       &V::ClockPos,       Fixed(1),  Fixed(1)},
  };
  return keys;
}

TViewerSettings::TViewerSettings(const TQvCSetting& s) {
  ImageSize = !s.Stretch ? 0 : s.Proportional ? 2 : 1;
  ImageMode = s.ShowImageMode;
  SpeedIndex = SpeedIndexOf(s.Speed);
  Sound = s.Sound;
  Music = s.Music;
  Transition = s.Transition;
  Duration = s.Duration;
  DirectX = s.DirectX;
  DirectXQuality = s.DirectXQuality;
  CustomMusic = false;
  ShuffleMusic = s.MusicMode == 0;
  ShowClock = s.ShowClock;
  ClockPos = s.ClockPos;
}

void TViewerSettings::ReadIni(const TIniFile& ini, TViewerReader reader) {
  for (const TViewerKey& k : ViewerKeys()) {
    const TViewerFallback& f = reader == TViewerReader::Show ? k.Show : k.Configuration;
    if (auto* integer = std::get_if<int32_t TViewerSettings::*>(&k.Field)) {
      this->*(*integer) = ini.ReadInteger(SettingSection, k.Key,
                                          f.Project ? this->*(*integer) : f.Value);
    } else {
      bool TViewerSettings::*flag = std::get<bool TViewerSettings::*>(k.Field);
      this->*flag = ini.ReadBool(SettingSection, k.Key, f.Project ? this->*flag : f.Value != 0);
    }
  }
  MusicList = ini.ReadSection(MusicSection);
  Index = ini.ReadString(SettingSection, "Index", "0");
  Monitors = ini.ReadInteger(SettingSection, "Monitors", 0) == 1 ? TMonitorMode::Every
                                                                 : TMonitorMode::PrimaryOnly;
  Files = ini.ReadSection(FilesSection);
}

int32_t TViewerSettings::ShownPicture(int32_t count) const {
  int32_t index = StrToIntDef(Index, 0);
  return index >= 0 && index < count ? index : 0;
}

int32_t TViewerSettings::SelectedPicture(int32_t count) const {
  return DecimalIndexOf(Index, count).value_or(0);
}

std::vector<int32_t> TViewerSettings::LeftOutPictures(int32_t count) const {
  std::vector<int32_t> pictures;
  for (const std::string& key : Files)
    if (std::optional<int32_t> picture = DecimalIndexOf(key, count)) pictures.push_back(*picture);
  return pictures;
}

void ApplyViewerSettings(TQvCProject& project) {
  ApplyViewerSettings(project, ViewerSettingsPath());
}

void ApplyViewerSettings(TQvCProject& project, const std::string& iniPath) {
  if (!Platform::FileExists(iniPath)) return;
  TQvCSetting& s = project.Setting;
  TQvCFileList& f = project.FileList;
  TViewerSettings v(s);
  v.ReadIni(ReadIniFile(iniPath), TViewerReader::Show);

  if (v.CustomMusic) {
    s.MusicFile = JoinStrings(v.MusicList, ";");
    s.MusicMode = v.ShuffleMusic ? 0 : 1;
  }
  // Without pictures there is no entry to flag.
  if (v.ImageMode == 3 && f.Count() > 0) {
    int32_t shown = v.ShownPicture(f.Count());
    for (int i = 0; i < f.Count(); ++i) f.SetIncluded(i, i == shown);
  }
  if (v.ImageMode == 2)
    for (int32_t picture : v.LeftOutPictures(f.Count())) f.SetIncluded(picture, false);

  TakeCommonValues(s, v);
  s.DirectX = v.DirectX;
  s.DirectXQuality = v.DirectXQuality;
  s.ClockPos = v.ClockPos;
  s.ShowClock = v.ShowClock;
  if (v.ImageSize != -1) {
    s.Stretch = v.ImageSize > 0;
    s.Proportional = v.ImageSize == 2;
  }
}

bool ReadViewerSettings(const TQvCSetting& setting, const std::string& path,
                        TViewerSettings& values) {
  values = TViewerSettings(setting);
  if (path.empty()) return false;
  if (Platform::FileExists(path))
    values.ReadIni(ReadIniFile(path), TViewerReader::Configuration);
  return true;
}

bool WriteViewerSettings(const TViewerSettings& values, const std::string& path) {
  if (path.empty()) return true;
  TIniFile ini = ReadIniFile(path);
  for (const TViewerKey& k : ViewerKeys()) {
    if (auto* integer = std::get_if<int32_t TViewerSettings::*>(&k.Field))
      ini.WriteInteger(SettingSection, k.Key, values.*(*integer));
    else
      ini.WriteBool(SettingSection, k.Key, values.*std::get<bool TViewerSettings::*>(k.Field));
  }
  ini.EraseSection(MusicSection);
  for (const std::string& file : values.MusicList) ini.WriteString(MusicSection, file, "");
  return WriteIniFile(path, ini).empty();
}

bool WriteViewerSelection(const std::string& path, int32_t index,
                          const std::optional<std::vector<int32_t>>& leftOut) {
  TIniFile ini = ReadIniFile(path);
  ini.WriteString(SettingSection, "Index", IntToStr(index));
  if (leftOut) {
    ini.EraseSection(FilesSection);
    for (int32_t picture : *leftOut) ini.WriteString(FilesSection, IntToStr(picture), "");
  }
  return WriteIniFile(path, ini).empty();
}

void TakeViewerValues(TQvCSetting& s, const std::string& viewerPath) {
  TViewerSettings v;
  if (!ReadViewerSettings(s, viewerPath, v)) return;
  TakeCommonValues(s, v);
  s.Stretch = v.ImageSize > 0;
  s.Proportional = v.ImageSize == 2;
}

TMonitorMode ReadMonitorMode(const std::string& iniPath) {
  if (!Platform::FileExists(iniPath)) return TMonitorMode::PrimaryOnly;
  TViewerSettings v;
  v.ReadIni(ReadIniFile(iniPath), TViewerReader::Show);
  return v.Monitors;
}
