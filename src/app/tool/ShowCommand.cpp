// lagoon show: runs a saver's full-screen show on a headless screen with a virtual clock.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "app/tool/FrameFolder.h"
#include "app/tool/Progress.h"
#include "app/tool/SaverCheck.h"
#include "app/tool/ShowRun.h"
#include "core/Text.h"
#include "core/TimeOfDay.h"
#include "platform/Files.h"
#include "platform/posix/ImageFiles.h"
#include "player/VuzeScrSvr.h"
#include "project/ViewerSettings.h"

namespace fs = std::filesystem;

namespace {
// The longest mix --audio-out writes: a WAV file holds at most 4 GiB.
constexpr int32_t MaxMixSeconds = 24000;

// The defaults and limits told here are literals in Run and MaxMixSeconds (1024x768, 60, 30, 20,
// 10:10:30, 24000), so a change to one needs the other changed too.
const char* const Usage =
    "usage: lagoon show SAVER -o DIR [--screen WxH] [--seconds T] [--every K] [--viewer INI]\n"
    "                   [--seed N] [--frame-cost MS] [--time HH:MM:SS] [--stats] [--audio]\n"
    "                   [--audio-out OUT.wav] [--frame-times] [--force] [--no-directdraw]\n"
    "\n"
    "Runs the full-screen show of SAVER (a .scr with its project) as Windows would with /S,\n"
    "on a headless screen of WxH (default 1024x768) for T seconds of virtual time (default\n"
    "60; decimals allowed). Every picture frame advances the clock by the 33 ms pacing and\n"
    "every transition frame by MS (default 20). Every K-th frame of either kind (default 30)\n"
    "is written to DIR as frame-NNNNNN.png, NNNNNN the frame's number counted from 1 (a DIR\n"
    "holding frames of an earlier run is refused; --force removes them first);\n"
    "--frame-times prints for each the virtual time its pass ran at: frame=NNNNNN t=MS. The\n"
    "viewer settings file is the one beside SAVER (SAVER up to its last '.', then '.ini'),\n"
    "or INI. The clock, and with it the random generator, starts at N (default 0). Rain,\n"
    "snow and the clock are drawn as with /S; the clock (the saver's ShowClock and ClockPos)\n"
    "shows the virtual time of day, which starts at --time (default 10:10:30). The screen\n"
    "offers DirectDraw, as Windows does: a saver with DirectX=1 (in its settings or the\n"
    "viewer's) is drawn into a back surface of the DirectXQuality size that is stretched\n"
    "over the whole screen, as the player draws it; --no-directdraw shows it as on a system\n"
    "without DirectDraw (GDI over the screen, pictures fitted as Stretch and Proportional\n"
    "say). One line per\n"
    "picture change, written as it happens:\n"
    "  t=MS index=I file=NAME effect=NUMBER|none loaded=1\n"
    "  t=MS index=I file=NAME effect=NUMBER|none loaded=0 reason=TEXT\n"
    "--audio adds, in time order among them, one line per sound event: a music file starts\n"
    "(V the volume sent, 0 to 1000), an effect buffer plays (CB in hundredths of a decibel),\n"
    "the effects stop:\n"
    "  t=MS music=FILE volume=V\n"
    "  t=MS music=FILE error=TEXT   (the file does not open; the music stops there)\n"
    "  t=MS sound=DEVICE file=NAME loop=0|1 volume=CB\n"
    "  t=MS sounds=stop\n"
    "Music files (WAV, MP3, OGG, FLAC, MIDI, WMA) are decoded as the Linux player plays\n"
    "them, with SDL2_mixer (MIDI through FluidSynth and a General MIDI sound font) and FFmpeg\n"
    "for WMA, and end after the length they decode to. --audio-out also mixes what would be\n"
    "heard (the music and the pictures' WAV sounds, volumes applied, loops looped) into\n"
    "OUT.wav, 44.1 kHz 16-bit stereo, at most 24000 seconds; where sounds overlap past full\n"
    "scale a look-ahead limiter brings them down (nothing is clipped, nothing else scaled);\n"
    "of each music file the mix holds the first 20 minutes.\n"
    "--stats adds the mean, 95th-percentile and longest time a pass spends outside its wait,\n"
    "for the passes that present a picture and for transition frames apart; the work the\n"
    "player does beside the passes (the next picture made ready while one shows) is waited\n"
    "for before each pass, out of its time, as a real clock gives it the picture's seconds.\n"
    "On a terminal, standard error shows the progress.\n";

// Six padded digits keep the names in frame order when sorted by name, up to frame 999999; a
// longer number widens the name. The buffer has room for any count: 6 characters, up to 19 digits,
// 4 for the ending and the closing zero make 30.
std::string FrameName(const std::string& dir, int64_t number) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(number));
  return (fs::path(dir) / name).string();
}

