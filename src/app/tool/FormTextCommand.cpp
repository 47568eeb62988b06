// lagoon form-text: reads a form text and prints its objects and properties in text order.
#include <cstdio>

#include "app/tool/Command.h"
#include "config/FormText.h"
#include "core/Error.h"
#include "platform/Files.h"

namespace {
// Parses one form text file and prints a line for each entry of its description, without building
// windows. Run reads the whole file, ReadFormText turns it into a tree of TFormObject, and
// DescribeFormText flattens that tree into the lines printed. Parsing ends before the first line
// goes out, so a refused text leaves stdout empty.
const char* const Usage =
    "usage: lagoon form-text FILE\n"
    "\n"
    "Reads the form text FILE (the textual form format of the UI file's forms) without\n"
    "building windows and prints, in text order, \"object PATH CLASS\" for each object\n"
    "(\"inherited\" or \"inline\" when the text says so) and \"PATH.PROPERTY=VALUE\" for each\n"
    "property. PATH joins the names from the root down with \".\". Integers are printed in\n"
    "decimal, strings as JSON strings, sets as [a,b], binary data as {HEX}, lists as (a,b),\n"
    "collections as <N> followed by their items' PATH.PROPERTY[i].SUB=VALUE lines. A text the\n"
    "reader refuses exits with status 1 and the message with its line. See the README's\n"
    "\"Form texts\" section.\n";

int Run(const std::vector<std::string>& args) {
  if (HelpAsked(args, Usage)) return 0;
  if (args.size() != 1) return Fail("form-text needs FILE");
  std::string text;
  if (!Platform::FileExists(args[0]) || !Platform::ReadWholeFile(args[0], text))
    return Fail("cannot read " + args[0]);
  std::unique_ptr<TFormObject> root;
  try {
    // A refused text arrives here as an EError; it is caught so that the file's name can stand
    // before the reader's message.
    root = ReadFormText(text);
  } catch (const EError& e) {
    return Fail(args[0] + ": " + e.Message());
  }
  for (const std::string& line : DescribeFormText(*root)) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
  return 0;
}

// The constructor runs before main and adds the command to a list that is created on first use, so
// the order in which source files are initialised does not matter.
TCommandRegistrar reg({"form-text", "print the objects and properties of a form text", Run});
} // namespace
