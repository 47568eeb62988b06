// lagoon video, judged as a viewer of the file would judge it: ffprobe for its streams,
// ffmpeg for its decoded frames and sound, compared with what `lagoon show` computes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "../unit/support/TestScratch.h"
#include "ToolRun.h"
#include "../unit/support/WaveTestFiles.h"
#include "core/Text.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/posix/ImageFiles.h"
#include "sound/WaveFile.h"

namespace fs = std::filesystem;

namespace {
// A shell command's standard output (its errors dropped).
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// ffprobe's streams of a file, each as its Key=value pairs, and the container's duration.
struct TProbe {
  std::vector<std::map<std::string, std::string>> Streams;
  double Duration = -1;
};
TProbe Probe(const std::string& path) {
  TProbe probe;
  const std::string text =
      Output("ffprobe -v error -count_frames -show_entries "
             "stream=codec_type,codec_name,width,height,r_frame_rate,pix_fmt,nb_read_frames,"
             "sample_rate,channels:format=duration -of compact '" + path + "'");
  for (const std::string& line : SplitLines(text)) {
    std::map<std::string, std::string> fields;
    size_t at = line.find('|');
    while (at != std::string::npos) {
      const size_t next = line.find('|', at + 1);
      const std::string field = line.substr(at + 1, next - at - 1);
      const size_t eq = field.find('=');
      if (eq != std::string::npos) fields[field.substr(0, eq)] = field.substr(eq + 1);
      at = next;
    }
    if (line.rfind("stream|", 0) == 0) probe.Streams.push_back(fields);
    if (line.rfind("format|", 0) == 0) probe.Duration = std::atof(fields["duration"].c_str());
  }
  return probe;
}

// Peak signal-to-noise ratio of the colour channels of two images of one size, in dB.
double Psnr(const TBitmap32& a, const TBitmap32& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Empty()) return 0;
  double sum = 0;
  for (size_t i = 0; i < a.PixelCount(); ++i)
    for (int shift : {0, 8, 16}) {
      const double d = double(a.Bits()[i] >> shift & 255) - double(b.Bits()[i] >> shift & 255);
      sum += d * d;
    }
  const double mse = sum / (3.0 * double(a.PixelCount()));
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

TBitmap32 Png(const std::string& path) {
  TBitmap32 image;
  std::string error;
  EXPECT_TRUE(Platform::ReadPng(path, image, error)) << path << ": " << error;
  return image;
}

// Frames decoded by ffmpeg as 8-bit RGB, the yuv420p ones read as BT.709 in the studio range
// that the file says; `select` picks them (an expression of n, the frame's number).
std::vector<TBitmap32> DecodedFrames(const std::string& path, const std::string& select,
                                     int width, int height, const std::string& raw) {
  Output("ffmpeg -v error -y -i '" + path + "' -vf \"select='" + select +
         "',scale=in_color_matrix=bt709:in_range=tv:out_range=pc:flags=bicubic+accurate_rnd+"
         "full_chroma_int\" -vsync 0 -f rawvideo -pix_fmt rgb24 '" + raw + "'");
  std::string bytes;
  EXPECT_TRUE(Platform::ReadWholeFile(raw, bytes)) << raw;
  std::vector<TBitmap32> frames;
  const size_t size = size_t(width) * size_t(height) * 3;
  for (size_t at = 0; at + size <= bytes.size(); at += size) {
    TBitmap32& f = frames.emplace_back();
    f.SetSize(width, height);
    for (size_t i = 0; i < f.PixelCount(); ++i) {
      const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data()) + at + 3 * i;
      f.Bits()[i] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
  }
  return frames;
}

// The level of a tone of `hz` in 44.1 kHz mono samples [first, first + count), as
// tests/e2e/sound-check.py measures it (Goertzel): a tone of amplitude A gives about A / 2.
double ToneLevel(const std::vector<int16_t>& s, size_t first, size_t count, double hz) {
  const double k = 2 * std::cos(2 * M_PI * hz / 44100);
  double a = 0, b = 0;
  for (size_t i = first; i < first + count && i < s.size(); ++i) {
    const double next = s[i] + k * a - b;
    b = a;
    a = next;
  }
  return std::sqrt(std::max(a * a + b * b - k * a * b, 0.0)) / double(count);
}

// A file's sound decoded by ffmpeg as 44.1 kHz 16-bit samples of `channels` channels.
std::vector<int16_t> DecodedSound(const std::string& path, const std::string& raw, int channels) {
  Output("ffmpeg -v error -y -i '" + path + "' -f s16le -acodec pcm_s16le -ar 44100 -ac " +
         IntToStr(channels) + " '" + raw + "'");
  std::string bytes;
  EXPECT_TRUE(Platform::ReadWholeFile(raw, bytes)) << raw;
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = int16_t(uint16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8));
  return samples;
}

