#pragma once
// Checks of the ini texts an author writes (a project's project.ini, a living picture's
// manifest) against the sections and keys their reader knows, line by line, so that a typing
// error is named where it stands instead of vanishing into a default.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Text.h"

// What a reader makes of one key: unknown, a text, or an integer (decimal or hexadecimal, as
// the ini reader takes it).
enum class TIniKeyKind { Unknown, Text, Integer };

struct TIniSchema {
  // True for a section the reader knows.
  std::function<bool(const std::string& section)> KnownSection;
  // The kind of a key of a known section.
  std::function<TIniKeyKind(const std::string& section, const std::string& key)> KeyKind;
};

// One message per line the schema does not accept, "line N: ...", in line order: an unknown
// section, an unknown key, a value that is not an integer where one is read, a key outside
// any section. Lines of unknown sections are not looked at further.
std::vector<std::string> CheckIniText(const std::string& text, const TIniSchema& schema);

// The range of values a key's integer means something in, inclusive.
struct TIniRange {
  int32_t Min, Max;
};

// One message per integer value outside the range `rangeOf` gives its key (none: any value),
// "line N: KEY=VALUE in [SECTION] is outside MIN to MAX", in line order.
std::vector<std::string> CheckIniRanges(
    const std::string& text,
    const std::function<std::optional<TIniRange>(const std::string& section,
                                                 const std::string& key)>& rangeOf);

// The line (from 1) of the first KEY= line of [SECTION], the one the ini reader takes; 0 when
// there is none.
int IniKeyLine(const std::string& text, const std::string& section, const std::string& key);

// True when `name` is `prefix` followed by one decimal digit below `slots` ("Wave3").
bool IsNumberedSection(const std::string& name, const char* prefix, int slots);

// The kind of `key` in a field table of a record (see picture/WaveParam.h).
template <class TFields> TIniKeyKind FieldKind(const TFields& fields, const std::string& key) {
  for (const auto& f : fields)
    if (f.Key && SameText(f.Key, key)) return f.IsText() ? TIniKeyKind::Text : TIniKeyKind::Integer;
  return TIniKeyKind::Unknown;
}

// The range of `key` in a field table, if its row gives one.
template <class TFields>
std::optional<TIniRange> FieldRange(const TFields& fields, const std::string& key) {
  for (const auto& f : fields)
    if (f.Key && SameText(f.Key, key) && f.HasRange()) return TIniRange{f.Min, f.Max};
  return std::nullopt;
}
