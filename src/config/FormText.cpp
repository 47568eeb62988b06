#include "config/FormText.h"

#include <cstdlib>

#include "core/Error.h"
#include "core/Text.h"

namespace {
bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
  return IsIdentStart(c) || (c >= '0' && c <= '9');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Splits the code into a lead byte and groups of six bits: 0x20AC becomes E2 82 AC. ReadString has
// already combined UTF-16 pairs and capped the code at 0x10FFFF, so four bytes are enough.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

// Windows-1252 bytes 0x80..0x9F and the characters they stand for (0 where the page has none).
const uint16_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Codes up to 0xFF return first, so the zero entries of the table can never match in the loop.
char AnsiOfCode(uint32_t code) {
  if (code <= 0xFF) return char(code);
  for (int i = 0; i < 32; ++i)
    if (Cp1252High[i] == code) return char(0x80 + i);
  return '?';
}

// Adds a run of code bytes to a string value, joined to the last run when they touch.
void AddCodeRun(TFormValue& v, uint32_t offset, uint32_t length) {
  // A run (0, 3) followed by one at offset 3 of length 1 becomes (0, 4). This relies on runs being
  // added in text order.
  auto& runs = v.Parts().CodeRuns;
  if (!runs.empty() && runs.back().first + runs.back().second == offset)
    runs.back().second += length;
  else
    runs.emplace_back(offset, length);
}

enum class TTok { Eof, Symbol, String, Integer, Real, Char };

class TParser {
public:
  explicit TParser(std::string_view text) : S(text) {
    if (S.substr(0, 3) == "\xEF\xBB\xBF") P = 3;
  }

  std::unique_ptr<TFormObject> ReadRoot() {
    Next();
    std::unique_ptr<TFormObject> root = ReadObject();
    if (Tok != TTok::Eof) Error("End of file expected");
    return root;
  }

private:
  std::string_view S;
  size_t P = 0;
  int Line = 1;
  int Depth = 0;

  TTok Tok = TTok::Eof;
  char Ch = 0;         // Char
  std::string Spell;   // Symbol, Integer, Real: as written
  int64_t Int = 0;     // Integer
  TFormValue Str;      // String
  int TokLine = 1;

  [[noreturn]] void Error(const std::string& what) { ErrorAt(what, TokLine); }
  [[noreturn]] void ErrorAt(const std::string& what, int line) {
    throw EFormTextError(what + " on line " + IntToStr(line), what, line);
  }

  // Counts a level for as long as the reading function's scope lasts, and so bounds the recursion
  // of ReadObject and ReadValue. The root object is level 1; level 257 is refused.
  struct TNest {
    TParser& Parser;
    explicit TNest(TParser& parser) : Parser(parser) {
      if (++Parser.Depth > MaxFormNesting)
        Parser.Error("Nesting deeper than " + IntToStr(MaxFormNesting) + " levels");
    }
    ~TNest() { --Parser.Depth; }
  };

  // Blanks are every byte up to the space; CR LF, LF and CR each end a line.
  void SkipBlanks() {
    while (P < S.size() && uint8_t(S[P]) <= ' ') {
      if (S[P] == '\n' || (S[P] == '\r' && (P + 1 >= S.size() || S[P + 1] != '\n'))) ++Line;
      ++P;
    }
  }

  bool IsChar(char c) const { return Tok == TTok::Char && Ch == c; }
  bool IsSymbol(std::string_view word) const {
    return Tok == TTok::Symbol && SameText(Spell, word);
  }
  bool IsObjectKeyword() const {
    return IsSymbol("object") || IsSymbol("inherited") || IsSymbol("inline");
  }
  void ExpectChar(char c) {
    if (!IsChar(c)) Error(std::string("'") + c + "' expected");
    Next();
  }
  std::string ExpectSymbol() {
    if (Tok != TTok::Symbol) Error("Identifier expected");
    // Copied before Next, which overwrites Spell when the following token is a symbol or a number.
    std::string s = Spell;
    Next();
    return s;
  }

