// One transition frame into a living picture at 3840 x 2160 (the picture fitted to
// 2880 x 2160, Fade at P = 50): the runner's frame, whose copy of the old picture runs beside
// the engine's step and whose frame the screen takes, against the same work one step after
// another with the frame copied onto the screen; and the runner's frame drawn straight into
// the screen's own image. The summary gives their ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>

#include "BenchPictures.h"
#include "BestTimes.h"
#include "picture/AnimEngine.h"
#include "picture/PictureWriter.h"
#include "picture/Project.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/posix/ImageFiles.h"
#include "transitions/EffectTable.h"
#include "transitions/TransitionRunner.h"
#include "overlays/Overlays.h"

namespace {
constexpr int ScreenW = 3840, ScreenH = 2160;

// The window's side of a transition: the engine of the next picture and a screen's
// presenter.
class TBenchHost : public IPresenter {
public:
  TBenchHost() : Screen(ScreenW, ScreenH, Color32(40, 80, 120)) {
    Picture.Load(LivingPictureFile(800, 600, true));
    ScalePicture(true, Picture, ScreenW, ScreenH);
    Engine.Start(&Picture, TEngineOptions(), 1);
  }
  void Size(int32_t& width, int32_t& height) override {
    width = ScreenW;
    height = ScreenH;
  }
  void Capture(TBitmap32& image) override { image.Draw(0, 0, Screen); }
  void Clear() override {}
  void StepEngine(uint32_t) { Engine.Step(20); }
  void DrawNextPicture(TBitmap32& image) {
    const TBitmap32& frame = Engine.GetOutput();
    image.Draw((ScreenW - frame.Width()) / 2, (ScreenH - frame.Height()) / 2, frame);
  }
  TNextPicture Next() {
    return {[this](TBitmap32& image, uint32_t now) {
              StepEngine(now);
              DrawNextPicture(image);
            },
            false};
  }
  void Present(const TBitmap32& frame, int32_t, int32_t) override { Screen.Draw(0, 0, frame); }
  void PresentTaking(TBitmap32& frame, int32_t, int32_t) override { std::swap(Screen, frame); }

  TProject Picture;
  TAnimEngine Engine{StandardOverlays()};
  TBitmap32 Screen;
  // Frames go into Screen itself.
  bool DrawsIntoScreen = false;
  TBitmap32* DrawTarget() override { return DrawsIntoScreen ? &Screen : nullptr; }
};

TBenchHost& Host() {
  static TBenchHost host;
  host.DrawsIntoScreen = false;
  return host;
}

// Frames of a transition long enough never to end here, drawn into the runner's own image
// or straight into the screen's.
void RunnerFrames(benchmark::State& state, bool intoScreen) {
  TBenchHost& host = Host();
  host.DrawsIntoScreen = intoScreen;
  TTransitionImages images;
  TTransitionRun run;
  uint32_t now = 0;
  TWorkerPool workers(1);
  run.Begin(host, host.Next(), images, {"1"}, 1 << 30, now, &workers);
  for (auto _ : state) {
    now += 20;
    run.Frame(now);
    benchmark::DoNotOptimize(host.Screen.Bits());
  }
  host.DrawsIntoScreen = false;
}

void BM_RunnerFrame(benchmark::State& state) { RunnerFrames(state, false); }
void BM_RunnerFrameIntoScreen(benchmark::State& state) { RunnerFrames(state, true); }

void BM_SerialFrame(benchmark::State& state) {
  TBenchHost& host = Host();
  TTransitionImages images;
  for (TBitmap32* image : {&images.OldImage, &images.NewImage, &images.WorkImage})
    image->SetSize(ScreenW, ScreenH);
  host.Capture(images.OldImage);
  for (auto _ : state) {
    host.StepEngine(0);
    host.DrawNextPicture(images.NewImage);
    ComposeTransitionFrame(images, EffectTable[0].Proc, 50);
    host.Present(images.WorkImage, 0, 0);
    benchmark::DoNotOptimize(host.Screen.Bits());
  }
}
} // namespace

BENCHMARK(BM_RunnerFrame)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_RunnerFrameIntoScreen)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_SerialFrame)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv) {
  return RunWithBestTimes(argc, argv, [](const TBestTimes& times) {
    auto runner = times.find("BM_RunnerFrame"), serial = times.find("BM_SerialFrame");
    if (runner == times.end() || serial == times.end() || serial->second <= 0) return;
    std::printf("\nRunner frame over serial frame at %dx%d: %.2f\n", ScreenW, ScreenH,
                runner->second / serial->second);
    auto screen = times.find("BM_RunnerFrameIntoScreen");
    if (screen != times.end() && runner->second > 0)
      std::printf("Runner frame into the screen over runner frame taken by the screen: %.2f\n",
                  screen->second / runner->second);
  });
}
