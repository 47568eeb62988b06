/*
 * Checks how a viewer's own settings file is located, read over a project's settings and written
 * back. The fixture holds a project of five included pictures, and Apply() writes an ini text and
 * applies it to that project, so changes carry over from one call to the next within a test. Later
 * tests compare the two readers, the show and the configuration, which differ in what they use for
 * a missing key. The last ones write a file and read it back, or compare its exact text.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "../support/ProjectTestSupport.h"
#include "core/IniFile.h"
#include "project/QvCProject.h"
#include "project/ViewerSettings.h"

using namespace ProjectTest;

// A dot counts only after the last separator, so C:\My.Savers\Ocean gains .ini at its end instead
// of being cut at My. An empty path stays empty.
TEST(ViewerSettingsFile, PathTakesTheLastDotOfTheFileName) {
  struct {
    const char* exe;
    const char* ini;
  } cases[] = {
      {"C:\\Windows\\Didar Aroziv.scr", "C:\\Windows\\Didar Aroziv.ini"},
      {"C:\\My.Savers\\Ocean", "C:\\My.Savers\\Ocean.ini"},
      {"C:\\My.Savers\\Ocean.v2.scr", "C:\\My.Savers\\Ocean.v2.ini"},
      {"/home/a.b/saver", "/home/a.b/saver.ini"},
      {"/home/a/saver.scr", "/home/a/saver.ini"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ViewerSettingsPath(c.exe), c.ini) << c.exe;
}

TEST(ViewerSettingsFile, LinuxPlaceBesideTheSaverOrInTheConfigFolder) {
  // The two flags are the answers the fake callbacks give, so no real folder is touched. Path is
  // the expected result, empty when no place can be found.
  struct TCase {
    const char* Saver;
    bool Exists, Writable;
    const char* Xdg;
    const char* Home;
    const char* Path;
  };
  // The order of choice is: an existing file beside the saver, a writable folder there, the Xdg
  // folder, then .config under Home. A relative Xdg value such as "rel" is passed over as if it
  // were empty.
  const TCase cases[] = {
      {"/opt/savers/Ocean.scr", true, false, "/x", "/home/u", "/opt/savers/Ocean.ini"},
      {"/opt/savers/Ocean.scr", false, true, "/x", "/home/u", "/opt/savers/Ocean.ini"},
      {"/opt/savers/Ocean.scr", false, false, "/x/", "/home/u", "/x/lagoon/Ocean.ini"},
      {"/opt/savers/Ocean.scr", false, false, "", "/home/u", "/home/u/.config/lagoon/Ocean.ini"},
      {"/opt/savers/Ocean.scr", false, false, "rel", "/home/u", "/home/u/.config/lagoon/Ocean.ini"},
      {"/opt/savers/Ocean.scr", false, false, "", "", ""},
      {"/opt/my.savers/Ocean", false, false, "/x", "", "/x/lagoon/Ocean.ini"},
      {"/Ocean.scr", false, true, "", "", "/Ocean.ini"},
  };
  for (const TCase& c : cases) {
    std::string askedFile, askedFolder;
    TViewerPlace place;
    place.FileExists = [&](const std::string& f) { askedFile = f; return c.Exists; };
    place.FolderWritable = [&](const std::string& f) { askedFolder = f; return c.Writable; };
    place.XdgConfigHome = c.Xdg;
    place.Home = c.Home;
    EXPECT_EQ(ViewerSettingsPathFor(c.Saver, place), c.Path) << c.Saver << " " << c.Xdg;
    // Whether the folder is writable matters only when no file exists there, so the question is
    // checked only in that case.
    if (!c.Exists) {
      // For /Ocean.scr the last slash is at position 0 and substr would give an empty string, so
      // the root has to be expected by name.
      EXPECT_EQ(askedFolder, std::string(c.Saver) == "/Ocean.scr" ? "/" :
                std::string(c.Saver).substr(0, std::string(c.Saver).rfind('/')));
    }
  }
}

// The extension .scr in either case is enough by itself. Another program needs the argument to be
// exactly /C or /c: /C:1234 and a bare C give no path, nor does .scr in a folder name.
TEST(ViewerSettingsFile, FileInUseOnlyForScrOrSlashC) {
  struct {
    const char* exe;
    const char* argument;
    const char* path;
  } cases[] = {
      {"C:\\Savers\\Ocean.scr", "", "C:\\Savers\\Ocean.ini"},
      {"C:\\Savers\\Ocean.SCR", "/S", "C:\\Savers\\Ocean.ini"},
      {"C:\\Savers\\Ocean.exe", "/C", "C:\\Savers\\Ocean.ini"},
      {"C:\\Savers\\Ocean.exe", "/c", "C:\\Savers\\Ocean.ini"},
      {"C:\\Savers\\Ocean.exe", "", ""},
      {"C:\\Savers\\Ocean.exe", "/C:1234", ""},
      {"C:\\Savers\\Ocean.exe", "C", ""},
      {"C:\\My.scr\\Ocean", "", ""},
      {"", "/C", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ViewerSettingsInUse(c.exe, c.argument), c.path) << c.exe << " " << c.argument;
}

TEST(ViewerSettingsFile, SpeedIndexOfAPercent) {
  // The result is the index of the nearest table speed, so values beyond the ends land on the
  // first or last index: -5 gives 0 and 100000 gives 20.
  EXPECT_EQ(SpeedIndexOf(100), 10);
  EXPECT_EQ(SpeedIndexOf(10), 0);
  EXPECT_EQ(SpeedIndexOf(500), 20);
  EXPECT_EQ(SpeedIndexOf(47), 3);   // 45 is nearer than 50
  EXPECT_EQ(SpeedIndexOf(110), 10); // 100 and 120 as near: the lower
  EXPECT_EQ(SpeedIndexOf(-5), 0);
  EXPECT_EQ(SpeedIndexOf(100000), 20);
}

namespace {
class Viewer : public TScratch {
protected:
  void SetUp() override {
    TScratch::SetUp();
    for (const char* n : {"p0", "p1", "p2", "p3", "p4"}) {
      // Names and Included run in parallel, one flag for each name, so both have to grow together.
      Project.FileList.Names.push_back(n);
      Project.FileList.Included.push_back(true);
    }
  }
  // Project is not reset here; a test that applies several texts sees the effects of the earlier
  // ones unless it sets the fields again.
  void Apply(const std::string& ini) {
    Write("v.ini", ini);
    ApplyViewerSettings(Project, Path("v.ini"));
  }
  std::vector<bool> Flags() const { return Project.FileList.Included; }
  TQvCProject Project;
};
// Parentheses make this five flags of true; braces would make a list of two elements.
const std::vector<bool> AllTrue(5, true);
} // namespace

// A missing file differs from an empty one: here DirectX stays false, while a file without that
// key turns it on. The file list is copied into the fresh project so that the descriptions can
// differ only in what the calls changed.
TEST_F(Viewer, NoFileChangesNothing) {
  ApplyViewerSettings(Project, Path("missing.ini"));
  ApplyViewerSettings(Project, "");
  EXPECT_FALSE(Project.Setting.DirectX);
  TQvCProject fresh;
  fresh.FileList = Project.FileList;
  EXPECT_EQ(DescribeProject(Project), DescribeProject(fresh));
}

// Missing keys fall into two groups. Image mode, duration, sound, speed and image size keep the
// project's values, while DirectX, its quality and the clock take fixed values whatever the
// project says: ClockPos goes from 3 to 1.
TEST_F(Viewer, EmptyFileTakesTheDefaultsOfTheReader) {
  Project.Setting.ShowImageMode = 1;
  Project.Setting.Duration = 77;
  Project.Setting.Sound = false;
  Project.Setting.ShowClock = true;
  Project.Setting.ClockPos = 3;
  Project.Setting.Speed = 45;
  Project.Setting.Proportional = true;
  Apply("[Setting]\r\n");
  const TQvCSetting& s = Project.Setting;
  EXPECT_EQ(s.ShowImageMode, 1);
  EXPECT_EQ(s.Duration, 77);
  EXPECT_FALSE(s.Sound);
  EXPECT_TRUE(s.DirectX); // DirectDraw unless the file says otherwise
  EXPECT_EQ(s.DirectXQuality, 1);
  EXPECT_FALSE(s.ShowClock);
  EXPECT_EQ(s.ClockPos, 1);
  EXPECT_EQ(s.Speed, 45); // no Speed: unchanged
  EXPECT_TRUE(s.Stretch); // no ImageSize: unchanged
  EXPECT_TRUE(s.Proportional);
  EXPECT_EQ(Flags(), AllTrue);
}

TEST_F(Viewer, ValuesOfTheFileWin) {
  // The lower-case section and imagemode key show that names match without regard to case.
  Apply("[setting]\r\nimagemode=1\r\nSound=0\r\nMusic=0\r\nTransition=0\r\nDuration=12\r\n"
        "DirectX=0\r\nDirectXQuality=2\r\nShowClock=1\r\nClockPos=3\r\n");
  const TQvCSetting& s = Project.Setting;
  EXPECT_EQ(s.ShowImageMode, 1);
  EXPECT_FALSE(s.Sound);
  EXPECT_FALSE(s.Music);
  EXPECT_FALSE(s.Transition);
  EXPECT_EQ(s.Duration, 12);
  EXPECT_FALSE(s.DirectX);
  EXPECT_EQ(s.DirectXQuality, 2);
  EXPECT_TRUE(s.ShowClock);
  EXPECT_EQ(s.ClockPos, 3);
}

TEST_F(Viewer, SpeedIndexThroughTheTable) {
  struct {
    const char* value;
    int32_t speed;
  } cases[] = {{"0", 10},  {"10", 100}, {"20", 500}, {"3", 45},
               {"21", 77}, {"-5", 77},  {"-1", 77},  {"fast", 77}};
  for (const auto& c : cases) {
    // Set again each round, since an earlier case may have changed it and a refused value must be
    // seen to leave 77 in place.
    Project.Setting.Speed = 77;
    Apply(std::string("[Setting]\nSpeed=") + c.value + "\n");
    EXPECT_EQ(Project.Setting.Speed, c.speed) << c.value;
  }
}

TEST_F(Viewer, ImageSizeSetsStretchAndProportional) {
  struct {
    const char* value;
    bool stretch, proportional;
  } cases[] = {{"0", false, false}, {"1", true, false}, {"2", true, true},
               {"3", true, false},  {"-1", true, true}, {"-2", false, false}};
  for (const auto& c : cases) {
    // Both start as true so that -1, which leaves them alone, can be told from -2, which clears
    // both. Sizes 1 and 3 stretch without keeping proportions; 2 does both.
    Project.Setting.Stretch = Project.Setting.Proportional = true;
    Apply(std::string("[Setting]\nImageSize=") + c.value + "\n");
    EXPECT_EQ(Project.Setting.Stretch, c.stretch) << c.value;
    EXPECT_EQ(Project.Setting.Proportional, c.proportional) << c.value;
  }
}

TEST_F(Viewer, ImageModeThreeShowsTheSelectedPictureOnly) {
  Apply("[Setting]\nImageMode=3\nIndex=2\n");
  EXPECT_EQ(Flags(), (std::vector<bool>{false, false, true, false, false}));
  // An index outside 0 to 4 falls back to the first picture. That picture was switched off by the
  // call before, so the flags must be set anew and not merely narrowed.
  for (const char* index : {"5", "-1", "99"}) {
    Apply(std::string("[Setting]\nImageMode=3\nIndex=") + index + "\n");
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false, false, false, false}))
        << index;
  }
}

// The fallback to the first picture has nothing to select here; the list must stay empty and the
// mode is still taken over.
TEST_F(Viewer, ImageModeThreeWithoutPictures) {
  TQvCProject empty;
  Write("v.ini", "[Setting]\nImageMode=3\nIndex=4\n");
  ApplyViewerSettings(empty, Path("v.ini"));
  EXPECT_EQ(empty.FileList.Count(), 0);
  EXPECT_EQ(empty.Setting.ShowImageMode, 3);
}

TEST_F(Viewer, ImageModeTwoLeavesOutTheListedPictures) {
  // Keys 0 and 2 switch off their pictures. 7 and -1 are out of range, abc is no number, and $3 is
  // not read as 3, since picture 3 stays on. Index has no effect in this mode.
  Apply("[Setting]\nImageMode=2\nIndex=4\n[Files]\n0=\n2=\n7=\n-1=\nabc=\n$3=\n");
  EXPECT_EQ(Flags(), (std::vector<bool>{false, true, false, true, true}));
  // Leaving out every picture is allowed: unlike mode 3, no first picture is put back.
  Apply("[Setting]\nImageMode=2\n[Files]\n0=\n1=\n2=\n3=\n4=\n");
  EXPECT_EQ(Flags(), std::vector<bool>(5, false));
}

TEST_F(Viewer, ImageModesZeroAndOneIgnoreFilesAndIndex) {
  for (const char* mode : {"0", "1"}) {
    Project.FileList.Included = AllTrue;
    Apply(std::string("[Setting]\nImageMode=") + mode + "\nIndex=3\n[Files]\n0=\n1=\n");
    EXPECT_EQ(Flags(), AllTrue) << mode;
  }
}

TEST_F(Viewer, CustomMusicReplacesTheProjectsMusic) {
  Project.Setting.MusicFile = "project.mp3";
  Project.Setting.MusicMode = 1;
  // The file names are the keys of [MusicList], with empty values; they are joined by semicolons
  // in the order of the file.
  Apply("[Setting]\nCustomMusic=1\n[MusicList]\nC:\\Music\\a.mp3=\nC:\\Music\\b.mid=\n");
  EXPECT_EQ(Project.Setting.MusicFile, "C:\\Music\\a.mp3;C:\\Music\\b.mid");
  EXPECT_EQ(Project.Setting.MusicMode, 0); // shuffled unless ShuffleMusic=0
  Apply("[Setting]\nCustomMusic=1\nShuffleMusic=0\n[MusicList]\nx.wav=\n");
  EXPECT_EQ(Project.Setting.MusicFile, "x.wav");
  EXPECT_EQ(Project.Setting.MusicMode, 1);
  // Custom music without a list means no music at all, so the previous x.wav is cleared. With
  // CustomMusic=0 the list is ignored and the project's music stays.
  Apply("[Setting]\nCustomMusic=1\n");
  EXPECT_EQ(Project.Setting.MusicFile, "");
  Project.Setting.MusicFile = "kept.mp3";
  Apply("[Setting]\nCustomMusic=0\n[MusicList]\nx.wav=\n");
  EXPECT_EQ(Project.Setting.MusicFile, "kept.mp3");
}

// Only the integer 1 in [Setting] selects every monitor. Any other number, text, an empty value, a
// missing key or file, and the same key under [Files] all mean the primary one.
TEST_F(Viewer, MonitorsIsZeroUnlessItIsOne) {
  struct {
    const char* ini;
    TMonitorMode mode;
  } cases[] = {
      {"[Setting]\r\nMonitors=1\r\n", TMonitorMode::Every},
      {"[setting]\r\nmonitors= 1\r\n", TMonitorMode::Every},
      {"[Setting]\r\nMonitors=0\r\n", TMonitorMode::PrimaryOnly},
      {"[Setting]\r\nMonitors=2\r\n", TMonitorMode::PrimaryOnly},
      {"[Setting]\r\nMonitors=-1\r\n", TMonitorMode::PrimaryOnly},
      {"[Setting]\r\nMonitors=yes\r\n", TMonitorMode::PrimaryOnly},
      {"[Setting]\r\nMonitors=\r\n", TMonitorMode::PrimaryOnly},
      {"[Setting]\r\nImageSize=1\r\n", TMonitorMode::PrimaryOnly},
      {"[Files]\r\nMonitors=1\r\n", TMonitorMode::PrimaryOnly},
  };
  for (const auto& c : cases) {
    Write("v.ini", c.ini);
    EXPECT_EQ(ReadMonitorMode(Path("v.ini")), c.mode) << c.ini;
  }
  EXPECT_EQ(ReadMonitorMode(Path("missing.ini")), TMonitorMode::PrimaryOnly);
  EXPECT_EQ(ReadMonitorMode(""), TMonitorMode::PrimaryOnly);
}

namespace {
// A key's Field holds a pointer to either an integer or a bool member. Both come back as an
// integer, true as 1, so one table of expected numbers can cover them.
int32_t ValueOf(const TViewerSettings& v, const TViewerKey& k) {
  if (auto* integer = std::get_if<int32_t TViewerSettings::*>(&k.Field)) return v.*(*integer);
  return v.*std::get<bool TViewerSettings::*>(k.Field) ? 1 : 0;
}
} // namespace

TEST_F(Viewer, AKeyTheFileLacksTakesItsReadersFallback) {
  // A project unlike every fixed fallback, so that each value shows where it came from.
  TQvCSetting s;
  // The project's stretch and proportional flags combine into image size 2, the reverse of what
  // reading ImageSize=2 does.
  s.Stretch = true, s.Proportional = true; // image size 2
  s.ShowImageMode = 1;
  s.Speed = 240; // index 17
  s.Sound = false, s.Music = false, s.Transition = false;
  s.Duration = 45;
  s.DirectX = false, s.DirectXQuality = 2;
  s.MusicMode = 1; // in order
  s.ShowClock = true, s.ClockPos = 3;
  // In the order the settings dialog writes them; the show's -1 keeps the project's value.
  const struct {
    const char* key;
    // The show's column gives -1 for ImageSize and Speed, where the configuration needs a real
    // value, 2 and 17, to display. DirectX likewise differs: 1 for the show, but the project's 0
    // for the configuration.
    int32_t show, configuration;
  } cases[] = {
      {"ImageSize", -1, 2},     {"ImageMode", 1, 1},      {"Speed", -1, 17},
      {"Sound", 0, 0},          {"Music", 0, 0},          {"Transition", 0, 0},
      {"Duration", 45, 45},     {"DirectX", 1, 0},        {"DirectXQuality", 1, 2},
      {"CustomMusic", 0, 0},    {"ShuffleMusic", 1, 1},   {"ShowClock", 0, 0},
      {"ClockPos", 1, 1},
  };
  const std::vector<TViewerKey>& keys = ViewerKeys();
  // The loop below indexes both lists with the same i, so a difference in length has to stop the
  // test here.
  ASSERT_EQ(keys.size(), std::size(cases));
  // A key that is missing and one that holds no integer read alike.
  std::string noIntegers = "[Setting]\r\n";
  // Gives each key the value x, which must lead to the same fallbacks as leaving the key out.
  for (const auto& c : cases) noIntegers += std::string(c.key) + "=x\r\n";
  for (const std::string& text : {std::string("[Setting]\r\n"), noIntegers}) {
    // Both start from the same project settings, so a difference between them can come only from
    // the reader passed to ReadIni.
    TViewerSettings show(s), configuration(s);
    show.ReadIni(TIniFile::FromText(text), TViewerReader::Show);
    configuration.ReadIni(TIniFile::FromText(text), TViewerReader::Configuration);
    for (size_t i = 0; i < keys.size(); ++i) {
      EXPECT_STREQ(keys[i].Key, cases[i].key);
      EXPECT_EQ(ValueOf(show, keys[i]), cases[i].show) << cases[i].key << " in " << text;
      EXPECT_EQ(ValueOf(configuration, keys[i]), cases[i].configuration)
          << cases[i].key << " in " << text;
    }
  }
}

TEST_F(Viewer, WhatTheDialogWritesBothReadersReadBack) {
  TQvCSetting s;
  // With a fallback equal to the written value, a key that was never written would go unnoticed.
  s.DirectX = true; // every value below differs from both readers' fallbacks
  TViewerSettings written;
  written.ImageSize = 2, written.ImageMode = 3, written.SpeedIndex = 4;
  written.Sound = false, written.Music = false, written.Transition = false;
  written.Duration = 7, written.DirectX = false, written.DirectXQuality = 2;
  written.CustomMusic = true, written.ShuffleMusic = false, written.ShowClock = true;
  written.ClockPos = 2;
  // Not in alphabetical order, so a sorted list would fail the comparison.
  written.MusicList = {"C:\\Music\\b.mp3", "C:\\Music\\a.mp3"};
  ASSERT_TRUE(WriteViewerSettings(written, Path("v.ini")));
  for (TViewerReader reader : {TViewerReader::Show, TViewerReader::Configuration}) {
    TViewerSettings back(s);
    back.ReadIni(TIniFile::FromText(ReadFile(Path("v.ini"))), reader);
    EXPECT_TRUE(back == written) << (reader == TViewerReader::Show ? "show" : "configuration");
  }
  TViewerSettings dialog;
  // The dialog's own entry point reads from a path instead of from text, and must give the same
  // result.
  ASSERT_TRUE(ReadViewerSettings(s, Path("v.ini"), dialog));
  EXPECT_TRUE(dialog == written);
}

TEST_F(Viewer, ClosingAWindowWritesIndexAndFilesAndKeepsTheRest) {
  Write("v.ini", "[Setting]\r\nSpeed=3\r\nIndex=1\r\n[Files]\r\n4=\r\n[MusicList]\r\na.mp3=\r\n");
  // Index changes in its place from 1 to 3. [Files] is replaced as a whole, so the old 4
  // disappears, and the new section stands at the end of the file.
  ASSERT_TRUE(WriteViewerSelection(Path("v.ini"), 3, std::vector<int32_t>{0, 2}));
  EXPECT_EQ(ReadFile(Path("v.ini")), "[Setting]\r\nSpeed=3\r\nIndex=3\r\n\r\n[MusicList]\r\n"
                                     "a.mp3=\r\n\r\n[Files]\r\n0=\r\n2=\r\n\r\n");
  // A window without thumbnail grids leaves [Files] as it is; one whose marks are all on
  // erases it.
  ASSERT_TRUE(WriteViewerSelection(Path("v.ini"), 0, std::nullopt));
  EXPECT_EQ(ReadFile(Path("v.ini")), "[Setting]\r\nSpeed=3\r\nIndex=0\r\n\r\n[MusicList]\r\n"
                                     "a.mp3=\r\n\r\n[Files]\r\n0=\r\n2=\r\n\r\n");
  // The vector type is spelled out because an empty list and no list differ: the empty one erases
  // [Files], while std::nullopt, as in the call before, keeps it.
  ASSERT_TRUE(WriteViewerSelection(Path("v.ini"), 0, std::vector<int32_t>{}));
  EXPECT_EQ(ReadFile(Path("v.ini")),
            "[Setting]\r\nSpeed=3\r\nIndex=0\r\n\r\n[MusicList]\r\na.mp3=\r\n\r\n");
  // A missing file is created with just the two sections, but a missing folder is not created, and
  // the call below reports false.
  ASSERT_TRUE(WriteViewerSelection(Path("new.ini"), 2, std::vector<int32_t>{1}));
  EXPECT_EQ(ReadFile(Path("new.ini")), "[Setting]\r\nIndex=2\r\n\r\n[Files]\r\n1=\r\n\r\n");
  EXPECT_FALSE(WriteViewerSelection(Path("no-folder/v.ini"), 0, std::nullopt));
}
