// Sound files and mixing: WAV files read and written, effect volumes, the shared content
// folder, the mixer.
#include <gtest/gtest.h>

#include <algorithm>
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

// Covers well-formed files and damaged ones that can still be played: the parser cuts the data to
// what is there and to whole frames instead of refusing the file.
TEST(WaveFile, ReadsGoodFiles) {
  struct {
    const char* Name;
    std::string File;
    uint16_t Channels, Bits;
    uint32_t Rate;
    // Expected bytes of sample data, not frames. Of 43 bytes in 4-byte frames 40 remain; a file
    // cut at 44 + 500 keeps 500 of its claimed 1000. A RIFF size of 4 + 24 + 8 + 10 leaves room
    // for 10 bytes, though the data chunk claims 30.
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
    // Samples points into the file's own bytes and is no copy, so the string has to live as long
    // as the sound. The two checks keep the whole range inside it.
    EXPECT_GE(s.Samples, reinterpret_cast<const uint8_t*>(c.File.data())) << c.Name;
    EXPECT_LE(s.Samples + s.Size, reinterpret_cast<const uint8_t*>(c.File.data()) + c.File.size())
        << c.Name;
  }
}

TEST(WaveFile, ReadsTheExtensibleFormatOfPcm) {
  std::string fmt = Fmt(0xFFFE, 2, 48000, 16);
  // The extension follows the ordinary fields: its length of 22 bytes, the valid bits per sample,
  // the channel mask and the 16-byte subformat.
  Put16(fmt, 22);
  Put16(fmt, 16);
  Put32(fmt, 3);
  Put16(fmt, 1); // subformat: PCM
  // The rest of the subformat is filler, not the standard tail, so the test also shows that its
  // first two bytes decide.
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
    // A part of the expected message. It pins down which check refused the file, since one with
    // several faults could fail for the wrong reason. A fmt chunk claiming 4 GiB, for example, is
    // cut at the end of the file and then reported as having no data chunk.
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
    // A refused file must leave the sound empty, so a caller finds no samples to play.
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
  // 1.5 s at 8000 Hz are 12000 frames, or 24000 bytes of 16-bit mono, which must come back as 1500
  // ms.
  EXPECT_EQ(s.DurationMs(), 1500u);
}

// Full volume is 0 and each step below it takes off 40, so 80 gives -20 * 40 = -800, that is -8
// dB.
TEST(SoundEffect, VolumeIsFortyHundredthsOfADecibelAStep) {
  EXPECT_EQ(EffectVolume(100), 0);
  EXPECT_EQ(EffectVolume(80), -800);
  EXPECT_EQ(EffectVolume(50), -2000);
  EXPECT_EQ(EffectVolume(0), -4000);
}

