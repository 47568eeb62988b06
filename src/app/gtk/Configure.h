#pragma once
// Configuring a saver on Linux with GTK: what Windows does with /C. The saver's project is
// unpacked by the caller; this opens the UI file's "MainWindow" when it has one, else the
// built-in settings dialog, and returns when the viewer has closed it.
#include <string>

class TQvCProject;

// `saverPath` is the saver's absolute path (the wallpaper is written beside it as
// SAVER.scr.bmp); `project` its unpacked project (UnpackProjectTo has run); `viewerPath` the
// viewer settings file (ViewerSettingsPathFor), empty when none can be named. Starts GTK on
// the display of the environment. Returns the exit status: 0 when the window was closed, 1
// after an error, which is written to standard error as one line (a UI file that does not
// build: "Class TFooBar not found"), 2 when no display can be opened.
int RunConfiguration(const std::string& saverPath, TQvCProject& project,
                     const std::string& viewerPath);
