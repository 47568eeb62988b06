/*
 * Chooses the run's temporary folder once and rebuilds its path on request. One static record
 * holds the start tick, the stem and the chosen number; SetRunStart fills it and clears the
 * choice, and the first call that needs the folder or its number makes the choice by creating the
 * directory.
 */
#include "project/TempFolder.h"

#include "core/Text.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "project/Container.h"

namespace {
struct TRunStart {
  bool Set = false;
  uint32_t Tick = 0;
  std::string Stem;
  bool Chosen = false;
  int32_t Number = 0;
};

TRunStart& Run() {
  static TRunStart run;
  return run;
}

std::string FolderOf(int32_t number) {
  return Platform::TempPath() + Run().Stem + IntToStr(number);
}

} // namespace

bool LooksLikeRunFolder(const std::string& name) {
  // "Saver1234" has its last non-digit at index 4, so four digits follow and it matches. Five are
  // allowed because the search can reach 9999 + 9999 = 19998.
  size_t digits = name.find_last_not_of("0123456789");
  digits = digits == std::string::npos ? 0 : digits + 1;
  return digits < name.size() && name.size() - digits <= 5;
}

namespace {

void ClaimFolder(const std::string& folder) {
  Platform::WriteWholeFile(folder + Platform::PathDelimiter() + RunOwnerFile,
                           std::to_string(Platform::CurrentProcessId()) + "\r\n");
}

void ChooseFolder() {
  TRunStart& run = Run();
  if (!run.Set)
    SetRunStart(Platform::SystemTickCount(), Platform::LongPathName(Platform::ProgramFile()));
  int32_t first = RunNumberOfTick(run.Tick);
  // Creating the folder is what claims it: a folder that exists already is another run's.
  // The number of tries is bounded; when the temporary path refuses every folder, the start
  // number stays and the unpacking fails on its own.
  run.Number = first;
  for (int32_t n = first; n < first + 10000; ++n) {
    std::string folder = FolderOf(n);
    if (Platform::DirectoryExists(folder) || Platform::FileExists(folder)) continue;
    if (Platform::CreateDir(folder)) {
      ClaimFolder(folder);
      run.Number = n;
      break;
    }
  }
  // Set even when no folder could be created, so later calls do not repeat the search.
  run.Chosen = true;
}
} // namespace

std::string ExecutableStem(const std::string& longPath) {
  std::string name = BareFileName(longPath);
  return name.substr(0, name.find('.'));
}

int32_t RunNumberOfTick(uint32_t tick) {
  // Tick 123456 gives 3456; 2147483648 turns negative as a signed number and gives -3648.
  return int32_t(tick) % 10000;
}

void SetRunStart(uint32_t startTick, const std::string& exeLongPath) {
  TRunStart& run = Run();
  run.Set = true;
  run.Tick = startTick;
  run.Stem = ExecutableStem(exeLongPath);
  run.Chosen = false;
}

std::string TempFolder() {
  if (!Run().Chosen) ChooseFolder();
  std::string folder = FolderOf(Run().Number);
  if (!Platform::DirectoryExists(folder)) Platform::CreateDir(folder);
  return folder + Platform::PathDelimiter();
}

std::optional<uint32_t> TempFolderOwner(const std::string& folder) {
  std::string text;
  if (!Platform::ReadWholeFile(folder + RunOwnerFile, text)) return std::nullopt;
  const std::string id = Trim(text);
  // At most ten digits reach std::stoull, so it cannot throw; 9999999999 still passes here and
  // fails the range check below.
  if (id.empty() || id.size() > 10 || id.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const uint64_t value = std::stoull(id);
  if (value == 0 || value > UINT32_MAX) return std::nullopt;
  return uint32_t(value);
}

int32_t RunNumber() {
  // Asking for the number first also creates the folder.
  if (!Run().Chosen) ChooseFolder();
  return Run().Number;
}