// The screen as it looks: opaque (object blends leave their alpha in the bytes).
void WriteFrame(const std::string& path, const TBitmap32& screen) {
  std::string error;
  TBitmap32 shown = screen;
  // Sets the top byte alone, so the colour stays: 0x00123456 becomes 0xFF123456.
  for (size_t i = 0; i < shown.PixelCount(); ++i) shown.Bits()[i] |= 0xFF000000u;
  // A frame that cannot be written throws out of Run and ends the show there, while bad arguments
  // return through Fail.
  if (!Platform::WritePng(path, shown, error)) throw EError(error);
}

// Mean, 95th percentile and maximum of `ms` as NAMEMeanMs=..., NAMEP95Ms=..., NAMEMaxMs=...
void PrintStats(const char* name, std::vector<double> ms) {
  // No samples, no lines: a show without transitions prints no TransitionFrame figures. It also
  // guards the division and the size() - 1 below, which would wrap at zero.
  if (ms.empty()) return;
  double sum = 0;
  for (double m : ms) sum += m;
  std::sort(ms.begin(), ms.end());
  // Nearest rank, 95 % of the count rounded up, less one for the index: 20 samples give 1999 / 100
  // = 19, so index 18; a single sample gives index 0.
  const size_t p95 = std::min(ms.size() - 1, (ms.size() * 95 + 99) / 100 - 1);
  std::printf("%sMeanMs=%.3f\n%sP95Ms=%.3f\n%sMaxMs=%.3f\n", name, sum / double(ms.size()), name,
              ms[p95], name, ms.back());
}

