// The window's music and sound effects: the music list, the sound slots' schedule and the
// sound-effect player, on fakes of the system's outputs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "../support/TestScratch.h"
#include "../support/WaveTestFiles.h"
#include "core/Random.h"
#include "core/Text.h"
#include "picture/Project.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "player/ShowOptions.h"
#include "player/ShowSounds.h"
#include "project/QvCProject.h"
#include "sound/SoundEffect.h"
#include "sound/WaveFile.h"

namespace {
using namespace WaveTest;

// Empty pieces between semicolons are dropped, and a name that already has a folder is kept as it
// is. Backslashes count as folder separators on both systems.
TEST(MusicList, SplitsAtSemicolonsAndPutsBareNamesInTheTemporaryFolder) {
  const std::string t = std::string("T") + Platform::PathDelimiter();
  struct {
    const char* Setting;
    std::vector<std::string> List;
  } cases[] = {
      {"a.mid;b.mid", {t + "a.mid", t + "b.mid"}},
      {"a.mid;", {t + "a.mid"}},
      {"a.mid", {t + "a.mid"}},
      {";;a.mid;;b.mp3;", {t + "a.mid", t + "b.mp3"}},
      {"C:\\Music\\x.mp3;y.wav", {"C:\\Music\\x.mp3", t + "y.wav"}},
      {";", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildMusicList(c.Setting, t), c.List) << c.Setting;
}

TEST(MusicList, NextIndexInOrderWrapsAndAtRandomNeverRepeats) {
  // -1 stands for nothing played yet, so the first step in order gives index 0.
  int32_t i = -1;
  std::vector<int32_t> order;
  for (int k = 0; k < 5; ++k) order.push_back(i = NextMusicIndexOf(true, i, 2));
  EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 0, 1, 0}));

  Rng::TSavedState keep;
  // A fixed state gives the same draws on each run, so a failure can be repeated.
  Rng::SetState(12345);
  i = NextMusicIndexOf(false, -1, 2);
  for (int k = 0; k < 200; ++k) {
    const int32_t next = NextMusicIndexOf(false, i, 2);
    // With two entries, the only one that is no repeat is the other: 1 - i turns 0 into 1 and 1
    // into 0.
    ASSERT_EQ(next, 1 - i) << "draw " << k;
    i = next;
  }
  // Starts from the index the loop above ended on, 0 or 1, which is valid among five as well.
  for (int k = 0; k < 200; ++k) {
    const int32_t next = NextMusicIndexOf(false, i, 5);
    ASSERT_NE(next, i);
    ASSERT_GE(next, 0);
    ASSERT_LT(next, 5);
    i = next;
  }
  // A list of one has nothing else to offer, so here the same index does come again.
  EXPECT_EQ(NextMusicIndexOf(false, 0, 1), 0);
  EXPECT_EQ(NextMusicIndexOf(true, 0, 1), 0);
}

// The lower bound can be drawn, the upper one cannot, and bounds in the wrong order are swapped:
// (7, 3) gives 3 to 6, like (3, 7). Equal bounds give that value itself.
TEST(SoundWait, RandomWaitLiesBetweenTheBounds) {
  Rng::TSavedState keep;
  Rng::SetState(99);
  EXPECT_EQ(RandomSoundWait(5, 5), 5);
  for (int k = 0; k < 100; ++k) {
    const int64_t a = RandomSoundWait(3, 7), b = RandomSoundWait(7, 3);
    EXPECT_TRUE(a >= 3 && a < 7) << a;
    EXPECT_TRUE(b >= 3 && b < 7) << b;
  }
  // The distance between these bounds is 4294967295, more than an int32_t holds, so the draw has
  // to be worked out in a wider type.
  const int64_t wide = RandomSoundWait(INT32_MIN, INT32_MAX);
  EXPECT_TRUE(wide >= INT32_MIN && wide < INT32_MAX);
}

// The system's outputs, writing down what they are asked.
class TFakeSoundOutput : public Platform::ISoundOutput {
public:
  // Set to false before CreateSoundEffects to bring the player into its simple mode.
  bool Started = true;
  std::vector<std::string> Log;
  std::array<std::string, BufferCount> Loaded;
  bool BuffersStarted() override { return Started; }
  // Accepts whatever it is given and looks at neither format nor samples, so a slot left inactive
  // in these tests was refused before this call. Loading is not logged; the name is kept for
  // PlayBuffer to report.
  bool LoadBuffer(int index, const std::string& file, const Platform::TPcmFormat&, const uint8_t*,
                  size_t) override {
    Loaded[size_t(index)] = BareFileName(file);
    return true;
  }
  void PlayBuffer(int index, bool loop, int32_t volume) override {
    Log.push_back("play " + std::to_string(index) + " " + Loaded[size_t(index)] +
                  (loop ? " loop" : " once") + " " + std::to_string(volume));
  }
  void StopBuffers() override { Log.push_back("stop"); }
  void PlayFile(const std::string& file, bool loop) override {
    Log.push_back("file " + BareFileName(file) + (loop ? " loop" : " once"));
  }
  void StopFile() override { Log.push_back("stop file"); }
};

