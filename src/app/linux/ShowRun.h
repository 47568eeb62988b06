#pragma once
// One run of a saver's show on the screen the arguments name: unpacking into a run folder,
// the viewer settings and the options of the command line, the windows, the loop that owns
// the clock, and the cleaning up at every end.
#include <string>

#include "app/linux/PlayerArgs.h"

class TQvCProject;

// Empty when `saver` is a file that carries a whole project; otherwise the reason, one line.
std::string SaverProblem(const std::string& saver);

// Unpacks the saver into `folder` and loads its project; throws EError when it cannot.
void UnpackSaver(const std::string& saver, const std::string& folder, TQvCProject& project);

// Runs the show; the process's exit status.
int RunShow(const TPlayerArgs& args);
