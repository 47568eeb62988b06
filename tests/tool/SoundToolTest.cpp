// lagoon show --audio and --audio-out: the sound events of a headless show, and its mix.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "../unit/support/TestScratch.h"
#include "../unit/support/WaveTestFiles.h"
#include "core/Text.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "sound/WaveFile.h"

namespace fs = std::filesystem;

namespace {
using TRun = TToolRun;

// The lines that start with "t=", and the time each gives.
std::vector<std::string> Events(const std::string& output, const std::string& holding = "") {
  std::vector<std::string> lines;
  for (const std::string& line : SplitLines(output))
    if (line.rfind("t=", 0) == 0 && line.find(holding) != std::string::npos) lines.push_back(line);
  return lines;
}
int64_t TimeOf(const std::string& line) {
  return StrToIntDef(line.substr(2, line.find(' ') - 2), -1);
}

class SoundTool : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = fs::path(Platform::TempPath()) / TestScratchName("lagoon-soundtool-");
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    TRun demo = MakeDemoSaver(Dir.string(), "160x120", Saver);
    ASSERT_EQ(demo.Status, 0) << demo.Output;
  }
  void TearDown() override { fs::remove_all(Dir); }
  TRun Show(const std::string& options, const std::string& viewer = "") {
    std::string viewerOption;
    if (!viewer.empty()) {
      EXPECT_TRUE(Platform::WriteWholeFile((Dir / "v.ini").string(), viewer));
      viewerOption = " --viewer " + (Dir / "v.ini").string();
    }
    return RunTool("show " + Saver + " -o " + (Dir / "f").string() +
                   " --screen 64x48 --every 100000 " + options + viewerOption);
  }
  fs::path Dir;
  std::string Saver;
};
} // namespace

TEST_F(SoundTool, AudioPrintsMusicAndPictureSoundsInTimeOrder) {
  // The mirror lake stays 20 s.
  TRun run = Show("--seconds 30 --audio", "[Setting]\r\nDuration=20\r\n");
  ASSERT_EQ(run.Status, 0) << run.Output;
  const std::vector<std::string> events = Events(run.Output);
  // The music list in order at MusicVolume 80, the mirror lake's surf looped at SoundVolume 90.
  ASSERT_GE(events.size(), 5u) << run.Output;
  EXPECT_EQ(events[0], "t=0 music=Tide.wav volume=800");
  EXPECT_EQ(events[1], "t=0 sound=0 file=Surf.wav loop=1 volume=-400");
  EXPECT_EQ(events[2], "t=0 index=0 file=Lake.qvp effect=none loaded=1");
  // The bird every 3 to 8 seconds (whole seconds, in the first pass after them), once each.
  const std::vector<std::string> birds = Events(run.Output, "file=Bird.wav");
  ASSERT_GE(birds.size(), 2u) << run.Output;
  for (size_t i = 0; i < birds.size(); ++i) {
    const int64_t wait = TimeOf(birds[i]) - (i ? TimeOf(birds[i - 1]) : 0);
    EXPECT_GE(wait, 3000) << birds[i];
    EXPECT_LT(wait, 8050) << birds[i];
    EXPECT_NE(birds[i].find("sound=1 file=Bird.wav loop=0 volume=-400"), std::string::npos);
  }
  // The river has no sounds: the lake's stop when it is loaded.
  const std::vector<std::string> river = Events(run.Output, "file=River.qvp");
  const std::vector<std::string> stops = Events(run.Output, "sounds=stop");
  ASSERT_EQ(river.size(), 1u);
  ASSERT_EQ(stops.size(), 1u) << run.Output;
  EXPECT_EQ(TimeOf(stops[0]), TimeOf(river[0]));
  // Each piece lasts 12 s; the next starts in the first pass after its end.
  const std::vector<std::string> music = Events(run.Output, "music=");
  ASSERT_EQ(music.size(), 3u) << run.Output;
  const char* const order[] = {"Tide.wav", "Dusk.wav", "Tide.wav"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NE(music[i].find(std::string(" music=") + order[i] + " volume=800"), std::string::npos)
        << music[i];
    EXPECT_GE(TimeOf(music[i]), int64_t(12000 * i));
    EXPECT_LT(TimeOf(music[i]), int64_t(12000 * i + 100));
  }
  for (size_t i = 1; i < events.size(); ++i)
    EXPECT_LE(TimeOf(events[i - 1]), TimeOf(events[i])) << events[i];
  // Six seconds a picture: a piece of music ends while a transition runs (at 36 s), and its
  // line still comes after the change's.
  TRun changes = Show("--seconds 40 --audio");
  const std::vector<std::string> all = Events(changes.Output);
  ASSERT_GE(all.size(), 12u) << changes.Output;
  for (size_t i = 1; i < all.size(); ++i)
    EXPECT_LE(TimeOf(all[i - 1]), TimeOf(all[i])) << changes.Output;
  // Without --audio the show prints picture changes alone.
  TRun quiet = Show("--seconds 30", "[Setting]\r\nDuration=20\r\n");
  EXPECT_TRUE(Events(quiet.Output, "sound").empty());
  EXPECT_TRUE(Events(quiet.Output, "music").empty());
}

