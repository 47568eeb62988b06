// The container search over a player of typical size, the unpacking of a large entry, the
// unpacking of a whole saver of 54.7 MB paired with `cp` of the same file, and the start of a
// saver with many small pictures (unpacking, settings, viewer settings) by picture count.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/Files.h"
#include "platform/System.h"
#include "project/Container.h"
#include "project/QvCProject.h"
#include "project/Unpack.h"
#include "project/ViewerSettings.h"

namespace {
std::string Scratch(const char* name) {
  return Platform::TempPath() + "lagoon-bench-" + name;
}

// 2 MiB of player bytes with frequent partial matches of the stored marker, then a container.
const std::string& Saver() {
  static const std::string path = [] {
    std::string bytes;
    for (size_t i = 0; bytes.size() < (2u << 20); ++i)
      bytes += i % 64 == 0 ? std::string("|RWSFx") : std::string(1, char(i * 31));
    bytes += MakeContainer({std::string(4u << 20, 'e')});
    std::string p = Scratch("saver.scr");
    Platform::WriteWholeFile(p, bytes);
    return p;
  }();
  return path;
}

void BM_FindContainer(benchmark::State& state) {
  const std::string& saver = Saver();
  for (auto _ : state) benchmark::DoNotOptimize(FindContainer(saver));
  state.SetBytesProcessed(int64_t(state.iterations()) * (2 << 20));
}
BENCHMARK(BM_FindContainer)->Unit(benchmark::kMillisecond);

void BM_ExtractEntry(benchmark::State& state) {
  const std::string& saver = Saver();
  std::string target = Scratch("entry");
  for (auto _ : state) ExtractEntries(saver, {target});
  state.SetBytesProcessed(int64_t(state.iterations()) * (6 << 20));
  Platform::DeleteFile(target);
}
BENCHMARK(BM_ExtractEntry)->Unit(benchmark::kMillisecond);
// A saver of 54.7 MB: 1.5 MB of player bytes, then settings, 20 pictures of about 2.6 MB and
// a UI file.
const std::string& LargeSaver() {
  static const std::string path = [] {
    std::string bytes(1536u << 10, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 2654435761u >> 13);
    std::string names;
    std::vector<std::string> files;
    for (int i = 0; i < 20; ++i) {
      names += "picture" + std::to_string(i) + ".jpg\r\n";
      std::string data(2679u << 10, char(i));
      for (size_t j = 0; j < data.size(); j += 4096) data[j] = char(j >> 12);
      files.push_back(std::move(data));
    }
    bytes += MakeContainer({MakeContainer({"[FileList]\r\n", "[General]\r\n", "[UI]\r\n"}),
                            names, MakeContainer(files), "0\r\n"});
    std::string p = Scratch("large.scr");
    Platform::WriteWholeFile(p, bytes);
    return p;
  }();
  return path;
}

int64_t LargeSaverBytes() {
  auto f = Platform::TFile::Open(LargeSaver(), Platform::TFile::TMode::Read);
  return f ? f->Size() : 0;
}

// What `lagoon unpack` does, into a fresh folder each time.
void BM_UnpackSaver(benchmark::State& state) {
  const std::string& saver = LargeSaver();
  std::string folder = Scratch("unpack") + Platform::PathDelimiter();
  for (auto _ : state) {
    state.PauseTiming();
    RemoveUnpackedFilesFrom(folder);
    Platform::CreateDir(folder);
    state.ResumeTiming();
    TQvCProject project;
    FindContainer(saver); // the tool's check that the file carries a project
    UnpackProjectTo(project, saver, folder);
  }
  RemoveUnpackedFilesFrom(folder);
  state.SetBytesProcessed(int64_t(state.iterations()) * LargeSaverBytes());
}
BENCHMARK(BM_UnpackSaver)->Unit(benchmark::kMillisecond)->UseRealTime();

// `cp` of the same saver, the yardstick of the unpacking.
void BM_CpSaver(benchmark::State& state) {
  std::string command = "cp '" + LargeSaver() + "' '" + Scratch("copy.scr") + "'";
  for (auto _ : state) {
    state.PauseTiming();
    Platform::DeleteFile(Scratch("copy.scr"));
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
  }
  Platform::DeleteFile(Scratch("copy.scr"));
  state.SetBytesProcessed(int64_t(state.iterations()) * LargeSaverBytes());
}
BENCHMARK(BM_CpSaver)->Unit(benchmark::kMillisecond)->UseRealTime();

// A saver of `count` pictures of 64 bytes each, and a viewer settings file that leaves out
// every fourth of them.
std::string ManyPicturesSaver(int count) {
  std::string list = "[FileList]\r\n", names;
  std::string leftOut = "[Setting]\r\nImageMode=2\r\n[Files]\r\n";
  std::vector<std::string> files;
  for (int i = 0; i < count; ++i) {
    const std::string name = "picture" + std::to_string(i) + ".jpg";
    list += name + "=TRUE\r\n";
    names += name + "\r\n";
    files.push_back(std::string(64, char(i)));
    if (i % 4 == 0) leftOut += std::to_string(i) + "=1\r\n";
  }
  const std::string path = Scratch(("many-" + std::to_string(count) + ".scr").c_str());
  Platform::WriteWholeFile(path,
                           std::string(4096, '\0') +
                               MakeContainer({MakeContainer({list, "[General]\r\n", "[UI]\r\n"}),
                                              names, MakeContainer(files), "0\r\n"}));
  Platform::WriteWholeFile(path + ".ini", leftOut);
  return path;
}

// What the player does before its show starts: unpack the project into its folder, read the
// settings and apply the viewer settings.
void BM_StartManyPictures(benchmark::State& state) {
  const std::string saver = ManyPicturesSaver(int(state.range(0)));
  const std::string folder = Scratch("start") + Platform::PathDelimiter();
  for (auto _ : state) {
    state.PauseTiming();
    RemoveUnpackedFilesFrom(folder);
    Platform::CreateDir(folder);
    state.ResumeTiming();
    TQvCProject project;
    UnpackProjectTo(project, saver, folder);
    ApplyViewerSettings(project, saver + ".ini");
    if (project.FileList.Count() != state.range(0)) state.SkipWithError("pictures missing");
  }
  RemoveUnpackedFilesFrom(folder);
  Platform::DeleteFile(saver);
  Platform::DeleteFile(saver + ".ini");
}
BENCHMARK(BM_StartManyPictures)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Platform::DeleteFile(Saver());
  Platform::DeleteFile(LargeSaver());
  return 0;
}
