#pragma once
// The project of the run: its pictures, its settings and its UI file, as the authoring tool
// stored them in the settings container "QvC.res".
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

class TIniFile;

class TQvCFileList {
public:
  // Picture file names in project order; after unpacking, full paths into the temporary folder.
  std::vector<std::string> Names;
  // One flag per picture: whether it takes part in the show.
  std::vector<bool> Included;

  int Count() const { return int(Names.size()); }
  bool IsIncluded(int index) const;
  void SetIncluded(int index, bool included);

  // Section [FileList]: the keys in file order, each value a boolean. A missing file gives an
  // empty list.
  void ReadIniFile(const std::string& path);
  void ReadIni(const TIniFile& ini);
};

class TQvCSetting {
public:
  // [General]
  std::string ProductName = "My Screensaver";
  std::string Publisher;
  std::string Website;
  // [Default]
  bool Stretch = true;
  bool Proportional = false;
  bool Sound = true;
  int32_t SoundVolume = 100;
  bool Random = true;
  int32_t Duration = 30; // seconds
  bool Transition = true;
  int32_t TransitionTime = 2000; // milliseconds
  std::string TransitionEffects = AllTransitionEffects();
  bool Zoom = false;
  bool LivingZoom = false;
  int32_t ZoomDuration = 5;
  bool AutoWallpaper = false;
  int32_t Speed = 100; // percent
  bool Music = true;
  int32_t MusicVolume = 100;
  bool Animation = true;
  int32_t ShowImageMode = 0;
  bool DirectX = false;
  int32_t DirectXQuality = 0;
  bool ShowClock = false;
  int32_t ClockPos = 1;
  // [Advance]
  std::string MusicFile; // separated by ";"
  int32_t MusicMode = 0;
  std::string PreviewFile;
  // [Build]
  int32_t BuildMethod = 2;
  std::string BuildFileName;
  bool BuildSmallThumbs = true;
  std::string BuildIcon;
  std::string BuildInstall;
  bool CustomIcon = false;

  // "1,2,...,169".
  static std::string AllTransitionEffects();

  // Reads every key of the table in table order; a missing or non-numeric value keeps the
  // field's current value, except BuildSmallThumbs and CustomIcon whose fallbacks are fixed.
  void ReadIniFile(const std::string& path);
  void ReadIni(const TIniFile& ini);
};

// One key of the project settings, in table order.
struct TSettingKey {
  const char* Section;
  const char* Key;
  std::variant<std::string TQvCSetting::*, int32_t TQvCSetting::*, bool TQvCSetting::*> Field;
  const char* Meaning = ""; // one line for an author, as `lagoon new` writes it beside the key
};
const std::vector<TSettingKey>& SettingKeys();
// A setting's value as the tool prints it: integers in decimal, booleans as 1 or 0, texts as
// they stand.
std::string SettingValueText(const TQvCSetting& setting, const TSettingKey& key);

class TUISetting {
public:
  std::string UIFile; // after unpacking: the temporary folder + "QvGUI.qvu"

  void ReadIniFile(const std::string& path);
  void ReadIni(const TIniFile& ini);
};

class TQvCProject {
public:
  // Declared in this order so that they are freed as UI, Setting, FileList.
  TQvCFileList FileList;
  TQvCSetting Setting;
  TUISetting UI;

  // Unpacks the settings container at `path` into a set of scratch files in the system
  // temporary folder that this call claims, reads them and deletes them. A container with a count other than 3 or 4, or none,
  // leaves every default.
  void LoadFromContainer(const std::string& path);
};

// The scratch file k (1..4) of a settings container: system temporary folder + "Qv" + the
// container's file name up to and including its last "." + the set number when it is not 0 +
// "~k.tmp". A run claims set n by creating its file 1 ("QvQvC.~1.tmp", "QvQvC.1~1.tmp", ...),
// so two runs at once never share scratch files.
std::string ScratchFileName(const std::string& containerPath, int k, int set = 0);

// The project as `Key=value` lines: "Section.Key=value" for every setting in table order, then
// "FileList.N=path,TRUE|FALSE" per picture, then "UI.UIFile=path".
std::vector<std::string> DescribeProject(const TQvCProject& project);