  void Next() {
    SkipBlanks();
    // Taken after the blanks, so that an error names the line the token starts on and not the one
    // where the previous token ended.
    TokLine = Line;
    if (P >= S.size()) {
      Tok = TTok::Eof;
      return;
    }
    char c = S[P];
    if (IsIdentStart(c)) {
      size_t start = P;
      while (P < S.size() && IsIdentChar(S[P])) ++P;
      // A dot joins the symbol only when a name follows it, so Font.Name is one token, while a
      // trailing dot is left to become a Char token.
      while (P + 1 < S.size() && S[P] == '.' && IsIdentStart(S[P + 1])) {
        ++P;
        while (P < S.size() && IsIdentChar(S[P])) ++P;
      }
      Tok = TTok::Symbol;
      Spell.assign(S.substr(start, P - start));
    } else if (c == '\'' || c == '#') {
      ReadString();
    } else if (c == '$') {
      size_t start = P++;
      uint64_t value = 0;
      size_t digits = 0;
      for (; P < S.size() && HexDigit(S[P]) >= 0; ++P) {
        // A value that already uses its top four bits would lose them in the shift. The test looks
        // at the value and not at the digit count, so leading zeros are free.
        if (value >> 60) {
          Spell.assign(S.substr(start, P + 1 - start));
          Error("'" + Spell + "' is not a valid integer value");
        }
        value = value << 4 | uint64_t(HexDigit(S[P]));
        ++digits;
      }
      if (!digits) Error("Number expected");
      Tok = TTok::Integer;
      // All 64 bits are accepted, so $FFFFFFFFFFFFFFFF reads as -1.
      Int = int64_t(value);
      Spell.assign(S.substr(start, P - start));
    } else if (IsDigit(c) || (c == '-' && P + 1 < S.size() && IsDigit(S[P + 1]))) {
      ReadNumber();
    } else {
      Tok = TTok::Char;
      Ch = c;
      ++P;
    }
  }

  void ReadNumber() {
    size_t start = P;
    bool real = false;
    if (S[P] == '-') ++P;
    while (P < S.size() && IsDigit(S[P])) ++P;
    if (P < S.size() && S[P] == '.') {
      real = true;
      ++P;
      while (P < S.size() && IsDigit(S[P])) ++P;
    }
    // The exponent is consumed only once a digit is seen after the optional sign; otherwise P
    // stays on the "e" and the number ends before it.
    if (P < S.size() && (S[P] == 'e' || S[P] == 'E')) {
      size_t q = P + 1;
      if (q < S.size() && (S[q] == '+' || S[q] == '-')) ++q;
      if (q < S.size() && IsDigit(S[q])) {
        real = true;
        P = q;
        while (P < S.size() && IsDigit(S[P])) ++P;
      }
    }
    // The type letter counts only when no further name character follows: 10d is a real, but
    // 10days is the integer 10 followed by the symbol days.
    if (P < S.size() && std::string_view("cCdDsSfF").find(S[P]) != std::string_view::npos &&
        (P + 1 >= S.size() || !IsIdentChar(S[P + 1]))) {
      real = true;
      ++P;
    }
    Spell.assign(S.substr(start, P - start));
    if (real) {
      Tok = TTok::Real;
      return;
    }
    // Decimal, checked against the 64-bit range digit by digit.
    bool negative = Spell[0] == '-';
    uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    uint64_t value = 0;
    for (size_t i = negative ? 1 : 0; i < Spell.size(); ++i) {
      uint64_t d = uint64_t(Spell[i] - '0');
      // Tests before multiplying, so that value never passes the limit. For 9223372036854775808
      // the last digit fails, since 922337203685477580 is above (limit - 8) / 10; with a minus
      // sign the limit is one higher and the same digits pass.
      if (value > (limit - d) / 10) Error("'" + Spell + "' is not a valid integer value");
      value = value * 10 + d;
    }
    Tok = TTok::Integer;
    // Negated while still unsigned, because the magnitude of the lowest 64-bit number has no
    // positive int64_t.
    Int = negative ? int64_t(0 - value) : int64_t(value);
  }

