// lagoon video: records a saver's show, as `lagoon show` runs it, into a video file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "app/tool/Progress.h"
#include "app/tool/SaverCheck.h"
#include "app/tool/ShowRun.h"
#include "app/tool/video/GifPalette.h"
#include "app/tool/video/VideoEncoder.h"
#include "core/Error.h"
#include "core/Text.h"
#include "platform/Files.h"
#include "sound/SoundMixer.h"

namespace fs = std::filesystem;

namespace {
const char* const Usage =
    "usage: lagoon video SAVER -o OUT [--size WxH] [--seconds T] [--fps N] [--quality Q]\n"
    "                    [--time HH:MM:SS] [--seed N] [--viewer INI] [--no-audio] [--stats]\n"
    "                    [--no-directdraw]\n"
    "\n"
    "Records the full-screen show of SAVER (a .scr with its project), as `lagoon show` runs\n"
    "it, into the video file OUT: on a headless screen of WxH (default 1920x1080), on a\n"
    "virtual clock that starts at N (default 0; it seeds the random generator too), with the\n"
    "saver's clock showing the time of day from --time (default 10:10:30). OUT's extension\n"
    "gives the container and the codecs:\n"
    "  .mp4   H.264 (yuv420p, BT.709) and AAC at 192 kb/s\n"
    "  .webm  VP9 (yuv420p, BT.709) and Opus at 128 kb/s (48 kHz)\n"
    "  .mkv   H.264 (yuv420p, BT.709) and FLAC (the mix's samples unchanged)\n"
    "  .gif   an animated GIF that loops, on one palette of up to 255 colours made from all\n"
    "         its frames (the show runs twice: once for the palette), without sound\n"
    "The video has N frames a second (--fps, default 30; 1 to 120, a GIF at most 50). Each\n"
    "is the show's screen at the frame's time, transition frames included, as `lagoon show`\n"
    "computes it at the same size, seed and time (DirectDraw offered, unless\n"
    "--no-directdraw): a picture pass moves the clock by the\n"
    "33 ms pacing, a transition frame by 20 ms. The video lasts T seconds (decimals\n"
    "allowed, at most 86400) or, by default, one round of the show's pictures: the number of\n"
    "pictures in the show times (Duration + TransitionTime) after the viewer settings; a\n"
    "show of one picture, or one that does not change pictures, lasts Duration; at least\n"
    "1 second. The sound is the mix that `lagoon show --audio-out` writes (the music and the\n"
    "pictures' sounds), resampled as the codec needs; --no-audio leaves it out. Q, 0 to 100\n"
    "(default 55), is the picture's quality: H.264's CRF is 51 - 51 Q / 100 (55 gives 23,\n"
    "x264's own default; 100 is lossless, which not every player plays), VP9's\n"
    "63 - 63 Q / 100 (55 gives 28); a GIF has none. yuv420p takes even sizes only. The\n"
    "viewer settings file is the one beside SAVER (SAVER up to its last '.', then '.ini'),\n"
    "or INI. The encoders' threads use every core the tool may run on. On a terminal,\n"
    "standard error shows the frames done of all, the speed as a multiple of real time and\n"
    "the time left. OUT is written as a temporary file beside it and renamed when complete:\n"
    "an error or Ctrl-C leaves no OUT. At the end it prints Output=OUT, Video=CODEC,\n"
    "Audio=CODEC|none, Size=WxH, Fps=N, Frames=COUNT and Seconds=LENGTH; --stats adds the\n"
    "milliseconds of the show's frames, of the colour conversion and of the encoder calls,\n"
    "the whole run's, and the speed as a multiple of real time.\n";

// A volatile sig_atomic_t is the kind of variable a signal handler may set. Record reads it before
// each pass of the show.
volatile std::sig_atomic_t Interrupted = 0;

void OnInterrupt(int) {
  Interrupted = 1;
}

// A type of its own, so that an interruption is not taken for an EError. Thrown through Run's
// locals, it lets their destructors remove the temporary file before it is caught.
struct TInterruption {};

// OUT's temporary file in OUT's folder: removed unless Commit renames it to OUT.
class TTemporaryOutput {
public:
  explicit TTemporaryOutput(const std::string& out) : FOut(out) {
    const fs::path target(out);
    // A bare name such as `show.mp4` has no parent path, so the current folder is named instead.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // In the same folder as OUT, because rename works only within one file system. `dir/show.mp4`
    // gives `dir/.show.mp4.` and six characters that mkstemp fills in.
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkstemp writes the name it chose into its argument, so it needs a writable copy that ends
    // with a zero.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    if (fd < 0) throw EError("cannot create " + out);
    // The file gets the permissions of any new file, not mkstemp's owner-only ones.
    const mode_t mask = umask(0);
    // The mask can be read only by setting it, so the first call sets 0 and this one puts the old
    // value back. With a mask of 022 the file gets 0644.
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    // Only the name is needed from here on: the encoder is given the path, not this descriptor.
    close(fd);
    Path = buffer.data();
  }
  ~TTemporaryOutput() {
    if (!Path.empty()) std::remove(Path.c_str());
  }
  // A copy would hold the same path, and the first of the two to go would delete the file under
  // the other.
  TTemporaryOutput(const TTemporaryOutput&) = delete;
  TTemporaryOutput& operator=(const TTemporaryOutput&) = delete;

