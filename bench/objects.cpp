// Animated objects over a 1920 x 1080 frame: 20 visible 128 x 128 objects (ten PNGs with
// alpha, ten animated GIFs) drawn onto the frame, next to a plain copy of the frame, with
// their ratio; the ticks of all of them; and the processor time their worker takes in one
// second of wall-clock time. Allocations during drawing and ticking are counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <new>
#include <string>
#include <thread>

#include "AllocationCounter.h"
#include "BestTimes.h"
#include "core/Random.h"
#include "picture/AnimObjects.h"
#include "picture/objects/GifEncoder.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/posix/ImageFiles.h"

namespace {
constexpr int W = 1920, H = 1080, Side = 128, Count = 20;

// The images in a folder of the temporary folder, and the object text that places the 20
// objects over the frame, each moving.
std::string MakeObjects() {
  const std::string dir = Platform::TempPath() + "lagoon-bench-objects/";
  Platform::CreateDir(dir);
  TBitmap32 png(Side, Side);
  for (int y = 0; y < Side; ++y)
    for (int x = 0; x < Side; ++x)
      png.Pixel(x, y) = Color32(uint8_t(x * 2), uint8_t(y * 2), 90, uint8_t((x + y) & 255));
  std::string error;
  Platform::WritePng(dir + "ball.png", png, error);
  Platform::TGifData gif;
  gif.Width = gif.Height = Side;
  gif.GlobalColors = {0, 0xFF0000, 0x00FF00, 0x0000FF};
  for (int f = 0; f < 4; ++f) {
    Platform::TGifFrameData frame;
    frame.Width = frame.Height = Side;
    frame.Delay = 5;
    frame.Disposal = 2;
    frame.TransparentIndex = 0;
    frame.Indices.resize(Side * Side);
    for (int i = 0; i < Side * Side; ++i) frame.Indices[size_t(i)] = uint8_t((i / Side + f) % 4);
    gif.Frames.push_back(std::move(frame));
  }
  Platform::WriteWholeFile(dir + "fish.gif", EncodeGif(gif));
  std::string text;
  for (int n = 0; n < Count; ++n) {
    text += "[Obj" + std::to_string(n) + "]\r\nObjType=" + (n % 2 ? "GIF" : "IMG") +
            "\r\nFilename=" + dir + (n % 2 ? "fish.gif" : "ball.png") +
            "\r\nMotion=7\r\nMotionSpeed=10\r\nDirFlip=1\r\nPosLeft=" +
            std::to_string(100 + (n % 10) * 170) +
            "\r\nPosTop=" + std::to_string(200 + (n / 10) * 500) + "\r\n";
  }
  return text;
}

void Prepare(TAnimObjects& objects) {
  objects.LoadFromText(MakeObjects());
  Rng::SetState(1);
  objects.Restart(W, H, W, H);
  objects.Tick(5);
}

void BM_FrameCopy(benchmark::State& state) {
  TBitmap32 from(W, H, 0xFF336699), to(W, H);
  for (auto _ : state) {
    std::memcpy(to.Bits(), from.Bits(), from.PixelCount() * sizeof(TColor32));
    benchmark::DoNotOptimize(to.Bits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_DrawObjects(benchmark::State& state) {
  TAnimObjects objects;
  Prepare(objects);
  TBitmap32 frame(W, H, 0xFF336699);
  objects.DrawVisible(frame);
  const uint64_t before = Allocations();
  for (auto _ : state) {
    objects.DrawVisible(frame);
    benchmark::DoNotOptimize(frame.Bits());
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_frame"] = double(Allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_DrawObjects)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_TickObjects(benchmark::State& state) {
  TAnimObjects objects;
  Prepare(objects);
  uint32_t now = 5;
  for (int i = 0; i < 100; ++i) objects.Tick(now += 5);
  const uint64_t before = Allocations();
  for (auto _ : state) objects.Tick(now += 5);
  state.counters["allocs_per_tick"] = double(Allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_TickObjects)->Unit(benchmark::kMicrosecond);

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One second of the worker ticking the 20 objects on the real clock while this thread sleeps.
void BM_WorkersOneSecond(benchmark::State& state) {
  TAnimObjects objects;
  Prepare(objects);
  double busy = 0;
  for (auto _ : state) {
    const double cpu0 = ProcessSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    objects.StartWorkers([] { return Platform::SystemTickCount(); });
    std::this_thread::sleep_for(std::chrono::seconds(1));
    objects.StopWorkers();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    busy = (ProcessSeconds() - cpu0) / wall;
  }
  state.counters["core_percent"] = busy * 100;
}
BENCHMARK(BM_WorkersOneSecond)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
  return RunWithBestTimes(argc, argv, [](const TBestTimes& times) {
    auto draw = times.find("BM_DrawObjects"), copy = times.find("BM_FrameCopy");
    if (draw != times.end() && copy != times.end())
      std::printf("Ratio.DrawObjects=%.2f (best draw %.3f ms, best copy %.3f ms)\n",
                  draw->second / copy->second, draw->second * 1e3, copy->second * 1e3);
  });
}
