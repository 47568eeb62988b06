/*
 * Reads whole files as lines or ini text and writes ini text back. A failed read throws for lines
 * but gives empty settings for an ini.
 */
#include "project/TextFile.h"

#include "core/Error.h"
#include "core/Text.h"
#include "platform/Files.h"

std::string CannotOpenFileMessage(const std::string& path) {
  // Existence alone picks the reason, so a file that is there but fails to read counts as access
  // denied.
  const char* reason =
      Platform::FileExists(path) ? "Access is denied" : "The system cannot find the file specified";
  return "Cannot open file \"" + path + "\". " + reason;
}

std::vector<std::string> LoadLinesFromFile(const std::string& path) {
  std::string text;
  if (!Platform::FileExists(path) || !Platform::ReadWholeFile(path, text))
    throw EError(CannotOpenFileMessage(path));
  return SplitLines(text);
}

TIniFile ReadIniFile(const std::string& path) {
  std::string text;
  if (!Platform::ReadWholeFile(path, text)) text.clear();
  return TIniFile::FromText(text);
}

std::string WriteIniFile(const std::string& path, const TIniFile& ini) {
  return Platform::WriteFileSafely(path, ini.ToText());
}