class TFakeMusicOutput : public Platform::IMusicOutput {
public:
  // The tests set this by hand to tell MediaPlayerNotify whether the current piece is over.
  bool Ended = false;
  bool Opens = true;
  std::vector<std::string> Log;
  bool Open(const std::string& file) override {
    // Logged before the result is known to the caller, so a failed attempt shows up too.
    Log.push_back("open " + BareFileName(file));
    return Opens;
  }
  bool Play() override {
    Log.push_back("play");
    return true;
  }
  void SetVolume(uint32_t value) override { Log.push_back("volume " + std::to_string(value)); }
  bool AtEnd() override { return Ended; }
  void Close() override { Log.push_back("close"); }
};

class ShowSoundsTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char d = Platform::PathDelimiter();
    Root = Platform::TempPath() + TestScratchName("lagoon-sound-") + d;
    Platform::CreateDir(Root);
    Folders = {Root + "temp" + d, Root + "shared" + d, Root + "program" + d};
    // Parents come before their "sounds" subfolders, which could not be created otherwise.
    for (const std::string& f : {Folders.Temp, Folders.Shared, Folders.Program,
                                 Folders.Shared + "sounds" + d, Folders.Program + "sounds" + d})
      Platform::CreateDir(f);
  }
  void TearDown() override {
    // Files go first, then subfolders before their parents, so that each folder is empty when its
    // turn comes. This holds only while tests create files through Write.
    for (const std::string& f : Written) Platform::DeleteFile(f);
    const char d = Platform::PathDelimiter();
    for (const std::string& f : {Folders.Shared + "sounds" + d, Folders.Program + "sounds" + d,
                                 Folders.Temp, Folders.Shared, Folders.Program, Root})
      Platform::RemoveDir(f);
  }
  std::string Write(const std::string& path, const std::string& data) {
    // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void.
    EXPECT_TRUE(Platform::WriteWholeFile(path, data)) << path;
    Written.push_back(path);
    return path;
  }
  std::string Wav(const std::string& path) {
    return Write(path, EncodeWave({1, 8000, 16}, Tone(440, 8000, 0.1)));
  }
  // Mode 0 loops, mode 1 waits a random time between interval and maxInterval, and mode 2 waits
  // the fixed interval. Intervals are in seconds, while ScheduleSounds takes milliseconds.
  static void AddSound(TProject& p, int slot, const std::string& name, int32_t mode,
                       int32_t interval = 0, int32_t maxInterval = 0) {
    TSoundRecord& r = p.Sounds[size_t(slot)];
    r.SetFileName(name);
    r.PlayMode = mode;
    r.Interval = interval;
    r.MaxInterval = maxInterval;
  }

  std::string Root;
  TSoundFolders Folders;
  std::vector<std::string> Written;
  // The fakes belong to the fixture, so they outlive the TShowSounds that a test body builds on
  // them.
  TFakeSoundOutput Effects;
  TFakeMusicOutput Music;
};

TEST_F(ShowSoundsTest, FixedIntervalPlaysEveryTenSecondsFromTheLoad) {
  Wav(Folders.Temp + "rain.wav");
  TProject p;
  AddSound(p, 0, "rain.wav", 2, 10);
  TShowSounds s(Effects, Music, Folders);
  s.CreateSoundEffects(50);
  // Not zero, so that an interval counted from tick 0 instead of from the load would be noticed.
  const uint32_t load = 5000;
  s.LoadPictureSounds(p, load);
  std::vector<uint32_t> played;
  // ScheduleSounds returns how many sounds it started in this pass. 10000 is no multiple of 33, so
  // the first play falls on pass 304, at 10032; the next ones follow at 20064 and 30096, and a
  // fourth would lie beyond 35000.
  for (uint32_t t = load; t <= load + 35000; t += 33)
    if (s.ScheduleSounds(t) > 0) played.push_back(t - load);
  ASSERT_EQ(played.size(), 3u);
  // The first pass at or after 10 s (passes every 33 ms), then 10 s after each play.
  EXPECT_EQ(played[0], 10032u);
  EXPECT_GE(played[1] - played[0], 10000u);
  EXPECT_LT(played[1] - played[0], 10033u);
  // The volume drops by 40 for each percent below 100: 50 gives -2000, 80 gives -800 and 100 gives
  // 0.
  EXPECT_EQ(Effects.Log.back(), "play 0 rain.wav once -2000");
}

