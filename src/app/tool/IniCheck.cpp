/*
 * Walks an ini text line by line, remembers the section it is in and asks the caller's TIniSchema
 * about each section and key. Problems are collected, not thrown, so one run reports them all.
 * IsNumberedSection is a helper for schemas with sections such as Wave0 to Wave7.
 */
#include "app/tool/IniCheck.h"

#include "core/Text.h"

std::vector<std::string> CheckIniText(const std::string& text, const TIniSchema& schema) {
  std::vector<std::string> problems;
  std::string section;
  bool inSection = false, known = false;
  int number = 0;
  for (const std::string& raw : SplitLines(text)) {
    ++number;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    const std::string where = "line " + IntToStr(number) + ": ";
    if (line[0] == '[') {
      const size_t close = line.find(']');
      // Without a closing bracket the rest of the line is the name; text after the bracket is
      // ignored.
      section = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      inSection = true;
      known = schema.KnownSection(section);
      if (!known) problems.push_back(where + "unknown section [" + section + "]");
      continue;
    }
    const size_t eq = line.find('=');
    const std::string key = Trim(line.substr(0, eq));
    // A line without '=' is all key with an empty value.
    const std::string value = eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1));
    if (!inSection) {
      problems.push_back(where + "'" + line + "' stands before any section");
      continue;
    }
    if (!known || key.empty()) continue;
    switch (schema.KeyKind(section, key)) {
    case TIniKeyKind::Unknown:
      problems.push_back(where + "unknown key " + key + " in [" + section + "]");
      break;
    case TIniKeyKind::Integer:
      if (!ParseInt(value))
        problems.push_back(where + key + "=" + value + " in [" + section +
                           "] is not an integer");
      break;
    case TIniKeyKind::Text:
      break;
    }
  }
  return problems;
}

bool IsNumberedSection(const std::string& name, const char* prefix, int slots) {
  const std::string p = prefix;
  // For "Wave" and 8 slots, "wave7" passes, "Wave8" fails on its digit and "Wave10" on its length.
  // One digit is compared, so slots must not exceed 10.
  if (name.size() != p.size() + 1 || !SameText(name.substr(0, p.size()), p)) return false;
  const char digit = name.back();
  return digit >= '0' && digit < char('0' + slots);
}
