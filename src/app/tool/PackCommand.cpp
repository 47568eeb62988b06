// lagoon pack: builds a saver from a project folder (layout in README.md).
#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "app/tool/Pack.h"

namespace {
const char* const Usage =
    "usage: lagoon pack DIR -o OUT.scr [--player FILE] [--unchecked-ui] [--verify]\n"
    "\n"
    "Builds a saver from the project folder DIR: DIR/project.ini (settings and [FileList]),\n"
    "DIR/ui.qvu (the UI file; without one, configuring opens the player's settings dialog),\n"
    "DIR/files/ (every file the saver carries) and, optionally, DIR/install.res (installation\n"
    "data). Without [FileList] the show takes every picture file of files/ in name order, but\n"
    "those that pictures use (object images), that a manifest there names, or that look like\n"
    "an area map; it says which it left out. Prints Saver=, Player=, Pictures=, Files=, Forms=,\n"
    "Bytes= and Picture.N=NAME per picture of the show. The player defaults to the win32\n"
    "build's lagoon.scr (next to this tool, or build/win32/ of the repository). The UI file\n"
    "must read as the player reads it, unless --unchecked-ui is given (for tests of broken\n"
    "files). The player must be a PE32 executable for i386, and OUT.scr must lie outside DIR.\n"
    "A plain picture (JPEG, PNG, BMP, GIF) is checked by its header: its format and the size\n"
    "it states; --verify decodes every one in full, which also finds damage in its data.\n"
    "Living pictures are always loaded in full. Without [FileList], a plain picture is\n"
    "decoded as far as it takes to tell whether it looks like an area map.\n"
    "The files are copied one block at a time; OUT.scr appears only when it is whole.\n"
    "Warned about: unknown settings of project.ini and values that are no integer, pictures\n"
    "the show cannot show, what lagoon check reports of sounds, object images and music,\n"
    "controls of the UI file that are hidden or whose clicks do nothing, and a Duration the\n"
    "settings dialog changes. Every key of\n"
    "project.ini: README.md, \"A project folder\".\n";

// Refuses a bad command line before anything is read or written, then fills the request and hands
// it over. The exit status is PackSaver's own, and an EError it throws passes through to the
// caller.
int Run(const std::vector<std::string>& args) {
  if (HelpAsked(args, Usage)) return 0;
  TArgs a(args, {"-o", "--player"}, {"--unchecked-ui", "--verify"});
  // An empty answer means the arguments are good. This has to come before Positional()[0] is read
  // below, which needs at least one positional argument.
  if (const std::string p =
          ArgumentProblem("pack", a.Positional(), {"DIR"}, "OUT.scr", a.Has("-o"));
      !p.empty())
    return Fail(p);
  // The values follow the field order of TPackRequest (Folder, Output, Player, UncheckedUi), so a
  // field inserted among these in the struct would shift them. Verify keeps its default here and
  // is set by name below.
  TPackRequest request{a.Positional()[0], a.Get("-o"), std::nullopt, a.Has("--unchecked-ui")};
  // Player is set only when the option was given, since an unset one is what makes PackSaver take
  // DefaultPlayer().
  if (a.Has("--player")) request.Player = a.Get("--player");
  request.Verify = a.Has("--verify");
  return PackSaver(request);
}

TCommandRegistrar reg({"pack", "build a saver from a project folder", Run});
} // namespace