TEST_F(ShowSoundsTest, RandomIntervalWithEqualBoundsPlaysEveryFiveSeconds) {
  Wav(Folders.Temp + "bird.wav");
  TProject p;
  // Equal bounds leave the random draw no choice, so the times can be checked exactly without
  // setting the generator.
  AddSound(p, 0, "bird.wav", 1, 5, 5);
  TShowSounds s(Effects, Music, Folders);
  s.CreateSoundEffects(100);
  s.LoadPictureSounds(p, 0);
  std::vector<uint32_t> played;
  for (uint32_t t = 0; t <= 16000; t += 1000)
    if (s.ScheduleSounds(t) > 0) played.push_back(t);
  EXPECT_EQ(played, (std::vector<uint32_t>{5000, 10000, 15000}));
}

TEST_F(ShowSoundsTest, LoopingSoundStartsOnceAndAMissingFileTakesNoDevice) {
  const char d = Platform::PathDelimiter();
  Wav(Folders.Shared + "sounds" + d + "waves.wav");
  Wav(Folders.Program + "sounds" + d + "gull.wav");
  TProject p;
  AddSound(p, 0, "C:\\nowhere\\missing.wav", 0);
  // The folder in the project does not exist here; the file is found by its bare name in the
  // shared "sounds" folder, and gull.wav in the program's.
  AddSound(p, 1, "X:\\elsewhere\\waves.wav", 0);
  AddSound(p, 2, "gull.wav", 2, 3);
  TShowSounds s(Effects, Music, Folders);
  s.CreateSoundEffects(80);
  s.LoadPictureSounds(p, 0);
  EXPECT_FALSE(s.SoundSlots[0].SlotActive);
  EXPECT_TRUE(s.SoundSlots[1].SlotActive);
  // Device numbers are handed out apart from slot numbers: slot 0 found no file and used none, so
  // slot 1 gets device 0.
  EXPECT_EQ(s.SoundSlots[1].SlotDevice, 0);
  EXPECT_EQ(s.SoundSlots[2].SlotDevice, 1);
  EXPECT_EQ(s.ScheduleSounds(0), 1);
  // The loop is already running and must not be started again, and the gull is not due before
  // 3000.
  EXPECT_EQ(s.ScheduleSounds(1000), 0);
  EXPECT_EQ(s.ScheduleSounds(3000), 1);
  EXPECT_EQ(Effects.Log,
            (std::vector<std::string>{"play 0 waves.wav loop -800", "play 1 gull.wav once -800"}));
}

TEST_F(ShowSoundsTest, TheTickWrapKeepsTheInterval) {
  Wav(Folders.Temp + "rain.wav");
  TProject p;
  AddSound(p, 0, "rain.wav", 2, 10);
  TShowSounds s(Effects, Music, Folders);
  s.CreateSoundEffects(100);
  // The tick counter returns to 0 after 3001 ms, so load + 5000 is 1999. Only the unsigned
  // difference from the load still gives 5000; comparing the ticks themselves would go wrong.
  const uint32_t load = 0xFFFFFFFFu - 3000;
  s.LoadPictureSounds(p, load);
  EXPECT_EQ(s.ScheduleSounds(load + 5000), 0); // 5 s, past the wrap
  EXPECT_EQ(s.ScheduleSounds(load + 9999), 0);
  EXPECT_EQ(s.ScheduleSounds(load + 10000), 1);
}

TEST_F(ShowSoundsTest, ABadWaveFileLeavesItsSlotInactive) {
  Write(Folders.Temp + "liar.wav",
        Riff(Chunk("fmt ", Fmt(1, 9, 8000, 16)) + Chunk("data", Samples(64))));
  // The data chunk claims 0x7FFFFFFF bytes, its length being stored low byte first, but only a few
  // samples follow.
  Write(Folders.Temp + "huge.wav", Riff("data\xff\xff\xff\x7f" + Samples(16)));
  Wav(Folders.Temp + "good.wav");
  TProject p;
  AddSound(p, 0, "liar.wav", 0);
  AddSound(p, 1, "huge.wav", 0);
  AddSound(p, 2, "good.wav", 0);
  TShowSounds s(Effects, Music, Folders);
  s.CreateSoundEffects(100);
  s.LoadPictureSounds(p, 0);
  EXPECT_FALSE(s.SoundSlots[0].SlotActive);
  EXPECT_FALSE(s.SoundSlots[1].SlotActive);
  ASSERT_TRUE(s.SoundSlots[2].SlotActive);
  // Unlike a missing file, which uses up no device number.
  EXPECT_EQ(s.SoundSlots[2].SlotDevice, 2); // the bad files took their entries
  s.ScheduleSounds(0);
  EXPECT_EQ(Effects.Log, (std::vector<std::string>{"play 2 good.wav loop 0"}));

  // Without the buffers the file is checked too: a bad first sound does not play.
  Effects.Started = false;
  Effects.Log.clear();
  // A new object is needed, as s already chose its mode while the buffers were available.
  TShowSounds fallback(Effects, Music, Folders);
  fallback.CreateSoundEffects(100);
  fallback.LoadPictureSounds(p, 0);
  EXPECT_FALSE(fallback.SoundSlots[0].SlotActive);
  EXPECT_TRUE(fallback.SoundSlots[2].SlotActive);
  fallback.ScheduleSounds(0);
  // The good sound in slot 2 stays silent as well, because only the first slot plays in this mode.
  // Log.front() is evaluated only when the check fails, that is, when the log has an entry.
  EXPECT_TRUE(Effects.Log.empty()) << Effects.Log.front();
}

