#pragma once
// Text files: read as a list of lines, the way the player reads its name list and UI file,
// and ini files (settings texts) read and written whole.
#include <string>
#include <vector>

#include "core/IniFile.h"

// "Cannot open file \"<path>\". <the system's reason>".
std::string CannotOpenFileMessage(const std::string& path);
// The lines of a text file (split at CR LF, LF or CR). Throws EError with
// CannotOpenFileMessage when the file cannot be read.
std::vector<std::string> LoadLinesFromFile(const std::string& path);

// The ini text of a file; a missing or unreadable file gives an empty ini text.
TIniFile ReadIniFile(const std::string& path);
// Writes the ini text as the whole file, in the place of the old one only once it is all
// written (Platform::WriteFileSafely). Empty on success, otherwise "cannot write <path>: <the
// system's reason>".
std::string WriteIniFile(const std::string& path, const TIniFile& ini);
