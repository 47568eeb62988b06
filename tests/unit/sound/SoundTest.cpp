// Sound files and mixing: WAV files read and written, effect volumes, the shared content
// folder, the mixer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/WaveTestFiles.h"
#include "core/Text.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/System.h"
#include "project/SharedFolder.h"
#include "sound/SoundEffect.h"
#include "sound/SoundMixer.h"
#include "sound/WaveFile.h"

namespace {
using namespace WaveTest;

TEST(WaveFile, ReadsGoodFiles) {
  struct {
    const char* Name;
    std::string File;
    uint16_t Channels, Bits;
    uint32_t Rate;
    size_t Size;
  } cases[] = {
      {"8-bit mono", Riff(Chunk("fmt ", Fmt(1, 1, 11025, 8)) + Chunk("data", Samples(100))), 1, 8,
       11025, 100},
      {"16-bit stereo", Riff(Chunk("fmt ", Fmt(1, 2, 44100, 16)) + Chunk("data", Samples(400))), 2,
       16, 44100, 400},
      {"odd chunk padded before data",
       Riff(Chunk("fmt ", Fmt(1, 1, 8000, 16)) + Chunk("LIST", "abc") + Chunk("data", Samples(64))),
       1, 16, 8000, 64},
      {"data before fmt ", Riff(Chunk("data", Samples(64)) + Chunk("fmt ", Fmt(1, 2, 22050, 8))), 2,
       8, 22050, 64},
      {"odd data size: the partial frame is left out",
       Riff(Chunk("fmt ", Fmt(1, 2, 8000, 16)) + Chunk("data", Samples(4 * 10 + 3))), 2, 16, 8000,
       40},
      {"truncated: data claims more than the file has",
       Riff(Chunk("fmt ", Fmt(1, 1, 8000, 16)) + Chunk("data", Samples(1000))).substr(0, 44 + 500),
       1, 16, 8000, 500},
      {"RIFF size larger than the file",
       Riff(Chunk("fmt ", Fmt(1, 1, 8000, 8)) + Chunk("data", Samples(30)), 1 << 30), 1, 8, 8000,
       30},
      {"RIFF size smaller than the file: chunks end with it",
       Riff(Chunk("fmt ", Fmt(1, 1, 8000, 8)) + Chunk("data", Samples(30)), 4 + 24 + 8 + 10) +
           "trailing",
       1, 8, 8000, 10},
  };
  for (const auto& c : cases) {
    TWaveSound s;
    std::string error;
    ASSERT_TRUE(ParseWave(c.File, s, error)) << c.Name << ": " << error;
    EXPECT_EQ(s.Format.Channels, c.Channels) << c.Name;
    EXPECT_EQ(s.Format.BitsPerSample, c.Bits) << c.Name;
    EXPECT_EQ(s.Format.SampleRate, c.Rate) << c.Name;
    EXPECT_EQ(s.Size, c.Size) << c.Name;
    EXPECT_GE(s.Samples, reinterpret_cast<const uint8_t*>(c.File.data())) << c.Name;
    EXPECT_LE(s.Samples + s.Size, reinterpret_cast<const uint8_t*>(c.File.data()) + c.File.size())
        << c.Name;
  }
}

TEST(WaveFile, ReadsTheExtensibleFormatOfPcm) {
  std::string fmt = Fmt(0xFFFE, 2, 48000, 16);
  Put16(fmt, 22);
  Put16(fmt, 16);
  Put32(fmt, 3);
  Put16(fmt, 1); // subformat: PCM
  fmt += std::string(14, '\x01');
  TWaveSound s;
  std::string error;
  ASSERT_TRUE(ParseWave(Riff(Chunk("fmt ", fmt) + Chunk("data", Samples(8))), s, error)) << error;
  EXPECT_EQ(s.Format.SampleRate, 48000u);
}

TEST(WaveFile, RefusesFilesThatDoNotPlay) {
  const std::string data = Chunk("data", Samples(64));
  struct {
    const char* Name;
    std::string File;
    const char* Reason;
  } cases[] = {
      {"empty", "", "not a WAV file"},
      {"not RIFF", "RIFX" + std::string(40, 'x'), "not a WAV file"},
      {"no fmt", Riff(data), "no fmt chunk"},
      {"no data", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 8))), "no data chunk"},
      {"channels 0", Riff(Chunk("fmt ", Fmt(1, 0, 8000, 8, 1)) + data), "0 channels"},
      {"channels 9", Riff(Chunk("fmt ", Fmt(1, 9, 8000, 16)) + data), "9 channels"},
      {"0 Hz", Riff(Chunk("fmt ", Fmt(1, 1, 0, 8)) + data), "sample rate 0 Hz"},
      {"4 GHz", Riff(Chunk("fmt ", Fmt(1, 1, 0xFFFFFFFFu, 8)) + data), "out of range"},
      {"1-bit", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 1, 1)) + data), "1-bit"},
      {"64-bit", Riff(Chunk("fmt ", Fmt(1, 2, 8000, 64)) + data), "64-bit"},
      {"float", Riff(Chunk("fmt ", Fmt(3, 1, 8000, 16)) + data), "not plain PCM"},
      {"wrong block size", Riff(Chunk("fmt ", Fmt(1, 2, 8000, 16, 7)) + data), "block size 7"},
      {"short fmt", Riff(Chunk("fmt ", "abcd") + data), "too short"},
      {"empty data", Riff(Chunk("fmt ", Fmt(1, 2, 8000, 16)) + Chunk("data", "abc")), "no samples"},
      {"header only", Riff(Chunk("fmt ", Fmt(1, 2, 8000, 16))).substr(0, 20), "too short"},
      {"RIFF size shorter than its own header", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 8)) + data, 0),
       "no fmt chunk"},
      {"fmt claims 4 GiB", Riff("fmt \xff\xff\xff\xff" + Fmt(1, 1, 8000, 8)), "no data chunk"},
  };
  for (const auto& c : cases) {
    TWaveSound s;
    std::string error;
    EXPECT_FALSE(ParseWave(c.File, s, error)) << c.Name;
    EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Name << ": " << error;
    EXPECT_EQ(s.Size, 0u) << c.Name;
  }
}