TEST_F(SoundTool, SoundOffLoadsNoSoundWhileTheMusicPlays) {
  TRun run = Show("--seconds 15 --audio", "[Setting]\r\nSound=0\r\n");
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_TRUE(Events(run.Output, "sound").empty()) << run.Output;
  EXPECT_EQ(Events(run.Output, "music=").size(), 2u) << run.Output;
}

TEST_F(SoundTool, AMusicFileThatDoesNotOpenLeavesTheRunSilent) {
  // The first file of the viewer's list does not open (as the media control interface does
  // not open it): the line says why, and the run has no music.
  struct {
    const char* Name;
    std::string Content; // none: the file does not exist
    const char* Reason;
  } cases[] = {
      {"song.mid", "", "no such file"},
      {"fake.mid", "not a MIDI file at all", "it is named as a MIDI file but is none"},
      {"noise.mp3", std::string(4000, 'x'), "neither the mixer nor FFmpeg reads it"},
  };
  for (const auto& c : cases) {
    const std::string file = (Dir / c.Name).string();
    if (!c.Content.empty()) {
      ASSERT_TRUE(Platform::WriteWholeFile(file, c.Content));
    }
    const std::string viewer = "[Setting]\r\nCustomMusic=1\r\nShuffleMusic=0\r\nSound=0\r\n"
                               "[MusicList]\r\n" +
                               file + "=\r\n" + Saver + "=\r\n";
    TRun run = Show("--seconds 20 --audio", viewer);
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(Events(run.Output, "music="),
              std::vector<std::string>{"t=0 music=" + std::string(c.Name) + " error=" + c.Reason})
        << c.Name;
  }
}

namespace {
// A Standard MIDI File: `count` quarter notes of A4 (440 Hz) at 120 beats a minute on the
// piano, each held for a quarter.
std::string MidiNotes(int count) {
  auto vlq = [](uint32_t n) {
    std::string b(1, char(n & 0x7F));
    for (n >>= 7; n; n >>= 7) b.insert(b.begin(), char((n & 0x7F) | 0x80));
    return b;
  };
  std::string track = vlq(0) + std::string("\xC0\x00", 2);
  for (int i = 0; i < count; ++i)
    track += vlq(0) + "\x90\x45\x64" + vlq(480) + std::string("\x80\x45\x00", 3);
  track += vlq(0) + std::string("\xFF\x2F\x00", 3);
  auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  return "MThd" + be32(6) + std::string("\x00\x00\x00\x01\x01\xE0", 6) + "MTrk" +
         be32(uint32_t(track.size())) + track;
}
} // namespace

TEST_F(SoundTool, Mp3OggFlacMidiAndWavMusicIsHeardAndEndsAfterItsLength) {
  // Two seconds each of 440, 660 and 880 Hz (MP3, OGG, FLAC), four quarter notes of A4 (MIDI,
  // 2 s and the notes' release), then 550 Hz (WAV), in order at MusicVolume 80.
  struct {
    const char* Name;
    double Hz;
  } files[] = {{"a.mp3", 440}, {"b.ogg", 660}, {"c.flac", 880}, {"d.mid", 440}, {"e.wav", 550}};
  std::string list;
  for (const auto& f : files) {
    const std::string path = (Dir / f.Name).string();
    if (std::string(f.Name) == "d.mid") {
      ASSERT_TRUE(Platform::WriteWholeFile(path, MidiNotes(4)));
    } else {
      const std::string command = "ffmpeg -loglevel error -y -f lavfi -i sine=frequency=" +
                                  IntToStr(int64_t(f.Hz)) + ":duration=2 -ar 44100 '" + path + "'";
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    list += path + "=\r\n";
  }
  const std::string mix = (Dir / "mix.wav").string();
  TRun run = Show("--seconds 14 --audio --audio-out " + mix,
                  "[Setting]\r\nCustomMusic=1\r\nShuffleMusic=0\r\nSound=0\r\n[MusicList]\r\n" +
                      list);
  ASSERT_EQ(run.Status, 0) << run.Output;
  const std::vector<std::string> music = Events(run.Output, "music=");
  ASSERT_GE(music.size(), 5u) << run.Output;
  std::vector<int64_t> starts;
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NE(music[i].find(std::string(" music=") + files[i].Name + " volume=800"),
              std::string::npos)
        << music[i];
    starts.push_back(TimeOf(music[i]));
  }
  // Each of the first three lasts its 2 s (and the pass of 33 ms that notices the end).
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_GE(starts[i] - starts[i - 1], 2000) << run.Output;
    EXPECT_LT(starts[i] - starts[i - 1], 2150) << run.Output;
  }
  // The MIDI file's notes sound for 2 s, their release a little longer.
  EXPECT_GE(starts[4] - starts[3], 2000) << run.Output;
  EXPECT_LT(starts[4] - starts[3], 6000) << run.Output;

  std::string bytes, error;
  ASSERT_TRUE(Platform::ReadWholeFile(mix, bytes));
  TWaveSound s;
  ASSERT_TRUE(ParseWave(bytes, s, error)) << error;
  // A tone's amplitude, and the level of everything, in 0.2 s from `from` seconds.
  auto analyse = [&](double from, double hz, double& tone, double& rms) {
    const size_t first = size_t(from * 44100), n = 8820;
    double re = 0, im = 0, sum = 0;
    for (size_t i = 0; i < n; ++i) {
      const uint8_t* p = s.Samples + (first + i) * 4;
      const double v = int16_t(uint16_t(p[0] | p[1] << 8));
      re += v * std::cos(2 * M_PI * hz * double(i) / 44100);
      im += v * std::sin(2 * M_PI * hz * double(i) / 44100);
      sum += v * v;
    }
    tone = 2 * std::hypot(re, im) / double(n);
    rms = std::sqrt(sum / double(n));
  };
  for (size_t i = 0; i < 5; ++i) {
    double tone = 0, rms = 0;
    analyse(double(starts[i]) / 1000 + 0.6, files[i].Hz, tone, rms);
    if (i == 3) {
      // The piano's A4: its fundamental stands out of a clearly heard mix.
      EXPECT_GT(rms, 500) << files[i].Name;
      EXPECT_GT(tone, 0.3 * rms) << files[i].Name;
    } else {
      // FFmpeg's sine is an eighth of full scale (4096), here at 80 %: the tone alone.
      EXPECT_NEAR(tone, 0.8 * 4096, 250) << files[i].Name;
      EXPECT_NEAR(rms, tone / std::sqrt(2.0), 150) << files[i].Name;
    }
  }
}

