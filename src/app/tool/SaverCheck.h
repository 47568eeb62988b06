#pragma once
// The check the commands that read a saver make first, so that they all refuse a missing
// file, or one without a project, with the same one-line message.
#include <string>

// Empty when `saver` exists and carries a project; otherwise the reason.
std::string SaverProblem(const std::string& saver);
