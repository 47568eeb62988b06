/*
 * Parses ini text into sections and entries held in file order, answers reads and writes on them,
 * and turns them back into text. Beside each list runs a hash index from upper-case name to
 * position, and the two must change together: adding extends both, while removing shifts
 * positions, so the index is rebuilt afterwards. Values are stored only as text, and typed reads
 * convert them at each call.
 */
#include "core/IniFile.h"

#include "core/Text.h"

TIniFile TIniFile::FromText(std::string_view text) {
  TIniFile ini;
  ini.LoadFromText(text);
  return ini;
}

// The pointer leads into Entries and holds only until an entry is added or removed.
TIniFile::TEntry* TIniFile::TSection::Entry(std::string_view key) {
  const auto it = Keys.find(UpperCase(key));
  return it == Keys.end() ? nullptr : &Entries[it->second];
}

const TIniFile::TEntry* TIniFile::TSection::Entry(std::string_view key) const {
  const auto it = Keys.find(UpperCase(key));
  return it == Keys.end() ? nullptr : &Entries[it->second];
}

// Expects the key to be absent, which both callers check with Entry first. For a key already
// there, emplace would leave the index on the older entry and the new one would never be read.
void TIniFile::TSection::Add(std::string_view key, std::string_view value) {
  Keys.emplace(UpperCase(key), Entries.size());
  Entries.push_back({std::string(key), std::string(value)});
}

void TIniFile::TSection::IndexKeys() {
  Keys.clear();
  for (size_t i = 0; i < Entries.size(); ++i) Keys.emplace(UpperCase(Entries[i].Key), i);
}

void TIniFile::IndexSections() {
  FSectionIndex.clear();
  for (size_t i = 0; i < FSections.size(); ++i)
    FSectionIndex.emplace(UpperCase(FSections[i].Name), i);
}

void TIniFile::LoadFromText(std::string_view text) {
  FSections.clear();
  FSectionIndex.clear();
  TSection* current = nullptr;
  for (const std::string& raw : SplitLines(text)) {
    std::string line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      // Without a closing bracket the name is the rest of the line, so "[Show" and "[Show] x" both
      // give "Show".
      std::string name = Trim(line.substr(1, close == std::string::npos ? std::string::npos
                                                                         : close - 1));
      // Taken anew at each header, because adding a section may move the vector's elements. A
      // repeated header continues the earlier section.
      current = &FindOrAdd(name);
      continue;
    }
    // Lines ahead of the first header belong to no section and are dropped.
    if (!current) continue;
    size_t eq = line.find('=');
    std::string key = Trim(line.substr(0, eq));
    // A line without "=" is a key with an empty value. Only the first "=" splits: "a=b=c" gives
    // key "a" and value "b=c".
    std::string value = eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1));
    if (key.empty()) continue;
    // The first of two equal keys is the one that reads.
    if (!current->Entry(key)) current->Add(key, value);
  }
}

std::string TIniFile::ToText() const {
  std::string out;
  for (const TSection& s : FSections) {
    out += "[" + s.Name + "]\r\n";
    for (const TEntry& e : s.Entries) out += e.Key + "=" + e.Value + "\r\n";
    out += "\r\n";
  }
  return out;
}

const TIniFile::TSection* TIniFile::Find(std::string_view section) const {
  const auto it = FSectionIndex.find(UpperCase(section));
  return it == FSectionIndex.end() ? nullptr : &FSections[it->second];
}

// The position is the size before the push: with three sections, a new name is indexed as 3 and
// then lands there. The reference holds until the next section is added or erased.
TIniFile::TSection& TIniFile::FindOrAdd(std::string_view section) {
  const auto [it, added] = FSectionIndex.emplace(UpperCase(section), FSections.size());
  if (added) FSections.push_back({std::string(section), {}, {}});
  return FSections[it->second];
}

const TIniFile::TEntry* TIniFile::FindEntry(std::string_view section,
                                            std::string_view key) const {
  const TSection* s = Find(section);
  return s ? s->Entry(key) : nullptr;
}

bool TIniFile::SectionExists(std::string_view section) const { return Find(section) != nullptr; }

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindEntry(section, key) != nullptr;
}

std::vector<std::string> TIniFile::Sections() const {
  std::vector<std::string> names;
  for (const TSection& s : FSections) names.push_back(s.Name);
  return names;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const TSection* s = Find(section))
    for (const TEntry& e : s->Entries) keys.push_back(e.Key);
  return keys;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view fallback) const {
  const TEntry* e = FindEntry(section, key);
  return e ? e->Value : std::string(fallback);
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                              int32_t fallback) const {
  const TEntry* e = FindEntry(section, key);
  return e ? StrToIntDef(e->Value, fallback) : fallback;
}

// The fallback travels as 1 or 0, so a missing key or text that is no integer gives it back
// unchanged.
bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

// An existing entry keeps its place and the spelling of its key; only its value changes.
void TIniFile::WriteString(std::string_view section, std::string_view key,
                           std::string_view value) {
  TSection& s = FindOrAdd(section);
  if (TEntry* e = s.Entry(key))
    e->Value = std::string(value);
  else
    s.Add(key, value);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, IntToStr(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
  const auto it = FSectionIndex.find(UpperCase(section));
  if (it == FSectionIndex.end()) return;
  TSection& s = FSections[it->second];
  if (!s.Entry(key)) return;
  // Later entries move up here, so the stored positions are stale until IndexKeys runs.
  std::erase_if(s.Entries, [&](const TEntry& e) { return SameText(e.Key, key); });
  s.IndexKeys();
}

void TIniFile::EraseSection(std::string_view section) {
  std::erase_if(FSections, [&](const TSection& s) { return SameText(s.Name, section); });
  IndexSections();
}
