/*
 * Walks ini text line by line and reports what a reader would not know or what lies outside a
 * range, by rules the caller passes in as functions. CheckIniText has its own loop, because it
 * also reports unknown sections and lines before the first section. CheckIniRanges and IniKeyLine
 * share ForEachKeyLine, which passes over lines before the first section without a word. Both
 * loops split headers and keys alike and count blank and comment lines too, so their line numbers
 * agree.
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
      // Text after the closing bracket is ignored, and without a bracket the rest of the line is
      // the name: "[Wave0" and "[ Wave0 ] x" both give Wave0.
      section = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      inSection = true;
      known = schema.KnownSection(section);
      if (!known) problems.push_back(where + "unknown section [" + section + "]");
      continue;
    }
    const size_t eq = line.find('=');
    // Without an equals sign eq is npos, so the whole line becomes the key and the value stays
    // empty.
    const std::string key = Trim(line.substr(0, eq));
    const std::string value = eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1));
    if (!inSection) {
      problems.push_back(where + "'" + line + "' stands before any section");
      continue;
    }
    // An unknown section is reported once, at its header, and its keys are passed over. A line
    // such as "=5" has no key to look up and gives no message.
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
  if (name.size() != p.size() + 1 || !SameText(name.substr(0, p.size()), p)) return false;
  const char digit = name.back();
  // With 8 slots '7' passes and '8' does not. The comparison works on one character, so slots may
  // be at most 10.
  return digit >= '0' && digit < char('0' + slots);
}

namespace {
// Calls `visit(number, section, key, value)` for every key line of the text.
template <class F> void ForEachKeyLine(const std::string& text, F visit) {
  std::string section;
  bool inSection = false;
  int number = 0;
  for (const std::string& raw : SplitLines(text)) {
    ++number;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      section = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      inSection = true;
      continue;
    }
    if (!inSection) continue;
    const size_t eq = line.find('=');
    visit(number, section, Trim(line.substr(0, eq)),
          eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1)));
  }
}
} // namespace

std::vector<std::string> CheckIniRanges(
    const std::string& text,
    const std::function<std::optional<TIniRange>(const std::string& section,
                                                 const std::string& key)>& rangeOf) {
  std::vector<std::string> problems;
  ForEachKeyLine(text, [&](int number, const std::string& section, const std::string& key,
                           const std::string& value) {
    const std::optional<int32_t> v = ParseInt(value);
    // A value that is no integer gets no range and so no message here; CheckIniText is the one
    // that reports it.
    const std::optional<TIniRange> range = v ? rangeOf(section, key) : std::nullopt;
    // Both bounds belong to the range: with 0 to 20, the value 20 passes and 21 is reported.
    if (range && (*v < range->Min || *v > range->Max))
      problems.push_back("line " + IntToStr(number) + ": " + key + "=" + value + " in [" +
                         section + "] is outside " + IntToStr(range->Min) + " to " +
                         IntToStr(range->Max));
  });
  return problems;
}

int IniKeyLine(const std::string& text, const std::string& section, const std::string& key) {
  int found = 0;
  ForEachKeyLine(text, [&](int number, const std::string& s, const std::string& k,
                           const std::string&) {
    // Line numbers start at 1, so 0 can stand for not found yet. The walk goes on to the end, but
    // later duplicates do not replace the first match.
    if (!found && SameText(s, section) && SameText(k, key)) found = number;
  });
  return found;
}
