#include "platform/Wallpaper.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

extern char** environ;

namespace Platform {
namespace {
// A file: URI of an absolute path, with everything but unreserved characters and '/'
// percent-encoded.
std::string FileUri(const std::string& path) {
  std::string uri = "file://";
  for (unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      uri += char(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri;
}

// Runs `gsettings set SCHEMA KEY VALUE` (found on PATH, no shell) and waits for it; false
// when it cannot run or fails.
bool SetGSetting(const char* schema, const char* key, const std::string& value) {
  std::vector<char*> argv = {const_cast<char*>("gsettings"), const_cast<char*>("set"),
                             const_cast<char*>(schema), const_cast<char*>(key),
                             const_cast<char*>(value.c_str()), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "gsettings", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

int ScreenColorDepth(void*) {
  return 32;
}

// The desktops that keep their background in GSettings (GNOME and its kin): the picture for
// the light and the dark style, zoomed. Elsewhere nothing changes, and the answer is false.
bool SetDesktopWallpaper(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  const std::string uri = FileUri(path);
  if (!SetGSetting("org.gnome.desktop.background", "picture-uri", uri)) return false;
  SetGSetting("org.gnome.desktop.background", "picture-uri-dark", uri);
  SetGSetting("org.gnome.desktop.background", "picture-options", "zoom");
  return true;
}
} // namespace Platform