  void Commit() {
    // Replaces an OUT that already exists in one step. On failure the path stays set, so the
    // destructor still removes the temporary file.
    if (std::rename(Path.c_str(), FOut.c_str()) != 0) throw EError("cannot write " + FOut);
    Path.clear();
  }

  // Empty after Commit, which tells the destructor that there is nothing to remove.
  std::string Path;

private:
  std::string FOut;
};

// Progress of one run of the show: frames done of all, the speed as a multiple of real time
// and the time left (of `later` frames more after these).
class TFrameProgress {
public:
  TFrameProgress(const char* what, int64_t frames, int32_t fps, int64_t later = 0)
      : FProgress("video"), FWhat(what), FFrames(frames), FFps(fps), FLater(later),
        FStart(std::chrono::steady_clock::now()) {}
  void Update(int64_t done) {
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
    // Stays 0 while no frame is done, and the short text is used then, since the time left is a
    // division by this speed. With 300 of 900 frames done after 5 s at 30 fps it is 60 a second:
    // 2.00x real time and 10 s left, or 25 s when 900 more frames follow.
    const double perSecond = elapsed > 0 ? double(done) / elapsed : 0;
    char state[160];
    if (perSecond > 0)
      std::snprintf(state, sizeof state, "%sframe %lld of %lld, %.2fx real time, %.0f s left",
                    FWhat, static_cast<long long>(done), static_cast<long long>(FFrames),
                    perSecond / FFps, double(FFrames - done + FLater) / perSecond);
    else
      std::snprintf(state, sizeof state, "%sframe %lld of %lld", FWhat,
                    static_cast<long long>(done), static_cast<long long>(FFrames));
    FProgress.Update(state);
  }
  void Finish() { FProgress.Finish(); }

private:
  TProgress FProgress;
  // Only the pointer is kept, so the text must outlive this object; the callers pass literals.
  const char* FWhat;
  int64_t FFrames;
  int32_t FFps;
  // Counts in the time left only, not in the frames shown as the total.
  int64_t FLater;
  std::chrono::steady_clock::time_point FStart;
};

// A show made ready to run: its saver unpacked and prepared, the show started. Throws EError
// when it has nothing to show.
std::unique_ptr<TShowRun> StartShow(const TShowRunSettings& settings) {
  std::string said;
  auto inform = [&](const std::string& text) { said = text; };
  auto run = std::make_unique<TShowRun>(settings, inform, [](const std::string&) {});
  if (!run->Prepared()) throw EError(settings.Saver + " has no picture to show: " + said);
  run->Show();
  const THeadlessHost& host = run->Host();
  // Show has run by now, so a missing idle handler means the show did not get going. The first
  // message on the headless screen, if there is one, gives the reason.
  if (!host.Window.IdleHandlerInstalled()) {
    std::string text = host.Screen.Messages.empty() ? "" : host.Screen.Messages[0].second;
    // Line breaks become spaces, so the error stays on one line.
    for (size_t p; (p = text.find("\r\n")) != std::string::npos;) text.replace(p, 2, " ");
    throw EError(settings.Saver + " shows no picture: " + text);
  }
  return run;
}

// Runs the show until `frames` video frames at `fps` have their screen and hands each to
// `frame`. Frame i shows the screen of the last pass that ran at or before i / fps seconds;
// the sound (with `sound`) is handed on as far as the clock has gone, and ends with the
// last frame. `showMs` adds the time the passes took.
void Record(TShowRun& run, int64_t frames, int32_t fps,
            const std::function<void(const TBitmap32&)>& frame,
            const std::function<void(const std::vector<int16_t>&)>& sound, TFrameProgress& progress,
            double& showMs) {
  const uint64_t count = uint64_t(frames), rate = uint64_t(fps);
  // The sound lasts as long as the frames: 45 frames at 30 fps are 1.5 s, so 66150 sound frames.
  const uint64_t soundEnd = count * MixRate / rate;
  // A reference to the show's own screen, which the passes redraw. `frame` must therefore use the
  // picture before it returns.
  const TBitmap32& screen = run.Host().Screen.Screen;
  std::vector<int16_t> samples;
  uint64_t next = 0;
  // Compares elapsed ms / 1000 with count / rate, multiplied out so that no rounding creeps in.
  while (uint64_t(run.Elapsed()) * rate < count * 1000) {
    // Looked at between passes only, so a pass that has begun is finished first.
    if (Interrupted) throw TInterruption();
    const auto t0 = std::chrono::steady_clock::now();
    // Timed by itself: the encoding done in `frame` and `sound` is not part of showMs.
    const bool ran = run.Pass();
    showMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!ran) break;
    const uint64_t now = run.Elapsed();
    // Hands out the frames whose time lies before the clock's new time. At 30 fps a pass that ends
    // at 33 ms gives frame 0 but not frame 1, due at 33.3; the pass to 66 gives frame 1. A long
    // pass gives several frames alike, a short one perhaps none. A frame due exactly at `now`
    // waits for the pass that starts then.
    for (; next < count && next * 1000 < now * rate; ++next) frame(screen);
    if (sound) {
      samples.clear();
      // Samples before the clock's time are final, as later passes can only start sounds from now
      // on. The limit keeps a last pass that overshoots from adding sound beyond the video.
      run.Recorder().MixNext(std::min(soundEnd, now * MixRate / 1000), samples);
      sound(samples);
    }
    progress.Update(int64_t(next));
  }
  // A show that ended before (it never does by itself) keeps its last screen.
  for (; next < count; ++next) frame(screen);
  if (sound) {
    // The show is closed after the last use of its screen. The rest of the mix is then drawn up to
    // soundEnd, so the sound has its full length even if the passes stopped early.
    run.Close();
    samples.clear();
    run.Recorder().MixNext(soundEnd, samples);
    sound(samples);
  }
  progress.Update(int64_t(next));
  progress.Finish();
}

