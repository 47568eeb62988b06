/*
 * Feeds the settings-path rule with file tests, folder access and environment variables of the
 * running process.
 */
#include "app/linux/ViewerFile.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "project/ViewerSettings.h"

std::string ViewerFileFor(const std::string& saver) {
  TViewerPlace place;
  place.FileExists = [](const std::string& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
  };
  place.FolderWritable = [](const std::string& folder) {
    // Creating a file takes search permission on the folder as well as write permission.
    return access(folder.c_str(), W_OK | X_OK) == 0;
  };
  if (const char* x = std::getenv("XDG_CONFIG_HOME")) place.XdgConfigHome = x;
  if (const char* h = std::getenv("HOME")) place.Home = h;
  return ViewerSettingsPathFor(saver, place);
}
