// lagoon make-ui: turns a folder of form texts and their bindings into a UI file.
#include <cstdio>
#include <filesystem>

#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "app/tool/FormCheck.h"
#include "config/FormBuilder.h"
#include "config/FormText.h"
#include "config/QvForms.h"
#include "core/Error.h"
#include "core/Text.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {
const char* const Usage =
    "usage: lagoon make-ui DIR -o UI.qvu\n"
    "\n"
    "Writes the UI file of the form texts in DIR. DIR/forms.ini names them in file order, one\n"
    "[FILE] section per form, each followed by its bindings, one line each:\n"
    "CONTROL=CODE|PARAM1|PARAM2|PARAM3 (the parameters optional; CODE a number or the action's\n"
    "name, such as \"Next picture\"). A form text may name a picture file of DIR in a line\n"
    "PROPERTY.File = 'NAME' (a JPEG or BMP; Glyph.File takes a BMP); the line becomes the\n"
    "stored picture data. Every form must build as the player builds it. See the README's\n"
    "\"A UI folder\" section.\n";

// The action codes and their names.
const struct {
  int Code;
  const char* Name;
} ActionNames[] = {
    {acOpenUrl, "Open URL"},
    {acShowWindow, "Show window"},
    {acNextPicture, "Next picture"},
    {acPreviousPicture, "Previous picture"},
    {acPreviewSelectedFile, "Preview selected file"},
    {acOpenSetting, "Open setting"},
    {acCloseWindow, "Close window"},
    {acSetWallpaper, "Set as a Wallpaper"},
};

// One binding of forms.ini. Line is its line number there, counted from 1, so that a warning found
// much later can still point to it.
struct TBinding {
  int Line;
  std::string Control;
  int Code;
  // ReadManifest fills a parameter that is left out or empty with a single space, so none of the
  // three is ever an empty string.
  std::string Params[3];
};

// One [FILE] section and the bindings below it. Line is the line of the section header, used when
// the form text itself cannot be read.
struct TFormSource {
  int Line;
  std::string File;
  std::vector<TBinding> Bindings;
};

