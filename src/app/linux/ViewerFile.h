#pragma once
// Where the Linux player keeps a saver's viewer settings: beside the saver, as on Windows,
// when the file is there or the saver's folder takes new files; otherwise in the user's
// configuration folder.
#include <functional>
#include <string>

struct TViewerFileRule {
  std::function<bool(const std::string& file)> FileExists;
  std::function<bool(const std::string& folder)> FolderWritable;
  std::string XdgConfigHome; // $XDG_CONFIG_HOME, empty when unset
  std::string Home;          // $HOME
};

// `saver` is an absolute path. Ocean.scr gives Ocean.ini beside it, or
// $XDG_CONFIG_HOME/lagoon/Ocean.ini ($HOME/.config when XDG_CONFIG_HOME is unset or not
// absolute). Empty when neither can be named.
std::string ViewerFileFor(const std::string& saver, const TViewerFileRule& rule);

// The rule with the file system and the environment of this process.
TViewerFileRule SystemViewerFileRule();
