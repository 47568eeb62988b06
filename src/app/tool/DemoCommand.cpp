// lagoon demo: draws the pictures of the demo saver, makes its sounds, writes its project
// folder and packs Demo.scr as `lagoon pack` does.
#include <cstdio>
#include <filesystem>

#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "app/tool/Pack.h"
#include "app/tool/demo/DemoPictures.h"
#include "app/tool/demo/DemoProject.h"
#include "app/tool/demo/DemoSounds.h"
#include "core/Error.h"
#include "platform/Files.h"
#include "platform/posix/ImageFiles.h"

namespace fs = std::filesystem;

namespace {
const char* const Usage =
    "usage: lagoon demo -o DIR [--player FILE] [--size WxH]\n"
    "\n"
    "Draws the demo saver's pictures (a lake that mirrors sky and hills, with a boat and a\n"
    "gull as a PNG and an animated GIF object, a swaying river, waves with perspective, a\n"
    "night lake whose water shimmers, snow, rain, and one plain JPEG), makes its sounds (two\n"
    "pieces of music; surf and a bird for the mirror lake), writes the project folder\n"
    "DIR/project with the clock on in the bottom-right corner and packs DIR/Demo.scr with\n"
    "`lagoon pack` (the player as pack finds it, or FILE). Pictures are WxH (default 800x600).\n";

// Turns a failed write into an exception, so that the first failure ends the run without a test
// after each call.
void Write(const fs::path& path, const std::string& data) {
  if (!Platform::WriteWholeFile(path.string(), data)) throw EError("cannot write " + path.string());
}

// Builds the project folder from nothing, then packs it. The order matters: the picture names are
// collected before project.ini is made from them, and packing comes last because it works from the
// finished folder.
int Run(const std::vector<std::string>& args) {
  if (HelpAsked(args, Usage)) return 0;
  TArgs a(args, {"-o", "--player", "--size"});
  if (!a.Positional().empty() || !a.Has("-o")) return Fail("demo needs -o DIR");
  const auto size = a.GetSize("--size").value_or(std::make_pair(800, 600));
  const int w = size.first, h = size.second;
  // GetSize has already refused sides above 16384, so this adds just the lower limit.
  if (w < 64 || h < 48) return Fail("--size must be at least 64x48");

  const fs::path out = a.Get("-o");
  const fs::path project = out / "project";
  const fs::path files = project / "files";
  std::error_code ec;
  // Removes what an earlier run left, so that old files do not end up in the new project. Only
  // DIR/project is emptied; the rest of DIR stays.
  fs::remove_all(project, ec);
  fs::create_directories(files, ec);
  // The results of the two calls above are not looked at; whether the folder exists now decides.
  if (!fs::is_directory(files, ec)) return Fail("cannot create " + files.string());

  std::vector<std::string> pictures;
  for (const Demo::TDemoFile& p : Demo::DemoPictures(w, h)) {
    Write(files / p.Name, p.Data);
    // Names are kept in drawing order for project.ini. The sounds, the two object images and the
    // preview are not added, as they are no entries of the picture list.
    pictures.push_back(p.Name);
  }
  for (const Demo::TDemoFile& s : Demo::DemoSounds()) Write(files / s.Name, s.Data);
  std::string error;
  if (!Platform::WritePng((files / "boat.png").string(), Demo::DrawBoat(), error))
    return Fail(error);
  Write(files / "gull.gif", Demo::GullGif());
  Write(files / "Preview.jpg", Demo::DemoPreview(w, h));
  Write(project / "ui.qvu", Demo::DemoUi);
  Write(project / "project.ini", Demo::DemoProjectIni(pictures));

  TPackRequest pack;
  pack.Folder = project.string();
  pack.Output = (out / "Demo.scr").string();
  // Set only when the option was given; otherwise the request keeps its default and packing looks
  // for the player itself.
  if (a.Has("--player")) pack.Player = a.Get("--player");
  std::printf("Project=%s\n", project.string().c_str());
  return PackSaver(pack);
}

TCommandRegistrar reg({"demo", "draw and pack the demo saver Demo.scr", Run});
} // namespace
