/*
 * Unpacks a project in two stages and clears it away again. The first stage extracts the
 * container's fixed files, among them the name list that gives the second stage its targets; only
 * then are the settings loaded and their file references pointed into the folder. Removal works
 * from the same name list on disk, so it needs no loaded project and also serves folders left by
 * other runs.
 */
#include "project/Unpack.h"

#include "core/Error.h"
#include "core/Text.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "project/Container.h"
#include "project/QvCProject.h"
#include "project/TempFolder.h"
#include "project/TextFile.h"

void UnpackProject(TQvCProject& project, const std::string& exe) {
  // What killed runs left behind goes before this run's folder is chosen.
  RemoveAbandonedRunFolders();
  UnpackProjectTo(project, exe, TempFolder());
}

namespace {
void Unpack(TQvCProject& project, const std::string& exe, const std::string& folder) {
  std::vector<std::string> targets;
  for (const char* name : UnpackedContainerFiles) {
    targets.push_back(folder + name);
    // Nothing of an earlier unpacking into the same folder may be read as this project's.
    Platform::DeleteFile(targets.back());
  }
  ExtractEntries(exe, targets);

  std::vector<std::string> files;
  for (const std::string& line : LoadLinesFromFile(folder + "QvFilenames.res")) {
    std::string name = BareFileName(line);
    // A refused name leaves an empty string in its place, so each later target keeps the position
    // of its line in the list.
    files.push_back(IsUnpackableName(name) ? folder + name : std::string());
  }
  ExtractEntries(folder + "QvFiles.res", files);

  project.LoadFromContainer(folder + "QvC.res");
  for (std::string& name : project.FileList.Names) name = folder + name;
  // An empty name stays empty; with the folder put before it, it would no longer read as empty.
  if (!project.Setting.PreviewFile.empty())
    project.Setting.PreviewFile = folder + BareFileName(project.Setting.PreviewFile);
  project.UI.UIFile = folder + "QvGUI.qvu";
}
} // namespace

void UnpackProjectTo(TQvCProject& project, const std::string& exe, const std::string& folder) {
  try {
    Unpack(project, exe, folder);
  } catch (const EWriteError&) {
    // Nothing half-unpacked stays behind, nor is it taken for the project.
    RemoveUnpackedFilesFrom(folder);
    throw;
  }
}

void RemoveUnpackedFiles() {
  RemoveUnpackedFilesFrom(TempFolder());
}

void RemoveUnpackedFilesFrom(const std::string& folder) {
  std::string text;
  // Without a readable list, only the unpacker's own files are deleted.
  if (Platform::ReadWholeFile(folder + "QvFilenames.res", text))
    for (const std::string& line : SplitLines(text)) {
      std::string name = BareFileName(line);
      if (IsUnpackableName(name)) Platform::DeleteFile(folder + name);
    }
  for (const char* name : UnpackerOwnFiles) Platform::DeleteFile(folder + name);
  Platform::RemoveDir(folder);
}

void RemoveAbandonedRunFolders() {
  const std::string temp = Platform::TempPath();
  for (const std::string& name : Platform::ListSubfolders(temp)) {
    if (!LooksLikeRunFolder(name)) continue;
    const std::string folder = temp + name + Platform::PathDelimiter();
    const std::optional<uint32_t> owner = TempFolderOwner(folder);
    // A process id can be reused, so a dead run's folder may seem owned by a live process; it is
    // then kept until a later call.
    if (!owner || *owner == Platform::CurrentProcessId() || Platform::IsProcessAlive(*owner))
      continue;
    RemoveUnpackedFilesFrom(folder);
  }
}