  // One run of quoted pieces and #n codes written next to each other.
  void ReadString() {
    Tok = TTok::String;
    Str = TFormValue();
    Str.Kind = TFormValueKind::String;
    Str.Line = Line;
    uint32_t high = 0; // a first half of a UTF-16 pair waiting for its second
    while (P < S.size() && (S[P] == '\'' || S[P] == '#')) {
      if (S[P] == '\'') {
        // A first half must be followed directly by the code of its second half, so a quoted piece
        // between them is refused.
        if (high) Error("Invalid string constant");
        ++P;
        for (;;) {
          size_t end = P;
          while (end < S.size() && S[end] != '\'' && S[end] != '\r' && S[end] != '\n') ++end;
          Str.Text.append(S.substr(P, end - P));
          P = end;
          // The scan also stops at a line break, so a quoted piece cannot run over the end of its
          // line.
          if (P >= S.size() || S[P] != '\'') Error("Invalid string constant");
          // Two quotes in a row stand for one quote character and the piece goes on: 'it''s' reads
          // as it's.
          if (P + 1 < S.size() && S[P + 1] == '\'') {
            Str.Text += '\'';
            P += 2;
            continue;
          }
          ++P;
          break;
        }
      } else {
        ++P;
        if (P >= S.size() || !IsDigit(S[P])) Error("Invalid string constant");
        uint32_t code = 0;
        for (; P < S.size() && IsDigit(S[P]); ++P) {
          code = code * 10 + uint32_t(S[P] - '0');
          // Checked at each digit, which keeps code small enough that the next multiplication by
          // 10 cannot overflow.
          if (code > 0x10FFFF) Error("Invalid string constant");
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
          if (high) Error("Invalid string constant");
          high = code;
          continue;
        }
        if (code >= 0xDC00 && code <= 0xDFFF) {
          if (!high) Error("Invalid string constant");
          // Joins the two halves into one character: #55357#56832 is 0xD83D and 0xDE00, giving
          // 0x10000 + 0xF400 + 0x200 = 0x1F600. The pair is stored as a single four-byte sequence.
          code = 0x10000 + ((high - 0xD800) << 10) + (code - 0xDC00);
          high = 0;
        } else if (high) {
          Error("Invalid string constant");
        }
        uint32_t offset = uint32_t(Str.Text.size());
        AppendUtf8(Str.Text, code);
        AddCodeRun(Str, offset, uint32_t(Str.Text.size()) - offset);
      }
    }
    if (high) Error("Invalid string constant");
  }

  // Hexadecimal digit pairs up to "}", blanks and line breaks between them.
  void ReadBinary(TFormValue& v) {
    // Reads raw bytes from P, which stands just after the "{", so Next must not be called between
    // seeing the brace and coming here. The variable holds the first digit of a pair, or -1
    // between pairs; blanks may even split a pair, and an odd number of digits is refused.
    int first = -1;
    for (;;) {
      SkipBlanks();
      if (P >= S.size()) ErrorAt("Invalid binary value", Line);
      char c = S[P++];
      if (c == '}') break;
      int d = HexDigit(c);
      // Uses Line, since TokLine still points at the line of the opening brace.
      if (d < 0) ErrorAt("Invalid binary value", Line);
      if (first < 0) {
        first = d;
      } else {
        v.Text += char(first << 4 | d);
        first = -1;
      }
    }
    if (first >= 0) ErrorAt("Invalid binary value", Line);
  }

