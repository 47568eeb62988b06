// lagoon render: the frames a living picture shows, as PNG files, on a virtual clock.
#include <cstdio>

#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "core/Clock.h"
#include "core/Error.h"
#include "core/Random.h"
#include "picture/AnimEngine.h"
#include "picture/Project.h"
#include "platform/Files.h"
#include "platform/posix/ImageFiles.h"

namespace {
const char* const Help =
    "usage: lagoon render FILE.qvp -o DIR [--size WxH] [--proportional] [--frames N]\n"
    "                     [--step MS] [--seed S] [--speed PERCENT]\n"
    "\n"
    "Animates a living picture as the screen saver window does and writes DIR/frame-0000.png\n"
    "(the still picture right after preparing) and one PNG per step after it. --size scales\n"
    "the picture first (--proportional keeps its aspect ratio), --frames is the number of\n"
    "steps (default 30), --step the milliseconds the clock advances before each (default 33),\n"
    "--seed seeds the random generator (default 1), --speed is the animation speed in percent\n"
    "(default 100).\n";

void WriteFrame(const std::string& dir, int index, const TBitmap32& frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%04d.png", index);
  std::string error;
  if (!Platform::WritePng(dir + "/" + name, frame, error))
    throw EError("cannot write " + dir + "/" + name + ": " + error);
}

int Run(const std::vector<std::string>& argv) {
  if (HelpAsked(argv, Help)) return 0;
  TArgs args(argv, {"-o", "--size", "--frames", "--step", "--seed", "--speed"}, {"--proportional"});
  if (args.Positional().size() != 1 || !args.Has("-o"))
    return Fail("render needs FILE.qvp and -o DIR (see --help)");
  const int frames = args.GetInt("--frames", 30);
  const int step = args.GetInt("--step", 33);
  const int speed = args.GetInt("--speed", 100);
  const uint32_t seed = uint32_t(args.GetInt("--seed", 1));
  if (frames < 0 || frames > 9999) return Fail("--frames must be 0 to 9999");
  if (step < 0) return Fail("--step must not be negative");
  const auto size = args.GetSize("--size");

  const std::string dir = args.Get("-o");
  if (!Platform::DirectoryExists(dir) && !Platform::CreateDir(dir))
    return Fail("cannot create " + dir);

  const std::string path = args.Positional()[0];
  TProject project;
  if (!project.Load(path)) return Fail(path + ": " + project.LastError);
  project.SetSpeedPercent(speed);
  if (size) ScalePicture(args.Has("--proportional"), project, size->first, size->second);

  TVirtualClock clock(1000);
  Rng::SetState(seed);
  TAnimEngine engine;
  engine.FixedSeed = seed;
  engine.SetProject(&project);
  engine.SetWeather(false);
  engine.Prepare();
  WriteFrame(dir, 0, engine.GetOutput());
  engine.SetWeather(project.Weather.Kind > 0);
  for (int i = 1; i <= frames; ++i) {
    clock.Advance(uint32_t(step));
    engine.Step();
    WriteFrame(dir, i, engine.GetOutput());
  }
  std::printf("Frames=%d\nWidth=%d\nHeight=%d\nDirectory=%s\n", frames + 1, engine.Width(),
              engine.Height(), dir.c_str());
  return 0;
}

TCommandRegistrar reg({"render", "write the animated frames of a living picture as PNG files",
                       Run});
} // namespace
