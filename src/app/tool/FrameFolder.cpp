/*
 * Finds the numbered frames left in a folder and readies it for new ones; PrepareFrameFolder asks
 * EarlierFrames first and removes files only with force.
 */
#include "app/tool/FrameFolder.h"

#include <algorithm>

namespace fs = std::filesystem;

std::vector<fs::path> EarlierFrames(const std::string& dir) {
  std::vector<fs::path> frames;
  // With an error code a missing or unreadable folder gives an empty list instead of an exception.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    // The prefix has 6 characters and the ending 4, so a size above 10 leaves at least one digit.
    // The first non-digit must be the ending's dot: in frame-12.png that is index 8, which is 12 -
    // 4.
    if (name.size() > 10 && name.starts_with("frame-") && name.ends_with(".png") &&
        name.find_first_not_of("0123456789", 6) == name.size() - 4)
      frames.push_back(e.path());
  }
  std::sort(frames.begin(), frames.end());
  return frames;
}

std::string PrepareFrameFolder(const std::string& dir, bool force) {
  std::error_code ec;
  if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return dir + " is a file, not a folder";
  const std::vector<fs::path> earlier = EarlierFrames(dir);
  if (!earlier.empty() && !force)
    return dir + " holds frames of an earlier run (" + earlier.front().filename().string() +
           ", ...); --force removes them";
  for (const fs::path& f : earlier) fs::remove(f, ec);
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) return "cannot create " + dir;
  return {};
}
