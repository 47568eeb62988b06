/*
 * Turns a project folder into a saver by writing a player program followed by one container of
 * four entries: settings, file names, the files themselves and the UI text. PackSaver first reads
 * and checks the project, then fixes the order and sizes of the files, and only then opens the
 * output and streams the data into it. The sizes are needed early because each entry's head
 * precedes its bytes. Problems that leave a usable saver become warnings, while others end the run
 * through Fail or an EError before the output is committed.
 */
#include "app/tool/Pack.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "app/tool/FormCheck.h"
#include "app/tool/IniCheck.h"
#include "app/tool/SaverCheck.h"
#include "app/tool/ShowCheck.h"
#include "config/QvForms.h"
#include "core/Error.h"
#include "core/IniFile.h"
#include "core/Text.h"
#include "picture/PictureFile.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "project/Container.h"
#include "project/QvCProject.h"

namespace fs = std::filesystem;

namespace {
// project.ini as the player reads it: the settings of the table, [FileList] (any name, each
// a flag) and [UI] UIFile.
const TIniSchema ProjectSchema = {
    [](const std::string& section) {
      // FileList and UI are accepted by name because they need not appear in the settings table.
      if (SameText(section, "FileList") || SameText(section, "UI")) return true;
      for (const TSettingKey& k : SettingKeys())
        if (SameText(section, k.Section)) return true;
      return false;
    },
    [](const std::string& section, const std::string& key) {
      if (SameText(section, "FileList")) return TIniKeyKind::Integer;
      if (SameText(section, "UI"))
        return SameText(key, "UIFile") ? TIniKeyKind::Text : TIniKeyKind::Unknown;
      // The kind follows from the table: a key whose field points to a std::string member is text,
      // and any other counts as an integer.
      for (const TSettingKey& k : SettingKeys())
        if (SameText(section, k.Section) && SameText(key, k.Key))
          return std::holds_alternative<std::string TQvCSetting::*>(k.Field) ? TIniKeyKind::Text
                                                                             : TIniKeyKind::Integer;
      return TIniKeyKind::Unknown;
    },
};

// Throws on failure, so a caller can use the result directly, even inside an expression.
std::string ReadFileOrFail(const std::string& path) {
  std::string data;
  if (!Platform::FileExists(path) || !Platform::ReadWholeFile(path, data))
    throw EError("cannot read " + path);
  return data;
}
// What configuration mode would make of each form: one that does not build stops it with the
// builder's message; one that builds may still hide controls or ignore their clicks.
void WarnOfForms(TQvForms& forms) {
  // The try block sits inside the loop, so a form that does not build costs one warning and the
  // remaining forms are still checked.
  for (int n = 0; n < forms.Count(); ++n) {
    const std::string head = "ui.qvu form " + forms.Form(n).FormName;
    try {
      for (const TFormFinding& f : CheckForm(forms.Form(n), &forms).Findings)
        Warn(head + (f.Line > 0 ? " line " + IntToStr(f.Line) : "") + ": " + f.Text);
    } catch (const EError& e) {
      Warn(head + " does not build, and its window cannot open: " + e.Message());
    }
  }
}
} // namespace

