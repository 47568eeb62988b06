// One pass of the screen saver window's frame loop on the headless screen (sleep excluded:
// the headless screen's sleep only moves its virtual clock), at 1920 x 1080.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchPictures.h"
#include "app/headless/HeadlessHost.h"
#include "picture/PictureWriter.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/posix/ImageFiles.h"
#include "player/VuzeScrSvr.h"
#include "project/QvCProject.h"

namespace {
std::string PlainPictureFile(int w, int h) {
  const std::string path = Platform::TempPath() + "lagoon-bench-plain.jpg";
  Platform::WriteWholeFile(path, GradientJpeg(w, h));
  return path;
}

void Pass(benchmark::State& state, const std::string& file, bool directX) {
  THeadlessHost host(1920, 1080, 0);
  host.Screen.DirectDrawAvailable = true;
  TQvCProject project;
  project.FileList.Names = {file};
  project.FileList.Included = {true};
  project.Setting.Proportional = true;
  project.Setting.DirectX = directX;
  host.Show(project);
  for (auto _ : state) {
    host.Pass();
    benchmark::DoNotOptimize(host.Screen.Screen.Bits());
  }
  state.counters["budget_share"] =
      benchmark::Counter(double(state.iterations()) * 0.033,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A living picture of 800 x 600 (the demo's size) fitted to 1440 x 1080.
void BM_PassLivingGdi(benchmark::State& state) {
  Pass(state, LivingPictureFile(800, 600, false), false);
}
void BM_PassLivingReflectionGdi(benchmark::State& state) {
  Pass(state, LivingPictureFile(800, 600, true), false);
}
// A living picture at the screen's own height.
void BM_PassLivingLargeGdi(benchmark::State& state) {
  Pass(state, LivingPictureFile(1440, 1080, true), false);
}
// DirectDraw quality 0: the frame is 1024 x 768 and DirectDraw stretches it.
void BM_PassLivingDirectDraw(benchmark::State& state) {
  Pass(state, LivingPictureFile(800, 600, true), true);
}
void BM_PassPlainGdi(benchmark::State& state) {
  Pass(state, PlainPictureFile(800, 600), false);
}
} // namespace

BENCHMARK(BM_PassLivingGdi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassLivingReflectionGdi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassLivingLargeGdi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassLivingDirectDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassPlainGdi)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
