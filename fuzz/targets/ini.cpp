// The ini reader, with a write-and-read-back check: the text written from what was read reads
// back as the same sections, keys and values, and writes back unchanged.
#include "FuzzCheck.h"
#include "core/IniFile.h"

namespace {
void CheckSame(const TIniFile& a, const TIniFile& b) {
  FUZZ_CHECK(a.Sections() == b.Sections());
  for (const std::string& section : a.Sections()) {
    std::vector<std::string> keys = a.ReadSection(section);
    FUZZ_CHECK(keys == b.ReadSection(section));
    for (const std::string& key : keys)
      FUZZ_CHECK(a.ReadString(section, key, "\x01") == b.ReadString(section, key, "\x02"));
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  TIniFile ini = TIniFile::FromText(text);
  for (const std::string& section : ini.Sections())
    for (const std::string& key : ini.ReadSection(section)) {
      ini.ReadInteger(section, key, 0);
      ini.ReadBool(section, key, false);
    }
  std::string written = ini.ToText();
  TIniFile back = TIniFile::FromText(written);
  CheckSame(ini, back);
  FUZZ_CHECK(back.ToText() == written);

  // Writing a key and value taken from the input: it reads back unless the writer could not
  // keep it (line breaks, blanks at either end, a key with "=" or starting with "[" or ";").
  size_t cut = text.find('|');
  if (cut != std::string_view::npos && !ini.Sections().empty()) {
    std::string section = ini.Sections().front();
    std::string key(text.substr(0, std::min<size_t>(cut, 40)));
    std::string value(text.substr(cut + 1, 40));
    ini.WriteString(section, key, value);
    TIniFile again = TIniFile::FromText(ini.ToText());
    bool plain = !key.empty() && key.find_first_of("=\r\n") == std::string::npos &&
                 key[0] != '[' && key[0] != ';' && uint8_t(key[0]) > ' ' &&
                 uint8_t(key.back()) > ' ' && value.find_first_of("\r\n") == std::string::npos &&
                 (value.empty() || (uint8_t(value[0]) > ' ' && uint8_t(value.back()) > ' '));
    if (plain) FUZZ_CHECK(again.ReadString(section, key, "\x01") == value);
  }
  return 0;
}
