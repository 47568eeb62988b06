// lagoon unpack: unpacks a saver into a folder and prints the project it carries, or writes
// it back as a project folder that lagoon pack takes.
#include <cstdio>
#include <filesystem>

#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "app/tool/FormCheck.h"
#include "app/tool/SaverCheck.h"
#include "config/QvForms.h"
#include "core/Error.h"
#include "core/IniFile.h"
#include "core/Text.h"
#include "platform/Files.h"
#include "project/Container.h"
#include "project/QvCProject.h"
#include "project/Unpack.h"

namespace fs = std::filesystem;

namespace {
const char* const Usage =
    "usage: lagoon unpack SAVER DIR [--project]\n"
    "\n"
    "Unpacks the project of SAVER into DIR, as the player does into its temporary folder, and\n"
    "prints its settings (Section.Key=value), pictures (FileList.N=path,TRUE|FALSE) and UI file.\n"
    "With --project, DIR becomes a project folder that lagoon pack takes: DIR/project.ini (the\n"
    "settings, [UI] and [FileList]), DIR/ui.qvu, DIR/files/ and, when the saver has it,\n"
    "DIR/install.res; packing it gives a saver that unpacks as SAVER does. DIR must be new or\n"
    "empty. What pack would refuse (a picture or preview image the saver lacks) is warned about.\n";

// The entries of the settings container at `path`, read through scratch files in `folder`.
std::vector<std::string> SettingEntries(const std::string& path, const std::string& folder) {
  // Reads the entries in container order. `folder` must end with a slash, since the scratch names
  // are simply appended to it.
  const TContainerInfo info = FindContainer(path);
  // Three entries are the least WriteProject reads, and a fourth is the optional install.res. Any
  // other count stops here, before a scratch file is made.
  if (!info.Found || (info.Count != 3 && info.Count != 4))
    throw EError("the saver's settings are no container of 3 or 4 entries: no project to write");
  std::vector<std::string> scratch;
  for (int k = 1; k <= info.Count; ++k) scratch.push_back(folder + ".settings-" + IntToStr(k));
  ExtractEntries(path, scratch);
  std::vector<std::string> entries;
  for (const std::string& s : scratch) {
    std::string data;
    Platform::ReadWholeFile(s, data);
    // Deleted as soon as it is read, so the project folder does not keep it.
    Platform::DeleteFile(s);
    entries.push_back(data);
  }
  return entries;
}

void WriteOrFail(const std::string& path, const std::string& data) {
  if (!Platform::WriteWholeFile(path, data)) throw EError("cannot write " + path);
}

// The unpacked project in `dir`/files/ turned into a project folder.
int WriteProject(const std::string& dir) {
  const std::string files = dir + "files/";
  // By position: 0 is the file list, 1 the settings, 2 the UI section and 3, when there is one,
  // install.res.
  const std::vector<std::string> entries = SettingEntries(files + "QvC.res", dir);
  const TIniFile fileList = TIniFile::FromText(entries[0]);
  TIniFile settings = TIniFile::FromText(entries[1]);
  const TIniFile ui = TIniFile::FromText(entries[2]);
  // These sections are left out of the settings because [UI] and [FileList] are written anew below
  // from the other entries; kept, they would appear twice.
  for (const char* section : {"FileList", "FileListHeader", "UI"}) settings.EraseSection(section);

  std::string text = settings.ToText();
  text += "[UI]\r\nUIFile=" + ui.ReadString("UI", "UIFile", "QvGUI.qvu") + "\r\n";
  TQvCFileList list;
  list.ReadIni(fileList);
  text += "[FileList]\r\n";
  for (int i = 0; i < list.Count(); ++i) {
    const std::string& name = list.Names[size_t(i)];
    // A name with a folder part, such as `sub/a.jpg`, is warned about even if that file exists.
    // The line is written all the same, so the list keeps its order and its count.
    if (!Platform::FileExists(files + name) || BareFileName(name) != name)
      Warn("[FileList] names " + name + ", which the saver does not carry: lagoon pack refuses "
           "the project until it is in files/ or its line is removed");
    text += name + "=" + (list.IsIncluded(i) ? "1" : "0") + "\r\n";
  }
  // Only the last part of the path is looked up, as files/ is where the picture would be.
  const std::string preview = BareFileName(settings.ReadString("Advance", "PreviewFile", ""));
  if (!preview.empty() && !Platform::FileExists(files + preview))
    Warn("[Advance] PreviewFile names " + preview + ", which the saver does not carry: lagoon "
         "pack refuses the project until it is in files/ or the key is removed");
  WriteOrFail(dir + "project.ini", text);

  std::string uiText;
  // The text is copied to ui.qvu as it is, whether or not it parses.
  Platform::ReadWholeFile(files + "QvGUI.qvu", uiText);
  WriteOrFail(dir + "ui.qvu", uiText);
  // A trial read: the forms are thrown away, and an error becomes a warning because the project
  // can still be packed.
  try {
    TQvForms forms;
    LoadUiText(forms, uiText, "the UI file");
  } catch (const EError& e) {
    Warn("ui.qvu does not read (" + e.Message() + "): lagoon pack takes it with --unchecked-ui "
         "only");
  }
  if (entries.size() == 4) WriteOrFail(dir + "install.res", entries[3]);
  // Comes after the reads of QvC.res and QvGUI.qvu from this folder, and before the count below,
  // so deleted files are not reported as carried.
  for (const char* own : UnpackerOwnFiles) Platform::DeleteFile(files + own);

  int carried = 0;
  // Adds one for each regular file directly in files/; subfolders are not entered.
  for (const fs::directory_entry& e : fs::directory_iterator(files)) carried += e.is_regular_file();
  std::printf("Project=%s\nPictures=%d\nFiles=%d\n", dir.c_str(), list.Count(), carried);
  return 0;
}

int Run(const std::vector<std::string>& args) {
  if (HelpAsked(args, Usage)) return 0;
  TArgs a(args, {}, {"--project"});
  if (const std::string p = ArgumentProblem("unpack", a.Positional(), {"SAVER", "DIR"}); !p.empty())
    return Fail(p);
  const std::string& saver = a.Positional()[0];
  if (const std::string problem = SaverProblem(saver); !problem.empty()) return Fail(problem);
  std::string folder = a.Positional()[1];
  // Later names are appended to the folder without a separator, so the slash must be there.
  if (folder.back() != '/') folder += '/';
  std::error_code ec;
  // Tested before anything is created, so a refusal leaves the folder untouched. Without --project
  // a folder that holds files is accepted.
  if (a.Has("--project") && fs::exists(folder, ec) && !fs::is_empty(folder, ec))
    return Fail(a.Positional()[1] + " is not empty: a project is written into a new or empty "
                                    "folder");
  const std::string target = a.Has("--project") ? folder + "files/" : folder;
  // Makes missing parents too, so with --project this creates DIR as well as DIR/files. The test
  // on the next line decides whether it worked, which also covers a folder that was there before.
  fs::create_directories(target, ec);
  if (!Platform::DirectoryExists(target)) return Fail("cannot create folder " + target);
  TQvCProject project;
  // Gives both the files in `target` and the settings in `project`. WriteProject goes by the files
  // alone; the description below uses `project`.
  UnpackProjectTo(project, saver, target);
  if (const std::string warning = UnpackWarning(saver, target); !warning.empty()) Warn(warning);
  if (a.Has("--project")) return WriteProject(folder);
  for (const std::string& line : DescribeProject(project)) std::printf("%s\n", line.c_str());
  return 0;
}

TCommandRegistrar reg({"unpack", "unpack a saver into a folder and print its project, or write "
                                 "it as a project folder",
                       Run});
} // namespace
