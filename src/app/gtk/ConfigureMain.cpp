// lagoon-configure SAVER.scr: a saver's configuration windows on Linux, as Windows shows them
// with /C. The saver is unpacked into a private run folder, which is removed at the end.
#include <glib-unix.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/gtk/Configure.h"
#include "core/Error.h"
#include "project/QvCProject.h"
#include "project/Unpack.h"
#include "project/ViewerSettings.h"

namespace fs = std::filesystem;

namespace {
const char Usage[] =
    "usage: lagoon-configure SAVER.scr\n"
    "\n"
    "Shows the configuration windows of SAVER (a .scr with its project), as Windows does with\n"
    "/C: the saver's own \"MainWindow\", or the built-in settings dialog when its UI file has\n"
    "none. The viewer's choices go to the viewer settings file beside SAVER (SAVER up to its\n"
    "last '.', then '.ini') when it is there or the folder is writable, else to\n"
    "$XDG_CONFIG_HOME/lagoon/ (~/.config/lagoon/). Exit status 0 when the window was closed, 1\n"
    "for a saver that cannot be read or a UI file that does not build, 2 for wrong usage or no\n"
    "display.\n";

// The base of the run folder: $XDG_RUNTIME_DIR, else $TMPDIR, else /tmp.
std::string RunBase() {
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"})
    if (const char* v = std::getenv(name); v && v[0] == '/' && fs::is_directory(v)) return v;
  return "/tmp";
}

// A fresh folder of the user's alone, removed with what it holds at the end of the run.
class TRunFolder {
public:
  TRunFolder() {
    std::string pattern = RunBase() + "/lagoon-configure-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw EError("cannot create a folder in " + RunBase());
    Path = std::string(buffer.data()) + "/";
  }
  ~TRunFolder() {
    RemoveUnpackedFilesFrom(Path);
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
  TRunFolder(const TRunFolder&) = delete;
  TRunFolder& operator=(const TRunFolder&) = delete;
  std::string Path;
};

// A run ended by a signal removes its folder all the same.
std::string RunFolderPath;

gboolean Stopped(gpointer signal) {
  if (!RunFolderPath.empty()) {
    RemoveUnpackedFilesFrom(RunFolderPath);
    std::error_code ec;
    fs::remove_all(RunFolderPath, ec);
  }
  std::_Exit(128 + GPOINTER_TO_INT(signal));
  return G_SOURCE_REMOVE;
}

TViewerPlace SystemViewerPlace() {
  TViewerPlace place;
  place.FileExists = [](const std::string& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
  };
  place.FolderWritable = [](const std::string& folder) {
    return access(folder.c_str(), W_OK | X_OK) == 0;
  };
  if (const char* x = std::getenv("XDG_CONFIG_HOME")) place.XdgConfigHome = x;
  if (const char* h = std::getenv("HOME")) place.Home = h;
  return place;
}
} // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(Usage, stdout);
    return 0;
  }
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
    std::fputs(Usage, stderr);
    return 2;
  }
  std::error_code ec;
  const fs::path saver = fs::absolute(args[0], ec);
  if (ec || !fs::is_regular_file(saver, ec)) {
    std::fprintf(stderr, "lagoon-configure: %s: no such file\n", args[0].c_str());
    return 1;
  }
  const std::string saverPath = saver.lexically_normal().string();
  try {
    TRunFolder folder;
    RunFolderPath = folder.Path;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
      g_unix_signal_add(signal, Stopped, GINT_TO_POINTER(signal));
    TQvCProject project;
    UnpackProjectTo(project, saverPath, folder.Path);
    const std::string viewer = ViewerSettingsPathFor(saverPath, SystemViewerPlace());
    // The user's configuration folder is made for the file where it goes there.
    if (!viewer.empty() && fs::path(viewer).parent_path() != saver.parent_path())
      fs::create_directories(fs::path(viewer).parent_path(), ec);
    return RunConfiguration(saverPath, project, viewer);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lagoon-configure: %s: %s\n", saverPath.c_str(), e.what());
    return 1;
  }
}
