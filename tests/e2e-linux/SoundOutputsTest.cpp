// The SDL sound outputs, heard for real: tests/e2e-linux/sound.sh starts a private PulseAudio
// server with a null sink, points PULSE_SERVER at it and names the sink's monitor in
// LAGOON_SOUND_MONITOR. The test records that monitor with parec while it plays through the
// outputs, and measures the level of each test tone in windows of 0.1 s. Waits poll the
// recording with a deadline.
//
// The program also runs as a child of itself (--child-...) for what needs another process:
// a second instance beside one that holds the sound lock, and a start without a sound server.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/Sound.h"
#include "platform/sdl/SdlSound.h"
#include "player/ShowOptions.h"
#include "player/ShowSounds.h"

extern char** environ;

namespace {
constexpr int Rate = 44100;          // of the recording, mono
constexpr size_t Window = Rate / 10; // frames a level is measured over
constexpr size_t Hop = Window / 4;
// A tone of amplitude 10000 measures 5000; the sink's silence 0.
constexpr double Heard = 1000;
constexpr double Quiet = 150;

using Clock = std::chrono::steady_clock;

std::string Scratch() {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/lagoon-sound.XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  return folder;
}

// ---- files to play

void WriteFile(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

void Put16(std::string& s, uint32_t v) {
  s += char(v & 0xFF), s += char(v >> 8 & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF), Put16(s, v >> 16);
}

struct TTone {
  double Hz = 1000;
  double Seconds = 0.5;
  uint32_t SampleRate = 22050;
  uint16_t Channels = 1;
  uint16_t Bits = 16;
  double Amplitude = 10000;
};

// The samples of a sine tone as a WAV file's data: 8-bit unsigned or 16-bit signed.
std::string ToneSamples(const TTone& t) {
  std::string data;
  const size_t frames = size_t(t.SampleRate * t.Seconds);
  for (size_t i = 0; i < frames; ++i) {
    const double v = t.Amplitude * std::sin(2 * M_PI * t.Hz * double(i) / t.SampleRate);
    for (int c = 0; c < t.Channels; ++c) {
      if (t.Bits == 8)
        data += char(uint8_t(std::lround(128 + v / 256)));
      else
        Put16(data, uint16_t(int16_t(std::lround(v))));
    }
  }
  return data;
}

std::string ToneWav(const std::string& name, const TTone& t) {
  const std::string data = ToneSamples(t);
  std::string w = "RIFF";
  Put32(w, uint32_t(36 + data.size()));
  w += "WAVEfmt ";
  Put32(w, 16);
  Put16(w, 1);
  Put16(w, t.Channels);
  Put32(w, t.SampleRate);
  const uint32_t block = t.Channels * t.Bits / 8u;
  Put32(w, t.SampleRate * block);
  Put16(w, block);
  Put16(w, t.Bits);
  w += "data";
  Put32(w, uint32_t(data.size()));
  const std::string path = Scratch() + "/" + name;
  WriteFile(path, w + data);
  return path;
}

// A one-track MIDI file: a flute plays A4 (440 Hz) at full velocity for `seconds` at the
// default tempo of 120 quarter notes a minute (480 ticks a quarter: 960 a second).
std::string MidiFile(const std::string& name, double seconds) {
  std::string track;
  track += std::string("\x00\xC0\x49", 3);     // program 73: flute
  track += std::string("\x00\x90\x45\x7F", 4); // note on A4
  uint32_t ticks = uint32_t(seconds * 960);
  std::string delta(1, char(ticks & 0x7F));
  while (ticks >>= 7) delta.insert(delta.begin(), char(0x80 | (ticks & 0x7F)));
  track += delta + std::string("\x80\x45\x40", 3); // note off
  track += std::string("\x00\xFF\x2F\x00", 4);     // end of track
  std::string m = "MThd";
  Put32(m, 0);
  m.back() = 6;
  m += std::string("\x00\x00\x00\x01\x01\xE0", 6);
  m += "MTrk";
  std::string length;
  for (int shift = 24; shift >= 0; shift -= 8) length += char(track.size() >> shift & 0xFF);
  m += length + track;
  const std::string path = Scratch() + "/" + name;
  WriteFile(path, m);
  return path;
}

// Runs a program to its end; its exit status, or -1 when it did not start.
int Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `wav` encoded by ffmpeg into `name` (the extension picks the format).
std::string Encode(const std::string& wav, const std::string& name,
                   const std::vector<std::string>& codec) {
  const std::string path = Scratch() + "/" + name;
  std::vector<std::string> args = {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", wav};
  args.insert(args.end(), codec.begin(), codec.end());
  args.push_back(path);
  EXPECT_EQ(Run(args), 0) << "ffmpeg made no " << name;
  return path;
}

// ---- the recording

class TRecorder {
public:
  void Start() {
    const char* monitor = std::getenv("LAGOON_SOUND_MONITOR");
    ASSERT_TRUE(monitor && *monitor) << "run through tests/e2e-linux/sound.sh";
    int pipeFds[2];
    ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    const std::string device = std::string("--device=") + monitor;
    const char* argv[] = {"parec",          device.c_str(),      "--rate=44100", "--channels=1",
                          "--format=s16le", "--latency-msec=20", "--raw",        nullptr};
    const int spawned =
        posix_spawnp(&FPid, "parec", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    ASSERT_EQ(spawned, 0) << "parec did not start";
    FFd = pipeFds[0];
    FReader = std::thread([this] { ReadAll(); });
  }

  void Stop() {
    if (FPid > 0) {
      kill(FPid, SIGTERM);
      waitpid(FPid, nullptr, 0);
      FPid = -1;
    }
    if (FReader.joinable()) FReader.join();
    if (FFd >= 0) close(FFd);
    FFd = -1;
  }

  size_t Frames() {
    std::lock_guard lock(FMutex);
    return FSamples.size();
  }

  // The level of a tone of `hz` in the window from frame `from` (Goertzel's power, scaled so
  // that a sine of amplitude A measures A / 2).
  double Level(double hz, size_t from) {
    std::lock_guard lock(FMutex);
    if (from + Window > FSamples.size()) return 0;
    const double k = 2 * std::cos(2 * M_PI * hz / Rate);
    double a = 0, b = 0;
    for (size_t i = from; i < from + Window; ++i) {
      const double next = FSamples[i] + k * a - b;
      b = a;
      a = next;
    }
    return std::sqrt(std::max(a * a + b * b - k * a * b, 0.0)) / Window;
  }

private:
  void ReadAll() {
    int16_t buffer[4096];
    size_t carry = 0; // a byte of a sample cut by the pipe
    uint8_t odd = 0;
    for (;;) {
      uint8_t* bytes = reinterpret_cast<uint8_t*>(buffer);
      if (carry) bytes[0] = odd;
      const ssize_t n = read(FFd, bytes + carry, sizeof buffer - carry);
      if (n <= 0) return;
      const size_t total = carry + size_t(n);
      std::lock_guard lock(FMutex);
      FSamples.insert(FSamples.end(), buffer, buffer + total / 2);
      carry = total % 2;
      if (carry) odd = bytes[total - 1];
    }
  }

  pid_t FPid = -1;
  int FFd = -1;
  std::thread FReader;
  std::mutex FMutex;
  std::vector<int16_t> FSamples;
};

TRecorder Recorder;

// Waits until the recording holds frame `frames`; false when the deadline passes first.
bool WaitForFrames(size_t frames, double timeoutS = 10) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutS);
  while (Recorder.Frames() < frames) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

constexpr size_t Never = SIZE_MAX;

// The first window from frame `from` on whose level of `hz` is above (`above`) or below
// `threshold`, waited for up to `timeoutS` seconds of recording; Never when none is.
size_t WaitLevel(double hz, bool above, double threshold, double timeoutS, size_t from) {
  const size_t last = from + size_t(timeoutS * Rate);
  for (size_t at = from; at <= last; at += Hop) {
    if (!WaitForFrames(at + Window, timeoutS + 10)) return Never;
    const double level = Recorder.Level(hz, at);
    if (above ? level > threshold : level < threshold) return at;
  }
  return Never;
}
size_t WaitHeard(double hz, double timeoutS = 2, size_t from = Never) {
  return WaitLevel(hz, true, Heard, timeoutS, from == Never ? Recorder.Frames() : from);
}
size_t WaitQuiet(double hz, double timeoutS = 2, size_t from = Never) {
  return WaitLevel(hz, false, Quiet, timeoutS, from == Never ? Recorder.Frames() : from);
}

// The levels of `hz` in the windows of the next `seconds` of recording, side by side.
std::vector<double> LevelsOver(double hz, double seconds) {
  const size_t from = Recorder.Frames(), to = from + size_t(seconds * Rate);
  EXPECT_TRUE(WaitForFrames(to + Window)) << "the recording stopped";
  std::vector<double> levels;
  for (size_t at = from; at + Window <= to; at += Window) levels.push_back(Recorder.Level(hz, at));
  return levels;
}
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double Lowest(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}
double Highest(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}
double Seconds(size_t frames) {
  return double(frames) / Rate;
}

// A figure worth keeping in the log, on a line of its own.
[[gnu::format(printf, 1, 2)]] void Measured(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::printf("measured: ");
  std::vprintf(format, args);
  std::printf("\n");
  va_end(args);
}

// The bytes of a WAV file's samples and their format, for LoadBuffer.
struct TBufferSound {
  Platform::TPcmFormat Format;
  std::string Samples;
};
TBufferSound BufferTone(const TTone& t) {
  return {{t.Channels, t.SampleRate, t.Bits}, ToneSamples(t)};
}
bool Load(Platform::ISoundOutput& out, int index, const TBufferSound& s) {
  return out.LoadBuffer(index, "tone.wav", s.Format,
                        reinterpret_cast<const uint8_t*>(s.Samples.data()), s.Samples.size());
}

// ---- the effect buffers and the simple sound call

class SdlEffects : public ::testing::Test {
protected:
  void SetUp() override {
    Out = Platform::CreateSdlSoundOutput();
    ASSERT_TRUE(Out->BuffersStarted());
  }
  void TearDown() override { Out.reset(); }
  std::unique_ptr<Platform::ISoundOutput> Out;
};

TEST_F(SdlEffects, ABufferPlaysOnceAtItsPitchLevelAndLength) {
  struct {
    uint16_t Bits, Channels;
    uint32_t SampleRate;
    double Hz;
  } cases[] = {{16, 1, 22050, 1000}, {8, 2, 11025, 1300}, {16, 2, 44100, 800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Bits) + "-bit, " + std::to_string(c.Channels) + " channel(s), " +
                 std::to_string(c.SampleRate) + " Hz");
    TTone tone;
    tone.Hz = c.Hz, tone.Seconds = 0.6, tone.SampleRate = c.SampleRate;
    tone.Channels = c.Channels, tone.Bits = c.Bits;
    ASSERT_TRUE(Load(*Out, 2, BufferTone(tone)));
    const size_t played = Recorder.Frames();
    Out->PlayBuffer(2, false, 0);
    const size_t heard = WaitHeard(c.Hz, 2, played);
    ASSERT_NE(heard, Never) << "not heard";
    const size_t over = WaitQuiet(c.Hz, 2, heard);
    ASSERT_NE(over, Never) << "a single play went on";
    EXPECT_NEAR(Seconds(over - heard), 0.6, 0.15);
    const double level = Recorder.Level(c.Hz, heard + (over - heard) / 2 - Window / 2);
    EXPECT_NEAR(level, 5000, 600) << "the sound's level changed";
  }
}

TEST_F(SdlEffects, ALoopedBufferGoesOnUntilStopBuffersAndStaysLoaded) {
  TTone tone;
  tone.Hz = 1200, tone.Seconds = 0.25;
  ASSERT_TRUE(Load(*Out, 0, BufferTone(tone)));
  Out->PlayBuffer(0, true, 0);
  ASSERT_NE(WaitHeard(1200), Never);
  const std::vector<double> levels = LevelsOver(1200, 1.5);
  EXPECT_GT(Lowest(levels), Heard) << "the loop of 0.25 s stopped within 1.5 s";
  Out->StopBuffers();
  EXPECT_NE(WaitQuiet(1200, 0.5), Never) << "StopBuffers did not silence the loop";
  EXPECT_LT(Highest(LevelsOver(1200, 0.5)), Quiet);
  // Stopped buffers keep their sounds.
  Out->PlayBuffer(0, false, 0);
  EXPECT_NE(WaitHeard(1200), Never) << "the buffer lost its sound at StopBuffers";
}

TEST_F(SdlEffects, VolumeInCentibelsIsTheLinearGainOfItsDecibels) {
  TTone tone;
  tone.Hz = 1000, tone.Seconds = 0.3;
  ASSERT_TRUE(Load(*Out, 5, BufferTone(tone)));
  Out->PlayBuffer(5, true, 0);
  ASSERT_NE(WaitHeard(1000), Never);
  const double full = Median(LevelsOver(1000, 0.5));
  struct {
    int32_t Volume;
    double Gain;
  } cases[] = {{-800, 0.398}, {-2000, 0.1}, {-4000, 0.01}, {-10000, 0}, {500, 1}};
  for (const auto& c : cases) {
    Out->PlayBuffer(5, true, c.Volume);
    // Past what was mixed before the change.
    ASSERT_TRUE(WaitForFrames(Recorder.Frames() + Rate / 4));
    const double level = Median(LevelsOver(1000, 0.5));
    EXPECT_NEAR(level / full, c.Gain, c.Gain * 0.12 + 0.004)
        << c.Volume << " cB: level " << level << " against " << full;
    Measured("%d cB: gain %.4f (%.1f dB), wanted %.4f", c.Volume, level / full,
             20 * std::log10(std::max(level, 1e-3) / full), c.Gain);
  }
}

TEST_F(SdlEffects, TheEightBuffersPlayTogetherAndEachStopsAndStartsAlone) {
  std::vector<double> hz;
  for (int i = 0; i < Platform::ISoundOutput::BufferCount; ++i) {
    TTone tone;
    tone.Hz = 400 + 170 * i, tone.Seconds = 0.4, tone.Amplitude = 3000;
    hz.push_back(tone.Hz);
    ASSERT_TRUE(Load(*Out, i, BufferTone(tone))) << "buffer " << i;
  }
  for (int i = 0; i < Platform::ISoundOutput::BufferCount; ++i) Out->PlayBuffer(i, true, 0);
  ASSERT_NE(WaitHeard(hz[7], 2), Never);
  ASSERT_TRUE(WaitForFrames(Recorder.Frames() + Rate / 10));
  const size_t at = Recorder.Frames() - Window;
  for (int i = 0; i < Platform::ISoundOutput::BufferCount; ++i)
    EXPECT_NEAR(Recorder.Level(hz[size_t(i)], at), 1500, 300) << "buffer " << i;
  Out->StopBuffers();
  for (double h : hz) EXPECT_NE(WaitQuiet(h, 0.5), Never) << h << " Hz went on";
  Out->PlayBuffer(3, false, 0);
  const size_t heard = WaitHeard(hz[3], 2);
  ASSERT_NE(heard, Never);
  for (int i = 0; i < Platform::ISoundOutput::BufferCount; ++i)
    if (i != 3) {
      EXPECT_LT(Recorder.Level(hz[size_t(i)], heard), Quiet) << "buffer " << i;
    }
  // A load replaces what the buffer held.
  ASSERT_NE(WaitQuiet(hz[3], 2, heard), Never);
  TTone other;
  other.Hz = 2500, other.Seconds = 0.4;
  ASSERT_TRUE(Load(*Out, 3, BufferTone(other)));
  Out->PlayBuffer(3, false, 0);
  ASSERT_NE(WaitHeard(2500, 2), Never);
  EXPECT_LT(Highest(LevelsOver(hz[3], 0.3)), Quiet);
}

TEST_F(SdlEffects, TheSimpleSoundCallPlaysBesideTheBuffersAndStopsAlone) {
  TTone fileTone;
  fileTone.Hz = 900, fileTone.Seconds = 0.3;
  const std::string file = ToneWav("simple.wav", fileTone);
  TTone bufferTone;
  bufferTone.Hz = 1500, bufferTone.Seconds = 0.3;
  ASSERT_TRUE(Load(*Out, 0, BufferTone(bufferTone)));
  Out->PlayFile(file, true);
  Out->PlayBuffer(0, true, 0);
  ASSERT_NE(WaitHeard(900), Never) << "the simple sound call played nothing";
  ASSERT_NE(WaitHeard(1500), Never);
  EXPECT_GT(Lowest(LevelsOver(900, 1)), Heard) << "the looped file stopped";
  Out->StopBuffers();
  EXPECT_NE(WaitQuiet(1500, 0.5), Never);
  EXPECT_GT(Lowest(LevelsOver(900, 0.4)), Heard) << "StopBuffers stopped the simple sound";
  Out->PlayBuffer(0, true, 0);
  Out->StopFile();
  EXPECT_NE(WaitQuiet(900, 0.5), Never) << "StopFile did not stop the file";
  EXPECT_GT(Lowest(LevelsOver(1500, 0.4)), Heard) << "StopFile stopped a buffer";
  // A file that does not play replaces the one that played, and plays nothing.
  Out->PlayFile(file, true);
  ASSERT_NE(WaitHeard(900), Never);
  Out->PlayFile(Scratch() + "/missing.wav", false);
  EXPECT_NE(WaitQuiet(900, 0.5), Never);
}

TEST_F(SdlEffects, BuffersRefuseWhatTheyCannotHold) {
  TTone tone;
  const TBufferSound good = BufferTone(tone);
  EXPECT_FALSE(Load(*Out, -1, good));
  EXPECT_FALSE(Load(*Out, Platform::ISoundOutput::BufferCount, good));
  const uint8_t few[2] = {0, 0};
  EXPECT_FALSE(Out->LoadBuffer(0, "short.wav", good.Format, few, sizeof few));
  // 4 MB at 100 frames a second would become 7 GB at the device's rate: refused before
  // anything is allocated for it.
  const std::string slow(size_t(4) << 20, '\x80');
  EXPECT_FALSE(Out->LoadBuffer(1, "slow.wav", {1, 100, 8},
                               reinterpret_cast<const uint8_t*>(slow.data()), slow.size()));
  EXPECT_FALSE(Out->LoadBuffer(1, "odd.wav", {3, 22050, 16},
                               reinterpret_cast<const uint8_t*>(good.Samples.data()),
                               good.Samples.size()));
  // A refused load leaves the buffer empty: it plays nothing.
  ASSERT_TRUE(Load(*Out, 1, good));
  Out->PlayBuffer(1, true, 0);
  ASSERT_NE(WaitHeard(tone.Hz), Never);
  EXPECT_FALSE(Out->LoadBuffer(1, "slow.wav", {1, 100, 8},
                               reinterpret_cast<const uint8_t*>(slow.data()), slow.size()));
  EXPECT_NE(WaitQuiet(tone.Hz, 0.5), Never);
  Out->PlayBuffer(1, true, 0);
  EXPECT_LT(Highest(LevelsOver(tone.Hz, 0.4)), Quiet);
}

// ---- music

// Waits for the end of a music file the way a host does: SDL's event queue, with the flag
// taken on the event. The seconds it took; negative when no end came in `timeoutS`.
double WaitForMusicEnd(double timeoutS) {
  const auto start = Clock::now();
  const auto deadline = start + std::chrono::duration<double>(timeoutS);
  while (Clock::now() < deadline) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 50) && event.type == Platform::SdlMusicEndEvent()) {
      EXPECT_TRUE(Platform::TakeSdlMusicEnd()) << "an event without the flag";
      return std::chrono::duration<double>(Clock::now() - start).count();
    }
  }
  return -1;
}

