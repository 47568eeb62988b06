// lagoon forms: lists the forms of a UI file (or of a saver's), or prints one form prepared.
#include <cstdio>

#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "app/tool/FormCheck.h"
#include "config/FormClasses.h"
#include "config/QvForms.h"
#include "core/Error.h"
#include "core/Text.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "project/Container.h"
#include "project/QvCProject.h"
#include "project/TempFolder.h"
#include "project/Unpack.h"

namespace {
const char* const Usage =
    "usage: lagoon forms SAVER|UIFILE [--prepared NAME] [--build]\n"
    "       lagoon forms --classes\n"
    "\n"
    "Reads the UI file UIFILE, or the one a saver carries, as the player loads it and prints\n"
    "its forms in file order: Form.N.Name=NAME and, per binding of its action block,\n"
    "Form.N.Action.K=CONTROL,CODE,PARAM1,PARAM2,PARAM3. With --prepared NAME it prints the\n"
    "form text of form NAME as the player prepares it for building (lines end with CR LF).\n"
    "With --build every form is also built as configuration mode builds its window, and\n"
    "Form.N.Objects=K gives the number of objects below its root; a form that does not build\n"
    "exits with status 1 and the player's message with its line. --build warns, by control,\n"
    "about controls hidden by their Tag, bindings of controls whose clicks run no binding and\n"
    "bindings that name no control.\n"
    "A UI file the player would refuse exits with status 1 and the player's message.\n"
    "--classes prints the classes a form text may use: Class.NAME.Bindings (1 when clicks on\n"
    "it run the window's bindings), Class.NAME.Window (1 for a window of its own),\n"
    "Class.NAME.Properties and Class.NAME.Events (what a form text may set on it).\n";

// A file in which FindContainer finds a container is unpacked first; any other readable file is
// taken as UI text itself. A missing or unreadable file is handed to LoadFromFile, so that the
// error comes from there and not from this command.
void LoadForms(TQvForms& forms, const std::string& path) {
  // The existence test stands first, so FindContainer is asked only about a file that is there.
  if (!Platform::FileExists(path) || !FindContainer(path).Found) {
    std::string text;
    if (!Platform::FileExists(path) || !Platform::ReadWholeFile(path, text)) {
      forms.LoadFromFile(path); // the player's message
      return;
    }
    LoadUiText(forms, text, path);
    return;
  }
  // A saver: unpacked into its own temporary folder as the player does, then removed.
  std::string longPath = Platform::LongPathName(path);
  SetRunStart(Platform::SystemTickCount(), longPath);
  TQvCProject project;
  try {
    UnpackProject(project, path);
    std::string text;
    // The text is read while the unpacked files still exist. It is labelled with the saver's path,
    // so a message about it does not name a file in the temporary folder.
    if (!Platform::FileExists(project.UI.UIFile) || !Platform::ReadWholeFile(project.UI.UIFile, text))
      forms.LoadFromFile(project.UI.UIFile);
    else
      LoadUiText(forms, text, "the UI file of " + path);
  } catch (...) {
    // Unpacking can fail halfway and the UI text can be refused; the files are removed on that
    // path too, and the exception then goes on unchanged.
    RemoveUnpackedFiles();
    throw;
  }
  RemoveUnpackedFiles();
}

// A class takes its properties and events from several groups of names, so each list is merged
// first and then printed as one comma-separated line.
void PrintClasses() {
  for (const TFormClassInfo& c : FormClasses()) {
    const std::string prefix = std::string("Class.") + c.Name + ".";
    std::vector<std::string> properties, events;
    // Adds a name unless SameText already matches one in the list, so a name found in two groups
    // is printed once, at its first place.
    auto add = [](std::vector<std::string>& names, const char* n) {
      for (const std::string& have : names)
        if (SameText(have, n)) return;
      names.push_back(n);
    };
    for (const TPropRows* rows : c.Properties)
      for (const TPropRow& row : *rows) add(properties, row.Name);
    for (const TEventNames* group : c.Events)
      for (const char* n : *group) add(events, n);
    // The class's own events come after those of its groups; one that repeats a group's event adds
    // nothing.
    for (const char* n : c.OwnEvents) add(events, n);
    std::printf("%sBindings=%d\n%sWindow=%d\n%sProperties=%s\n%sEvents=%s\n", prefix.c_str(),
                c.ClickBound ? 1 : 0, prefix.c_str(), c.Windowed ? 1 : 0, prefix.c_str(),
                JoinStrings(properties, ",").c_str(), prefix.c_str(),
                JoinStrings(events, ",").c_str());
  }
}

// The modes are tried in turn: --classes, which loads no file, then --prepared, then the listing.
// --prepared returns before the loop over the forms, so --build has no effect beside it.
int Run(const std::vector<std::string>& args) {
  if (HelpAsked(args, Usage)) return 0;
  // --prepared is followed by a value, while --build and --classes are plain switches.
  TArgs a(args, {"--prepared"}, {"--build", "--classes"});
  if (a.Has("--classes")) {
    if (!a.Positional().empty() || a.Has("--prepared") || a.Has("--build"))
      return Fail("forms --classes takes nothing else");
    PrintClasses();
    return 0;
  }
  if (a.Positional().size() != 1) return Fail("forms needs SAVER or UIFILE");
  TQvForms forms;
  LoadForms(forms, a.Positional()[0]);
  if (a.Has("--prepared")) {
    std::string text = TQvForms::PrepareFormText(forms.FindForm(Trim(a.Get("--prepared"))));
    // fwrite is given the length, so the text goes out byte for byte, with its own line ends and
    // no newline added.
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  // N in Form.N is the form's index in file order and starts at 0.
  for (int n = 0; n < forms.Count(); ++n) {
    const TQvForm& form = forms.Form(n);
    std::string prefix = "Form." + IntToStr(n) + ".";
    std::printf("%sName=%s\n", prefix.c_str(), form.FormName.c_str());
    if (a.Has("--build")) {
      TCheckedForm checked;
      // The first form that does not build ends the run. Its Name line is already out, but its
      // Objects and Action lines and all later forms are not printed.
      try {
        checked = CheckForm(forms.Form(n), &forms);
      } catch (const EError& e) {
        // The lines printed so far go out before Fail writes to stderr, which keeps the order when
        // both streams end in the same place.
        std::fflush(stdout);
        return Fail("form " + form.FormName + ": " + e.Message());
      }
      std::printf("%sObjects=%zu\n", prefix.c_str(), checked.Root->Components.size());
      std::fflush(stdout);
      // Findings are only warnings and leave the exit status at 0. A line number of 0 is left out
      // of the text.
      for (const TFormFinding& f : checked.Findings)
        Warn("form " + form.FormName + (f.Line > 0 ? " line " + IntToStr(f.Line) : "") + ": " +
             f.Text);
    }
    // K also starts at 0, and a form without bindings prints no Action line.
    for (int k = 0; k < form.Actions.Count(); ++k) {
      const TAction& action = form.Actions.Action(k);
      std::printf("%sAction.%d=%s,%d,%s,%s,%s\n", prefix.c_str(), k,
                  form.Actions.Name(k).c_str(), int(action.ActionCode), action.Param1.c_str(),
                  action.Param2.c_str(), action.Param3.c_str());
    }
  }
  return 0;
}

// Built before main runs, this object puts the command into the registry that main searches; no
// other code calls Run by name.
TCommandRegistrar reg({"forms", "list the forms and bindings of a UI file or a saver", Run});
} // namespace
