// The music and sound side of one frame-loop pass with music lists of 2 and 10,000 files:
// the picture sounds' schedule every pass, and a change of music file (the end of one file,
// the next chosen at random) as often as every pass, on outputs that play nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Random.h"
#include "picture/Project.h"
#include "platform/Sound.h"
#include "player/ShowOptions.h"
#include "player/ShowSounds.h"

namespace {
class TSilentOutput : public Platform::ISoundOutput, public Platform::IMusicOutput {
public:
  bool BuffersStarted() override { return true; }
  bool LoadBuffer(int, const std::string&, const Platform::TPcmFormat&, const uint8_t*,
                  size_t) override {
    return true;
  }
  void PlayBuffer(int, bool, int32_t) override {}
  void StopBuffers() override {}
  void PlayFile(const std::string&, bool) override {}
  void StopFile() override {}
  bool Open(const std::string& file) override { return !file.empty(); }
  bool Play() override { return true; }
  void SetVolume(uint32_t) override {}
  bool AtEnd() override { return true; }
  void Close() override {}
};

void BM_PassWithMusicList(benchmark::State& state) {
  const int64_t files = state.range(0);
  TShowOptions settings;
  settings.MusicOn = true;
  for (int64_t i = 0; i < files; ++i)
    settings.MusicFile += "C:\\Music\\piece" + std::to_string(i) + ".mp3;";
  TSilentOutput output;
  TShowSounds sounds(output, output, {"T\\", "S\\", "P\\"});
  sounds.CreateSoundEffects(100);
  sounds.StartMusic(settings);
  TProject picture; // no sounds of its own
  sounds.LoadPictureSounds(picture, 0);
  Rng::SetState(1);
  uint32_t now = 0;
  for (auto _ : state) {
    sounds.ScheduleSounds(now += 33);
    sounds.MediaPlayerNotify();
    benchmark::DoNotOptimize(sounds.MusicIndex);
  }
}
BENCHMARK(BM_PassWithMusicList)->Arg(2)->Arg(10000)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StartMusic(benchmark::State& state) {
  TShowOptions settings;
  settings.MusicOn = true;
  for (int64_t i = 0; i < state.range(0); ++i)
    settings.MusicFile += "C:\\Music\\piece" + std::to_string(i) + ".mp3;";
  TSilentOutput output;
  for (auto _ : state) {
    TShowSounds sounds(output, output, {"T\\", "S\\", "P\\"});
    sounds.StartMusic(settings);
    benchmark::DoNotOptimize(sounds.MusicList.data());
  }
}
BENCHMARK(BM_StartMusic)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
