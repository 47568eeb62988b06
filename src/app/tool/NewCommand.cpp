// lagoon new: starts a project folder that lagoon pack takes once it holds pictures.
#include <cstdio>
#include <filesystem>

#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "core/Text.h"
#include "platform/Files.h"
#include "project/QvCProject.h"

namespace fs = std::filesystem;

namespace {
const char* const Usage =
    "usage: lagoon new DIR\n"
    "\n"
    "Starts a project folder in DIR (new or empty): DIR/project.ini with every setting at its\n"
    "default (but Proportional=1, so that pictures keep their proportions) and a comment for\n"
    "each, an empty DIR/files/ for the pictures, music and sounds, DIR/ui/ (the form text and\n"
    "bindings of a small configuration window: preview, previous, next, settings, close) and\n"
    "DIR/ui.qvu made from it. Put pictures into DIR/files/, then: lagoon pack DIR -o OUT.scr.\n"
    "After editing DIR/ui/: lagoon make-ui DIR/ui -o DIR/ui.qvu. See README.md, \"A project\n"
    "folder\" and \"A UI folder\".\n";

// The UI folder of a new project; README.md ("A UI folder") shows the same two files.
const char* const FormsIni =
    "; The configuration window: one [FILE] section per form text, then its bindings.\n"
    "[MainWindow.dfm]\n"
    "Preview=Preview selected file\n"
    "btnPrevious=Previous picture\n"
    "btnNext=Next picture\n"
    "btnSettings=Open setting\n"
    "btnClose=Close window\n";

// The object names must match the control names in FormsIni, and the first line must keep the
// "object NAME: CLASS" shape that make-ui demands. The layout leaves a margin of 8: the last
// button ends at 253 + 75 = 328, as the preview does at 8 + 320, in a width of 336.
const char* const MainWindowDfm =
    "object MainWindow: TForm\n"
    "  Caption = '<ScreensaverName>'\n"
    "  ClientWidth = 336\n"
    "  ClientHeight = 280\n"
    "  ShowButtons = True\n"
    "  object Preview: TQvPreview\n"
    "    Tag = 3\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 320\n"
    "    Height = 224\n"
    "    Cursor = crHandPoint\n"
    "    Stretch = True\n"
    "  end\n"
    "  object btnPrevious: TBitBtn\n"
    "    Tag = 3\n"
    "    Left = 8\n"
    "    Top = 244\n"
    "    Width = 75\n"
    "    Height = 25\n"
    "    Caption = '< Previous'\n"
    "  end\n"
    "  object btnNext: TBitBtn\n"
    "    Tag = 3\n"
    "    Left = 89\n"
    "    Top = 244\n"
    "    Width = 75\n"
    "    Height = 25\n"
    "    Caption = 'Next >'\n"
    "  end\n"
    "  object btnSettings: TBitBtn\n"
    "    Tag = 3\n"
    "    Left = 172\n"
    "    Top = 244\n"
    "    Width = 75\n"
    "    Height = 25\n"
    "    Caption = 'Settings'\n"
    "  end\n"
    "  object btnClose: TBitBtn\n"
    "    Tag = 3\n"
    "    Left = 253\n"
    "    Top = 244\n"
    "    Width = 75\n"
    "    Height = 25\n"
    "    Caption = 'Close'\n"
    "  end\n"
    "end\n";

// project.ini: every key of the settings table with its default and a comment above it.
std::string ProjectIni() {
  // The values come from a default-constructed TQvCSetting, so the file follows the defaults in
  // the code without a second list to maintain.
  TQvCSetting defaults;
  defaults.Proportional = true;
  std::string text =
      "; The project settings of a saver (README.md, \"project.ini\"). Lines starting with ;\n"
      "; are comments; a value that is missing or no integer keeps the player's default.\n";
  std::string section;
  // A header is written whenever the section differs from the previous key's, so the keys of one
  // section have to stand together in the table or its header would appear twice.
  for (const TSettingKey& k : SettingKeys()) {
    if (section != k.Section) {
      section = k.Section;
      text += "\n[" + section + "]\n";
    }
    text += "; " + std::string(k.Meaning) + "\n" + k.Key + "=" + SettingValueText(defaults, k) + "\n";
  }
  // The example list stays commented out because a live [FileList] would switch off the automatic
  // choice of pictures, and pack would refuse Lake.qvp as missing from files/.
  text += "\n; The pictures of the show in show order, NAME=1 to show one, NAME=0 to leave it out.\n"
          "; Without [FileList] every picture file of files/ is shown, in name order, but those\n"
          "; that pictures use (object images) and those that look like area maps.\n"
          ";[FileList]\n"
          ";Lake.qvp=1\n";
  return text;
}

// Throws instead of returning a code, so the calls in Run can follow one another without a check
// after each.
void WriteOrFail(const std::string& path, const std::string& data) {
  if (!Platform::WriteWholeFile(path, data)) throw EError("cannot write " + path);
}

// Lays out the folder and then hands over to make-ui, whose result becomes the result of this
// command.
int Run(const std::vector<std::string>& args) {
  if (HelpAsked(args, Usage)) return 0;
  TArgs a(args, {});
  if (const std::string p = ArgumentProblem("new", a.Positional(), {"DIR"}); !p.empty())
    return Fail(p);
  std::string dir = a.Positional()[0];
  std::error_code ec;
  // A path that does not exist passes. With the error code overload, is_empty gives false on
  // failure, so a folder whose contents cannot be listed is refused like a full one.
  if (fs::exists(dir, ec) && (!fs::is_directory(dir, ec) || !fs::is_empty(dir, ec)))
    return Fail(dir + " is not a new or empty folder");
  // The closing slash lets the paths below be formed by plain appending: "show" becomes "show/",
  // then "show/files".
  if (dir.back() != '/') dir += '/';
  // Missing parent folders are created as well. The error codes are not looked at, because the
  // check below tests what counts, that both folders exist.
  fs::create_directories(dir + "files", ec);
  fs::create_directories(dir + "ui", ec);
  if (!Platform::DirectoryExists(dir + "files") || !Platform::DirectoryExists(dir + "ui"))
    return Fail("cannot create folder " + dir);
  // These files must be written before make-ui runs, since it reads ui/forms.ini and the form text
  // named there. The name MainWindow.dfm has to equal the section name in FormsIni.
  WriteOrFail(dir + "project.ini", ProjectIni());
  WriteOrFail(dir + "ui/forms.ini", FormsIni);
  WriteOrFail(dir + "ui/MainWindow.dfm", MainWindowDfm);
  std::printf("Project=%s\nSettings=%sproject.ini\nFiles=%sfiles/\nUIFolder=%sui/\n", dir.c_str(),
              dir.c_str(), dir.c_str(), dir.c_str());
  // The UI file as make-ui makes it, which prints UIFile=, Forms= and Bytes=.
  for (const TToolCommand& c : ToolCommands())
    if (std::string(c.Name) == "make-ui") return c.Run({dir + "ui", "-o", dir + "ui.qvu"});
  // Reached only when no registered command is called make-ui; otherwise the loop has already
  // returned.
  return Fail("make-ui is missing");
}

TCommandRegistrar reg({"new", "start a project folder (settings, files/, a small UI)", Run});
} // namespace
