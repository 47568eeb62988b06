// The whole start of a saver's show, as the player makes it: the container unpacked, the
// project settings and the viewer settings read, the UI file loaded (a UI file that does not
// read ends the start), the first picture loaded, then passes of the frame loop on a small
// screen: engine steps, weather, objects, the clock and, once a picture's time is up, a
// transition. The input is a 16-bit length L, L bytes of viewer settings, then the saver.
#include <cstdlib>

#include "FuzzCheck.h"
#include "app/headless/HeadlessHost.h"
#include "config/QvForms.h"
#include "core/Error.h"
#include "player/ShowProject.h"
#include "player/ShowStart.h"
#include "project/QvCProject.h"
#include "project/Unpack.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path base = Fuzz::ProcessFolder("start");
  static const fs::path saver = base / "saver.scr", viewer = base / "viewer.ini",
                        run = base / "T", sys = base / "sys";
  static const bool once = [] {
    fs::create_directories(sys);
    setenv("TMPDIR", sys.c_str(), 1);
    return true;
  }();
  (void)once;
  if (size < 2) return 0;
  const size_t viewerSize = std::min(size - 2, size_t(data[0] | data[1] << 8));
  Fuzz::WriteFile(viewer, data + 2, viewerSize);
  Fuzz::WriteFile(saver, data + 2 + viewerSize, size - 2 - viewerSize);
  fs::create_directories(run);
  const std::string folder = run.string() + "/";

  TQvCProject project;
  try {
    UnpackProjectTo(project, saver.string(), folder);
    TQvForms forms;
    forms.LoadFromFile(project.UI.UIFile);
    if (PrepareScreenSaverProject(project, [](const std::string&) {}, viewer.string())) {
      const TShowStart start = MakeShowStart(project, {saver.string(), folder, viewer.string(), 0});
      THeadlessHost host(32, 24, 1000, nullptr, 40);
      host.Show(project, start);
      // Enough passes for a picture of one second and a part of its transition.
      for (int pass = 0; pass < 120 && host.Pass(); ++pass) {
      }
      host.Window.FormClose();
    }
  } catch (const EError& e) {
    // A saver without a project or with a UI file that does not read ends the start.
    FUZZ_CHECK(!e.Message().empty());
  }
  RemoveUnpackedFilesFrom(folder);
  FUZZ_CHECK(!fs::exists(run));
  FUZZ_CHECK(fs::is_empty(sys));
  return 0;
}
