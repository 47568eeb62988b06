// lagoon settings: the project of a saver as full-screen mode uses it, viewer settings applied.
#include <cstdio>

#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "app/tool/SaverCheck.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "project/QvCProject.h"
#include "project/TempFolder.h"
#include "project/Unpack.h"
#include "project/ViewerSettings.h"

namespace {
const char* const Usage =
    "usage: lagoon settings SAVER [--viewer INI]\n"
    "\n"
    "Prints the project of SAVER as full-screen mode uses it: every picture included, then the\n"
    "viewer settings file INI applied (default: the .ini beside SAVER).\n";

int Run(const std::vector<std::string>& args) {
  if (HelpAsked(args, Usage)) return 0;
  TArgs a(args, {"--viewer"});
  if (const std::string p = ArgumentProblem("settings", a.Positional(), {"SAVER"}); !p.empty())
    return Fail(p);
  const std::string& saver = a.Positional()[0];
  if (const std::string problem = SaverProblem(saver); !problem.empty()) return Fail(problem);
  std::string longPath = Platform::LongPathName(saver);
  std::string viewer = a.Has("--viewer") ? a.Get("--viewer") : ViewerSettingsPath(longPath);
  // Only a file named with --viewer must exist. The derived path beside the saver goes on
  // unchecked, so a saver without such a file is not refused here.
  if (a.Has("--viewer") && !Platform::FileExists(viewer)) return Fail("cannot open " + viewer);

  // The saver's own run: its temporary folder, unpacked and removed again.
  SetRunStart(Platform::SystemTickCount(), longPath);
  TQvCProject project;
  try {
    UnpackProject(project, saver);
    // The warning is asked for before the folder is emptied, because it also looks at the files
    // that were unpacked there.
    if (const std::string warning = UnpackWarning(saver, TempFolder()); !warning.empty())
      Warn(warning);
  } catch (...) {
    // An exception from unpacking or from the warning would skip the removal below, so the files
    // are removed here too before it travels on.
    RemoveUnpackedFiles();
    throw;
  }
  RemoveUnpackedFiles();
  for (int i = 0; i < project.FileList.Count(); ++i) project.FileList.SetIncluded(i, true);
  // Applied after every picture was included, so that the loop above cannot overwrite what the
  // viewer file sets.
  ApplyViewerSettings(project, viewer);
  for (const std::string& line : DescribeProject(project)) std::printf("%s\n", line.c_str());
  return 0;
}

TCommandRegistrar reg({"settings", "print a saver's project with the viewer settings applied",
                       Run});
} // namespace
