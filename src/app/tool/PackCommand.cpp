// lagoon pack: builds a saver from a project folder (layout in README.md).
#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "app/tool/Pack.h"

namespace {
const char* const Usage =
    "usage: lagoon pack DIR -o OUT.scr [--player FILE] [--unchecked-ui]\n"
    "\n"
    "Builds a saver from the project folder DIR: DIR/project.ini (settings and [FileList]),\n"
    "DIR/ui.qvu (the UI file), DIR/files/ (every file the saver carries) and, optionally,\n"
    "DIR/install.res (installation data). The player defaults to the win32 build's\n"
    "lagoon.scr (next to this tool, or build/win32/ of the repository). The UI file must\n"
    "read as the player reads it, unless --unchecked-ui is given (for tests of broken files).\n"
    "The player must be a PE32 executable for i386, and OUT.scr must lie outside DIR.\n"
    "Unknown settings of project.ini, values\n"
    "that are no integer and pictures the show cannot show are warned about. Every key of\n"
    "project.ini: README.md, \"A project folder\".\n";

int Run(const std::vector<std::string>& args) {
  if (HelpAsked(args, Usage)) return 0;
  TArgs a(args, {"-o", "--player"}, {"--unchecked-ui"});
  if (const std::string p =
          ArgumentProblem("pack", a.Positional(), {"DIR"}, "OUT.scr", a.Has("-o"));
      !p.empty())
    return Fail(p);
  TPackRequest request{a.Positional()[0], a.Get("-o"), std::nullopt, a.Has("--unchecked-ui")};
  if (a.Has("--player")) request.Player = a.Get("--player");
  return PackSaver(request);
}

TCommandRegistrar reg({"pack", "build a saver from a project folder", Run});
} // namespace
