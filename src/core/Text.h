#pragma once
// Text helpers for single-byte texts: ASCII case, trimming, lines, bare file names, integers
// as the settings readers parse them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);
std::string Trim(std::string_view s);
// Splits at CR LF, LF or CR; a final line break gives no empty last line.
std::vector<std::string> SplitLines(std::string_view text);
std::vector<std::string> SplitString(std::string_view text, char separator);
std::string JoinStrings(const std::vector<std::string>& parts, std::string_view separator);
// The part after the last "\", "/" or ":".
std::string BareFileName(std::string_view path);
// Decimal with an optional sign, or hexadecimal with a leading "$" or "0x"; surrounding
// blanks are allowed. Anything else, or a value outside 32 bits, gives no value.
std::optional<int32_t> ParseInt(std::string_view text);
int32_t StrToIntDef(std::string_view text, int32_t fallback);
std::string IntToStr(int64_t value);
