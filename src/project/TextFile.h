#pragma once
// Text files read as a list of lines, the way the player reads its name list and UI file.
#include <string>
#include <vector>

// "Cannot open file \"<path>\". <the system's reason>".
std::string CannotOpenFileMessage(const std::string& path);
// The lines of a text file (split at CR LF, LF or CR). Throws EError with
// CannotOpenFileMessage when the file cannot be read.
std::vector<std::string> LoadLinesFromFile(const std::string& path);
