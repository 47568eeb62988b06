#pragma once
// Ini texts: "[Section]" lines and "key=value" lines. Sections and keys compare without
// regard to case, key order is kept, integers are decimal or hexadecimal ("$" or "0x"),
// booleans are integers (0 false, anything else true) and are written as "1" and "0". Every
// typed read gives the default on any failure. One reader serves every ini text of the player;
// files of ini text are read and written by project/TextFile.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TIniFile {
public:
  TIniFile() = default;
  static TIniFile FromText(std::string_view text);

  void LoadFromText(std::string_view text);
  std::string ToText() const;                   // lines end with CR LF

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::vector<std::string> Sections() const;
  // The key names of a section in file order (empty when the section is missing).
  std::vector<std::string> ReadSection(std::string_view section) const;

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  void DeleteKey(std::string_view section, std::string_view key);
  void EraseSection(std::string_view section);

private:
  struct TEntry {
    std::string Key, Value;
  };
  // Names and keys are looked up by their upper-case form, so that a text of many keys (a
  // file list of thousands of pictures) reads in time proportional to its length.
  using TIndex = std::unordered_map<std::string, size_t>;
  struct TSection {
    std::string Name;
    std::vector<TEntry> Entries;
    TIndex Keys; // upper-case key -> position in Entries
    TEntry* Entry(std::string_view key);
    const TEntry* Entry(std::string_view key) const;
    void Add(std::string_view key, std::string_view value);
    void IndexKeys();
  };
  const TSection* Find(std::string_view section) const;
  TSection& FindOrAdd(std::string_view section);
  const TEntry* FindEntry(std::string_view section, std::string_view key) const;
  void IndexSections();

  std::vector<TSection> FSections;
  TIndex FSectionIndex; // upper-case name -> position in FSections
};