// Plain ASCII ranges keep the result independent of the locale. A digit counts only after the
// first character: "btn1" passes, "1btn" does not.
bool IsIdent(std::string_view s) {
  if (s.empty()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

// A name of a file inside DIR: relative, without "..".
bool IsInsideName(const std::string& name) {
  // The colon is refused anywhere in the name, which rules out drive letters such as "C:".
  if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
    return false;
  // Only whole parts are compared with "..", so "a..b.bmp" passes and "a/../b.bmp" does not. The
  // split is at '/' alone, so a backslash inside a part has to be refused separately.
  for (const std::string& part : SplitString(name, '/'))
    if (part == ".." || part.find('\\') != std::string::npos) return false;
  return true;
}

// The line of the file that line `line` of an embedded text comes from; a line past the text
// (where the reader met its end) is counted on from the file's last line.
int FileLineOf(const std::vector<int>& origins, int line) {
  if (line < 1) return 0;
  if (size_t(line) <= origins.size()) return origins[size_t(line - 1)];
  return (origins.empty() ? 0 : origins.back()) + line - int(origins.size());
}

// Reads forms.ini line by line into forms in file order. The first bad line ends the reading with
// an EError, so a returned list holds at least one form and only bindings with a known code.
std::vector<TFormSource> ReadManifest(const fs::path& dir) {
  std::string text;
  std::string path = (dir / "forms.ini").string();
  if (!Platform::FileExists(path) || !Platform::ReadWholeFile(path, text))
    throw EError("cannot read " + path);
  std::vector<TFormSource> forms;
  std::vector<std::string> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    int line = int(i) + 1;
    // This lambda throws on each call, and the code below relies on that: after a failed check
    // nothing further in the loop runs.
    auto fail = [&](const std::string& what) {
      throw EError("forms.ini line " + IntToStr(line) + ": " + what);
    };
    std::string t = Trim(lines[i]);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t[0] == '[') {
      // A lone "[" fails here, because its last character is not "]". The text is therefore at
      // least two characters long and size() - 2 below cannot wrap. "[]" gives an empty name,
      // which IsInsideName refuses.
      if (t.back() != ']') fail("a section line ends with ]");
      std::string file = Trim(t.substr(1, t.size() - 2));
      if (!IsInsideName(file)) fail("'" + file + "' is not a file name inside the folder");
      forms.push_back({line, file, {}});
      continue;
    }
    // The first '=' divides the line, so a parameter may contain further ones.
    size_t eq = t.find('=');
    if (eq == std::string::npos) fail("expected [FILE] or CONTROL=CODE|PARAM1|PARAM2|PARAM3");
    if (forms.empty()) fail("a binding before the first [FILE] section");
    // The code starts at -1, which stands for "no action matched" until the table search sets it.
    TBinding b{line, Trim(t.substr(0, eq)), -1, {" ", " ", " "}};
    if (!IsIdent(b.Control)) fail("'" + b.Control + "' is not a control name");
    std::vector<std::string> parts = SplitString(t.substr(eq + 1), '|');
    if (parts.size() > 4) fail("a binding has at most three parameters");
    std::string code = Trim(parts[0]);
    // A numeric code is compared as text, so "3" can match where "03" does not.
    for (const auto& a : ActionNames)
      if (SameText(code, a.Name) || code == IntToStr(a.Code)) b.Code = a.Code;
    if (b.Code < 0) fail("'" + code + "' is no action code (0 to 6, 9, or an action's name)");
    // Part 0 is the code, so part k goes to slot k - 1, and the limit of four parts keeps that
    // index at 2 or below. "Next picture||x" gives " ", "x", " ". Parts are not trimmed, so spaces
    // beside a '|' stay in the parameter.
    for (size_t k = 1; k < parts.size(); ++k)
      if (!parts[k].empty()) b.Params[k - 1] = parts[k];
    forms.back().Bindings.push_back(b);
  }
  if (forms.empty()) throw EError("forms.ini names no form");
  return forms;
}

// Checks the name here as well because picture names come straight from form texts and have not
// passed through ReadManifest. The caller's `where` opens each message, so the user sees which
// line asked for the file.
std::string ReadInside(const fs::path& dir, const std::string& name, const std::string& where) {
  if (!IsInsideName(name)) throw EError(where + ": '" + name + "' is not a file inside the folder");
  std::string data, path = (dir / name).string();
  if (!Platform::FileExists(path) || !Platform::ReadWholeFile(path, data))
    throw EError(where + ": cannot read " + path);
  return data;
}

// Puts the length in front of the data as four bytes, lowest first: 258 bytes of data start with
// 02 01 00 00.
std::string Counted(const std::string& data) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += char(uint8_t(uint32_t(data.size()) >> (8 * i)));
  return s + data;
}

// A line "PROPERTY.File = 'NAME'" of a form text, or false.
bool ParseFileLine(const std::string& line, std::string& indent, std::string& property,
                   std::string& name) {
  // Works through the line from left to right: indent, dotted property, '=', quoted name. On false
  // the output strings may be partly filled and must not be used.
  size_t p = 0;
  while (p < line.size() && uint8_t(line[p]) <= ' ') ++p;
  indent = line.substr(0, p);
  size_t start = p;
  // Digits and dots count only after the first character, so a line starting with ".File" yields
  // an empty property and is refused below.
  auto identChar = [&](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           (p > start && ((c >= '0' && c <= '9') || c == '.'));
  };
  while (p < line.size() && identChar(line[p])) ++p;
  std::string prop = line.substr(start, p - start);
  // More than five characters are required so that a property name is left in front of ".File".
  if (prop.size() <= 5 || !SameText(prop.substr(prop.size() - 5), ".File")) return false;
  while (p < line.size() && line[p] == ' ') ++p;
  if (p >= line.size() || line[p] != '=') return false;
  ++p;
  while (p < line.size() && line[p] == ' ') ++p;
  std::string rest = Trim(line.substr(p));
  if (rest.size() < 2 || rest.front() != '\'' || rest.back() != '\'') return false;
  name.clear();
  // Undoubles the quotes between the outer pair: 'it''s.bmp' becomes it's.bmp. A single quote
  // inside fails, and so does a pair whose second quote is the closing one, as in 'a''.
  for (size_t i = 1; i + 1 < rest.size(); ++i) {
    if (rest[i] == '\'') {
      if (rest[i + 1] != '\'' || i + 2 >= rest.size()) return false;
      ++i;
    }
    name += rest[i];
  }
  property = prop.substr(0, prop.size() - 5);
  return true;
}

