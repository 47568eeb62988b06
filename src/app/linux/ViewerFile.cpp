#include "app/linux/ViewerFile.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "core/Text.h"
#include "project/ViewerSettings.h"

namespace fs = std::filesystem;

std::string ViewerFileFor(const std::string& saver, const TViewerFileRule& rule) {
  const std::string beside = ViewerSettingsPath(saver);
  if (beside.empty()) return {};
  const std::string folder = fs::path(saver).parent_path().string();
  if (rule.FileExists(beside) || rule.FolderWritable(folder.empty() ? "/" : folder)) return beside;
  std::string config = rule.XdgConfigHome;
  if (config.empty() || config[0] != '/') {
    if (rule.Home.empty()) return {};
    config = rule.Home + "/.config";
  }
  return (fs::path(config) / "lagoon" / fs::path(beside).filename()).string();
}

TViewerFileRule SystemViewerFileRule() {
  TViewerFileRule rule;
  rule.FileExists = [](const std::string& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
  };
  rule.FolderWritable = [](const std::string& folder) {
    return access(folder.c_str(), W_OK | X_OK) == 0;
  };
  if (const char* x = std::getenv("XDG_CONFIG_HOME")) rule.XdgConfigHome = x;
  if (const char* h = std::getenv("HOME")) rule.Home = h;
  return rule;
}