TEST(SharedFolder, WithoutTheRegistryTheProgramFolderStandsInWithoutTheCompany) {
  const char d = Platform::PathDelimiter();
  // Where the registry names a program folder, that one would be used instead of the saver's path,
  // so the expectations below would not hold.
  if (Platform::RegistryReadString(Platform::TRegistryRoot::LocalMachine,
                                   "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                   "ProgramFilesDir"))
    GTEST_SKIP() << "this system has a program-files folder";
  const std::string base = std::string("x") + d + "apps" + d;
  // The folder above Ocean is dropped from the result while Ocean itself is kept. A saver lying
  // directly in the base folder, as in the second check, has nothing to drop.
  EXPECT_EQ(SharedFolder(base + "orrinWOOD" + d + "Ocean" + d + "Ocean.scr"),
            base + "Ocean" + d + "Kestrix" + d + "Common" + d);
  EXPECT_EQ(SharedFolder(base + "Ocean.scr"), base + "Kestrix" + d + "Common" + d);
}

TEST(SoundMixer, VoicesSoundAtTheirTimeAndVolumeAndLoopsRepeat) {
  // 1000 Hz at 8 kHz: 8 frames a period; one period of 8-bit mono and 16-bit stereo.
  std::string mono8, stereo16;
  for (int i = 0; i < 8; ++i) {
    const double v = std::sin(2 * 3.14159265358979 * i / 8);
    // 8-bit samples are unsigned with silence at 128, so the wave swings between 28 and 228. The
    // 16-bit samples are signed, and their right side is left silent to show that the sides do not
    // mix.
    mono8 += char(uint8_t(128 + std::lround(100 * v)));
    Put16(stereo16, uint16_t(int16_t(std::lround(16000 * v))));
    Put16(stereo16, 0);
  }
  const std::string a = EncodeWave({1, 8000, 8}, mono8), b = EncodeWave({2, 8000, 16}, stereo16);
  TWaveSound sa, sb;
  std::string error;
  ASSERT_TRUE(ParseWave(a, sa, error));
  ASSERT_TRUE(ParseWave(b, sb, error));
  // The fields are the sound, its start and end in milliseconds, whether it loops, and its gain.
  // The first sound lasts 1 ms and so repeats 200 times between 100 and 300; the second has no end
  // time and stops when its samples run out.
  std::vector<TMixVoice> voices = {
      {sa, 100, 300, true, GainOfCentibels(0)},
      {sb, 500, UINT64_MAX, false, GainOfCentibels(-2000)},
  };
  std::vector<float> mix;
  MixVoices(voices, 0, MixRate, mix);
  // The largest absolute value of one side between two times. Samples are interleaved left and
  // right, with 44.1 frames to the millisecond.
  auto peak = [&](int channel, double fromMs, double toMs) {
    float m = 0;
    for (size_t n = size_t(fromMs * 44.1); n < size_t(toMs * 44.1); ++n)
      m = std::max(m, std::abs(mix[2 * n + size_t(channel)]));
    return m;
  };
  EXPECT_EQ(peak(0, 0, 100), 0.0f);
  // The range stays 10 ms inside the voice's start and end so that the edges do not affect the
  // result; the peak of 100 out of 128 is about 0.78.
  EXPECT_NEAR(peak(0, 110, 290), 100.0 / 128, 0.02); // looped through 200 ms
  EXPECT_NEAR(peak(1, 110, 290), 100.0 / 128, 0.02); // mono on both sides
  EXPECT_EQ(peak(0, 301, 499), 0.0f);
  EXPECT_NEAR(peak(0, 500, 501), 0.1 * 16000 / 32768, 0.01); // one period at -20 dB
  EXPECT_EQ(peak(1, 500, 501), 0.0f);
  EXPECT_EQ(peak(0, 502, 1000), 0.0f); // played once
}
// The amplitude of `hz` in values [first, first + n) of one side of a stereo mix.
double ToneAmplitude(const std::vector<float>& mix, size_t first, size_t n, double hz) {
  // Correlates the signal with a cosine and a sine of the frequency, so the phase of the tone does
  // not matter. The range should hold whole periods, or other tones leak into the result: 4410
  // frames are exactly 42 periods of 420 Hz.
  double re = 0, im = 0;
  for (size_t i = 0; i < n; ++i) {
    const double v = mix[2 * (first + i)];
    re += v * std::cos(2 * M_PI * hz * double(i) / MixRate);
    im += v * std::sin(2 * M_PI * hz * double(i) / MixRate);
  }
  return 2 * std::hypot(re, im) / double(n);
}

TEST(SoundMixer, OverlappingSoundsAreLimitedNotClippedAndTheRestIsLeftAlone) {
  // Two 420 Hz tones of 0.7 each (105 frames a period): one from the start, the other in
  // phase with it from 0.5 s; together they would reach 1.4, far past full scale.
  std::string tone;
  // Exactly one period, so the loop joins without a jump.
  for (int i = 0; i < 105; ++i) {
    const int16_t v = int16_t(std::lround(0.7 * 32767 * std::sin(2 * M_PI * i / 105)));
    Put16(tone, uint16_t(v));
    Put16(tone, uint16_t(v));
  }
  const std::string file = EncodeWave({2, MixRate, 16}, tone);
  TWaveSound sound;
  std::string error;
  ASSERT_TRUE(ParseWave(file, sound, error));
  // The second voice starts after 500 ms, or 22050 frames, which are 210 whole periods; that is
  // what keeps the two in phase.
  const std::vector<TMixVoice> voices = {{sound, 0, UINT64_MAX, true, 1.0},
                                         {sound, 500, UINT64_MAX, true, 1.0}};
  std::vector<float> raw, limited;
  // Mixes LookAhead frames more than will be limited, because the limiter must see the peaks that
  // follow the last frame it gives out.
  MixVoices(voices, 0, MixRate + TPeakLimiter::LookAhead, raw);
  limited = raw;
  TPeakLimiter limiter;
  limiter.Limit(limited, MixRate);
  // Drops the extra frames, which served only as a preview, leaving one second of two values a
  // frame.
  limited.resize(2 * MixRate);
  float peak = 0;
  for (float v : limited) peak = std::max(peak, std::fabs(v));
  EXPECT_LE(peak, TPeakLimiter::Ceiling + 1e-6f);
  // Staying under the ceiling alone would also be met by turning everything far down, so the peak
  // must come near it as well.
  EXPECT_GT(peak, 0.9f * TPeakLimiter::Ceiling);
  // Before the overlap, and before the look-ahead reaches it, every value is the sound's own.
  for (size_t n = 0; n < MixRate / 2 - TPeakLimiter::LookAhead; ++n)
    ASSERT_EQ(limited[2 * n], raw[2 * n]) << n;
  // Within it the tone keeps its shape: a steady gain, no clipped tops and so no odd
  // harmonics (clipping 1.4 at 1.0 gives a third harmonic of about 8 %).
  const size_t steady = MixRate * 3 / 4, n = 4410;
  const double fundamental = ToneAmplitude(limited, steady, n, 420);
  EXPECT_NEAR(fundamental, TPeakLimiter::Ceiling, 0.02);
  EXPECT_LT(ToneAmplitude(limited, steady, n, 3 * 420), 0.002 * fundamental);
  EXPECT_LT(ToneAmplitude(limited, steady, n, 5 * 420), 0.002 * fundamental);
  // Clipping the same mix proves that the measurement can detect the distortion: the third
  // harmonic exceeds 5 % here, against a limit of 0.2 % above.
  std::vector<float> clipped = raw;
  for (float& v : clipped) v = std::clamp(v, -1.0f, 1.0f);
  EXPECT_GT(ToneAmplitude(clipped, steady, n, 3 * 420), 0.05 * fundamental); // the fault shown

  // Fed in blocks of another size, the limiter gives the same values.
  TPeakLimiter pieces;
  std::vector<float> again, block;
  for (size_t at = 0; at < MixRate; at += 1000) {
    // 44100 frames do not divide evenly by 1000, so the last of the 45 blocks has 100.
    const size_t count = std::min<size_t>(1000, MixRate - at);
    // Each block is copied afresh from the unlimited mix with its look-ahead. Those extra frames
    // are the start of the next block and must reach the limiter unchanged when their turn comes.
    block.assign(raw.begin() + std::ptrdiff_t(2 * at),
                 raw.begin() + std::ptrdiff_t(2 * (at + count + TPeakLimiter::LookAhead)));
    pieces.Limit(block, count);
    // Keeps just the limited frames; adding the look-ahead too would repeat them at every block
    // boundary.
    again.insert(again.end(), block.begin(), block.begin() + std::ptrdiff_t(2 * count));
  }
  ASSERT_EQ(again.size(), limited.size());
  for (size_t i = 0; i < again.size(); ++i) ASSERT_NEAR(again[i], limited[i], 1e-6f) << i;
}
} // namespace
