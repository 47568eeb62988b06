// The container search over a player of typical size, and the unpacking of a large entry.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Files.h"
#include "platform/System.h"
#include "project/Container.h"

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
} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Platform::DeleteFile(Saver());
  return 0;
}
