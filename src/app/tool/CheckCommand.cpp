// lagoon check: reads a saver the way the player will and says what would go wrong.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/tool/Command.h"
#include "app/tool/FormCheck.h"
#include "app/tool/SaverCheck.h"
#include "app/tool/ShowCheck.h"
#include "config/QvForms.h"
#include "core/Error.h"
#include "core/Text.h"
#include "picture/Project.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "project/Container.h"
#include "project/QvCProject.h"
#include "project/Unpack.h"

namespace fs = std::filesystem;

namespace {
const char* const Usage =
    "usage: lagoon check SAVER\n"
    "\n"
    "Reads the project of SAVER as the player does: the container (cut short or with an\n"
    "invalid size, and which files come out short or empty), the settings, the UI file, and\n"
    "every picture of the show list (plain pictures decoded, living pictures loaded), the\n"
    "sounds and object images of the living pictures, and the music files. Prints one line\n"
    "per problem, then one \"warning: \" line per thing the viewer would meet (a control hidden\n"
    "by its Tag, a binding that never runs, a Duration the settings dialog changes), then\n"
    "Pictures=N, Problems=N and Warnings=N; exits 1 when there is a problem.\n";

// The unpacked project in a fresh folder of the system temporary folder, removed again.
class TCheckFolder {
public:
  // mkdtemp writes the chosen name over the X characters, so it gets a writable copy with its own
  // terminating zero.
  TCheckFolder() {
    std::string pattern = Platform::TempPath() + "lagoon-check-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw EError("cannot create a temporary folder");
    // The closing slash lets Run append a file name directly, as in Path + "QvC.res".
    Path = std::string(buffer.data()) + "/";
  }
  // Also runs when an exception leaves Run. remove_all takes an error code so that a failed
  // removal does not throw out of the destructor.
  ~TCheckFolder() {
    RemoveUnpackedFilesFrom(Path);
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
  // A copy would remove the same folder a second time, perhaps while the other object still uses
  // it.
  TCheckFolder(const TCheckFolder&) = delete;
  TCheckFolder& operator=(const TCheckFolder&) = delete;
  std::string Path;
};

// Findings are gathered in two lists and printed at the end, so one fault does not hide the next.
// Bad arguments or an unusable saver return before a folder is made.
int Run(const std::vector<std::string>& args) {
  if (HelpAsked(args, Usage)) return 0;
  if (const std::string p = ArgumentProblem("check", args, {"SAVER"}); !p.empty()) return Fail(p);
  const std::string& saver = args[0];
  if (const std::string problem = SaverProblem(saver); !problem.empty()) return Fail(problem);

  // Declared before the project and the forms, so it is destroyed after them.
  TCheckFolder folder;
  TQvCProject project;
  UnpackProjectTo(project, saver, folder.Path);
  std::vector<std::string> problems;
  // Damage is noted and the check goes on with whatever was unpacked.
  if (const std::string damage = UnpackWarning(saver, folder.Path); !damage.empty())
    problems.push_back(damage);

  const TContainerInfo settings = FindContainer(folder.Path + "QvC.res");
  if (!settings.Found || (settings.Count != 3 && settings.Count != 4))
    problems.push_back("the settings (QvC.res) are no container of 3 or 4 entries: the player "
                       "uses every default and has no pictures");

  // The player reads the UI file at every start: one that does not read stops it.
  std::vector<std::string> warnings;
  // The forms are looked at only when the UI file reads, as there is nothing to build otherwise.
  if (const std::string problem = UiFileProblem(project.UI.UIFile); !problem.empty()) {
    problems.push_back(problem);
  } else {
    TQvForms forms;
    forms.LoadFromFile(project.UI.UIFile);
    // Each window as configuration mode builds it, and what a viewer would miss in it.
    for (int n = 0; n < forms.Count(); ++n) {
      TQvForm& form = forms.Form(n);
      // The try stands inside the loop: a form that does not build becomes a problem, and the
      // forms after it are still checked.
      try {
        // The loop binds to a member of the temporary result, which keeps the whole TCheckedForm
        // alive until the loop ends. No line map is passed, so lines are counted in the form text
        // of the UI file.
        for (const TFormFinding& f : CheckForm(form, &forms).Findings)
          warnings.push_back("form " + form.FormName +
                             (f.Line > 0 ? " line " + IntToStr(f.Line) : "") + ": " + f.Text);
      } catch (const EError& e) {
        problems.push_back("form " + form.FormName + " does not build, and its window cannot "
                           "open: " + e.Message());
      }
    }
  }

  int included = 0;
  for (int i = 0; i < project.FileList.Count(); ++i) {
    // Excluded entries are neither checked nor counted, but i still counts them: if entry 0 is
    // excluded, the first message can name "picture 1".
    if (!project.FileList.IsIncluded(i)) continue;
    ++included;
    const std::string& path = project.FileList.Names[size_t(i)];
    const std::string head = "picture " + IntToStr(i) + " " + BareFileName(path) + ": ";
    // A new object for each picture, so that Loaded cannot carry over from the one before. The
    // picture's own files are checked only when it had no problem itself and was loaded as a
    // living picture.
    TProject living;
    if (const std::string problem = PictureProblem(path, nullptr, &living); !problem.empty())
      problems.push_back(head + problem);
    else if (living.Loaded)
      for (const std::string& p : PictureFileProblems(living, folder.Path))
        problems.push_back(head + p);
  }
  // An empty show list is itself a problem, so it also makes the status 1.
  if (included == 0) problems.push_back("the show list holds no picture: the show cannot run");
  for (const std::string& p : MusicProblems(project.Setting.MusicFile, folder.Path))
    problems.push_back(p);
  if (const std::string w = DialogSettingWarning(project.Setting); !w.empty())
    warnings.push_back(w);

  for (const std::string& p : problems) std::printf("%s\n", p.c_str());
  for (const std::string& w : warnings) std::printf("warning: %s\n", w.c_str());
  std::printf("Pictures=%d\nProblems=%zu\nWarnings=%zu\n", included, problems.size(),
              warnings.size());
  // Warnings do not change the status: no problems and two warnings still give 0.
  return problems.empty() ? 0 : 1;
}

TCommandRegistrar reg({"check", "read a saver as the player will and list its problems", Run});
} // namespace
