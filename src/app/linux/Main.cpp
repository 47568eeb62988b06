// lagoon-player: plays a saver's show natively on Linux (full screen, in a window, or as an
// XScreenSaver hack) and adds a saver to XScreenSaver's list.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

#include "app/linux/PlayerArgs.h"
#include "app/linux/RunFolder.h"
#include "app/linux/ShowRun.h"
#include "app/linux/XScreenSaverFile.h"
#include "core/Error.h"
#include "platform/System.h"
#include "project/QvCProject.h"

namespace {
// Returns the exit status 1, so that callers can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "lagoon-player: %s\n", message.c_str());
  return 1;
}

// The configuration windows are lagoon-configure's: the one beside this program, else the one
// on the PATH, runs in this process's place. Only when neither runs does this return.
int Configure(const TPlayerArgs& args) {
  const std::string beside =
      (std::filesystem::path(Platform::ProgramFile()).parent_path() / "lagoon-configure").string();
  const char* argv[] = {"lagoon-configure", args.Saver.c_str(), nullptr};
  // A successful exec never returns, so going on to the next line means this one was missing or
  // did not start.
  if (access(beside.c_str(), X_OK) == 0) execv(beside.c_str(), const_cast<char* const*>(argv));
  execvp("lagoon-configure", const_cast<char* const*>(argv));
  // errno is that of execvp, the last attempt.
  return Fail(std::string("cannot run lagoon-configure, which shows the configuration windows: ") +
              std::strerror(errno));
}

int AddToXScreenSaver(const TPlayerArgs& args) {
  // Checked before anything is unpacked or written.
  if (const std::string p = SaverProblem(args.Saver); !p.empty()) return Fail(p);
  const std::string saver = Platform::LongPathName(args.Saver);
  // In ~/.xscreensaver a line break separates entries and a backslash escapes, so such a path
  // would garble the list.
  if (saver.find_first_of("\\\n") != std::string::npos)
    return Fail("XScreenSaver cannot name a saver whose path holds a backslash or a line break");
  std::string title = args.Name;
  // A title given with --name spares unpacking the saver.
  if (title.empty()) {
    try {
      TRunFolder folder(RunFolderBase());
      TQvCProject project;
      UnpackSaver(saver, folder.Path(), project);
      // The title is copied out here because the project and its folder last only to the end of
      // this block.
      title = project.Setting.ProductName;
    } catch (const std::exception& e) {
      return Fail(saver + ": " + e.what());
    }
  }
  const char* home = std::getenv("HOME");
  if (!home || !*home) return Fail("HOME is not set: no ~/.xscreensaver to add to");
  const std::string file = std::string(home) + "/.xscreensaver";
  // Each path passes through ShellWord by itself, so --root stays a word of its own between them.
  // Run from the list, this command brings main to RunShow in root mode.
  const std::string command =
      ShellWord(Platform::ProgramFile()) + " --root " + ShellWord(saver);
  std::string error;
  // A saver that is already listed counts as success, so adding it twice still exits with 0; only
  // Failed leaves the switch and reports `error`.
  switch (AddProgramToFile(file, title, command, error)) {
  case TAddResult::Added:
    std::printf("lagoon-player: added \"%s\" to %s\n", title.c_str(), file.c_str());
    return 0;
  case TAddResult::AlreadyThere:
    std::printf("lagoon-player: %s already lists %s\n", file.c_str(), saver.c_str());
    return 0;
  case TAddResult::Failed:
    break;
  }
  return Fail(error);
}
} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  TPlayerArgs parsed;
  std::string error;
  if (!ParsePlayerArgs(args, parsed, error)) {
    // Fail's own 1 is dropped here: a wrong command line exits with 2, a failure while running
    // with 1.
    Fail(error);
    return 2;
  }
  // An exception that left main would end the process without the program's usual message and
  // status.
  try {
    switch (parsed.Mode) {
    case TPlayerMode::Help:
      std::fputs(PlayerUsage, stdout);
      return 0;
    case TPlayerMode::Version:
      std::printf("lagoon-player %s\n", LAGOON_VERSION_TEXT);
      return 0;
    case TPlayerMode::Configure:
      return Configure(parsed);
    case TPlayerMode::AddToXScreenSaver:
      return AddToXScreenSaver(parsed);
    // Every mode that is not one of the tasks above plays the show; RunShow gets the mode inside
    // `parsed`.
    default:
      return RunShow(parsed);
    }
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