int Run(const std::vector<std::string>& args) {
  if (HelpAsked(args, Usage)) return 0;
  const auto runStart = std::chrono::steady_clock::now();
  TArgs a(args, {"-o", "--size", "--seconds", "--fps", "--quality", "--time", "--seed", "--viewer"},
          {"--no-audio", "--stats", "--no-directdraw"});
  if (const std::string p = ArgumentProblem("video", a.Positional(), {"SAVER"}, "OUT", a.Has("-o"));
      !p.empty())
    return Fail(p);
  const std::string saver = a.Positional()[0];
  const std::string out = a.Get("-o");
  const std::optional<TVideoKind> kind = VideoKindOf(out);
  if (!kind)
    return Fail("OUT must end in " + std::string(VideoExtensions()) + ", not '" + out + "'");
  TVideoSettings video;
  video.Kind = *kind;
  const auto size = a.GetSize("--size").value_or(std::make_pair(1920, 1080));
  video.Width = size.first;
  video.Height = size.second;
  video.Fps = a.GetInt("--fps", 30);
  video.Quality = a.GetInt("--quality", DefaultVideoQuality);
  // Also passed to the show's settings below, so a video without sound does not keep a mix.
  video.Sound = !a.Has("--no-audio") && VideoHasSound(video.Kind);
  // -1 stands for not given; the length is then taken from the show's round once the show has
  // started.
  const double seconds = a.GetNumber("--seconds", -1);
  const int32_t seed = a.GetInt("--seed", 0);
  // 10:10:30 as milliseconds of the day, 36630000.
  const uint32_t timeOfDay = a.GetTimeOfDay("--time").value_or(((10 * 60 + 10) * 60 + 30) * 1000);
  if (a.Has("--seconds") && (seconds <= 0 || seconds > 24 * 3600))
    return Fail("--seconds must be more than 0 and at most 86400");
  if (const std::string problem = VideoSettingsProblem(video); !problem.empty())
    return Fail(problem);
  if (const std::string problem = SaverProblem(saver); !problem.empty()) return Fail(problem);
  const std::string viewer = a.Get("--viewer");
  if (a.Has("--viewer") && !Platform::FileExists(viewer)) return Fail("cannot open " + viewer);
  std::error_code ec;
  // Checked here because the temporary file is made late: for a GIF, a whole run of the show comes
  // before it, and a bad OUT would be noticed only after that.
  if (fs::is_directory(out, ec)) return Fail("cannot write " + out + ": it is a folder");
  const fs::path folder = fs::path(out).has_parent_path() ? fs::path(out).parent_path() : ".";
  if (!fs::is_directory(folder, ec))
    return Fail("cannot write " + out + ": no folder " + folder.string());

  const TShowRunSettings show{saver, viewer, video.Width, video.Height, uint32_t(seed), 20,
                              timeOfDay, video.Sound, !a.Has("--no-directdraw")};
  // Ctrl-C (or a request to end) stops at the next pass, and the temporary file goes.
  struct sigaction action = {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // Installed before the show starts, so an interruption during its preparation is remembered and
  // ends the recording at its first pass.
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  double showMs = 0;
  try {
    std::unique_ptr<TShowRun> run = StartShow(show);
    // RoundMs needs the started show, so the frame count cannot be known any earlier.
    const double length = seconds > 0 ? seconds : double(run->RoundMs()) / 1000;
    // Rounded to the nearest frame, and at least one: 12.5 s at 30 fps are 375 frames, and 0.01 s
    // would round to none.
    const int64_t frames = std::max<int64_t>(1, std::llround(length * video.Fps));

    // Declared outside the GIF branch because the encoder is given its address for any kind of
    // video, so it must live as long as the encoder.
    TGifPalette palette;
    if (video.Kind == TVideoKind::Gif) {
      // The palette from every frame, then the show once more for the file.
      TFrameProgress progress("palette: ", frames, video.Fps, frames);
      // No sound function is passed, so Record leaves the mixing out of this run.
      Record(*run, frames, video.Fps, [&](const TBitmap32& screen) { palette.Count(screen); },
             nullptr, progress, showMs);
      palette.Make();
      // The first show is gone before the second is built; a plain assignment would have both
      // alive for a while. The same settings, seed and clock let the second run show the frames
      // the palette was made from.
      run.reset();
      run = StartShow(show);
    }
    // Made before the encoder, so on an exception the encoder is destroyed first and the file
    // removed after it.
    TTemporaryOutput temporary(out);
    TVideoEncoder encoder(temporary.Path, video, &palette);
    TFrameProgress progress("", frames, video.Fps);
    std::function<void(const std::vector<int16_t>&)> sound;
    // The samples are interleaved left and right, so half their number is the count of frames.
    if (video.Sound)
      sound = [&](const std::vector<int16_t>& s) { encoder.AddSound(s.data(), s.size() / 2); };
    Record(*run, frames, video.Fps, [&](const TBitmap32& screen) { encoder.AddFrame(screen); },
           sound, progress, showMs);
    // The show is let go first, then the encoder completes the file, and only then does the file
    // get its name; renaming earlier could leave an incomplete OUT.
    run.reset();
    encoder.Finish();
    temporary.Commit();

    // Printed after the rename, so these lines appear only when OUT exists. Seconds is the length
    // of the whole frames, which can differ a little from --seconds.
    std::printf("Output=%s\nVideo=%s\nAudio=%s\nSize=%dx%d\nFps=%d\nFrames=%lld\nSeconds=%.3f\n",
                out.c_str(), VideoCodecName(video.Kind),
                video.Sound ? SoundCodecName(video.Kind) : "none", video.Width, video.Height,
                video.Fps, static_cast<long long>(frames), double(frames) / video.Fps);
    if (a.Has("--stats")) {
      const double totalMs =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - runStart)
              .count();
      // For a GIF showMs holds both runs, as Record adds to it. Speed is video time over run time:
      // 900 frames at 30 fps made in 15 s give 2.00.
      std::printf("ShowMs=%.0f\nConvertMs=%.0f\nEncodeMs=%.0f\nTotalMs=%.0f\nShowShare=%.3f\n"
                  "Speed=%.2f\n",
                  showMs, encoder.ConvertMs(), encoder.EncodeMs(), totalMs, showMs / totalMs,
                  double(frames) / video.Fps * 1000 / totalMs);
    }
  } catch (const TInterruption&) {
    // The temporary file is already removed here, as leaving the try block destroyed its owner. An
    // EError is not caught and goes on to the caller.
    return Fail("interrupted: " + out + " is not written");
  }
  return 0;
}

TCommandRegistrar reg({"video", "record a saver's show into a video file", Run});
} // namespace
