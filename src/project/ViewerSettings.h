#pragma once
// The viewer settings file beside the executable: sections [Setting], [MusicList], [Files].
#include <string>

class TQvCProject;

// The long path up to, not including, the last "." of its file name, then ".ini"; a file name
// without "." keeps the whole path (C:\My.Savers\Ocean gives C:\My.Savers\Ocean.ini). An
// empty long path (a player started from a network path) gives an empty path: no file.
std::string ViewerSettingsPath(const std::string& exeLongPath);
// The path for the running program: ViewerSettingsPath(LongPathName(program file)).
std::string ViewerSettingsPath();

// Writes the viewer's values over the project settings and the picture flags. A missing file
// (or an empty path) changes nothing. A Speed outside 0..20 leaves the project's speed.
void ApplyViewerSettings(TQvCProject& project);
void ApplyViewerSettings(TQvCProject& project, const std::string& iniPath);

// [Setting] Monitors: what the monitors other than the primary show during the full-screen
// show. A missing file or key, or any value but 0 and 1, gives PrimaryOnly.
enum class TMonitorMode {
  PrimaryOnly = 0, // the show on the primary monitor, every other monitor black
  Every = 1,       // the same show on every monitor, fitted to each
};
TMonitorMode ReadMonitorMode(const std::string& iniPath);