void DrainMusicEnds() {
  SDL_FlushEvent(Platform::SdlMusicEndEvent());
  Platform::TakeSdlMusicEnd();
}

class SdlMusic : public ::testing::Test {
protected:
  void SetUp() override {
    Music = Platform::CreateSdlMusicOutput();
    ASSERT_NE(Platform::SdlMusicEndEvent(), 0u);
    DrainMusicEnds();
  }
  void TearDown() override {
    Music.reset();
    DrainMusicEnds();
  }
  std::unique_ptr<Platform::IMusicOutput> Music;
};

TEST_F(SdlMusic, AWavFileIsHeardAndItsEndReachesTheMainThreadOnce) {
  TTone tone;
  tone.Hz = 440, tone.Seconds = 0.8;
  const std::string file = ToneWav("music.wav", tone);
  ASSERT_TRUE(Music->Open(file));
  Music->SetVolume(1000);
  const size_t played = Recorder.Frames();
  const auto playedAt = Clock::now();
  ASSERT_TRUE(Music->Play());
  const size_t heard = WaitHeard(440, 2, played);
  ASSERT_NE(heard, Never) << "the music was not heard";
  EXPECT_FALSE(Music->AtEnd()) << "at its end while it plays";
  ASSERT_TRUE(WaitForFrames(heard + 2 * Window));
  EXPECT_NEAR(Recorder.Level(440, heard + Window), 5000, 600);
  ASSERT_GE(WaitForMusicEnd(5), 0) << "no end of the music reported";
  const double took = std::chrono::duration<double>(Clock::now() - playedAt).count();
  EXPECT_GT(took, 0.6) << "the end came before the file had played";
  Measured("the end of a 0.8 s WAV file reached the main thread %.2f s after Play", took);
  EXPECT_TRUE(Music->AtEnd());
  EXPECT_FALSE(Platform::TakeSdlMusicEnd()) << "one end reported twice";
  EXPECT_NE(WaitQuiet(440, 1, heard), Never);
  // Played again from its start, it ends again.
  ASSERT_TRUE(Music->Play());
  EXPECT_FALSE(Music->AtEnd());
  ASSERT_NE(WaitHeard(440), Never);
  EXPECT_GE(WaitForMusicEnd(5), 0);
  // Closing a file that plays reports no end.
  ASSERT_TRUE(Music->Open(file));
  ASSERT_TRUE(Music->Play());
  ASSERT_NE(WaitHeard(440), Never);
  Music->Close();
  EXPECT_FALSE(Music->AtEnd());
  EXPECT_NE(WaitQuiet(440, 0.5), Never);
  EXPECT_LT(WaitForMusicEnd(1), 0) << "Close reported an end";
}