std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

class VideoTool : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = fs::path(Platform::TempPath()) / TestScratchName("lagoon-videotool-");
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    TToolRun demo = MakeDemoSaver(Dir.string(), "320x240", Saver);
    ASSERT_EQ(demo.Status, 0) << demo.Output;
  }
  void TearDown() override { fs::remove_all(Dir); }
  std::string Path(const std::string& name) const { return (Dir / name).string(); }
  fs::path Dir;
  std::string Saver;
};
} // namespace

TEST_F(VideoTool, TheFileHoldsTheStreamsAsked) {
  struct TCase {
    std::string Name, Options, Video, Audio;
    int Width, Height, Fps, Frames, Rate;
  };
  const TCase cases[] = {
      {"a.mp4", "--size 320x240 --fps 25 --seconds 2", "h264", "aac", 320, 240, 25, 50, 44100},
      {"b.webm", "--size 192x108 --fps 30 --seconds 1.5", "vp9", "opus", 192, 108, 30, 45, 48000},
      {"c.MKV", "--size 320x240 --fps 12 --seconds 2.5", "h264", "flac", 320, 240, 12, 30, 44100},
      {"d.mp4", "--size 160x120 --seconds 1 --no-audio", "h264", "", 160, 120, 30, 30, 0},
      {"e.gif", "--size 161x121 --fps 10 --seconds 2", "gif", "", 161, 121, 10, 20, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string out = Path(c.Name);
    TToolRun run = RunTool("video " + Saver + " -o " + out + " " + c.Options);
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("Output=" + out + "\n"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("Frames=" + IntToStr(c.Frames) + "\n"), std::string::npos);
    const TProbe probe = Probe(out);
    ASSERT_EQ(probe.Streams.size(), c.Audio.empty() ? 1u : 2u) << run.Output;
    auto v = probe.Streams[0];
    EXPECT_EQ(v["codec_type"], "video");
    EXPECT_EQ(v["codec_name"], c.Video);
    EXPECT_EQ(v["width"], IntToStr(c.Width));
    EXPECT_EQ(v["height"], IntToStr(c.Height));
    EXPECT_EQ(v["r_frame_rate"], IntToStr(c.Fps) + "/1");
    EXPECT_EQ(v["nb_read_frames"], IntToStr(c.Frames));
    if (c.Video != "gif") {
      EXPECT_EQ(v["pix_fmt"], "yuv420p");
    }
    EXPECT_NEAR(probe.Duration, double(c.Frames) / c.Fps, 0.03);
    if (!c.Audio.empty()) {
      auto a = probe.Streams[1];
      EXPECT_EQ(a["codec_type"], "audio");
      EXPECT_EQ(a["codec_name"], c.Audio);
      EXPECT_EQ(a["sample_rate"], IntToStr(c.Rate));
      EXPECT_EQ(a["channels"], "2");
    }
  }
}

TEST_F(VideoTool, FramesAreTheShowsAtTheirTimesTransitionIncluded) {
  const std::string out = Path("show.mp4");
  TToolRun run = RunTool("video " + Saver + " -o " + out + " --size 320x240 --seconds 8 --quality 75");
  ASSERT_EQ(run.Status, 0) << run.Output;
  // Every frame of the show, with the virtual time of its pass.
  TToolRun show = RunTool("show " + Saver + " -o " + Path("show") +
                          " --screen 320x240 --seconds 8 --every 1 --frame-times");
  ASSERT_EQ(show.Status, 0) << show.Output;
  std::vector<int64_t> times; // of frame-000001.png, frame-000002.png, ...
  int64_t change = -1;
  for (const std::string& line : SplitLines(show.Output)) {
    if (line.rfind("frame=", 0) == 0) times.push_back(StrToIntDef(line.substr(line.find("t=") + 2), -1));
    if (line.find("index=1 file=River.qvp") != std::string::npos)
      change = StrToIntDef(line.substr(2, line.find(' ') - 2), -1);
  }
  ASSERT_GT(times.size(), 200u);
  // The lake changes to the river at 6 s through a 1.5 s transition.
  ASSERT_GE(change, 6000) << show.Output;
  ASSERT_NE(show.Output.find("index=1 file=River.qvp effect="), std::string::npos);

  // Video frame n at 30 frames a second: the show's screen after the last pass at or before
  // n / 30 s. Frames 186 to 222 fall into the transition.
  const std::vector<int> numbers = {0, 45, 150, 186, 192, 198, 204, 239};
  std::string select;
  for (int n : numbers) select += (select.empty() ? "" : "+") + std::string("eq(n\\,") + IntToStr(n) + ")";
  const std::vector<TBitmap32> decoded = DecodedFrames(out, select, 320, 240, Path("v.rgb"));
  ASSERT_EQ(decoded.size(), numbers.size());
  char name[32];
  auto showFrame = [&](size_t index) {
    std::snprintf(name, sizeof name, "frame-%06d.png", int(index + 1));
    return Png((Dir / "show" / name).string());
  };
  for (size_t i = 0; i < numbers.size(); ++i) {
    const int n = numbers[i];
    SCOPED_TRACE("video frame " + IntToStr(n));
    size_t k = 0; // index into times of the pass shown
    while (k + 1 < times.size() && times[k + 1] * 30 <= int64_t(n) * 1000) ++k;
    const double right = Psnr(decoded[i], showFrame(k));
    EXPECT_GE(right, 35.0) << "show frame " << k + 1 << " at t=" << times[k];
    const bool inTransition = times[k] >= change && times[k] < change + 1500;
    EXPECT_EQ(inTransition, n >= 186 && n <= 222) << times[k];
    // The water moves and the transition draws on: until the transition's last frames,
    // which change little, the screen two passes off matches much worse.
    if (n >= 45 && n <= 204) {
      EXPECT_GT(right, Psnr(decoded[i], showFrame(k - 2)) + 1) << k;
      EXPECT_GT(right, Psnr(decoded[i], showFrame(k + 2)) + 1) << k;
    }
  }
}

TEST_F(VideoTool, TheSoundIsTheShowsMix) {
  // The lake's surf becomes a 1200 Hz tone, the music a 500 Hz one (longer than the video,
  // so that no restart of it falls into a window): both can be found in the decoded sound.
  const std::string project = Path("demo/project");
  ASSERT_TRUE(Platform::WriteWholeFile(project + "/files/Surf.wav",
                                       EncodeWave({1, 22050, 16}, WaveTest::Tone(1200, 22050, 4))));
  const std::string music = Path("tone.wav");
  ASSERT_TRUE(Platform::WriteWholeFile(music, EncodeWave({1, 8000, 16}, WaveTest::Tone(500, 8000, 10))));
  const std::string saver = Path("tone.scr");
  TToolRun pack = RunTool("pack " + project + " -o " + saver + " --player " + Path("player.scr"));
  ASSERT_EQ(pack.Status, 0) << pack.Output;
  ASSERT_TRUE(Platform::WriteWholeFile(
      Path("tone.ini"), "[Setting]\r\nCustomMusic=1\r\n[MusicList]\r\n" + music + "=\r\n"));

  // The MP4's AAC track: the music from the first quarter second on, the surf while the lake
  // shows (until the change at 6 s), then the music alone.
  const std::string mp4 = Path("tone.mp4");
  TToolRun run = RunTool("video " + saver + " -o " + mp4 + " --size 160x120 --seconds 8");
  ASSERT_EQ(run.Status, 0) << run.Output;
  const std::vector<int16_t> heard = DecodedSound(mp4, Path("tone.raw"), 1);
  ASSERT_NEAR(double(heard.size()), 8 * 44100, 44100 * 0.05);
  const size_t window = 44100 / 4;
  for (size_t w = 0; w + 1 < 32; ++w) {
    const double t = double(w) / 4;
    SCOPED_TRACE("t=" + std::to_string(t));
    // The tones at MusicVolume 80 and SoundVolume 90 (-4 dB): about 4800 and 3800.
    EXPECT_GT(ToneLevel(heard, w * window, window, 500), 2000);
    const double surf = ToneLevel(heard, w * window, window, 1200);
    if (t < 5.75) {
      EXPECT_GT(surf, 1500);
    } else if (t >= 6.25) {
      EXPECT_LT(surf, 100);
    }
  }

  // The MKV's FLAC track holds the very samples of `lagoon show --audio-out`.
  const std::string mkv = Path("tone.mkv");
  run = RunTool("video " + saver + " -o " + mkv + " --size 160x120 --seconds 8");
  ASSERT_EQ(run.Status, 0) << run.Output;
  TToolRun show = RunTool("show " + saver + " -o " + Path("f") + " --screen 160x120 --seconds 8 "
                          "--every 100000 --audio-out " + Path("mix.wav"));
  ASSERT_EQ(show.Status, 0) << show.Output;
  std::string bytes, error;
  ASSERT_TRUE(Platform::ReadWholeFile(Path("mix.wav"), bytes));
  TWaveSound mix;
  ASSERT_TRUE(ParseWave(bytes, mix, error)) << error;
  const std::vector<int16_t> flac = DecodedSound(mkv, Path("flac.raw"), 2);
  ASSERT_EQ(flac.size(), size_t(8 * 44100 * 2));
  ASSERT_GE(mix.Frames(), size_t(8 * 44100));
  size_t differ = 0;
  for (size_t i = 0; i < flac.size(); ++i)
    differ += flac[i] != int16_t(uint16_t(mix.Samples[2 * i] | mix.Samples[2 * i + 1] << 8));
  EXPECT_EQ(differ, 0u);
}

TEST_F(VideoTool, AGifHasItsFramesAndDelays) {
  const std::string out = Path("loop.gif");
  TToolRun run = RunTool("video " + Saver + " -o " + out + " --size 160x120 --seconds 2");
  ASSERT_EQ(run.Status, 0) << run.Output;
  // 60 frames at 30 a second: delays of 3 and 4 hundredths, 200 in all.
  const std::string packets = Output("ffprobe -v error -show_entries packet=pts,duration -of csv=p=0 '" + out + "'");
  std::vector<std::string> lines = SplitLines(packets);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  ASSERT_EQ(lines.size(), 60u) << packets;
  int64_t total = 0;
  for (const std::string& line : lines) {
    const int64_t delay = StrToIntDef(line.substr(line.find(',') + 1), -1);
    EXPECT_TRUE(delay == 3 || delay == 4) << line;
    total += delay;
  }
  EXPECT_EQ(total, 200);
  // On its palette the picture stays close to the show's.
  TToolRun show = RunTool("show " + Saver + " -o " + Path("show") +
                          " --screen 160x120 --seconds 0.1 --every 1");
  ASSERT_EQ(show.Status, 0) << show.Output;
  const std::vector<TBitmap32> first = DecodedFrames(out, "eq(n\\,0)", 160, 120, Path("g.rgb"));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_GT(Psnr(first[0], Png((Dir / "show" / "frame-000001.png").string())), 28);
}

TEST_F(VideoTool, CtrlCLeavesNoFile) {
  fs::create_directories(Dir / "out");
  fs::create_directories(Dir / "tmp");
  const std::string out = (Dir / "out" / "long.mp4").string();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("TMPDIR", (Dir / "tmp").c_str(), 1);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execl(LAGOON_TOOL, LAGOON_TOOL, "video", Saver.c_str(), "-o", out.c_str(), "--size",
          "320x240", "--seconds", "3600", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Waits until frames are being written into the temporary file beside OUT.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool writing = false;
  while (!writing && std::chrono::steady_clock::now() < deadline) {
    for (const auto& e : fs::directory_iterator(Dir / "out"))
      writing = writing || (e.is_regular_file() && e.file_size() > 10000);
    if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(writing);
  kill(pid, SIGINT);
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the tool did not end on SIGINT";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_TRUE(Entries(Dir / "out").empty());
  EXPECT_TRUE(Entries(Dir / "tmp").empty());
}

TEST_F(VideoTool, BadInputGetsOneLineAndWritesNothing) {
  ASSERT_TRUE(Platform::WriteWholeFile(Path("none.ini"), "[Setting]\r\nImageMode=2\r\n[Files]\r\n"
                                       "0=\r\n1=\r\n2=\r\n3=\r\n4=\r\n5=\r\n6=\r\n"));
  fs::create_directories(Dir / "out");
  const std::string out = (Dir / "out").string();
  struct TCase {
    std::string Args, Says;
  };
  const TCase cases[] = {
      {Saver + " -o " + out + "/x.avi", "OUT must end in .mp4, .webm, .mkv or .gif"},
      {Saver + " -o " + out + "/x", "OUT must end in"},
      {Saver + " -o " + out + "/x.mp4 --size 321x240", "H.264 in yuv420p needs an even width and height"},
      {Saver + " -o " + out + "/x.webm --size 320x125", "VP9 in yuv420p needs an even width"},
      {Saver + " -o " + out + "/x.mp4 --size 8x8", "--size must be from"},
      {Saver + " -o " + out + "/x.gif --fps 60", "--fps must be 1 to 50"},
      {Saver + " -o " + out + "/x.mp4 --fps 0", "--fps must be 1 to 120"},
      {Saver + " -o " + out + "/x.mp4 --quality 101", "--quality must be 0 to 100"},
      {Saver + " -o " + out + "/x.mp4 --seconds 0", "--seconds must be"},
      {Saver + " -o " + out + "/nowhere/x.mp4", "no folder"},
      {Saver + " -o " + out, "OUT must end in"},
      {Saver, "-o OUT is missing"},
      {Path("missing.scr") + " -o " + out + "/x.mp4", "missing.scr"},
      {Path("player.scr") + " -o " + out + "/x.mp4", "player.scr"},
      {Saver + " -o " + out + "/x.mp4 --viewer " + Path("none.ini"), "shows no picture"},
  };
  for (const TCase& c : cases) {
    TToolRun run = RunTool("video " + c.Args);
    EXPECT_EQ(run.Status, 1) << c.Args << "\n" << run.Output;
    EXPECT_EQ(SplitLines(run.Output).size(), 1u) << c.Args << "\n" << run.Output;
    EXPECT_NE(run.Output.find(c.Says), std::string::npos) << c.Args << "\n" << run.Output;
    EXPECT_EQ(run.Output.rfind("lagoon: ", 0), 0u) << run.Output;
  }
  EXPECT_TRUE(Entries(Dir / "out").empty());
  // The help tells the codecs and the quality scale.
  TToolRun help = RunTool("video --help");
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Output.find("usage: lagoon video SAVER -o OUT"), std::string::npos);
  EXPECT_NE(help.Output.find("51 - 51 Q / 100"), std::string::npos);
}
