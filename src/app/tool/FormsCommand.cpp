// lagoon forms: lists the forms of a UI file (or of a saver's), or prints one form prepared.
#include <cstdio>

#include "app/tool/Args.h"
#include "app/tool/Command.h"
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
// Loads the forms of a UI file, taken directly or out of a saver, and prints either one prepared
// form text or a listing of all forms. LoadForms hides the difference between the two sources and
// fills a TQvForms, which Run then only reads. An unpacked saver exists on disk only while
// LoadForms runs, so whatever is needed from it must be loaded there.
const char* const Usage =
    "usage: lagoon forms SAVER|UIFILE [--prepared NAME] [--build]\n"
    "\n"
    "Reads the UI file UIFILE, or the one a saver carries, as the player loads it and prints\n"
    "its forms in file order: Form.N.Name=NAME and, per binding of its action block,\n"
    "Form.N.Action.K=CONTROL,CODE,PARAM1,PARAM2,PARAM3. With --prepared NAME it prints the\n"
    "form text of form NAME as the player prepares it for building (lines end with CR LF).\n"
    "With --build every form is also built as configuration mode builds its window, and\n"
    "Form.N.Objects=K gives the number of objects below its root; a form that does not build\n"
    "exits with status 1 and the player's message.\n"
    "A UI file the player would refuse exits with status 1 and the player's message.\n";

void LoadForms(TQvForms& forms, const std::string& path) {
  // A path that does not exist also takes this way, so LoadFromFile is what deals with a missing
  // file.
  if (!Platform::FileExists(path) || !FindContainer(path).Found) {
    forms.LoadFromFile(path);
    return;
  }
  // A saver: unpacked into its own temporary folder as the player does, then removed.
  std::string longPath = Platform::LongPathName(path);
  SetRunStart(Platform::SystemTickCount(), longPath);
  TQvCProject project;
  try {
    UnpackProject(project, path);
    // UnpackProject has filled in UIFile by now, and the file it names must be read before
    // RemoveUnpackedFiles runs.
    forms.LoadFromFile(project.UI.UIFile);
  } catch (...) {
    // The unpacked files go on failure too; the bare throw then passes the original exception on
    // unchanged.
    RemoveUnpackedFiles();
    throw;
  }
  RemoveUnpackedFiles();
}

int Run(const std::vector<std::string>& args) {
  if (HelpAsked(args, Usage)) return 0;
  TArgs a(args, {"--prepared"}, {"--build"});
  if (a.Positional().size() != 1) return Fail("forms needs SAVER or UIFILE");
  TQvForms forms;
  LoadForms(forms, a.Positional()[0]);
  if (a.Has("--prepared")) {
    // This branch returns before the listing, so --build has no effect beside --prepared. The text
    // is written by length and without an added line end, as it brings its own.
    std::string text = TQvForms::PrepareFormText(forms.FindForm(Trim(a.Get("--prepared"))));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  for (int n = 0; n < forms.Count(); ++n) {
    const TQvForm& form = forms.Form(n);
    std::string prefix = "Form." + IntToStr(n) + ".";
    std::printf("%sName=%s\n", prefix.c_str(), form.FormName.c_str());
    if (a.Has("--build")) {
      std::unique_ptr<TControlDesc> root;
      try {
        root = TQvForms::CreateFormFromText(TQvForms::PrepareFormText(forms.Form(n)));
      } catch (const EError& e) {
        // The lines of the forms so far, this one's Name line included, are pushed out before the
        // message goes to stderr, so that the two streams keep their order on a terminal.
        std::fflush(stdout);
        return Fail("form " + form.FormName + ": " + e.Message());
      }
      std::printf("%sObjects=%zu\n", prefix.c_str(), root->Components.size());
    }
    for (int k = 0; k < form.Actions.Count(); ++k) {
      const TAction& action = form.Actions.Action(k);
      // Both numbers count from 0: the second binding of the first form prints as Form.0.Action.1.
      std::printf("%sAction.%d=%s,%d,%s,%s,%s\n", prefix.c_str(), k,
                  form.Actions.Name(k).c_str(), int(action.ActionCode), action.Param1.c_str(),
                  action.Param2.c_str(), action.Param3.c_str());
    }
  }
  return 0;
}

TCommandRegistrar reg({"forms", "list the forms and bindings of a UI file or a saver", Run});
} // namespace