struct TMusicKind {
  const char* Name;
  double Hz;
  std::string (*Make)(const std::string& wav);
};
const TMusicKind MusicKinds[] = {
    {"WAV", 330, [](const std::string& wav) { return wav; }},
    {"MP3", 330,
     [](const std::string& wav) {
       return Encode(wav, "music.mp3", {"-c:a", "libmp3lame"});
     }},
    {"OGG", 330,
     [](const std::string& wav) {
       return Encode(wav, "music.ogg", {"-c:a", "libvorbis"});
     }},
    {"FLAC", 330,
     [](const std::string& wav) {
       return Encode(wav, "music.flac", {"-c:a", "flac"});
     }},
    {"WMA", 330,
     [](const std::string& wav) {
       return Encode(wav, "music.wma", {"-c:a", "wmav2", "-b:a", "128k"});
     }},
    {"MIDI", 440, [](const std::string&) { return MidiFile("music.mid", 0.9); }},
};

// Plays the open file from its start and measures the level of `hz` from 0.2 s to 0.6 s
// after it is first heard, then waits for its end. The median level; 0 when not heard.
double PlayAndMeasure(Platform::IMusicOutput& music, double hz) {
  const size_t played = Recorder.Frames();
  EXPECT_TRUE(music.Play());
  const size_t heard = WaitLevel(hz, true, Quiet * 2, 3, played);
  if (heard == Never) return 0;
  EXPECT_TRUE(WaitForFrames(heard + Rate * 6 / 10 + Window));
  std::vector<double> levels;
  for (size_t at = heard + Rate / 5; at < heard + Rate * 6 / 10; at += Window)
    levels.push_back(Recorder.Level(hz, at));
  EXPECT_GE(WaitForMusicEnd(5), 0) << "no end reported";
  EXPECT_TRUE(music.AtEnd());
  EXPECT_NE(WaitQuiet(hz, 1), Never);
  return Median(levels);
}

