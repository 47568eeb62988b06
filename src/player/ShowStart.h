#pragma once
// What a full-screen show starts with, made in one place for every host (the Windows
// window, the headless tool, the Linux player): the show's options after the viewer
// settings, where picture sounds are looked for, how the monitors show it, and the time of
// day its clock starts at. The host then sizes the show (TVuzeScrSvr::Reshape) and starts
// it (FormShow); the presenter is chosen there, from the options.
#include <cstdint>
#include <string>

#include "player/MonitorLayout.h"
#include "player/ShowOptions.h"
#include "player/ShowSounds.h"

class TQvCProject;

// Where a show runs from.
struct TShowPlace {
  // The saver's own file (its long path); sounds are looked for beside it and in the shared
  // content folder it implies.
  std::string SaverPath;
  // The folder the saver was unpacked to, ending with the path delimiter.
  std::string RunFolder;
  // The viewer settings file the project was prepared with (PrepareScreenSaverProject).
  std::string ViewerIni;
  // The local time of day, in milliseconds since midnight, at the show's first tick.
  uint32_t TimeOfDayMs = 0;
};

struct TShowStart {
  TShowOptions Options;
  TSoundFolders SoundFolders;
  // The shared content folder of the running program, where object images missing from a
  // picture are looked for (in its images\ folder).
  std::string ProgramSharedFolder;
  // The viewer's `Monitors` choice, and how a frame is fitted to the other monitors (the
  // show's own image-size rule).
  TMonitorMode Monitors = TMonitorMode::PrimaryOnly;
  TFrameFit Fit = TFrameFit::OwnSize;
  uint32_t TimeOfDayMs = 0;
};

// The start of a show of `project`, which PrepareScreenSaverProject has made ready.
TShowStart MakeShowStart(const TQvCProject& project, const TShowPlace& place);