// The form text with every picture file line replaced by the stored picture data, written
// as the designer writes binary data: 64 hexadecimal digits a line. `origins` gets, for each
// line of the result, the line of the file it comes from (counted from 1).
std::string EmbedPictures(const fs::path& dir, const std::string& file, std::string text,
                          std::vector<int>& origins) {
  // Drops a UTF-8 byte order mark, since Run requires the text to begin with "object ".
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  std::string out;
  origins.clear();
  std::vector<std::string> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string indent, property, name;
    if (!ParseFileLine(lines[i], indent, property, name)) {
      // Each line is ended with CR LF again, whatever line ends the file had.
      out += lines[i] + "\r\n";
      origins.push_back(int(i) + 1);
      continue;
    }
    std::string where = file + " line " + IntToStr(int64_t(i) + 1);
    std::string picture = ReadInside(dir, name, where);
    std::string ext = UpperCase(fs::path(name).extension().string());
    bool jpeg = ext == ".JPG" || ext == ".JPEG";
    // The extension decides the type, and the first bytes must agree with it: FF D8 for a JPEG,
    // "BM" for a BMP.
    if (jpeg && !picture.starts_with("\xFF\xD8"))
      throw EError(where + ": " + name + " is not a JPEG file");
    if (ext == ".BMP" && !picture.starts_with("BM"))
      throw EError(where + ": " + name + " is not a BMP file");
    if (!jpeg && ext != ".BMP") throw EError(where + ": " + name + " is neither a JPEG nor a BMP");
    std::string stored;
    if (SameText(property, "Glyph")) {
      if (jpeg) throw EError(where + ": a glyph is a BMP");
      // A glyph is stored without a class name, just as length and data.
      stored = Counted(picture);
    } else {
      std::string cls = jpeg ? "TJPEGImage" : "TBitmap";
      // Other pictures start with the class name behind a length byte. For a JPEG that is 0A, the
      // ten letters of TJPEGImage, the four length bytes and then the file.
      stored = std::string(1, char(cls.size())) + cls + Counted(picture);
    }
    static const char* const hex = "0123456789ABCDEF";
    out += indent + property + ".Data = {";
    origins.push_back(int(i) + 1);
    // The break comes before byte 0, 32, 64 and so on, so the opening brace ends its own line. 40
    // stored bytes make three lines, and each of them gets the same origin.
    for (size_t k = 0; k < stored.size(); ++k) {
      if (k % 32 == 0) {
        out += "\r\n" + indent + "  ";
        origins.push_back(int(i) + 1);
      }
      // The cast to uint8_t matters where char is signed: a byte such as 0xFF would otherwise give
      // a negative index.
      out += hex[uint8_t(stored[k]) >> 4];
      out += hex[uint8_t(stored[k]) & 15];
    }
    out += "}\r\n";
  }
  return out;
}