int PackSaver(const TPackRequest& request) {
  const fs::path dir = request.Folder;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return Fail(dir.string() + " is not a folder");
  // A saver written into its own project would be packed into the next one.
  if (InsideFolder(request.Output, dir.string()))
    return Fail(request.Output + " lies inside the project folder " + dir.string() +
                "; write the saver elsewhere");
  if (const std::string p = OutputFolderProblem(request.Output); !p.empty()) return Fail(p);

  std::string projectText;
  // The test for a regular file comes first, so a folder named project.ini gets the same message
  // as a missing one.
  if (!fs::is_regular_file(dir / "project.ini", ec) ||
      !Platform::ReadWholeFile((dir / "project.ini").string(), projectText))
    return Fail(dir.string() + " has no project.ini (the project settings; see the README)");
  // The player reads project.ini leniently: what it does not know keeps the default.
  for (const std::string& p : CheckIniText(projectText, ProjectSchema))
    Warn("project.ini " + p + "; the player ignores it");
  TIniFile ini = TIniFile::FromText(projectText);
  // Without a UI file the saver carries one of no forms: configuring opens the settings dialog.
  const bool hasUi = fs::exists(dir / "ui.qvu", ec);
  // "0" is the form count that opens a UI text, so this stands for a UI without forms and the
  // fourth entry is still written.
  std::string ui = hasUi ? ReadFileOrFail((dir / "ui.qvu").string()) : "0\r\n";
  if (!hasUi)
    std::fprintf(stderr, "lagoon: %s has no ui.qvu: the saver gets no configuration window of "
                         "its own, and configuring opens the player's settings dialog\n",
                 dir.string().c_str());
  TQvForms forms;
  // The bytes of ui are packed unchanged either way; forms serves the checks and the printed
  // count.
  if (!request.UncheckedUi) {
    try {
      LoadUiText(forms, ui, "ui.qvu");
    } catch (const EError& e) {
      return Fail("ui.qvu: " + e.Message());
    }
    WarnOfForms(forms);
  }

  // Every file of DIR/files, checked against the names the player unpacks.
  std::vector<std::string> names;
  fs::path filesDir = dir / "files";
  // A missing files/ folder leaves the name list empty. Anything in it that is not a regular file,
  // such as a subfolder, stops the packing.
  if (fs::is_directory(filesDir, ec))
    for (const fs::directory_entry& e : fs::directory_iterator(filesDir)) {
      std::string name = e.path().filename().string();
      if (!e.is_regular_file()) return Fail("files/" + name + " is not a file");
      if (!IsUnpackableName(name))
        return Fail("files/" + name + ": the player would not unpack this name");
      names.push_back(name);
    }
  // Directory iteration has no fixed order, so sorting makes repeated runs give the same sequence.
  // It compares bytes: "B.jpg" comes before "a.jpg".
  std::sort(names.begin(), names.end());
  // Compares names exactly, including upper and lower case.
  auto carried = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };

  // The pictures in show order: [FileList] as given, or every picture file by name.
  std::string fileList = "[FileList]\r\n";
  std::vector<std::string> pictures = ini.ReadSection("FileList");
  // Results by file name. ChooseShowPictures receives this map, and the warning loop below checks
  // only names that are not in it yet.
  std::map<std::string, TShowPictureCheck> checks;
  // The presence of the section decides, not its contents: an empty [FileList] gives an empty show
  // instead of the automatic choice.
  if (ini.SectionExists("FileList")) {
    for (const std::string& p : pictures) {
      if (!carried(p)) return Fail("[FileList] names " + p + ", which is not in files/");
      // The value is copied as written, so a picture with =0 stays in the list and is still
      // packed.
      fileList += p + "=" + ini.ReadString("FileList", p, "") + "\r\n";
    }
  } else {
    // Every picture file, but those that pictures use or that look like area maps.
    std::vector<std::string> candidates;
    for (const std::string& n : names)
      if (IsPictureFileName(n)) candidates.push_back(n);
    TPictureChoice choice = ChooseShowPictures(filesDir.string() + "/", names, candidates, checks,
                                               request.Verify);
    pictures = choice.Pictures;
    for (const std::string& n : pictures) fileList += n + "=1\r\n";
    for (const auto& [file, why] : choice.LeftOut)
      std::fprintf(stderr, "lagoon: files/%s is left out of the show: %s\n", file.c_str(),
                   why.c_str());
  }
  // Count covers the listed pictures whether shown or not: three entries with one at =0 give
  // Count=3.
  fileList =
      "[FileListHeader]\r\nCount=" + IntToStr(int64_t(pictures.size())) + "\r\n\r\n" + fileList;
  std::string preview = BareFileName(ini.ReadString("Advance", "PreviewFile", ""));
  if (!preview.empty() && !carried(preview))
    return Fail("[Advance] PreviewFile names " + preview + ", which is not in files/");
  // A show without pictures is black. Left without [FileList], it is taken for a mistake; an
  // empty [FileList] asks for it.
  if (pictures.empty() && !ini.SectionExists("FileList"))
    return Fail("files/ holds no picture for the show (.qvp, .jpg, .jpeg, .bmp, .gif): put "
                "pictures into " + filesDir.string());
  // Automatically chosen pictures are all written with =1, so one is enough here. With a
  // [FileList], at least one entry must read as true.
  bool anyIncluded = !ini.SectionExists("FileList") && !pictures.empty();
  for (const std::string& p : pictures) anyIncluded = anyIncluded || ini.ReadBool("FileList", p, false);
  if (!anyIncluded)
    Warn("[FileList] of project.ini " +
         std::string(pictures.empty() ? "lists no picture" : "includes no picture (each is =0)") +
         ": the show of this saver stays black");
  for (const std::string& p : pictures) {
    auto it = checks.find(p);
    if (it == checks.end())
      it = checks
               .emplace(p, CheckShowPicture((filesDir / p).string(), filesDir.string() + "/",
                                            request.Verify, false))
               .first;
    // Problem means the show cannot use the picture, whereas FileProblems are reported one by one
    // beside it. Both are warnings and the file is packed anyway.
    if (!it->second.Problem.empty())
      Warn("files/" + p + " is in the show list, but the show cannot show it: " + it->second.Problem);
    for (const std::string& problem : it->second.FileProblems) Warn("files/" + p + ": " + problem);
  }
  TQvCSetting setting;
  setting.ReadIni(ini);
  for (const std::string& problem : MusicProblems(setting.MusicFile, filesDir.string() + "/"))
    Warn(problem);
  if (const std::string w = DialogSettingWarning(setting); !w.empty()) Warn(w);
  if (!ini.SectionExists("FileList") && !preview.empty() &&
      std::find(pictures.begin(), pictures.end(), preview) != pictures.end())
    Warn("files/" + preview +
         " is the preview image ([Advance] PreviewFile) and became a picture of the show, "
         "because project.ini has no [FileList]");

  // Works on a copy because UIFile is still read from ini below. The erased sections would
  // otherwise be carried twice, as the list and [UI] are entries of their own.
  TIniFile settings = ini;
  for (const char* section : {"FileList", "FileListHeader", "UI"}) settings.EraseSection(section);
  std::string uiIni = "[UI]\r\nUIFile=" + ini.ReadString("UI", "UIFile", "QvGUI.qvu") + "\r\n";
  // The order is list, settings, [UI], with install.res as a fourth entry when the project has
  // one.
  std::vector<std::string> settingEntries = {fileList, settings.ToText(), uiIni};
  if (fs::is_regular_file(dir / "install.res", ec))
    settingEntries.push_back(ReadFileOrFail((dir / "install.res").string()));

  // Pictures first, in show order, then the other files by name.
  std::vector<std::string> order = pictures;
  // Adds what the pictures did not cover: names a.mp3, b.jpg, c.jpg with the show c.jpg, b.jpg
  // give c.jpg, b.jpg, a.mp3.
  for (const std::string& n : names)
    if (std::find(order.begin(), order.end(), n) == order.end()) order.push_back(n);
  std::string nameList;
  // Names and file data are both written from order, so the nth name belongs to the nth entry.
  // Changing one loop alone would pair names with the wrong data.
  for (const std::string& n : order) nameList += n + "\r\n";

  // The sizes go before the data: each file's as it stands now, checked again as it is copied.
  std::vector<int64_t> sizes;
  for (const std::string& n : order) {
    const std::string path = (filesDir / n).string();
    auto f = Platform::TFile::Open(path, Platform::TFile::TMode::Read);
    if (!f || f->Size() < 0) throw EError("cannot read " + path);
    sizes.push_back(f->Size());
  }

  std::string player = request.Player ? *request.Player : DefaultPlayer();
  std::string playerData = ReadFileOrFail(player);
  if (const std::string problem = PlayerProblem(playerData); !problem.empty())
    return Fail("the player " + player + " is " + problem);
  // The output is the player's bytes with a container behind them, so a player that already has
  // one would end up with two.
  if (FindContainer(player).Found) return Fail(player + " already carries a project");

  const std::string settingsData = MakeContainer(settingEntries);
  const int64_t filesSize = ContainerSize(sizes);
  // A negative size means the container does not fit. That has to be refused before writing,
  // because the heads below take the sizes as int32_t.
  const int64_t projectSize =
      filesSize < 0 ? -1
                    : ContainerSize({int64_t(settingsData.size()), int64_t(nameList.size()),
                                     filesSize, int64_t(ui.size())});
  if (projectSize < 0)
    return Fail("the files of " + filesDir.string() + " come to more than a saver holds: " +
                "its container of files may have at most 2147483647 bytes");

  const std::string& out = request.Output;
  // An existing saver of that name stays as it was until the new one is whole.
  std::string error;
  auto target = Platform::TSafeWrite::Open(out, error);
  if (!target) return Fail(error);
  auto put = [&](const std::string& bytes) { return target->Write(bytes.data(), bytes.size()); };
  // The chain stops at the first failed write. ContainerHead(4) must match the entries that
  // follow: settings, names, files and, after the loop, the UI text. The files entry is itself a
  // container, so its head and count are written here and its contents streamed below.
  bool written = put(playerData) && put(ContainerHead(4)) &&
                 put(EntryHead(int32_t(settingsData.size()))) && put(settingsData) &&
                 put(EntryHead(int32_t(nameList.size()))) && put(nameList) &&
                 put(EntryHead(int32_t(filesSize))) && put(ContainerHead(int32_t(order.size())));
  // One buffer is reused for all files, so their data is never held in memory as a whole.
  std::vector<char> block(ContainerBlockSize);
  for (size_t i = 0; written && i < order.size(); ++i) {
    const std::string path = (filesDir / order[i]).string();
    auto in = Platform::TFile::Open(path, Platform::TFile::TMode::Read);
    if (!in) throw EError("cannot read " + path);
    written = put(EntryHead(int32_t(sizes[i])));
    int64_t left = sizes[i];
    while (written && left > 0) {
      // Never asks for more than the recorded size, so extra bytes of a grown file stay unread for
      // the probe below.
      const size_t n = in->Read(block.data(), size_t(std::min<int64_t>(left, int64_t(block.size()))));
      if (n == 0) break;
      written = target->Write(block.data(), n);
      left -= int64_t(n);
    }
    // A file that shrank, or grew, while it was copied would not match its size field.
    char more = 0;
    // With 10 bytes recorded, a file cut to 8 ends with left = 2, and one grown to 12 ends with
    // left = 0 but yields one more byte. Either way the function returns before Commit.
    if (written && (left != 0 || in->Read(&more, 1) != 0))
      return Fail("files/" + order[i] + " changed while it was packed; nothing was written");
  }
  written = written && put(EntryHead(int32_t(ui.size()))) && put(ui);
  // Commit is tried only when all the writes succeeded.
  if (!written || !target->Commit()) return Fail(target->Error());
  const int64_t bytes = int64_t(playerData.size()) + projectSize;
  std::printf("Saver=%s\nPlayer=%s\nPictures=%zu\nFiles=%zu\nForms=%d\nBytes=%lld\n", out.c_str(),
              player.c_str(), pictures.size(), order.size(), forms.Count(), (long long)bytes);
  // Numbered from 0 in show order, including pictures whose flag is 0.
  for (size_t i = 0; i < pictures.size(); ++i)
    std::printf("Picture.%zu=%s\n", i, pictures[i].c_str());
  return 0;
}