  TFormValue ReadValue() {
    TFormValue v;
    v.Line = TokLine;
    switch (Tok) {
    case TTok::String:
      // The value is taken out before Next, because a following string token refills Str.
      v = std::move(Str);
      v.Line = TokLine;
      Next();
      while (IsChar('+')) {
        Next();
        if (Tok != TTok::String) Error("String expected");
        uint32_t offset = uint32_t(v.Text.size());
        v.Text += Str.Text;
        // The ranges of the added string count from its own start, so they are shifted by the
        // length before it: 'ab' + #233 turns (0, 2) into (2, 2).
        for (auto [o, n] : Str.CodeRuns()) AddCodeRun(v, o + offset, n);
        Next();
      }
      return v;
    case TTok::Integer:
      v.Kind = TFormValueKind::Integer;
      v.Integer = Int;
      Next();
      return v;
    case TTok::Real:
      v.Kind = TFormValueKind::Real;
      v.Text = Spell;
      Next();
      return v;
    case TTok::Symbol:
      v.Text = Spell;
      if (SameText(Spell, "True") || SameText(Spell, "False")) {
        v.Kind = TFormValueKind::Boolean;
        v.Boolean = SameText(Spell, "True");
      } else {
        v.Kind = TFormValueKind::Ident;
      }
      Next();
      return v;
    case TTok::Char:
      break;
    case TTok::Eof:
      Error("Invalid property value");
    }
    if (IsChar('[')) {
      v.Kind = TFormValueKind::Set;
      Next();
      // An empty set is allowed, but a comma must be followed by another element, so [a,] is
      // refused.
      if (!IsChar(']'))
        for (;;) {
          if (Tok != TTok::Symbol && Tok != TTok::Integer) Error("Identifier expected");
          v.Parts().Elements.push_back(Spell);
          Next();
          if (IsChar(']')) break;
          ExpectChar(',');
        }
      Next();
    } else if (IsChar('(')) {
      TNest nest(*this);
      v.Kind = TFormValueKind::List;
      Next();
      while (!IsChar(')')) {
        if (Tok == TTok::Eof) Error("')' expected");
        if (IsChar('<')) Error("A collection cannot stand in a list");
        // Items follow each other without commas, and ReadValue already leaves the next token
        // ready for the loop test.
        v.Parts().Items.push_back(ReadValue());
      }
      Next();
    } else if (IsChar('{')) {
      v.Kind = TFormValueKind::Binary;
      ReadBinary(v);
      Next();
    } else if (IsChar('<')) {
      TNest nest(*this);
      v.Kind = TFormValueKind::Collection;
      Next();
      while (!IsChar('>')) {
        if (!IsSymbol("item")) Error("ITEM expected");
        Next();
        // The reference stays valid while the item is read, because nested collections grow inside
        // their own values and this vector grows only at the next item.
        std::vector<TFormProperty>& item = v.Parts().Collection.emplace_back();
        while (!IsSymbol("end")) {
          if (Tok == TTok::Eof) Error("END expected");
          item.push_back(ReadProperty());
        }
        Next();
      }
      Next();
    } else {
      Error("Invalid property value");
    }
    return v;
  }

  TFormProperty ReadProperty() {
    TFormProperty prop;
    prop.Line = TokLine;
    prop.Name = ExpectSymbol();
    ExpectChar('=');
    prop.Value = ReadValue();
    return prop;
  }

  std::unique_ptr<TFormObject> ReadObject() {
    if (!IsObjectKeyword()) Error("OBJECT expected");
    TNest nest(*this);
    auto obj = std::make_unique<TFormObject>();
    obj->Line = TokLine;
    obj->Kind = IsSymbol("object")      ? TFormObjectKind::Object
                : IsSymbol("inherited") ? TFormObjectKind::Inherited
                                        : TFormObjectKind::Inline;
    Next();
    obj->ClassName = ExpectSymbol();
    if (IsChar(':')) {
      Next();
      // Whether the first symbol was a name or a class shows only at the colon; without one it
      // stays the class and Name stays empty.
      obj->Name = std::move(obj->ClassName);
      obj->ClassName = ExpectSymbol();
    }
    if (IsChar('[')) {
      Next();
      if (Tok != TTok::Integer) Error("Number expected");
      obj->Position = Int;
      Next();
      ExpectChar(']');
    }
    while (!IsSymbol("end") && !IsObjectKeyword()) {
      if (Tok == TTok::Eof) Error("END expected");
      obj->Properties.push_back(ReadProperty());
    }
    // After the first child only further objects or "end" are accepted; a property here fails in
    // ReadObject with "OBJECT expected".
    while (!IsSymbol("end")) {
      if (Tok == TTok::Eof) Error("END expected");
      obj->Children.push_back(ReadObject());
    }
    Next();
    return obj;
  }
};

void DescribeProperties(const std::string& path, const std::vector<TFormProperty>& props,
                        std::vector<std::string>& out) {
  for (const TFormProperty& p : props) {
    out.push_back(path + "." + p.Name + "=" + FormValueText(p.Value));
    if (p.Value.Kind == TFormValueKind::Collection)
      for (size_t i = 0; i < p.Value.Collection().size(); ++i)
        DescribeProperties(path + "." + p.Name + "[" + IntToStr(int64_t(i)) + "]",
                           p.Value.Collection()[i], out);
  }
}

// Writes an object, then its properties, then its children depth first. An unnamed object puts its
// class name into the path, so unnamed siblings of one class share a path.
void DescribeObject(const std::string& parentPath, const TFormObject& obj,
                    std::vector<std::string>& out) {
  const std::string& part = obj.Name.empty() ? obj.ClassName : obj.Name;
  std::string path = parentPath.empty() ? part : parentPath + "." + part;
  const char* word = obj.Kind == TFormObjectKind::Object      ? "object"
                     : obj.Kind == TFormObjectKind::Inherited ? "inherited"
                                                              : "inline";
  out.push_back(std::string(word) + " " + path + " " + obj.ClassName);
  DescribeProperties(path, obj.Properties, out);
  for (const auto& child : obj.Children) DescribeObject(path, *child, out);
}
} // namespace