TEST_F(ShowSoundsTest, WithoutBuffersOnlyTheFirstSoundPlaysThroughTheSimpleCall) {
  Effects.Started = false;
  Wav(Folders.Temp + "a.wav");
  Wav(Folders.Temp + "b.wav");
  TProject p;
  AddSound(p, 0, "a.wav", 0);
  // Due after 1 s, so with buffers the pass at 2000 would play it.
  AddSound(p, 1, "b.wav", 2, 1);
  TShowSounds s(Effects, Music, Folders);
  s.CreateSoundEffects(100);
  EXPECT_EQ(s.SoundEffects->Mode, TSoundEffect::SimpleSoundMode);
  s.LoadPictureSounds(p, 0);
  s.ScheduleSounds(0);
  s.ScheduleSounds(2000);
  s.StopSounds();
  // StopSounds ends the file call only; a "stop" for the buffers would show up here.
  EXPECT_EQ(Effects.Log, (std::vector<std::string>{"file a.wav loop", "stop file"}));
  EXPECT_TRUE(s.SoundEffects->Files.empty());
}

TEST_F(ShowSoundsTest, MusicPlaysTheListInOrderAtItsVolume) {
  TQvCSetting settings;
  settings.Music = true;
  settings.MusicFile = "a.mid;b.mid";
  // 1 plays the list in order; the log below shows it wrapping from b.mid back to a.mid.
  settings.MusicMode = 1;
  // Reaches the output ten times as large, as 500, and is set again for each file opened.
  settings.MusicVolume = 50;
  TShowSounds s(Effects, Music, Folders);
  s.StartMusic(MakeShowOptions(settings));
  ASSERT_TRUE(s.MusicOn);
  EXPECT_EQ(s.MusicList,
            (std::vector<std::string>{Folders.Temp + "a.mid", Folders.Temp + "b.mid"}));
  s.MediaPlayerNotify(); // not at the end: another operation ended
  Music.Ended = true;
  s.MediaPlayerNotify();
  s.MediaPlayerNotify();
  EXPECT_EQ(Music.Log, (std::vector<std::string>{"open a.mid", "volume 500", "play", "close",
                                                 "open b.mid", "volume 500", "play", "close",
                                                 "open a.mid", "volume 500", "play"}));
}

TEST_F(ShowSoundsTest, MusicOffOrWithoutFilesOpensNothing) {
  TQvCSetting settings;
  settings.Music = false;
  settings.MusicFile = "a.mid";
  TShowSounds s(Effects, Music, Folders);
  s.StartMusic(MakeShowOptions(settings));
  settings.Music = true;
  // Only separators, so the list comes out empty although music is on.
  settings.MusicFile = ";;";
  s.StartMusic(MakeShowOptions(settings));
  Music.Ended = true;
  // Even a report that the piece has ended must not open anything when there is no list.
  s.MediaPlayerNotify();
  EXPECT_TRUE(Music.Log.empty());
}

TEST_F(ShowSoundsTest, AFileThatDoesNotOpenStopsTheMusic) {
  TQvCSetting settings;
  // Music is left at its default here, which has to be on for the open to be tried.
  settings.MusicFile = "a.mid;b.mid";
  settings.MusicMode = 1;
  TShowSounds s(Effects, Music, Folders);
  Music.Opens = false;
  s.StartMusic(MakeShowOptions(settings));
  // After the failure neither b.mid is tried nor volume, play or close called, so a list of
  // unusable files cannot keep the show busy.
  EXPECT_EQ(Music.Log, (std::vector<std::string>{"open a.mid"}));
}

} // namespace
