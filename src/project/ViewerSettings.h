#pragma once
// The viewer settings file beside the executable: sections [Setting], [MusicList], [Files].
// Every read and write of the file is here: the show's (ApplyViewerSettings), the settings
// dialog's (ReadViewerSettings, WriteViewerSettings) and the configuration window's (the
// values it takes, the selected picture, the left-out pictures).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class TIniFile;
class TQvCProject;
class TQvCSetting;

// The long path up to, not including, the last "." of its file name, then ".ini"; a file name
// without "." keeps the whole path (C:\My.Savers\Ocean gives C:\My.Savers\Ocean.ini). An
// empty long path (a player started from a network path) gives an empty path: no file.
std::string ViewerSettingsPath(const std::string& exeLongPath);
// The path for the running program: ViewerSettingsPath(LongPathName(program file)).
std::string ViewerSettingsPath();

// Where a saver run on Linux keeps its viewer settings. Beside the saver, as on Windows
// (ViewerSettingsPath of its absolute path), when that file exists or the saver's folder takes
// new files; otherwise in the user's configuration folder: <config>/lagoon/ and the file name
// beside the saver would have (Ocean.scr gives Ocean.ini), <config> being $XDG_CONFIG_HOME
// when it is set and absolute, else $HOME/.config. Empty when neither can be named (no $HOME).
// The native player and the configuration windows both follow this rule.
struct TViewerPlace {
  std::function<bool(const std::string& file)> FileExists;
  std::function<bool(const std::string& folder)> FolderWritable;
  std::string XdgConfigHome; // $XDG_CONFIG_HOME, empty when unset
  std::string Home;          // $HOME
};
std::string ViewerSettingsPathFor(const std::string& saverPath, const TViewerPlace& place);

// The configuration interface uses the file only when the player's own file has the extension
// ".SCR" (any case) or its first argument, upper-cased, is exactly "/C". Its path then, or an
// empty path when it is not in use (or the player has no long path).
std::string ViewerSettingsInUse(const std::string& exeLongPath, const std::string& firstArgument);

// The index of the speed-table entry equal to `percent`; a speed that is not in the table takes
// the nearest entry (the lower of two as near).
int32_t SpeedIndexOf(int32_t percent);

// [Setting] Monitors: what the monitors other than the primary show during the full-screen
// show. A missing file or key, or any value but 0 and 1, gives PrimaryOnly.
enum class TMonitorMode {
  PrimaryOnly = 0, // the show on the primary monitor, every other monitor black
  Every = 1,       // the same show on every monitor, fitted to each
};

// Who reads the file: the two take different values for a key the file lacks (ViewerKeys).
enum class TViewerReader {
  Show,          // ApplyViewerSettings, before the full-screen show
  Configuration, // the settings dialog and the configuration window
};

// What the player takes from the viewer settings file.
class TViewerSettings {
public:
  // [Setting], the viewer values that the settings dialog shows and writes (ViewerKeys).
  int32_t ImageSize = 0;  // 0 own size, 1 stretched, 2 stretched keeping proportions; the
                          // show's -1: the project's Stretch and Proportional stay
  int32_t ImageMode = 0;  // as the project setting ShowImageMode
  int32_t SpeedIndex = 10; // key Speed: into the speed table; the show's -1: the project's
                           // speed stays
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
  // [MusicList]: the keys, full paths in play order.
  std::vector<std::string> MusicList;
  // [Setting] Index as the file holds it, "0" without the key: the selected picture, which a
  // closing configuration window writes (WriteViewerSelection).
  std::string Index = "0";
  // [Setting] Monitors.
  TMonitorMode Monitors = TMonitorMode::PrimaryOnly;
  // [Files]: the keys in file order; a closing configuration window writes them.
  std::vector<std::string> Files;

  TViewerSettings() = default;
  // The project's values: image size 2 when stretched keeping proportions, 1 when stretched,
  // else 0; the speed index of the project's speed; no custom music; shuffle when the
  // project's MusicMode is 0; the others from the settings of the same names.
  explicit TViewerSettings(const TQvCSetting& project);
  bool operator==(const TViewerSettings&) const = default;

  // Every key of ViewerKeys with the fallback of `reader` (the field's current value where
  // that is the project's), then [MusicList], Index, Monitors and [Files].
  void ReadIni(const TIniFile& ini, TViewerReader reader);

  // The two readers of Index keep their own rules. The full-screen show's single picture
  // (ImageMode 3): Index read as an integer as every other key ("02" and "$2" are picture 2),
  // 0 when it names no picture among `count`.
  int32_t ShownPicture(int32_t count) const;
  // The configuration window's current picture: the picture whose index written in decimal
  // is Index ("02" matches none), else 0.
  int32_t SelectedPicture(int32_t count) const;
  // The pictures among `count` that [Files] leaves out, in file order, for the show and the
  // thumbnail grids alike: a key leaves out the picture whose index written in decimal it is
  // ("1" is picture 1; "01", "+1" and "$1" are no picture's).
  std::vector<int32_t> LeftOutPictures(int32_t count) const;
};

// What a reader takes for a key that the file lacks (or holds no integer in): the project's
// value, or a fixed one (booleans as 0 and 1).
struct TViewerFallback {
  bool Project = false;
  int32_t Value = 0;
};

// One key of [Setting] that the settings dialog writes, in the order it writes them.
struct TViewerKey {
  const char* Key;
  std::variant<int32_t TViewerSettings::*, bool TViewerSettings::*> Field;
  TViewerFallback Show;
  TViewerFallback Configuration;
};
const std::vector<TViewerKey>& ViewerKeys();

// Writes the viewer's values over the project settings and the picture flags. A missing file
// (or an empty path) changes nothing. A Speed outside 0..20 leaves the project's speed.
void ApplyViewerSettings(TQvCProject& project);
void ApplyViewerSettings(TQvCProject& project, const std::string& iniPath);

// The configuration side's reading. The values start from the project (TViewerSettings(setting)).
// Without a path (the file is not in use) the result is false with those values. Otherwise an
// existing file is read for TViewerReader::Configuration; the result is true.
bool ReadViewerSettings(const TQvCSetting& setting, const std::string& path,
                        TViewerSettings& values);

// The settings dialog's OK: writes the keys of ViewerKeys in their order (booleans as 1 and
// 0), then erases [MusicList] and writes one key per path with an empty value. Other keys
// and sections of the file stay. Nothing is written without a path; false when the file
// cannot be written.
bool WriteViewerSettings(const TViewerSettings& values, const std::string& path);

// A configuration window that stores on close: Index = `index` in decimal; then, when the
// window has thumbnail grids (`leftOut` holds a list), [Files] is erased and one key with an
// empty value is written per left-out picture, its index in decimal. Other keys and sections
// stay. False when the file cannot be written.
bool WriteViewerSelection(const std::string& path, int32_t index,
                          const std::optional<std::vector<int32_t>>& leftOut);

// ShowConfigForm's reading: when the file is in use (a non-empty path), the project settings
// take the viewer's image mode, duration, sound, music, transitions, speed (the speed table's
// entry for the index; an index outside the table keeps the project's speed), Stretch (image
// size above 0) and Proportional (image size 2). DirectX, quality, clock and music values are
// not taken.
void TakeViewerValues(TQvCSetting& setting, const std::string& viewerPath);

// Monitors of the file at `iniPath`.
TMonitorMode ReadMonitorMode(const std::string& iniPath);
