/*
 * Works byte by byte and returns new strings, leaving the arguments as they are. Case folding
 * covers only the ASCII letters, so the result does not depend on the locale. ParseInt trims
 * before it parses, and StrToIntDef turns its missing value into the fallback.
 */
#include "core/Text.h"

#include <cctype>

std::string UpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return r;
}

std::string LowerCase(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return r;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = char(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = char(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::string Trim(std::string_view s) {
  // The casts in the loops matter where char is signed: bytes from 0x80 up would otherwise count
  // as below a blank and be cut off.
  size_t b = 0, e = s.size();
  while (b < e && uint8_t(s[b]) <= ' ') ++b;
  while (e > b && uint8_t(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0, i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      // Steps over the LF of a CR LF pair, which would otherwise give an extra empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::string> SplitString(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one step past the end to add the last part: "a," gives "a" and "", and an empty text
  // gives one empty part.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::string JoinStrings(const std::vector<std::string>& parts, std::string_view separator) {
  std::string r;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) r += separator;
    r += parts[i];
  }
  return r;
}

std::string BareFileName(std::string_view path) {
  size_t pos = path.find_last_of("\\/:");
  return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

std::optional<int32_t> ParseInt(std::string_view text) {
  std::string t = Trim(text);
  size_t i = 0;
  bool negative = false;
  // The sign comes before the prefix, so "-$10" is -16.
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  int base = 10;
  if (i < t.size() && t[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A sign or prefix without digits is no number.
  if (i >= t.size()) return std::nullopt;
  uint64_t value = 0;
  for (; i < t.size(); ++i) {
    int d;
    char c = t[i];
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    value = value * uint64_t(base) + uint64_t(d);
    // Checking after each digit keeps the value below 2^32, so the next multiplication cannot
    // overflow 64 bits.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  if (base == 16) {
    // Hexadecimal spells the 32 bits: $FFFFFFFF is -1.
    int32_t v = int32_t(uint32_t(value));
    // Negated in 64 bits because the negative of -2147483648 does not fit in 32.
    return negative ? int32_t(-int64_t(v)) : v;
  }
  // The sign is applied before the range check, so -2147483648 passes and 2147483648 does not.
  int64_t v = negative ? -int64_t(value) : int64_t(value);
  if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
  return int32_t(v);
}

int32_t StrToIntDef(std::string_view text, int32_t fallback) {
  auto v = ParseInt(text);
  return v ? *v : fallback;
}

std::string IntToStr(int64_t value) { return std::to_string(value); }