// Checks the options, prepares the output, builds the show, then runs passes until the virtual
// time is used up. The summary lines come last, so output without Frames= belongs to a run that
// stopped early.
int Run(const std::vector<std::string>& args) {
  if (HelpAsked(args, Usage)) return 0;
  TArgs a(args,
          {"-o", "--screen", "--seconds", "--every", "--viewer", "--seed", "--frame-cost", "--time",
           "--audio-out"},
          {"--stats", "--audio", "--frame-times", "--force", "--no-directdraw"});
  if (const std::string p = ArgumentProblem("show", a.Positional(), {"SAVER"}, "DIR", a.Has("-o"));
      !p.empty())
    return Fail(p);
  const std::string saver = a.Positional()[0];
  const std::string outDir = a.Get("-o");
  const auto screenSize = a.GetSize("--screen").value_or(std::make_pair(1024, 768));
  const double seconds = a.GetNumber("--seconds", 60);
  const int32_t every = a.GetInt("--every", 30);
  const int32_t frameCost = a.GetInt("--frame-cost", 20);
  const int32_t seed = a.GetInt("--seed", 0);
  const uint32_t timeOfDay = a.GetTimeOfDay("--time").value_or(TimeOfDay(10, 10, 30));
  if (seconds < 0 || seconds > 24 * 3600) return Fail("--seconds must be 0 to 86400");
  // The frame loop takes the frame number modulo this value, so zero must not get through.
  if (every < 1) return Fail("--every must be at least 1");
  if (frameCost < 0 || frameCost > 60000) return Fail("--frame-cost must be 0 to 60000");
  if (const std::string problem = SaverProblem(saver); !problem.empty()) return Fail(problem);
  const std::string audioOut = a.Get("--audio-out");
  // An empty name later means that no mix is wanted, so an option given with an empty value has to
  // be refused here.
  if (a.Has("--audio-out") && (audioOut.empty() || seconds > MaxMixSeconds))
    return Fail("--audio-out needs a file and at most " + IntToStr(MaxMixSeconds) + " seconds");
  std::string viewer = a.Get("--viewer");
  // Only a file named by the option must exist; the default path beside the saver is taken without
  // this test.
  if (a.Has("--viewer") && !Platform::FileExists(viewer)) return Fail("cannot open " + viewer);
  if (viewer.empty()) viewer = ViewerSettingsPath(fs::absolute(saver).string());
  std::error_code ec;
  // Comes after the option checks, so that a mistyped value with --force does not cost the frames
  // of an earlier run.
  if (const std::string problem = PrepareFrameFolder(outDir, a.Has("--force")); !problem.empty())
    return Fail(problem);
  // Whether the mix can be written there, before the show; a file of that name stays.
  if (std::string error; !audioOut.empty() && !Platform::TSafeWrite::Open(audioOut, error))
    return Fail(error);

  // The sounds go to the recorder, which prints their events with --audio and keeps them
  // for the mix with --audio-out. A picture change is reported when its transition has
  // ended, with the time it began: the events that come during the transition wait for it,
  // so that the lines stay in time order.
  TShowRun* running = nullptr;
  const bool printAudio = a.Has("--audio");
  std::vector<std::string> heldEvents;
  // Clearing after printing makes each held line appear once, though this runs at each picture
  // change and again at the end.
  auto flushEvents = [&] {
    for (const std::string& line : heldEvents) std::printf("%s\n", line.c_str());
    heldEvents.clear();
  };
  auto inform = [](const std::string& text) { std::printf("Message=%s\n", text.c_str()); };
  auto soundEvent = [&](const std::string& line) {
    if (!printAudio) return;
    // `running` is null while the show is being built, when there is no host to ask, so events of
    // that time print at once. Example: a transition begins at 4800 and a sound plays at 5000; the
    // sound's line waits until the line with t=4800 is out.
    if (running && running->Host().Window.InTransition())
      heldEvents.push_back(line);
    else
      std::printf("%s\n", line.c_str());
  };
  TShowRun run({saver, viewer, screenSize.first, screenSize.second, uint32_t(seed),
                uint32_t(frameCost), timeOfDay, !audioOut.empty(), !a.Has("--no-directdraw")},
               inform, soundEvent);
  // What the preparation had to say has already gone out through `inform`, and this ends as
  // success, not as a failure. Host and recorder do not exist in this case.
  if (!run.Prepared()) return 0;
  running = &run;
  THeadlessHost& host = run.Host();
  TSoundRecorder& recorder = run.Recorder();

  TVuzeScrSvr& window = host.Window;
  // Has to be set before Show, or changes reported while the show starts would go unprinted.
  window.OnPictureChange = [&](const TPictureChange& c) {
    const std::string effect = c.Effect > 0 ? IntToStr(c.Effect) : std::string("none");
    const std::string loaded =
        c.Loaded ? std::string("loaded=1") : "loaded=0 reason=" + LivingPictureError(c.LoadError);
    // Ticks count from the seed, so it is taken off to get show time. Unsigned arithmetic keeps
    // this right for a negative seed: with -1 the clock starts at 4294967295, and tick 32 gives
    // t=33.
    std::printf("t=%u index=%d file=%s effect=%s %s\n", c.Tick - uint32_t(seed), c.Index,
                BareFileName(c.File).c_str(), effect.c_str(), loaded.c_str());
    flushEvents();
  };
  run.Show();
  for (const auto& m : host.Screen.Messages) {
    std::string text = m.second;
    // Keeps each message on one output line. The replacement holds backslashes and letters, no
    // real line break, so the search comes to an end.
    for (size_t p; (p = text.find("\r\n")) != std::string::npos;) text.replace(p, 2, "\\r\\n");
    std::printf("Message=%s\n", text.c_str());
  }

  // Every pass presents a frame: a picture's, or one of a running transition. A transition
  // that has begun plays to its end.
  int64_t frames = 0, written = 0;
  // Pass times are kept only when they are asked for: a long show would pile them up.
  const bool stats = a.Has("--stats");
  const bool frameTimes = a.Has("--frame-times");
  std::vector<double> passMs, transitionMs;
  // Rounded to the nearest millisecond; the limit of 86400 seconds gives 86400000, which fits 32
  // bits.
  const uint32_t runMs = uint32_t(std::llround(seconds * 1000));
  TProgress progress("show");
  // Frame 0 is used for this picture alone, as passes are numbered from 1. It counts in Written
  // but not in Frames.
  if (!window.IdleHandlerInstalled()) {
    // The empty window: black until input ends it.
    WriteFrame(FrameName(outDir, 0), host.Screen.Screen);
    ++written;
  }
  // The time is tested before a pass, so the last one may end past the limit: with 0.1 seconds and
  // picture passes of 33 ms from 0, passes begin at 0, 33, 66 and 99.
  while (run.Elapsed() < runMs || window.InTransition()) {
    // Read before the pass, which moves the clock on; --frame-times reports this start.
    const uint32_t at = run.Elapsed();
    // Must stay ahead of t0, or the side work would be counted in the pass's time.
    if (stats) window.WaitForSideWork();
    const auto t0 = std::chrono::steady_clock::now();
    TFramePass pass;
    // A pass that returns false ends the show early and is neither timed nor counted.
    if (!run.Pass(&pass)) break;
    const auto t1 = std::chrono::steady_clock::now();
    // Real time from the steady clock, unlike `at`, which is virtual.
    const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    if (stats) (pass.TransitionFrame ? transitionMs : passMs).push_back(ms);
    ++frames;
    // With 30, frames 30, 60 and 90 are written; the first frame is not, unless K is 1.
    if (frames % every == 0) {
      WriteFrame(FrameName(outDir, frames), host.Screen.Screen);
      ++written;
      if (frameTimes) std::printf("frame=%06lld t=%u\n", static_cast<long long>(frames), at);
    }
    char state[96];
    std::snprintf(state, sizeof state, "%.1f of %g s, %lld frames", double(run.Elapsed()) / 1000,
                  seconds, static_cast<long long>(frames));
    progress.Update(state);
  }
  progress.Finish();
  // The order matters: closing ends the voices still sounding, which can bring more events and
  // belongs in the mix. The flush then prints what is still held, such as events of a transition
  // that was broken off.
  run.Close();
  flushEvents();
  if (!audioOut.empty()) {
    std::string error;
    // Takes the clock's own value, seed included, as the recorder reads the same clock. A failure
    // returns before the summary is printed.
    if (!recorder.WriteMix(host.Clock.Now(), audioOut, error)) return Fail(error);
    std::printf("AudioOut=%s\n", audioOut.c_str());
  }

  std::printf("Frames=%lld\nWritten=%lld\nOutput=%s\nTransitionFrames=%d\n",
              static_cast<long long>(frames), static_cast<long long>(written), outDir.c_str(),
              host.TransitionFrames);
  if (stats) {
    PrintStats("Pass", passMs);
    PrintStats("TransitionFrame", transitionMs);
  }
  return 0;
}

TCommandRegistrar reg({"show", "run a saver's show headless and write frames", Run});
} // namespace