TEST_F(SdlMusic, EveryKindOfFileIsHeardAtItsVolumeAndReportsItsEnd) {
  TTone tone;
  tone.Hz = 330, tone.Seconds = 0.9, tone.SampleRate = 44100, tone.Channels = 2;
  const std::string wav = ToneWav("source.wav", tone);
  for (const TMusicKind& kind : MusicKinds) {
    SCOPED_TRACE(kind.Name);
    const std::string file = kind.Make(wav);
    ASSERT_TRUE(Music->Open(file)) << file;
    Music->SetVolume(1000);
    const double full = PlayAndMeasure(*Music, kind.Hz);
    ASSERT_GT(full, 0) << "not heard";
    if (std::string(kind.Name) != "MIDI") {
      EXPECT_NEAR(full, 5000, 800);
    }
    // MusicVolume 50 sends 500: half the amplitude, 6 dB below; a second play starts the
    // file again.
    Music->SetVolume(500);
    const double half = PlayAndMeasure(*Music, kind.Hz);
    EXPECT_NEAR(half / full, 0.5, 0.06) << "level " << half << " at 500 against " << full;
    Measured("%s: level %.0f at 1000, %.0f at 500 (%.1f dB)", kind.Name, full, half,
             20 * std::log10(half / full));
    Music->Close();
  }
}

