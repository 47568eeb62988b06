// lagoon render: the frames a living picture shows, as PNG files, on a virtual clock.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>
#include <memory>

#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "app/tool/FrameFolder.h"
#include "app/tool/Progress.h"
#include "app/tool/SaverCheck.h"
#include "core/Error.h"
#include "picture/AnimEngine.h"
#include "picture/Project.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/posix/ImageFiles.h"
#include "project/SharedFolder.h"
#include "overlays/Overlays.h"

namespace {
const char* const Help =
    "usage: lagoon render FILE.qvp -o DIR [--size WxH] [--proportional] [--frames N]\n"
    "                     [--step MS] [--seed S] [--speed PERCENT] [--object-trace FILE]\n"
    "                     [--clock HH:MM:SS [--clock-corner C]] [--force]\n"
    "\n"
    "Animates a living picture as the screen saver window does and writes frame-000000.png\n"
    "(the still picture right after preparing) and one PNG per step after it,\n"
    "frame-NNNNNN.png, into DIR, with the picture's rain or snow. A DIR that holds frames of\n"
    "an earlier run is refused; --force removes them first. --size scales the picture first (--proportional keeps its aspect\n"
    "ratio), --frames is the number of steps (default 30), --step the milliseconds the clock\n"
    "advances before each (default 33), --seed seeds the random generator (default 1), so\n"
    "the same seed gives the same frames, weather included; --speed is the animation speed in\n"
    "percent (default 100). --clock draws the analogue clock as the ShowClock setting does,\n"
    "showing that time of day in frame 0 and moving on with the steps; --clock-corner C puts\n"
    "it in corner 0 (top left), 1 (top right, the default), 2 (bottom left) or 3 (bottom right).\n"
    "\n"
    "Animated objects run on the same clock without threads: every object is ticked in list\n"
    "order at each 5 ms since preparing, up to the frame's time, before the frame is drawn.\n"
    "An object image that is missing is looked for beside FILE.qvp, then in the shared content\n"
    "folder's images (Kestrix/Common/images/ beside the tool). --object-trace writes one\n"
    "line per object and frame: frame=N obj=I visible=0|1 x=X y=Y left=L top=T flipped=0|1\n"
    "alpha=A gif-frame=G (I the object's place in the list, X and Y its design position, L and\n"
    "T its screen position, A its master alpha, G the GIF frame shown or -1).\n";

// One line per object of the frame just drawn.
void TraceObjects(FILE* trace, int frame, const TAnimObjects& objects) {
  // Without --object-trace the trace is null, and the calls in Run need no test of their own.
  if (!trace) return;
  for (int i = 0; i < objects.Count(); ++i) {
    const TObjectState s = objects.Item(i).State();
    std::fprintf(trace,
                 "frame=%d obj=%d visible=%d x=%.2f y=%.2f left=%d top=%d flipped=%d alpha=%d "
                 "gif-frame=%d\n",
                 frame, i, s.Visible ? 1 : 0, s.X, s.Y, s.ScreenLeft, s.ScreenTop,
                 s.Flipped ? 1 : 0, s.Alpha, s.GifFrame);
  }
}

// The frame as the screen shows it: opaque (object blends leave their alpha in the bytes).
void WriteFrame(const std::string& dir, int index, const TBitmap32& frame) {
  char name[32];
  // Padding to six digits makes the names sort in frame order. Run allows at most 9999 steps, so
  // the last possible name is frame-009999.png, well within the 32 characters.
  std::snprintf(name, sizeof name, "frame-%06d.png", index);
  std::string error;
  // The alpha is forced in a copy, since the frame is the engine's own output and is passed as
  // const. A pixel 0x80123456 is written as 0xFF123456.
  TBitmap32 shown = frame;
  for (size_t i = 0; i < shown.PixelCount(); ++i) shown.Bits()[i] |= 0xFF000000u;
  if (!Platform::WritePng(dir + "/" + name, shown, error)) throw EError(error);
}

// Checks all options, loads the picture, and only then prepares the folder. After that it scales,
// sets where object images are looked for, starts the engine, and writes frame 0 and one frame per
// step. Problems found on the way return through Fail; a frame that cannot be written throws
// EError, and the frames before it stay in the folder.
int Run(const std::vector<std::string>& argv) {
  if (HelpAsked(argv, Help)) return 0;
  TArgs args(argv,
             {"-o", "--size", "--frames", "--step", "--seed", "--speed", "--object-trace",
              "--clock", "--clock-corner"},
             {"--proportional", "--force"});
  if (const std::string p =
          ArgumentProblem("render", args.Positional(), {"FILE.qvp"}, "DIR", args.Has("-o"));
      !p.empty())
    return Fail(p);
  const int frames = args.GetInt("--frames", 30);
  const int step = args.GetInt("--step", 33);
  const int speed = args.GetInt("--speed", 100);
  // A negative seed is accepted and wraps around: -1 becomes 4294967295.
  const uint32_t seed = uint32_t(args.GetInt("--seed", 1));
  // Zero steps are allowed and write the still picture alone.
  if (frames < 0 || frames > 9999) return Fail("--frames must be 0 to 9999");
  // A step of 0 is allowed too: the virtual clock then stands still and the objects get no ticks.
  if (step < 0 || step > 60000) return Fail("--step must be 0 to 60000");
  const auto size = args.GetSize("--size");
  const auto clockTime = args.GetTimeOfDay("--clock");
  const int corner = args.GetInt("--clock-corner", 1);
  // The corner has a default, so only Has can tell whether the user gave one. Without a clock it
  // would have no effect, so it is refused.
  if (args.Has("--clock-corner") && !clockTime) return Fail("--clock-corner needs --clock");
  if (corner < 0 || corner > 3) return Fail("--clock-corner must be 0 to 3");

  const std::string path = args.Positional()[0];
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return Fail(path + " is a folder, not a picture");
  TProject project;
  if (!project.Load(path)) return Fail(path + ": " + LivingPictureError(project.LastError));

  // Nothing is created before the input has proved good.
  const std::string dir = args.Get("-o");
  // With --force this removes the frames of an earlier run, so a picture that does not load must
  // have been refused by now.
  if (const std::string problem = PrepareFrameFolder(dir, args.Has("--force")); !problem.empty())
    return Fail(problem);
  if (size) ScalePicture(args.Has("--proportional"), project, size->first, size->second);
  // As the player looks in its temporary folder, the picture's own folder stands in for the
  // folders of missing object images.
  const size_t slash = path.find_last_of('/');
  // The slash stays on the folder: "pics/a.qvp" gives "pics/", and "a.qvp" gives "./".
  project.Objects.ReplaceMissingFolders(slash == std::string::npos ? "./"
                                                                   : path.substr(0, slash + 1));
  // Then in the shared content folder's images, as the player finds it beside its program.
  project.Objects.SetFolders(
      {SharedFolder(Platform::LongPathName(Platform::ProgramFile())), Platform::PathDelimiter()});
  // The deleter closes the file on every way out, also when WriteFrame throws; a null pointer is
  // not passed to it.
  std::unique_ptr<FILE, int (*)(FILE*)> trace(nullptr, &std::fclose);
  if (args.Has("--object-trace")) {
    trace.reset(std::fopen(args.Get("--object-trace").c_str(), "w"));
    if (!trace) return Fail("cannot write " + args.Get("--object-trace"));
  }

  // The virtual clock: every frame comes `step` ms after the one before.
  TAnimEngine engine(StandardOverlays());
  TEngineOptions options;
  options.SpeedPercent = speed;
  options.ClockOn = clockTime.has_value();
  options.ClockCorner = corner;
  // Set before Start, so that frame 0 already shows the given time.
  if (clockTime) engine.SetClockTime(*clockTime);
  // The engine gets the project by address. The project is declared before the engine and so is
  // destroyed after it.
  engine.Start(&project, options, seed);
  TProgress progress("render");
  // Frame 0 is written before any tick or step, which makes it the still picture right after
  // preparing.
  WriteFrame(dir, 0, engine.GetOutput());
  TraceObjects(trace.get(), 0, project.Objects);
  // The virtual time of the last object tick, in milliseconds. It lives outside the loop so that
  // time left over from one frame counts towards the next.
  uint64_t objectTime = 0;
  for (int i = 1; i <= frames; ++i) {
    // Computed from the frame number, so nothing drifts. The largest value, 9999 steps of 60000
    // ms, is 599940000 and still fits the 32 bits that Tick is given.
    const uint64_t frameTime = uint64_t(i) * uint64_t(step);
    // Runs every 5 ms tick that is due by this frame. With a step of 33, frame 1 gets the six
    // ticks at 5 to 30; frame 2, at 66 ms, gets the seven at 35 to 65.
    for (; objectTime + TObjectThread::TickMs <= frameTime; objectTime += TObjectThread::TickMs)
      project.Objects.Tick(uint32_t(objectTime + TObjectThread::TickMs));
    // The step draws the frame, so the objects must have had their ticks before it, and the trace
    // must come after it.
    engine.Step(uint32_t(step));
    WriteFrame(dir, i, engine.GetOutput());
    TraceObjects(trace.get(), i, project.Objects);
    progress.Update("frame " + std::to_string(i) + " of " + std::to_string(frames));
  }
  progress.Finish();
  // Frame 0 counts as well: 30 steps print Frames=31. The size is the engine's, after any --size
  // scaling.
  std::printf("Frames=%d\nWidth=%d\nHeight=%d\nDirectory=%s\n", frames + 1, engine.Width(),
              engine.Height(), dir.c_str());
  return 0;
}

TCommandRegistrar reg({"render", "write the animated frames of a living picture as PNG files",
                       Run});
} // namespace
