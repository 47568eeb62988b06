/*
 * Gathers the start values of a show from the project's settings and the place it runs from; the
 * options are made first, because the frame fit is derived from them.
 */
#include "player/ShowStart.h"

#include "core/Text.h"
#include "platform/System.h"
#include "project/QvCProject.h"
#include "project/SharedFolder.h"
#include "project/ViewerSettings.h"

TShowStart MakeShowStart(const TQvCProject& project, const TShowPlace& place) {
  TShowStart start;
  start.Options = MakeShowOptions(project.Setting);
  const std::string& saver = place.SaverPath;
  // The last folder is the saver's path with the bare file name cut off, keeping the delimiter.
  start.SoundFolders = {place.RunFolder, SharedFolder(saver),
                        saver.substr(0, saver.size() - BareFileName(saver).size())};
  start.ProgramSharedFolder = SharedFolder(Platform::LongPathName(Platform::ProgramFile()));
  start.Monitors = place.ViewerIni.empty() ? TMonitorMode::PrimaryOnly
                                           : ReadMonitorMode(place.ViewerIni);
  const TShowOptions& o = start.Options;
  // With stretching off, ProportionalOn has no effect.
  start.Fit = !o.StretchOn        ? TFrameFit::OwnSize
              : o.ProportionalOn ? TFrameFit::Proportional
                                 : TFrameFit::Stretch;
  start.TimeOfDayMs = place.TimeOfDayMs;
  return start;
}