TEST_F(SdlMusic, FilesThatDoNotPlayDoNotOpen) {
  std::string asfHead("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16);
  std::string noise;
  for (int i = 0; i < 20000; ++i) noise += char((i * 7919 + (i >> 3) * 104729) & 0xFF);
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"empty.mp3", ""},
      {"text.mid", "This is no music.\n"},
      {"noise.ogg", noise},
      {"noise.wma", asfHead + noise},
      {"noise.wav", "RIFF\x10\0\0\0WAVEdata" + noise},
  };
  for (const auto& c : cases) {
    const std::string path = Scratch() + "/" + c.Name;
    WriteFile(path, c.Bytes);
    EXPECT_FALSE(Music->Open(path)) << c.Name;
    EXPECT_FALSE(Music->AtEnd()) << c.Name;
  }
  EXPECT_FALSE(Music->Open(Scratch() + "/missing.mp3"));
  EXPECT_FALSE(Music->Play()) << "played with nothing open";
}

TEST_F(SdlMusic, ACutWmaFilePlaysWhatItHoldsAndEnds) {
  TTone tone;
  tone.Hz = 550, tone.Seconds = 1.5, tone.SampleRate = 44100;
  const std::string wma = Encode(ToneWav("long.wav", tone), "long.wma", {"-c:a", "wmav2"});
  std::string bytes;
  {
    FILE* f = std::fopen(wma.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
  }
  const std::string cut = Scratch() + "/cut.wma";
  WriteFile(cut, bytes.substr(0, bytes.size() / 2 + 37));
  ASSERT_TRUE(Music->Open(cut));
  ASSERT_TRUE(Music->Play());
  ASSERT_NE(WaitHeard(550), Never);
  const double took = WaitForMusicEnd(4);
  EXPECT_GT(took, 0.3);
  EXPECT_LT(took, 1.5);
  EXPECT_TRUE(Music->AtEnd());
}

// The show's music logic on these outputs, driven as a host drives it: on the end of a file
// it calls MediaPlayerNotify on the main thread, which opens the next file of the list.
TEST(SdlShowMusic, TheMusicListPlaysInOrderAcrossTheEndsOfItsFiles) {
  auto effects = Platform::CreateSdlSoundOutput();
  auto music = Platform::CreateSdlMusicOutput();
  DrainMusicEnds();
  TTone a, b;
  a.Hz = 440, a.Seconds = 0.7;
  b.Hz = 660, b.Seconds = 0.7;
  TShowOptions options;
  options.MusicOn = true;
  options.MusicInOrder = true;
  options.MusicVolume = 100;
  options.MusicFile = ToneWav("a.wav", a) + ";" + ToneWav("b.wav", b);
  std::vector<double> order; // the tone of each stretch heard, in turn
  {
    TShowSounds sounds(*effects, *music, {});
    const size_t start = Recorder.Frames();
    sounds.StartMusic(options);
    int ends = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(8);
    while (ends < 3 && Clock::now() < deadline) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, 50) && event.type != Platform::SdlMusicEndEvent()) continue;
      if (Platform::TakeSdlMusicEnd()) {
        ++ends;
        sounds.MediaPlayerNotify();
      }
    }
    EXPECT_EQ(ends, 3) << "the list stopped";
    ASSERT_TRUE(WaitForFrames(Recorder.Frames() + Rate / 2));
    for (size_t at = start; at + Window <= Recorder.Frames(); at += Hop) {
      const double la = Recorder.Level(440, at), lb = Recorder.Level(660, at);
      const double tone = la > Heard && lb < Quiet ? 440 : lb > Heard && la < Quiet ? 660 : 0;
      if (tone != 0 && (order.empty() || order.back() != tone)) order.push_back(tone);
    }
  }
  EXPECT_EQ(order, (std::vector<double>{440, 660, 440, 660}));
}