TEST_F(SoundTool, AudioOutMixesTheMusicAtItsVolume) {
  // One second of 500 Hz at 8 kHz as the viewer's music: the mix hears it again and again,
  // at MusicVolume 80.
  const std::string tone = (Dir / "tone.wav").string();
  ASSERT_TRUE(
      Platform::WriteWholeFile(tone, EncodeWave({1, 8000, 16}, WaveTest::Tone(500, 8000, 1.0))));
  const std::string mix = (Dir / "mix.wav").string();
  TRun run = Show("--seconds 5 --audio-out " + mix,
                  "[Setting]\r\nCustomMusic=1\r\nSound=0\r\n[MusicList]\r\n" + tone + "=\r\n");
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_NE(run.Output.find("AudioOut=" + mix), std::string::npos);
  EXPECT_TRUE(Events(run.Output, "music").empty()); // events only with --audio
  std::string bytes, error;
  ASSERT_TRUE(Platform::ReadWholeFile(mix, bytes));
  TWaveSound s;
  ASSERT_TRUE(ParseWave(bytes, s, error)) << error;
  EXPECT_EQ(s.Format.Channels, 2);
  EXPECT_EQ(s.Format.SampleRate, 44100u);
  EXPECT_EQ(s.Format.BitsPerSample, 16);
  EXPECT_NEAR(double(s.Frames()), 5.0 * 44100, 44100 * 0.1);
  // The tone's amplitude (12000 of 32767 in the source) in windows of the first five seconds.
  auto amplitude = [&](double from) {
    const size_t first = size_t(from * 44100), n = 4410;
    double re = 0, im = 0;
    for (size_t i = 0; i < n; ++i) {
      const uint8_t* p = s.Samples + (first + i) * 4;
      const double v = int16_t(uint16_t(p[0] | p[1] << 8));
      re += v * std::cos(2 * M_PI * 500 * double(i) / 44100);
      im += v * std::sin(2 * M_PI * 500 * double(i) / 44100);
    }
    return 2 * std::hypot(re, im) / double(n);
  };
  for (double t : {0.2, 1.4, 2.6, 4.5}) EXPECT_NEAR(amplitude(t), 0.8 * 12000, 300) << t;
}

TEST_F(SoundTool, AudioOutRefusesWhatItCannotWrite) {
  TRun run = Show("--seconds 30000 --audio-out " + (Dir / "x.wav").string());
  EXPECT_EQ(run.Status, 1) << run.Output;
  EXPECT_NE(run.Output.find("--audio-out"), std::string::npos) << run.Output;
  run = Show("--seconds 2 --audio-out " + (Dir / "nowhere" / "x.wav").string());
  EXPECT_EQ(run.Status, 1) << run.Output;
  EXPECT_NE(run.Output.find("cannot write " + (Dir / "nowhere" / "x.wav").string() +
                            ": No such file or directory"),
            std::string::npos)
      << run.Output;
}
