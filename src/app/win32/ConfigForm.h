#pragma once
// The configuration window (TfmQvCOnfigWindow) on Windows: a form of the UI file built into
// windows, its texts filled from the project, its frame fitted, its clicks bound to the form's
// actions, its current picture shown by its previews and selected by its thumbnail grids, and
// on closing the current picture and the left-out pictures stored in the viewer settings file.
#include <string>

#include "config/ConfigWindowModel.h"

class TQvCProject;
class TQvForms;

// What the start knows of the running player.
struct TConfigContext {
  std::string ExeLongPath;   // the long path of the player's own file
  std::string FirstArgument; // the first command-line argument, upper-cased
};

// Builds the form `name` (blanks and control characters trimmed) of `forms`, shows it modally
// over the window in the foreground (or over the configuration window below it) and frees it
// when it has closed. Errors of the building reach the caller; errors of an action are shown
// in a message box and the window stays open. A window opened by another (`opener`) starts at
// the opener's current picture and tells it every picture chosen.
void ShowConfigForm(TQvForms& forms, TQvCProject& project, const std::string& name,
                    bool storeOnClose, const TConfigContext& context,
                    const TConfigWindowModel::TOpener* opener = nullptr);