// ---- other processes

struct TChild {
  pid_t Pid = -1;
  int In = -1;  // its standard input: closing it ends the child
  int Out = -1; // its standard output

  // The next line it writes, waited for up to `timeoutS`; "" at its end or the deadline.
  std::string ReadLine(double timeoutS = 10) {
    std::string line;
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutS);
    while (Clock::now() < deadline) {
      pollfd p{Out, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      char c;
      if (read(Out, &c, 1) != 1) break;
      if (c == '\n') return line;
      line += c;
    }
    return line;
  }
  int End() {
    if (In >= 0) close(In);
    In = -1;
    int status = 0;
    if (Pid > 0) waitpid(Pid, &status, 0);
    Pid = -1;
    if (Out >= 0) close(Out);
    Out = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ~TChild() { End(); }
};

// This program again with `args`, its environment changed by `env` ("NAME=value", or "NAME"
// to remove it).
void Spawn(TChild& child, const std::vector<std::string>& args,
           const std::vector<std::string>& env) {
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool changed = false;
    for (const std::string& v : env) changed = changed || v.substr(0, v.find('=')) == name;
    if (!changed) environment.push_back(entry);
  }
  for (const std::string& v : env)
    if (v.find('=') != std::string::npos) environment.push_back(v);
  std::vector<char*> envp, argv;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = "/proc/self/exe";
  argv.push_back(self.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  int in[2], out[2];
  ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  const int spawned =
      posix_spawn(&child.Pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  child.In = in[1];
  child.Out = out[0];
  ASSERT_EQ(spawned, 0);
}

std::string FreshRuntimeFolder() {
  std::string pattern = Scratch() + "/runtime.XXXXXX";
  EXPECT_NE(mkdtemp(pattern.data()), nullptr);
  return pattern;
}

TEST(SdlSoundLock, OnlyTheInstanceThatHoldsTheLockPlaysUntilItEnds) {
  const std::string runtime = "XDG_RUNTIME_DIR=" + FreshRuntimeFolder();
  TChild first, second, third;
  Spawn(first, {"--child-play", "700"}, {runtime});
  ASSERT_EQ(first.ReadLine(), "lock=1");
  ASSERT_EQ(first.ReadLine(), "playing");
  ASSERT_NE(WaitHeard(700, 3), Never) << "the first instance was not heard";
  Spawn(second, {"--child-play", "1100"}, {runtime});
  ASSERT_EQ(second.ReadLine(), "lock=0");
  ASSERT_EQ(second.ReadLine(), "playing");
  const std::vector<double> levels = LevelsOver(1100, 1);
  EXPECT_LT(Highest(levels), Quiet) << "the second instance was heard";
  EXPECT_EQ(first.End(), 0);
  EXPECT_NE(WaitQuiet(700, 1), Never);
  // The lock goes with the process that held it.
  Spawn(third, {"--child-play", "1100"}, {runtime});
  ASSERT_EQ(third.ReadLine(), "lock=1");
  ASSERT_EQ(third.ReadLine(), "playing");
  EXPECT_NE(WaitHeard(1100, 3), Never) << "the instance after the first was not heard";
  EXPECT_EQ(third.End(), 0);
  EXPECT_EQ(second.End(), 0);
}

TEST(SdlNoDevice, OutputsPlaySilentlyWithoutAnError) {
  TChild child;
  Spawn(child, {"--child-no-device"},
        {"XDG_RUNTIME_DIR=" + FreshRuntimeFolder(), "SDL_AUDIODRIVER=pulseaudio",
         "PULSE_SERVER=unix:" + Scratch() + "/no-server"});
  EXPECT_EQ(child.ReadLine(), "lock=1");
  EXPECT_EQ(child.ReadLine(), "buffers=1 load=1 music=0");
  EXPECT_EQ(child.End(), 0);
}

// ---- the children

// Plays a looped tone of `hz` on buffer 0 until its standard input ends.
int ChildPlay(double hz) {
  auto out = Platform::CreateSdlSoundOutput();
  std::printf("lock=%d\n", int(Platform::TakeSoundLock()));
  TTone tone;
  tone.Hz = hz, tone.Seconds = 0.5;
  if (!out->BuffersStarted() || !Load(*out, 0, BufferTone(tone))) return 1;
  out->PlayBuffer(0, true, 0);
  std::printf("playing\n");
  std::fflush(stdout);
  char c;
  while (read(0, &c, 1) > 0) {
  }
  return 0;
}

// Makes both outputs with no sound server to reach and uses them.
int ChildNoDevice() {
  auto effects = Platform::CreateSdlSoundOutput();
  auto music = Platform::CreateSdlMusicOutput();
  std::printf("lock=%d\n", int(Platform::TakeSoundLock()));
  TTone tone;
  const bool loaded = Load(*effects, 0, BufferTone(tone));
  effects->PlayBuffer(0, true, 0);
  effects->PlayFile(ToneWav("child.wav", tone), true);
  effects->StopBuffers();
  effects->StopFile();
  const bool opened = music->Open(ToneWav("child-music.wav", tone));
  music->SetVolume(500);
  music->Play();
  std::printf("buffers=%d load=%d music=%d\n", int(effects->BuffersStarted()), int(loaded),
              int(opened));
  return 0;
}
} // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--child-play") return ChildPlay(std::atof(argv[2]));
  if (argc == 2 && std::string(argv[1]) == "--child-no-device") return ChildNoDevice();
  ::testing::InitGoogleTest(&argc, argv);
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL's events did not start: %s\n", SDL_GetError());
    return 1;
  }
  Recorder.Start();
  if (!WaitForFrames(Window, 20)) {
    std::fprintf(stderr, "parec recorded nothing\n");
    Recorder.Stop();
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  Recorder.Stop();
  SDL_Quit();
  return result;
}