// Builds the whole UI text in memory and writes it as the last step, so a form that fails leaves
// an existing output file alone.
int Run(const std::vector<std::string>& args) {
  if (HelpAsked(args, Usage)) return 0;
  TArgs a(args, {"-o"});
  if (a.Positional().size() != 1 || !a.Has("-o")) return Fail("make-ui needs DIR and -o UI.qvu");
  fs::path dir = a.Positional()[0];
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return Fail(dir.string() + " is not a folder");
  if (const std::string p = OutputFolderProblem(a.Get("-o")); !p.empty()) return Fail(p);
  std::vector<TFormSource> sources = ReadManifest(dir);

  std::string ui = IntToStr(int64_t(sources.size())) + "\r\n";
  TQvForms forms;
  // One origin table per form, kept outside the loop because the second pass needs them to name
  // lines.
  std::vector<std::vector<int>> origins(sources.size());
  for (size_t n = 0; n < sources.size(); ++n) {
    const TFormSource& src = sources[n];
    std::string text = EmbedPictures(
        dir, src.File, ReadInside(dir, src.File, "forms.ini line " + IntToStr(src.Line)),
        origins[n]);
    std::vector<std::string> lines = SplitLines(text);
    if (lines.empty() || !lines[0].starts_with("object ") || lines[0].find(':') == std::string::npos)
      throw EError(src.File + ": the first line must be \"object NAME: CLASS\"");
    // The text as written is read first, so that a message names the line of the file.
    auto fileLine = [&origins, n](int line) { return FileLineOf(origins[n], line); };
    try {
      // The result is dropped; the call serves to catch a syntax error while its line can still be
      // traced to the file.
      ReadFormText(text);
    } catch (const EFormTextError& e) {
      throw EError(src.File + ": " + FormErrorText(e.Reason, fileLine(e.Line)));
    }
    // The action block is a count followed by five lines per binding: control, code and three
    // parameters.
    std::string actions = IntToStr(int64_t(src.Bindings.size()));
    for (const TBinding& b : src.Bindings)
      actions += "\r\n" + b.Control + "\r\n" + IntToStr(b.Code) + "\r\n" + b.Params[0] + "\r\n" +
                 b.Params[1] + "\r\n" + b.Params[2];
    forms.AddForm(text, actions);
    // The number before the block is its line count, 1 + 5 * bindings: two bindings give 11.
    // Adding a line per binding above means changing this factor too.
    ui += IntToStr(int64_t(lines.size())) + "\r\n" + text + IntToStr(1 + 5 * int64_t(src.Bindings.size())) +
          "\r\n" + actions + "\r\n1\r\nDummy\r\n";
  }
  // Every form must build as the player builds it; what a viewer would miss is warned about.
  for (size_t n = 0; n < sources.size(); ++n) {
    // This second pass starts after all forms were added, because CheckForm is handed the complete
    // set.
    const TFormSource& src = sources[n];
    auto fileLine = [&origins, n](int line) { return FileLineOf(origins[n], line); };
    TCheckedForm checked;
    try {
      checked = CheckForm(forms.Form(int(n)), &forms, fileLine);
    } catch (const EError& e) {
      throw EError(src.File + ": " + e.Message());
    }
    // A finding with a binding index is reported at that binding's line in forms.ini, any other at
    // a line of the form text.
    for (const TFormFinding& f : checked.Findings) {
      if (f.Binding >= 0)
        Warn("forms.ini line " + IntToStr(src.Bindings[size_t(f.Binding)].Line) + ": " + f.Text);
      else
        Warn(src.File + " line " + IntToStr(f.Line) + ": " + f.Text);
    }
  }
  // What the player will read.
  TQvForms check;
  // The finished text is loaded back before it is written, and the form count printed below comes
  // from this reading.
  check.LoadFromText(ui);
  std::string out = a.Get("-o");
  if (std::string error = Platform::WriteFileSafely(out, ui); !error.empty()) return Fail(error);
  std::printf("UIFile=%s\nForms=%d\nBytes=%zu\n", out.c_str(), check.Count(), ui.size());
  return 0;
}

// The new command finds this entry by the name "make-ui", so renaming it breaks that command.
TCommandRegistrar reg({"make-ui", "write a UI file from a folder of form texts", Run});
} // namespace