TEST(WaveFile, EncodedFilesReadBackWithTheirLength) {
  const std::string pcm = Tone(440, 8000, 1.5);
  const std::string file = EncodeWave({1, 8000, 16}, pcm);
  TWaveSound s;
  std::string error;
  ASSERT_TRUE(ParseWave(file, s, error)) << error;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.Samples), s.Size), pcm);
  EXPECT_EQ(s.DurationMs(), 1500u);
}

TEST(SoundEffect, VolumeIsFortyHundredthsOfADecibelAStep) {
  EXPECT_EQ(EffectVolume(100), 0);
  EXPECT_EQ(EffectVolume(80), -800);
  EXPECT_EQ(EffectVolume(50), -2000);
  EXPECT_EQ(EffectVolume(0), -4000);
}

TEST(SharedFolder, WithoutTheRegistryTheProgramFolderStandsInWithoutTheCompany) {
  const char d = Platform::PathDelimiter();
  if (Platform::RegistryReadString(Platform::TRegistryRoot::LocalMachine,
                                   "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                   "ProgramFilesDir"))
    GTEST_SKIP() << "this system has a program-files folder";
  const std::string base = std::string("x") + d + "apps" + d;
  EXPECT_EQ(SharedFolder(base + "orrinWOOD" + d + "Ocean" + d + "Ocean.scr"),
            base + "Ocean" + d + "Kestrix" + d + "Common" + d);
  EXPECT_EQ(SharedFolder(base + "Ocean.scr"), base + "Kestrix" + d + "Common" + d);
}

TEST(SoundMixer, VoicesSoundAtTheirTimeAndVolumeAndLoopsRepeat) {
  // 1000 Hz at 8 kHz: 8 frames a period; one period of 8-bit mono and 16-bit stereo.
  std::string mono8, stereo16;
  for (int i = 0; i < 8; ++i) {
    const double v = std::sin(2 * 3.14159265358979 * i / 8);
    mono8 += char(uint8_t(128 + std::lround(100 * v)));
    Put16(stereo16, uint16_t(int16_t(std::lround(16000 * v))));
    Put16(stereo16, 0);
  }
  const std::string a = EncodeWave({1, 8000, 8}, mono8), b = EncodeWave({2, 8000, 16}, stereo16);
  TWaveSound sa, sb;
  std::string error;
  ASSERT_TRUE(ParseWave(a, sa, error));
  ASSERT_TRUE(ParseWave(b, sb, error));
  std::vector<TMixVoice> voices = {
      {sa, 100, 300, true, GainOfCentibels(0)},
      {sb, 500, UINT64_MAX, false, GainOfCentibels(-2000)},
  };
  std::vector<float> mix;
  MixVoices(voices, 0, MixRate, mix);
  auto peak = [&](int channel, double fromMs, double toMs) {
    float m = 0;
    for (size_t n = size_t(fromMs * 44.1); n < size_t(toMs * 44.1); ++n)
      m = std::max(m, std::abs(mix[2 * n + size_t(channel)]));
    return m;
  };
  EXPECT_EQ(peak(0, 0, 100), 0.0f);
  EXPECT_NEAR(peak(0, 110, 290), 100.0 / 128, 0.02); // looped through 200 ms
  EXPECT_NEAR(peak(1, 110, 290), 100.0 / 128, 0.02); // mono on both sides
  EXPECT_EQ(peak(0, 301, 499), 0.0f);
  EXPECT_NEAR(peak(0, 500, 501), 0.1 * 16000 / 32768, 0.01); // one period at -20 dB
  EXPECT_EQ(peak(1, 500, 501), 0.0f);
  EXPECT_EQ(peak(0, 502, 1000), 0.0f); // played once
}
} // namespace
