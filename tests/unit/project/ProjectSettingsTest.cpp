/*
 * Tests how a project's settings get their values. A TQvCProject starts with defaults, ReadIni of
 * its parts lays the values of an INI text over them, and LoadFromContainer does the same from a
 * container of three or four texts, by way of scratch files that it deletes again. The names of
 * those files depend on the container's file name and not on its folder, so the last tests check
 * that leftovers and runs at the same time do not mix.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "../support/ProjectTestSupport.h"
#include "core/IniFile.h"
#include "core/Text.h"
#include "project/QvCProject.h"

using namespace ProjectTest;

// The whole list is compared, so a key that is added, renamed or moved fails here.
TEST(ProjectSettings, DefaultsOfEveryKeyInTableOrder) {
  TQvCProject project;
  std::vector<std::string> lines = DescribeProject(project);
  std::vector<std::string> expected = {
      "General.ProductName=My Screensaver",
      "General.Publisher=",
      "General.Website=",
      "Default.Stretch=1",
      "Default.Proportional=0",
      "Default.Sound=1",
      "Default.SoundVolume=100",
      "Default.Random=1",
      "Default.Duration=30",
      "Default.Transition=1",
      "Default.TransitionTime=2000",
      "Default.TransitionEffects=" + TQvCSetting::AllTransitionEffects(),
      "Default.Zoom=0",
      "Default.LivingZoom=0",
      "Default.ZoomDuration=5",
      "Default.AutoWallpaper=0",
      "Default.Speed=100",
      "Default.Music=1",
      "Default.MusicVolume=100",
      "Default.Animation=1",
      "Default.ShowImageMode=0",
      "Default.DirectX=0",
      "Default.DirectXQuality=0",
      "Default.ShowClock=0",
      "Default.ClockPos=1",
      "Advance.MusicFile=",
      "Advance.MusicMode=0",
      "Advance.PreviewFile=",
      "Build.BuildMethod=2",
      "Build.BuildFileName=",
      "Build.BuildSmallThumbs=1",
      "Build.BuildIcon=",
      "Build.BuildInstall=",
      "Build.CustomIcon=0",
      "UI.UIFile=",
  };
  EXPECT_EQ(lines, expected);
}

TEST(ProjectSettings, AllTransitionEffectsAreOneTo169) {
  std::vector<std::string> parts = SplitString(TQvCSetting::AllTransitionEffects(), ',');
  ASSERT_EQ(parts.size(), 169u);
  for (int i = 0; i < 169; ++i) EXPECT_EQ(parts[size_t(i)], std::to_string(i + 1));
}

// Section and key names match in either case. Integers may be hexadecimal: $C8 is 12 * 16 + 8 =
// 200 and 0x3E8 is 1000. A value that is not wholly an integer, such as "2x", "yes" or nothing,
// leaves the field as it was.
TEST(ProjectSettings, ValuesHexadecimalBooleansAndFailures) {
  TQvCSetting s;
  s.ReadIni(TIniFile::FromText("[general]\r\nPRODUCTNAME=Ocean Waves\r\npublisher=Kestrix\r\n"
                               "[DEFAULT]\r\nduration=4000\r\nSpeed=$C8\r\nTransitionTime=0x3E8\r\n"
                               "Random=0\r\nProportional=-7\r\nStretch=True\r\nSound=yes\r\n"
                               "SoundVolume=\r\nClockPos=2x\r\nTransitionEffects=\r\n"
                               "MusicVolume= 40 \r\n"
                               "[Advance]\r\nMusicFile=a.mp3;b.mid\r\nMusicMode=1\r\n"
                               "[Other]\r\nDuration=1\r\n"));
  EXPECT_EQ(s.ProductName, "Ocean Waves");
  EXPECT_EQ(s.Publisher, "Kestrix");
  // The later Duration=1 stands under [Other] and must not be taken.
  EXPECT_EQ(s.Duration, 4000); // seconds, as written
  EXPECT_EQ(s.Speed, 200);
  EXPECT_EQ(s.TransitionTime, 1000);
  EXPECT_FALSE(s.Random);
  EXPECT_TRUE(s.Proportional); // any integer but 0
  EXPECT_TRUE(s.Stretch);      // "True" is not an integer: the default stays
  EXPECT_TRUE(s.Sound);
  EXPECT_EQ(s.SoundVolume, 100);
  EXPECT_EQ(s.ClockPos, 1);
  EXPECT_EQ(s.TransitionEffects, ""); // a text key present but empty is empty
  // Blanks around the number are ignored.
  EXPECT_EQ(s.MusicVolume, 40);
  EXPECT_EQ(s.MusicFile, "a.mp3;b.mid");
  EXPECT_EQ(s.MusicMode, 1);
}

// These defaults are false, so "True" being ignored can be told apart from "True" being read,
// which a default of true would hide.
TEST(ProjectSettings, BooleanWrittenAsTrueKeepsAFalseDefault) {
  TQvCSetting s;
  s.ReadIni(TIniFile::FromText("[Default]\nDirectX=True\nShowClock=TRUE\nZoom=1\n"));
  EXPECT_FALSE(s.DirectX);
  EXPECT_FALSE(s.ShowClock);
  EXPECT_TRUE(s.Zoom);
}

// A missing key keeps the field's value, but BuildSmallThumbs goes back to true and CustomIcon to
// false when the text lacks them.
TEST(ProjectSettings, ReadingKeepsCurrentValuesExceptTheTwoFixedFallbacks) {
  TQvCSetting s;
  // Each field is moved off its default, so a reset shows.
  s.Duration = 12;
  s.Music = false;
  s.BuildSmallThumbs = false;
  s.CustomIcon = true;
  s.ReadIni(TIniFile::FromText(""));
  EXPECT_EQ(s.Duration, 12);
  EXPECT_FALSE(s.Music);
  EXPECT_TRUE(s.BuildSmallThumbs);
  EXPECT_FALSE(s.CustomIcon);
  s.ReadIni(TIniFile::FromText("[Build]\nBuildSmallThumbs=0\nCustomIcon=1\n"));
  EXPECT_FALSE(s.BuildSmallThumbs);
  EXPECT_TRUE(s.CustomIcon);
}

TEST(ProjectFileList, KeysInFileOrderWithFlags) {
  TQvCFileList f;
  f.Names = {"old"};
  f.Included = {true};
  f.ReadIni(TIniFile::FromText("[FileListHeader]\nCount=4\n[FileList]\nb.qvp=1\na.qvp=0\n"
                               "c.jpg=True\nd.gif=$10\n"));
  // "b.qvp" stays before "a.qvp", and "old" is gone: reading replaces the list.
  EXPECT_EQ(f.Names, (std::vector<std::string>{"b.qvp", "a.qvp", "c.jpg", "d.gif"}));
  // "True" is no integer and gives false; $10 is 16 and gives true.
  EXPECT_EQ(f.Included, (std::vector<bool>{true, false, false, true}));
  // Unlike the settings, a text without the section empties the list, names and flags together.
  f.ReadIni(TIniFile::FromText("[Other]\nx=1\n"));
  EXPECT_EQ(f.Count(), 0);
  EXPECT_TRUE(f.Included.empty());
}

TEST(ProjectUI, UIFileOrEmpty) {
  TUISetting ui;
  ui.ReadIni(TIniFile::FromText("[ui]\nuifile=C:\\a\\b.qvu\nOther=1\n"));
  EXPECT_EQ(ui.UIFile, "C:\\a\\b.qvu");
  // A missing key clears the earlier value instead of keeping it.
  ui.ReadIni(TIniFile::FromText(""));
  EXPECT_EQ(ui.UIFile, "");
}

// The name is "Qv", the container's name up to and including its last dot, the set number if one
// is given, "~", the file's number and ".tmp". A name without a dot adds nothing, so "plain" gives
// "Qv~2.tmp".
TEST(ProjectScratch, NamesFollowTheContainerName) {
  std::string t = Platform::TempPath();
  EXPECT_EQ(ScratchFileName("C:\\T\\x1\\QvC.res", 1), t + "QvQvC.~1.tmp");
  EXPECT_EQ(ScratchFileName("/a/b.c.d", 4), t + "Qvb.c.~4.tmp");
  EXPECT_EQ(ScratchFileName("/a/plain", 2), t + "Qv~2.tmp");
  EXPECT_EQ(ScratchFileName("C:\\T\\x1\\QvC.res", 3, 12), t + "QvQvC.12~3.tmp");
}

namespace {
class SettingsContainer : public TScratch {};
// In the order a settings container holds them; the fourth is optional. The values differ from the
// defaults, so a read shows.
const std::vector<std::string> Texts = {"[FileList]\r\nq.qvp=1\r\n",
                                        "[General]\r\nProductName=Nested\r\n",
                                        "[UI]\r\nUIFile=u.qvu\r\n", "install data"};
} // namespace

TEST_F(SettingsContainer, OnlyCountsThreeAndFourAreRead) {
  for (size_t count : {0, 1, 2, 3, 4, 5, 6}) {
    std::vector<std::string> entries;
    for (size_t i = 0; i < count; ++i) entries.push_back(Texts[i % 4]);
    Write("QvC.res", MakeContainer(entries));
    TQvCProject project;
    project.LoadFromContainer(Path("QvC.res"));
    // Other counts are refused as a whole, even 5 and 6, whose first three texts would be
    // readable.
    bool read = count == 3 || count == 4;
    EXPECT_EQ(project.FileList.Count(), read ? 1 : 0) << count;
    EXPECT_EQ(project.Setting.ProductName, read ? "Nested" : "My Screensaver") << count;
    EXPECT_EQ(project.UI.UIFile, read ? "u.qvu" : "") << count;
    // The scratch files have to be gone whether the container was read or not.
    for (int k = 1; k <= 4; ++k)
      EXPECT_FALSE(Platform::FileExists(ScratchFileName(Path("QvC.res"), k))) << count;
  }
}

TEST_F(SettingsContainer, LeftoverScratchFilesAreNotRead) {
  // Another run's scratch files (or a crashed run's) are neither read nor touched.
  for (int k = 1; k <= 3; ++k)
    Platform::WriteWholeFile(ScratchFileName(Path("QvC.res"), k), Texts[size_t(k - 1)]);
  // Two entries are too few to be read, so "Nested" or a listed file could come only from the
  // leftovers.
  Write("QvC.res", MakeContainer({"a", "b"}));
  TQvCProject project;
  project.LoadFromContainer(Path("QvC.res"));
  EXPECT_EQ(project.FileList.Count(), 0);
  EXPECT_EQ(project.Setting.ProductName, "My Screensaver");
  for (int k = 1; k <= 3; ++k) {
    std::string text;
    EXPECT_TRUE(Platform::ReadWholeFile(ScratchFileName(Path("QvC.res"), k), text));
    EXPECT_EQ(text, Texts[size_t(k - 1)]);
    Platform::DeleteFile(ScratchFileName(Path("QvC.res"), k));
  }
  // Leftovers of a set whose file 1 is gone are no claim and are replaced.
  Platform::WriteWholeFile(ScratchFileName(Path("QvC.res"), 2), Texts[1]);
  // Without file 1 the set is free, so the load may use it and clears file 2 away with its own.
  project.LoadFromContainer(Path("QvC.res"));
  EXPECT_EQ(project.Setting.ProductName, "My Screensaver");
  EXPECT_FALSE(Platform::FileExists(ScratchFileName(Path("QvC.res"), 2)));
  // A container that does not exist leaves the defaults and throws nothing.
  TQvCProject missing;
  missing.LoadFromContainer(Path("none.res"));
  EXPECT_EQ(missing.Setting.Duration, 30);
}

// Runs that load settings containers of the same name at the same moment each read their own.
TEST_F(SettingsContainer, RunsAtOnceReadTheirOwnSettings) {
  constexpr int Runs = 4, Rounds = 40;
  for (int r = 0; r < Runs; ++r) {
    // Each run has its own folder but the same file name, so the runs compete for the same scratch
    // names.
    Platform::CreateDir(Path("run" + std::to_string(r)));
    Write("run" + std::to_string(r) + "/QvC.res",
          MakeContainer({Texts[0], "[General]\r\nProductName=Run " + std::to_string(r) + "\r\n",
                         Texts[2]}));
  }
  // Several threads may raise it at once, hence atomic.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int r = 0; r < Runs; ++r)
    threads.emplace_back([&, r] {
      std::string container = Path("run" + std::to_string(r) + "/QvC.res");
      for (int i = 0; i < Rounds; ++i) {
        // A new project each round: a load that read nothing shows as "My Screensaver" instead of
        // hiding behind the name from the round before.
        TQvCProject project;
        project.LoadFromContainer(container);
        if (project.Setting.ProductName != "Run " + std::to_string(r)) ++wrong;
      }
    });
  // The threads use this test's locals by reference, so they have to end before the result is
  // judged.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
  // Checks one set number for each run, since runs at the same moment need sets of their own.
  for (int set = 0; set < Runs; ++set)
    for (int k = 1; k <= 4; ++k)
      EXPECT_FALSE(Platform::FileExists(ScratchFileName(Path("QvC.res"), k, set)));
}
