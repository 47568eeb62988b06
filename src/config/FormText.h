#pragma once
// The textual form format as form designers write it: a tree of objects, each with its
// properties in text order and its child objects.
//
//   object Name: TClass [n]        (or "inherited", "inline"; "object TClass" has no name)
//     Prop = value                 (properties first, then the child objects)
//     object Child: TClass ... end
//   end
//
// Values: integers (decimal, negative, "$" hexadecimal), reals (0.5, 1E-5, an optional type
// letter c, d, s or f after them), strings (quoted pieces and decimal #n character codes
// written next to each other, runs joined by "+"), identifiers (dotted ones too), True and
// False, sets [a, b], binary data {hex digits over many lines}, lists (v1 v2 ...) and
// collections <item ... end item ... end>. Keywords take any letter case; a UTF-8 byte-order
// mark at the start is skipped; nothing but blanks may follow the root's "end".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Error.h"

// An error of a form text at a line of it: the reader's (whose message ends with " on line
// N") and the builder's (whose message, the player's, names no line). `Reason` is the
// message without the line; `Line` counts the lines of the text read, from 1.
class EFormTextError : public EError {
public:
  EFormTextError(const std::string& message, const std::string& reason, int line)
      : EError(message), Reason(reason), Line(line) {}
  std::string Reason;
  int Line;
};

enum class TFormValueKind { Integer, Real, String, Ident, Boolean, Set, Binary, List, Collection };

struct TFormProperty;

struct TFormValue {
  TFormValueKind Kind = TFormValueKind::Integer;
  bool Boolean = false; // Boolean
  int Line = 0;
  int64_t Integer = 0; // Integer
  // Real, Ident, Boolean: as written. String: its characters, quoted text byte for byte and
  // each #n code as the UTF-8 of character n. Binary: the bytes.
  std::string Text;

  // The parts only some kinds have, kept apart so that a plain value stays small.
  // String: the byte ranges (offset, length) of Text that came from #n codes, in order.
  const std::vector<std::pair<uint32_t, uint32_t>>& CodeRuns() const;
  const std::vector<std::string>& Elements() const;                // Set: as written
  const std::vector<TFormValue>& Items() const;                    // List
  const std::vector<std::vector<TFormProperty>>& Collection() const; // the items' properties

  // A string as the player's single-byte text: quoted bytes as they stand, a code up to 255
  // as that byte, a higher one as its Windows-1252 byte, or "?" when that code page lacks it.
  std::string Ansi() const;

  struct TParts;
  TParts& Parts(); // created on first use
  std::unique_ptr<TParts> FParts;
};

struct TFormProperty {
  std::string Name; // as written, dots included (Font.Name)
  TFormValue Value;
  int Line = 0;
};

struct TFormValue::TParts {
  std::vector<std::pair<uint32_t, uint32_t>> CodeRuns;
  std::vector<std::string> Elements;
  std::vector<TFormValue> Items;
  std::vector<std::vector<TFormProperty>> Collection;
};

enum class TFormObjectKind { Object, Inherited, Inline };

struct TFormObject {
  TFormObjectKind Kind = TFormObjectKind::Object;
  std::string Name; // empty for an object written without a name
  std::string ClassName;
  std::optional<int64_t> Position; // the [n] after the class
  int Line = 0;
  std::vector<TFormProperty> Properties;
  std::vector<std::unique_ptr<TFormObject>> Children;
};

// Objects, lists and collections nest at most this deep; deeper text is refused.
constexpr int MaxFormNesting = 256;

// Reads a whole form text. Throws EFormTextError "<what> on line <n>" for a text it refuses.
std::unique_ptr<TFormObject> ReadFormText(std::string_view text);

// A string value as one JSON string literal.
std::string JsonString(std::string_view utf8);
// One line per object ("object PATH CLASS", "inherited", "inline") and per property
// ("PATH.PROPERTY=VALUE"), collection items as "PATH.PROPERTY[i].SUB=VALUE".
std::vector<std::string> DescribeFormText(const TFormObject& root);
// A value as DescribeFormText writes it (a collection as "<N>", without its items).
std::string FormValueText(const TFormValue& value);
