#pragma once
// Where the Linux player keeps a saver's viewer settings: the rule of
// project/ViewerSettings.h (ViewerSettingsPathFor), which the configuration windows follow too,
// with this process's file system and environment.
#include <string>

// `saver` is an absolute path; empty when no file can be named.
std::string ViewerFileFor(const std::string& saver);
