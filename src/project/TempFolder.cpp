#include "project/TempFolder.h"

#include "core/Text.h"
#include "platform/Files.h"
#include "platform/System.h"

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
      run.Number = n;
      break;
    }
  }
  run.Chosen = true;
}
} // namespace

std::string ExecutableStem(const std::string& longPath) {
  std::string name = BareFileName(longPath);
  return name.substr(0, name.find('.'));
}

int32_t RunNumberOfTick(uint32_t tick) {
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

int32_t RunNumber() {
  if (!Run().Chosen) ChooseFolder();
  return Run().Number;
}