namespace {
// One shared empty set of parts, which lets the const accessors return references without
// allocating for values that have none.
const TFormValue::TParts NoParts;
}

TFormValue::TParts& TFormValue::Parts() {
  if (!FParts) FParts = std::make_unique<TParts>();
  return *FParts;
}
const std::vector<std::pair<uint32_t, uint32_t>>& TFormValue::CodeRuns() const {
  return (FParts ? *FParts : NoParts).CodeRuns;
}
const std::vector<std::string>& TFormValue::Elements() const {
  return (FParts ? *FParts : NoParts).Elements;
}
const std::vector<TFormValue>& TFormValue::Items() const {
  return (FParts ? *FParts : NoParts).Items;
}
const std::vector<std::vector<TFormProperty>>& TFormValue::Collection() const {
  return (FParts ? *FParts : NoParts).Collection;
}

// Copies the bytes between code runs unchanged and converts only the runs. #233 is held as C3 A9
// and comes out as the single byte E9, whereas the same two bytes inside quotes stay two.
std::string TFormValue::Ansi() const {
  std::string out;
  out.reserve(Text.size());
  size_t pos = 0;
  for (auto [offset, length] : CodeRuns()) {
    out.append(Text, pos, offset - pos);
    // The run holds the UTF-8 this reader wrote, so it decodes without checks.
    for (size_t i = offset; i < size_t(offset) + length;) {
      uint8_t b = uint8_t(Text[i]);
      // The lead byte tells how many continuation bytes follow, and the mask on the next line
      // strips its length bits.
      int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
      uint32_t code = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
      for (int k = 1; k <= extra; ++k) code = code << 6 | (uint8_t(Text[i + size_t(k)]) & 0x3F);
      out += AnsiOfCode(code);
      i += size_t(extra) + 1;
    }
    pos = size_t(offset) + length;
  }
  out.append(Text, pos);
  return out;
}

std::unique_ptr<TFormObject> ReadFormText(std::string_view text) {
  return TParser(text).ReadRoot();
}

std::string JsonString(std::string_view s) {
  static const char* const hex = "0123456789abcdef";
  std::string out = "\"";
  out.reserve(s.size() + 2);
  for (char c : s) {
    switch (c) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\b': out += "\\b"; break;
    case '\f': out += "\\f"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default:
      // The cast matters where char is signed: bytes from 0x80 up would be negative and be taken
      // for control characters.
      if (uint8_t(c) < 0x20) {
        out += "\\u00";
        out += hex[uint8_t(c) >> 4];
        out += hex[uint8_t(c) & 15];
      } else {
        out += c;
      }
    }
  }
  return out + "\"";
}

std::string FormValueText(const TFormValue& v) {
  switch (v.Kind) {
  case TFormValueKind::Integer: return IntToStr(v.Integer);
  case TFormValueKind::Real:
  case TFormValueKind::Ident:
  case TFormValueKind::Boolean: return v.Text;
  case TFormValueKind::String: return JsonString(v.Text);
  case TFormValueKind::Set: return "[" + JoinStrings(v.Elements(), ",") + "]";
  case TFormValueKind::Binary: {
    static const char* const hex = "0123456789ABCDEF";
    std::string out = "{";
    out.reserve(v.Text.size() * 2 + 2);
    for (char c : v.Text) {
      out += hex[uint8_t(c) >> 4];
      out += hex[uint8_t(c) & 15];
    }
    return out + "}";
  }
  case TFormValueKind::List: {
    std::string out = "(";
    for (size_t i = 0; i < v.Items().size(); ++i) {
      if (i) out += ",";
      out += FormValueText(v.Items()[i]);
    }
    return out + ")";
  }
  // Only the count is given, since DescribeProperties lists the items on lines of their own.
  case TFormValueKind::Collection: return "<" + IntToStr(int64_t(v.Collection().size())) + ">";
  }
  return {};
}

std::vector<std::string> DescribeFormText(const TFormObject& root) {
  std::vector<std::string> out;
  DescribeObject("", root, out);
  return out;
}
