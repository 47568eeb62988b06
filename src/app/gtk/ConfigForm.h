#pragma once
// The configuration window (TfmQvCOnfigWindow) on GTK: a form of the UI file built into GTK
// widgets, its texts filled from the project, its frame fitted, its clicks bound to the form's
// actions, its current picture shown by its previews and selected by its thumbnail grids, and
// on closing the current picture and the left-out pictures stored in the viewer settings file.
// Its logic is the portable configuration window's (config/ConfigWindowModel.h).
#include <string>

#include "config/ConfigWindowModel.h"

class TQvCProject;
class TQvForms;

// What the start knows of the running saver.
struct TConfigContext {
  std::string SaverPath;  // the saver's own file, absolute
  std::string ViewerPath; // the viewer settings file; empty when none is in use
};

// Builds the form `name` (blanks and control characters trimmed) of `forms`, shows it modally
// over the configuration window below it (if any) and frees it when it has closed. Errors of
// the building reach the caller; errors of an action are shown in a message box and the
// window stays open. A window opened by another (`opener`) starts at the opener's current
// picture and tells it every picture chosen.
void ShowConfigForm(TQvForms& forms, TQvCProject& project, const std::string& name,
                    bool storeOnClose, const TConfigContext& context,
                    const TConfigWindowModel::TOpener* opener = nullptr);

// "Open setting", and configuration mode without a main window: the built-in settings dialog
// filled from the viewer settings file, which OK writes. A duration that is not a number is
// shown in a message box and nothing is written.
void RunSettingWindow(TQvCProject& project, const TConfigContext& context);
