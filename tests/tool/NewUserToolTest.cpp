// The `lagoon` tool as a new user meets it: photographs packed into a saver and shown, damaged
// savers, typing errors in the project folder and the manifest, help and messages.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "StandInPlayer.h"
#include "../unit/support/ProjectTestSupport.h"
#include "core/Bitmap32.h"
#include "core/Text.h"
#include "picture/Graphics.h"
#include "platform/posix/ImageFiles.h"
#include "picture/WaveParam.h"
#include "picture/PictureFile.h"
#include "project/QvCProject.h"

using namespace ProjectTest;
namespace fs = std::filesystem;

namespace {
// Runs the tool as a separate process through the shell and judges it by exit status, output,
// error text and the files it leaves. The usual path is that Photo writes a picture, the test
// moves it into the folder that Project lays out, Pack turns that folder into out.scr, and further
// runs show, check or unpack it. The helpers reuse fixed names in the scratch folder, so a later
// run or project overwrites the earlier one. A few tests call the library directly, to decide how
// a picture is shown, to decode written frames or to compare the key tables with the README.
class NewUser : public TScratch {
protected:
  struct TResult {
    int Status;
    std::string Out;
    std::string Err;
    bool OutHas(const std::string& text) const { return Out.find(text) != std::string::npos; }
    bool ErrHas(const std::string& text) const { return Err.find(text) != std::string::npos; }
  };
  // The arguments reach the shell as they are, so a caller has to wrap each path in Q. Only the
  // tool's own path is quoted here.
  TResult Run(const std::string& args) {
    return RunShell(std::string("'") + LAGOON_TOOL + "' " + args);
  }
  // A shell command line, its output and errors kept apart.
  TResult RunShell(const std::string& line) {
    // Each run overwrites the files out and err, which is why TResult carries copies of their
    // text. Input comes from /dev/null, so a command that reads it gets end of file instead of
    // waiting for a keyboard.
    const std::string cmd =
        line + " >'" + Path("out") + "' 2>'" + Path("err") + "' </dev/null";
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 1 arrives as
    // 256, and WEXITSTATUS brings it back to 1. A shell that did not exit normally gives -1, which
    // matches no status the tests expect.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(Path("out")),
            ReadFile(Path("err"))};
  }
  // Single quotes keep spaces and `$` in a path from the shell. A path that itself holds a single
  // quote would end the quoting early.
  static std::string Q(const std::string& path) { return "'" + path + "'"; }
  void SetUp() override {
    TScratch::SetUp();
    Write("player.scr", StandInPlayer("a stand-in player"));
  }
  // A photograph of one colour as PNG, or JPEG with `jpeg`.
  std::string Photo(const std::string& name, TColor32 color, bool jpeg = false) {
    // Other tests rely on the size 32x24: the area map test expects it in a message and computes
    // its pixel counts from a map of half that size.
    const TBitmap32 image(32, 24, color);
    std::string error;
    const std::string path = Path(name);
    std::string data;
    const bool ok = jpeg ? Platform::EncodeJpeg(image, 90, data, error) &&
                               Platform::WriteWholeFile(path, data)
                         : Platform::WritePng(path, image, error);
    EXPECT_TRUE(ok) << error;
    return path;
  }
  // A project folder proj/ with project.ini `ini` and the files under files/.
  std::string Project(const std::string& ini) {
    // Folders that exist already are left alone, so files from an earlier call stay under files/
    // while project.ini and ui.qvu are replaced.
    fs::create_directories(Path("proj/files"));
    Write("proj/project.ini", ini);
    // The show does not start on an empty UI file, so each project gets one with content. Its
    // length of 3 bytes is used again where the damaged saver test finds the size field in front
    // of it.
    Write("proj/ui.qvu", "0\r\n");
    return Path("proj");
  }
  // The status is left to the caller, since some tests expect pack to fail.
  TResult Pack(const std::string& dir, const std::string& out = "out.scr") {
    return Run("pack " + Q(dir) + " -o " + Q(Path(out)) + " --player " + Q(Path("player.scr")));
  }
};

} // namespace

TEST_F(NewUser, PhotoNamedForALivingPictureShowsAsAPlainPicture) {
  Photo("a.jpeg", Color32(200, 120, 40), true);
  Photo("b.png", Color32(40, 200, 120));
  Write("c.jpeg", "just text, no picture");
  Write("d.qvp", std::string("QV060697") + "the rest of a damaged living picture");
  struct {
    const char* Name;
    bool Plain;
  } cases[] = {{"a.jpeg", true}, {"b.png", true}, {"c.jpeg", false}, {"d.qvp", false},
               {"none.jpeg", false}};
  // For .jpeg and .png names the content decides: a.jpeg and b.png hold real pictures and count as
  // plain, while c.jpeg holds text and does not. A file that does not exist gives false as well.
  for (const auto& c : cases) EXPECT_EQ(ShowsAsPlainPicture(Path(c.Name)), c.Plain) << c.Name;
  // A file named as a plain picture stays one, whatever it holds.
  Write("e.jpg", "text");
  EXPECT_TRUE(ShowsAsPlainPicture(Path("e.jpg")));
}

TEST_F(NewUser, JpegAndPngPhotosPlayInTheShow) {
  const std::string dir = Project("[Default]\nDuration=2\nTransitionTime=300\n"
                                  "ShowImageMode=1\n"
                                  "[FileList]\nSunset.jpeg=1\nMap.png=1\n");
  fs::rename(Photo("s.jpeg", Color32(220, 140, 60), true), Path("proj/files/Sunset.jpeg"));
  fs::rename(Photo("m.png", Color32(60, 220, 140)), Path("proj/files/Map.png"));
  TResult pack = Pack(dir);
  ASSERT_EQ(pack.Status, 0) << pack.Err;
  // Only the short duration is noticed: the settings dialog would raise it.
  EXPECT_EQ(pack.Err, "lagoon: warning: [Default] Duration=2: the settings dialog's field takes "
                      "10 to 999 seconds, so it shows 10 and OK stores 10 for the viewer, even "
                      "untouched\n");
  // With Duration=2 the second picture comes after two seconds and is still on at the end of
  // three. The 10 seconds named in the warning concern the settings dialog, not this run.
  TResult show = Run("show " + Q(Path("out.scr")) + " -o " + Q(Path("f")) +
                     " --screen 64x48 --seconds 3 --every 1");
  ASSERT_EQ(show.Status, 0) << show.Err;
  EXPECT_TRUE(show.OutHas("file=Sunset.jpeg")) << show.Out;
  EXPECT_TRUE(show.OutHas("file=Map.png")) << show.Out;
  // Both pictures show: the first frame is the orange photo, the last the green one.
  std::vector<fs::path> frames;
  for (const auto& e : fs::directory_iterator(Path("f"))) frames.push_back(e.path());
  // A directory iterator promises no order. The frame numbers in the names are padded with zeros,
  // so sorting by name is sorting by time.
  std::sort(frames.begin(), frames.end());
  ASSERT_GE(frames.size(), 2u);
  TBitmap32 first, last;
  std::string error;
  ASSERT_TRUE(Platform::ReadPng(frames.front().string(), first, error));
  ASSERT_TRUE(Platform::ReadPng(frames.back().string(), last, error));
  // Red lies in bits 16 to 23 and green in bits 8 to 15, and (32, 24) is the centre of the 64x48
  // screen. The orange photo has red 220 and green 140, the other red 60 and green 220, so the
  // limit of 180 tells them apart and leaves room for JPEG loss.
  EXPECT_GT(int(first.Pixel(32, 24) >> 16 & 0xFF), 180);
  EXPECT_GT(int(last.Pixel(32, 24) >> 8 & 0xFF), 180);
}

TEST_F(NewUser, PackWarnsAboutPicturesTheShowCannotShowAndAPreviewSlide) {
  // Without a [FileList] section the files in the folder make up the show list, which is how the
  // preview image becomes a slide of its own.
  const std::string dir = Project("[Advance]\nPreviewFile=Preview.jpg\n");
  fs::rename(Photo("p.jpg", Color32(10, 20, 30), true), Path("proj/files/Preview.jpg"));
  fs::rename(Photo("g.jpg", Color32(10, 20, 30), true), Path("proj/files/Good.jpg"));
  Write("proj/files/Bogus.jpg", "a text file, not a picture");
  Write("proj/files/Fake.qvp", "not a living picture either");
  TResult pack = Pack(dir);
  ASSERT_EQ(pack.Status, 0) << pack.Err;
  EXPECT_TRUE(pack.ErrHas("warning: files/Bogus.jpg is in the show list, but the show cannot"))
      << pack.Err;
  EXPECT_TRUE(pack.ErrHas("warning: files/Fake.qvp is in the show list")) << pack.Err;
  EXPECT_TRUE(pack.ErrHas("warning: files/Preview.jpg is the preview image")) << pack.Err;
  EXPECT_FALSE(pack.ErrHas("Good.jpg")) << pack.Err;
  // Listed pictures leave the preview out of the show, and nothing is said.
  Write("proj/project.ini", "[Advance]\nPreviewFile=Preview.jpg\n[FileList]\nGood.jpg=1\n");
  // Bogus.jpg and Fake.qvp still lie in files/, but the list no longer names them. The empty error
  // text therefore also shows that unlisted files raise no warning.
  pack = Pack(dir);
  ASSERT_EQ(pack.Status, 0) << pack.Err;
  EXPECT_EQ(pack.Err, "");
}

TEST_F(NewUser, MakePictureRefusesTypingErrorsNamingTheLine) {
  Photo("lake.png", Color32(40, 90, 160));
  const std::string head = "[Picture]\nPicture=lake.png\n";
  struct {
    const char* Lines;
    const char* Message;
  } cases[] = {
      {"[Wave0]\nAmplitud=8\n", "line 4: unknown key Amplitud in [Wave0]"},
      {"[Wether]\nKind=1\n", "line 3: unknown section [Wether]"},
      {"[Wave9]\nAmplitude=8\n", "line 3: unknown section [Wave9]"},
      {"[Wave1]\nAmplitude=abc\n", "line 4: Amplitude=abc in [Wave1] is not an integer"},
      {"[Weather]\nKind=1\nOpacity=half\n", "line 5: Opacity=half in [Weather] is not an integer"},
      {"[Picture]\nQualty=80\n", "line 4: unknown key Qualty in [Picture]"},
      {"[Sound0]\nFile=a.wav\nPlayMode=x\n", "line 5: PlayMode=x in [Sound0]"},
  };
  for (const auto& c : cases) {
    Write("m.ini", head + c.Lines);
    TResult r = Run("make-picture " + Q(Path("m.ini")) + " -o " + Q(Path("m.qvp")));
    EXPECT_EQ(r.Status, 1) << c.Lines;
    EXPECT_TRUE(r.ErrHas(c.Message)) << r.Err;
    // No earlier step may have written m.qvp, or this check would fail for the wrong reason. That
    // is why the manifest that succeeds comes after the loop.
    EXPECT_FALSE(fs::exists(Path("m.qvp"))) << c.Lines;
  }
  // Every key of the tables, any letter case, and comments pass.
  Write("m.ini", head + "; a comment\n[wave7]\namplitude=$10\nReflection=1\n[Weather]\nKind=2\n"
                        "[Sound7]\nFile=x.wav\nMaxInterval=0x10\n[Build]\nText=\n");
  // Integers pass here in both the `$10` and the `0x10` notation. The test never creates x.wav,
  // and the command must still succeed.
  TResult good = Run("make-picture " + Q(Path("m.ini")) + " -o " + Q(Path("m.qvp")));
  EXPECT_EQ(good.Status, 0) << good.Err;
}

TEST_F(NewUser, PackWarnsAboutUnknownSettingsAndRefusesWhatIsNoProject) {
  const std::string dir = Project("[Default]\nDuraton=6\nStretch=True\n[Wether]\nx=1\n"
                                  "[Advance]\nShowImageMode=1\n");
  fs::rename(Photo("a.jpg", Color32(220, 140, 60), true), Path("proj/files/A.jpg"));
  TResult pack = Pack(dir);
  ASSERT_EQ(pack.Status, 0) << pack.Err;
  EXPECT_TRUE(pack.ErrHas("project.ini line 2: unknown key Duraton in [Default]")) << pack.Err;
  EXPECT_TRUE(pack.ErrHas("project.ini line 3: Stretch=True in [Default] is not an integer"))
      << pack.Err;
  EXPECT_TRUE(pack.ErrHas("project.ini line 4: unknown section [Wether]")) << pack.Err;
  EXPECT_TRUE(pack.ErrHas("project.ini line 7: unknown key ShowImageMode in [Advance]"))
      << pack.Err;
  EXPECT_EQ(SplitLines(pack.Err).size(), 4u) << pack.Err;

  // The settings the player knows pass without a word.
  Write("proj/project.ini", "[General]\nProductName=P\n[Default]\nDuration=$10\nRandom=0\n"
                            "ShowImageMode=1\n[Build]\nBuildIcon=x\n[UI]\nUIFile=a.qvu\n");
  pack = Pack(dir);
  EXPECT_EQ(pack.Status, 0);
  EXPECT_EQ(pack.Err, "");

  fs::remove(Path("proj/project.ini"));
  pack = Pack(dir);
  EXPECT_EQ(pack.Status, 1);
  EXPECT_TRUE(pack.ErrHas("has no project.ini")) << pack.Err;

  // An empty project.ini is enough to make the folder a project again, so the refusals below can
  // only come from the player file.
  Write("proj/project.ini", "");
  // The last player is what StandInPlayer builds except for the two bytes at offset 0x44, so pack
  // must look further into the file than its opening bytes.
  for (const std::string& player :
       {std::string("MZ but nothing more"), std::string("#!/bin/sh\necho\n"),
        StandInPlayer("").replace(0x44, 2, "\x64\x86")}) {
    Write("other.exe", player);
    TResult r = Run("pack " + Q(dir) + " -o " + Q(Path("o.scr")) + " --player " +
                    Q(Path("other.exe")));
    EXPECT_EQ(r.Status, 1);
    EXPECT_TRUE(r.ErrHas("the player " + Path("other.exe") + " is not")) << r.Err;
    EXPECT_FALSE(fs::exists(Path("o.scr")));
  }
}

TEST_F(NewUser, ADamagedSaverIsReportedAndCheckListsItsProblems) {
  const std::string dir = Project("[FileList]\nLake.jpg=1\nBay.jpg=1\n");
  fs::rename(Photo("l.jpg", Color32(40, 90, 160), true), Path("proj/files/Lake.jpg"));
  fs::rename(Photo("b.jpg", Color32(160, 90, 40), true), Path("proj/files/Bay.jpg"));
  ASSERT_EQ(Pack(dir).Status, 0);
  // The intact bytes stay in memory, and each damaged saver below is made from them, not from the
  // one before.
  const std::string whole = ReadFile(Path("out.scr"));
  TResult good = Run("check " + Q(Path("out.scr")));
  EXPECT_EQ(good.Status, 0) << good.Out << good.Err;
  EXPECT_TRUE(good.OutHas("Pictures=2\nProblems=0\n")) << good.Out;
  // An undamaged saver unpacks without a word, so the warnings expected below come from the damage
  // alone.
  EXPECT_EQ(Run("unpack " + Q(Path("out.scr")) + " " + Q(Path("u0"))).Err, "");

  // Cut in the middle of the second picture: it comes out short, the UI file empty.
  const size_t bay = whole.find(ReadFile(Path("proj/files/Bay.jpg")));
  ASSERT_NE(bay, std::string::npos);
  Write("cut.scr", whole.substr(0, bay + 100));
  for (const std::string& args :
       {"unpack " + Q(Path("cut.scr")) + " " + Q(Path("u")), "settings " + Q(Path("cut.scr")),
        "show " + Q(Path("cut.scr")) + " -o " + Q(Path("f")) + " --seconds 1 --screen 32x24"}) {
    TResult r = Run(args);
    // The player stops at start on the empty UI file; the show says so, as its second line.
    const bool show = args.starts_with("show");
    // A cut saver is only a warning for unpack and settings, which finish with what is there and
    // return 0. The show cannot start without its UI file and returns 1.
    EXPECT_EQ(r.Status, show ? 1 : 0) << args << ": " << r.Err;
    ASSERT_EQ(SplitLines(r.Err).size(), show ? 2u : 1u) << args << ": " << r.Err;
    EXPECT_TRUE(r.ErrHas("warning: " + Path("cut.scr") + ": the project is cut short")) << r.Err;
    EXPECT_TRUE(r.ErrHas("short: QvFiles.res, Bay.jpg; empty: QvGUI.qvu")) << args << r.Err;
    EXPECT_TRUE(!show || r.ErrHas("the player will not start")) << r.Err;
  }
  // Check treats the same damage as a failure. Pictures are counted from 0, so Bay.jpg, second in
  // the list, is picture 1, and Lake.jpg is complete and must not be named. Problems=3 agrees with
  // the three messages looked for here.
  TResult cut = Run("check " + Q(Path("cut.scr")));
  EXPECT_EQ(cut.Status, 1);
  EXPECT_TRUE(cut.OutHas("short: QvFiles.res, Bay.jpg; empty: QvGUI.qvu")) << cut.Out;
  EXPECT_TRUE(cut.OutHas("the UI file (QvGUI.qvu) is empty")) << cut.Out;
  EXPECT_TRUE(cut.OutHas("picture 1 Bay.jpg: ")) << cut.Out;
  EXPECT_FALSE(cut.OutHas("Lake.jpg")) << cut.Out;
  EXPECT_TRUE(cut.OutHas("Problems=3\n")) << cut.Out;

  // Cut inside the settings: they are gone, and with them the show list.
  Write("half.scr", whole.substr(0, StandInPlayer("a stand-in player").size() + 40));
  TResult half = Run("check " + Q(Path("half.scr")));
  EXPECT_EQ(half.Status, 1);
  EXPECT_TRUE(half.OutHas("the show list holds no picture")) << half.Out;

  // The UI file's size with its top bit set.
  std::string bad = whole;
  // The UI file is the last entry and holds the 3 bytes that Project wrote, so the byte right
  // before them is the highest of its stored size. Setting the top bit turns that byte from 0x00
  // into 0x80, and the size 3 becomes negative as a signed 32-bit number. If the text in Project
  // changes length, the 3 here has to follow.
  bad[bad.size() - 3 - 1] = char(uint8_t(bad[bad.size() - 3 - 1]) | 0x80);
  Write("bad.scr", bad);
  TResult unpack = Run("unpack " + Q(Path("bad.scr")) + " " + Q(Path("u2")));
  EXPECT_EQ(unpack.Status, 0);
  EXPECT_TRUE(unpack.ErrHas("entry 4 of 4 has an invalid size; empty: QvGUI.qvu\n")) << unpack.Err;
  EXPECT_EQ(Run("check " + Q(Path("bad.scr"))).Status, 1);
}

TEST_F(NewUser, AreaMapsOfAnotherSizeAndWithSoftEdgesPaintWater) {
  Photo("lake.png", Color32(40, 90, 160));
  // Half the picture's size; a soft blue edge (0,0,180) and a near magenta (230,20,240); a
  // dark blue (0,0,120) is too far from blue to count.
  TBitmap32 map(16, 12, Color32(0, 0, 0));
  // Each colour fills one full row of 16 pixels, so the expected areas are simple multiples of 16.
  for (int x = 0; x < 16; ++x) {
    map.Pixel(x, 8) = Color32(0, 0, 180);
    map.Pixel(x, 9) = Color32(0, 0, 255);
    map.Pixel(x, 10) = Color32(230, 20, 240);
    map.Pixel(x, 11) = Color32(0, 0, 120);
  }
  std::string error;
  ASSERT_TRUE(Platform::WritePng(Path("areas.png"), map, error)) << error;
  Write("m.ini", "[Picture]\nPicture=lake.png\nAreaMap=areas.png\n");
  TResult r = Run("make-picture " + Q(Path("m.ini")) + " -o " + Q(Path("m.qvp")));
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The map is doubled both ways, so each of its pixels covers four of the picture's. The single
  // near-magenta row gives Area2 its 16 x 4 = 64. If the dark blue row counted too, Area1 would
  // come to 192 instead of 128.
  EXPECT_TRUE(r.ErrHas("the area map is 16x12, the picture 32x24: the map is scaled")) << r.Err;
  // Two map rows each, doubled in both directions: 2 x 2 x 16 x 2 pixels of blue.
  EXPECT_TRUE(r.OutHas("Area1.Pixels=128\nArea2.Pixels=64\nArea3.Pixels=0\n")) << r.Out;
  TResult inspect = Run("inspect " + Q(Path("m.qvp")));
  EXPECT_EQ(inspect.Status, 0);

  // A map that paints nothing is noticed.
  ASSERT_TRUE(Platform::WritePng(Path("areas.png"), TBitmap32(32, 24, Color32(0, 0, 90)), error));
  r = Run("make-picture " + Q(Path("m.ini")) + " -o " + Q(Path("m.qvp")));
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_TRUE(r.OutHas("Area1.Pixels=0\n")) << r.Out;
  EXPECT_TRUE(r.ErrHas("paints no water")) << r.Err;
}

// The README documents every key of project.ini and of the manifest.
TEST(NewUserReadme, DocumentsEveryKeyOfBothFolderFormats) {
  std::string readme;
  ASSERT_TRUE(Platform::ReadWholeFile(std::string(LAGOON_SOURCE_DIR) + "/README.md", readme));
  const size_t project = readme.find("#### project.ini");
  const size_t manifest = readme.find("### A living-picture manifest");
  ASSERT_NE(project, std::string::npos);
  ASSERT_NE(manifest, std::string::npos);
  // This relies on the project.ini heading standing before the manifest heading. In the other
  // order the unsigned difference would wrap round, and the part would run to the end of the
  // README.
  const std::string projectPart = readme.substr(project, manifest - project);
  const std::string manifestPart = readme.substr(manifest);
  for (const TSettingKey& k : SettingKeys()) {
    // A section has to fill a table cell of its own, while its key may stand anywhere in the
    // project.ini part.
    EXPECT_NE(projectPart.find(std::string("| ") + k.Section + " |"), std::string::npos)
        << k.Section;
    EXPECT_NE(projectPart.find(k.Key), std::string::npos) << k.Key;
  }
  auto documented = [&](const auto& fields) {
    for (const auto& f : fields) {
      // Entries without a key name are skipped; building a string from a null pointer would be
      // undefined.
      if (!f.Key) continue;
      EXPECT_NE(manifestPart.find("| " + std::string(f.Key)), std::string::npos) << f.Key;
    }
  };
  documented(WaveFields);
  documented(SoundFields);
  documented(WeatherFields);
}

TEST_F(NewUser, TransitionReadsJpegWritesByExtensionListsAndLabels) {
  Photo("old.jpg", Color32(200, 0, 0), true);
  Photo("new.png", Color32(0, 0, 200));
  const std::string pair = " " + Q(Path("old.jpg")) + " " + Q(Path("new.png"));
  TResult r = Run("transition --effect 1 --progress 50" + pair + " -o " + Q(Path("f.jpg")));
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_TRUE(ReadFile(Path("f.jpg")).starts_with("\xFF\xD8")) << "a JPEG";
  // The upper-case extension must select PNG as well. The first bytes of the file are checked,
  // since the name alone would not show which encoder ran.
  r = Run("transition --effect 1 --progress 50" + pair + " -o " + Q(Path("f.PNG")));
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_TRUE(ReadFile(Path("f.PNG")).starts_with("\x89PNG"));

  Write("text.png", "not a picture");
  fs::create_directories(Path("folder.png"));
  struct {
    std::string Args;
    std::string Message;
  } bad[] = {
      {"--effect 1 --progress 50" + pair + " -o " + Q(Path("f.bmp")), Path("f.bmp") + ": the output"},
      {"--effect 1 --progress 50 " + Q(Path("text.png")) + " " + Q(Path("new.png")) + " -o " +
           Q(Path("g.png")),
       Path("text.png") + ": "},
      {"--effect 1 --progress 50 " + Q(Path("folder.png")) + " " + Q(Path("new.png")) + " -o " +
           Q(Path("g.png")),
       Path("folder.png") + " is a folder"},
      {"--sheet --effect 3" + pair + " -o " + Q(Path("s.png")), "--effect and --seed do not go"},
  };
  // The messages for unusable files begin with the path, so the user learns which of several
  // arguments is at fault. A folder gets a message of its own, even when its name ends in .png.
  for (const auto& b : bad) {
    TResult e = Run("transition " + b.Args);
    EXPECT_EQ(e.Status, 1) << b.Args;
    EXPECT_TRUE(e.ErrHas(b.Message)) << b.Args << ": " << e.Err;
  }
  EXPECT_FALSE(fs::exists(Path("f.bmp")));
  // This has to come before the successful --sheet run below, which writes the same s.png.
  EXPECT_FALSE(fs::exists(Path("s.png")));

  TResult list = Run("transition --list");
  ASSERT_EQ(list.Status, 0) << list.Err;
  const std::vector<std::string> lines = SplitLines(list.Out);
  // Effects are numbered from 1 and the vector from 0, so effect 169 is lines[168].
  ASSERT_EQ(lines.size(), 169u);
  EXPECT_EQ(lines[0], "1=Fade");
  EXPECT_EQ(lines[168].rfind("169=", 0), 0u);

  // The labels: number and name, wider than a number alone.
  ASSERT_EQ(Run("transition --sheet" + pair + " -o " + Q(Path("s.png"))).Status, 0);
  TBitmap32 sheet;
  std::string error;
  ASSERT_TRUE(Platform::ReadPng(Path("s.png"), sheet, error)) << error;
  // Effect 1's label strip: white from x=7 on, well past "1" (3 font pixels of scale 2).
  int rightmost = 0;
  // The scan covers the 14 rows of the label and keeps the largest x that holds pure white. A lone
  // "1" starting at x=7 would end at about x=12, and the limit below is 7 + 32 = 39, so only a
  // label with more text gets past it. Without any white pixel the value stays 0 and the test
  // fails.
  for (int y = 6; y < 6 + 14; ++y)
    for (int x = 0; x < 200; ++x)
      if (sheet.Pixel(x, y) == Color32(255, 255, 255)) rightmost = std::max(rightmost, x);
  EXPECT_GT(rightmost, 7 + 4 * 2 * 4) << "the label holds the name after the number";
}

TEST_F(NewUser, ShowWritesTransitionFramesAndSaysWhetherPicturesLoaded) {
  const std::string dir = Project("[Default]\nDuration=2\nTransitionTime=600\nTransitionEffects=1\n"
                                  "ShowImageMode=1\n[FileList]\nA.jpg=1\nBad.qvp=1\nFake.qvp=1\n");
  fs::rename(Photo("a.jpg", Color32(220, 140, 60), true), Path("proj/files/A.jpg"));
  // This file has the magic but no usable content, while Fake.qvp lacks the magic itself. The show
  // must report both as not loaded, each with a reason.
  Write("proj/files/Bad.qvp", std::string("QV060697") + "cut short");
  Write("proj/files/Fake.qvp", "no living picture");
  TResult pack = Pack(dir);
  ASSERT_EQ(pack.Status, 0) << pack.Err;
  TResult show = Run("show " + Q(Path("out.scr")) + " -o " + Q(Path("f")) +
                     " --screen 32x24 --seconds 6.5 --every 1 --frame-cost 30");
  ASSERT_EQ(show.Status, 0) << show.Err;
  const std::vector<std::string> lines = SplitLines(show.Out);
  std::vector<std::string> changes;
  for (const std::string& l : lines)
    if (l.starts_with("t=")) changes.push_back(l);
  ASSERT_EQ(changes.size(), 3u) << show.Out;
  EXPECT_TRUE(changes[0].ends_with("file=A.jpg effect=none loaded=1")) << changes[0];
  EXPECT_NE(changes[1].find("file=Bad.qvp effect=1 loaded=0 reason="), std::string::npos)
      << changes[1];
  EXPECT_TRUE(changes[2].ends_with("loaded=0 reason=not a living picture (it lacks the "
                                   "living-picture magic)"))
      << changes[2];
  // Every frame is written, transition frames among them: the fade from the photo to black
  // shows in between.
  int64_t frames = -1, transitionFrames = -1, written = 0, fading = 0;
  for (const std::string& l : lines) {
    // Matching from the start of the line keeps "TransitionFrames=" from being taken for
    // "Frames=". The numbers 7 and 17 are the lengths of the two prefixes. If a summary line does
    // not appear, its count stays -1 and the checks below fail.
    if (l.starts_with("Frames=")) frames = StrToIntDef(l.substr(7), -1);
    if (l.starts_with("TransitionFrames=")) transitionFrames = StrToIntDef(l.substr(17), -1);
  }
  for (const auto& e : fs::directory_iterator(Path("f"))) {
    ++written;
    TBitmap32 image;
    std::string error;
    ASSERT_TRUE(Platform::ReadPng(e.path().string(), image, error)) << error;
    const int red = int(image.Pixel(16, 12) >> 16 & 0xFF);
    // The photo's red is about 220 and black has 0, so a frame shown without blending falls
    // outside 31 to 179. What lies inside was caught in the middle of the fade, and the comparison
    // adds 1 for it.
    fading += red > 30 && red < 180;
  }
  // The two limits on transition frames are loose; only the number of files has to equal the
  // reported count exactly.
  EXPECT_GT(transitionFrames, 10);
  EXPECT_EQ(written, frames);
  EXPECT_GT(fading, 3);
}

// A CMYK photograph shows in its colours; a picture that still does not decode is skipped,
// and the show says why.
TEST_F(NewUser, ShowSaysWhyAPlainPictureDoesNotLoadAndShowsCmykPhotos) {
  const std::string dir =
      Project("[Default]\nDuration=2\nTransition=0\nShowImageMode=1\n[FileList]\n"
              "Cmyk.jpg=1\nBroken.jpg=1\nLast.jpg=1\n");
  fs::copy_file(std::string(LAGOON_SOURCE_DIR) + "/tests/unit/fixtures/image/cmyk-adobe.jpg",
                Path("proj/files/Cmyk.jpg"));
  Write("proj/files/Broken.jpg", "JFIF? no");
  fs::copy_file(std::string(LAGOON_SOURCE_DIR) + "/tests/unit/fixtures/image/rgb.jpg",
                Path("proj/files/Last.jpg"));
  ASSERT_EQ(Pack(dir).Status, 0);
  TResult show = Run("show " + Q(Path("out.scr")) + " -o " + Q(Path("f")) +
                     " --screen 32x32 --seconds 3 --every 1");
  ASSERT_EQ(show.Status, 0) << show.Err;
  std::vector<std::string> changes;
  for (const std::string& l : SplitLines(show.Out))
    if (l.starts_with("t=")) changes.push_back(l);
  ASSERT_EQ(changes.size(), 3u) << show.Out;
  EXPECT_EQ(changes[0], "t=0 index=0 file=Cmyk.jpg effect=none loaded=1");
  EXPECT_TRUE(changes[1].ends_with("index=1 file=Broken.jpg effect=none loaded=0 "
                                   "reason=unknown picture format"))
      << changes[1];
  // Skipped at once: the next picture comes in the same millisecond or the next.
  const int64_t failed = StrToIntDef(changes[1].substr(2, changes[1].find(' ') - 2), -1);
  EXPECT_GE(failed, 2000);
  EXPECT_TRUE(changes[2].starts_with("t=" + std::to_string(failed + 1) + " index=2 file=Last.jpg"))
      << changes[2];
  // The first frame: the CMYK photograph's red square, top left.
  TBitmap32 first;
  std::string error;
  ASSERT_TRUE(Platform::ReadPng(Path("f/frame-000001.png"), first, error)) << error;
  // The tolerance of 8 allows for JPEG loss and the conversion from CMYK.
  EXPECT_NEAR(RedOf(first.Pixel(8, 8)), 255, 8);
  EXPECT_NEAR(GreenOf(first.Pixel(8, 8)), 0, 8);
  EXPECT_NEAR(BlueOf(first.Pixel(24, 24)), 40, 8);
}

TEST_F(NewUser, LongWorkShowsProgressOnATerminalAndLinesAsTheyGo) {
  Photo("lake.png", Color32(40, 90, 160));
  Write("m.ini", "[Picture]\nPicture=lake.png\n");
  ASSERT_EQ(Run("make-picture " + Q(Path("m.ini")) + " -o " + Q(Path("m.qvp"))).Status, 0);
  // Under a terminal (script gives the tool one), the progress line is written over.
  TResult tty = RunShell("script -qec \"'" + std::string(LAGOON_TOOL) + "' render '" + Path("m.qvp") +
                    "' -o '" + Path("r") + "' --frames 3\" /dev/null");
  ASSERT_EQ(tty.Status, 0) << tty.Out;
  EXPECT_TRUE(tty.OutHas("\rrender: frame 3 of 3, ")) << tty.Out;
  // Into a file, nothing but the result.
  TResult piped = Run("render " + Q(Path("m.qvp")) + " -o " + Q(Path("r2")) + " --frames 3");
  EXPECT_EQ(piped.Err, "");

  // Into a pipe, the first line arrives while the show still runs: a show of one picture
  // for a virtual day prints its one picture change at once.
  const std::string dir = Project("[Default]\nDuration=86400\n[FileList]\nA.jpg=1\n");
  fs::rename(Photo("a.jpg", Color32(220, 140, 60), true), Path("proj/files/A.jpg"));
  ASSERT_EQ(Pack(dir).Status, 0);
  // Run waits until the tool has ended and cannot tell when a line arrived. The test therefore
  // starts the tool itself and reads from a pipe while it works.
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(out[1], 1);
    close(out[0]);
    execl(LAGOON_TOOL, LAGOON_TOOL, "show", Path("out.scr").c_str(), "-o", Path("f").c_str(),
          "--screen", "16x12", "--seconds", "86400", "--every", "100000000", nullptr);
    // Reached only if execl fails. _exit ends the child at once, without running the test
    // program's exit handlers a second time.
    _exit(127);
  }
  // While the parent held the write end open, the read loop would never see end of file if the
  // child ended before printing a full line.
  close(out[1]);
  std::string first;
  // Reading one byte at a time leaves everything after the newline in the pipe. A larger read
  // could swallow the rest of the output and make the poll below pass wrongly.
  char ch;
  while (read(out[0], &ch, 1) == 1 && ch != '\n') first += ch;
  // Written all at once at the end, the summary would wait in the pipe behind it.
  pollfd more{out[0], POLLIN, 0};
  // A timeout of 0 makes poll answer at once. It would also return 1 if the child had already
  // ended and closed the pipe, so 0 means that the show is still running and has written nothing
  // more.
  EXPECT_EQ(poll(&more, 1, 0), 0) << "the rest of the output came with the first line";
  int status = 0;
  kill(child, SIGTERM);
  // Collects the ended child so that it does not stay as a zombie. Its status is ignored, because
  // SIGTERM cut the show short on purpose.
  waitpid(child, &status, 0);
  close(out[0]);
  EXPECT_EQ(first, "t=0 index=0 file=A.jpg effect=none loaded=1");
}

TEST_F(NewUser, MessagesSayWhatIsWrong) {
  fs::create_directories(Path("dir.scr"));
  Photo("lake.png", Color32(40, 90, 160));
  Write("m.ini", "[Picture]\nPicture=lake.png\n");
  ASSERT_EQ(Run("make-picture " + Q(Path("m.ini")) + " -o " + Q(Path("m.qvp"))).Status, 0);
  const std::string dir = Project("[FileList]\nA.jpg=1\n");
  fs::rename(Photo("a.jpg", Color32(220, 140, 60), true), Path("proj/files/A.jpg"));
  ASSERT_EQ(Pack(dir).Status, 0);
  const std::string saver = Q(Path("out.scr"));
  struct {
    std::string Args;
    std::string Message;
  } cases[] = {
      {"unpack " + saver, "unpack needs SAVER and DIR: DIR is missing"},
      {"unpack " + saver + " a b", "'b' is one argument too many"},
      {"show " + saver + " x -o " + Q(Path("f")), "'x' is one argument too many"},
      {"show " + saver, "show needs SAVER and -o DIR: -o DIR is missing"},
      {"render -o " + Q(Path("r")), "render needs FILE.qvp and -o DIR: FILE.qvp is missing"},
      {"settings " + Q(Path("dir.scr")), "dir.scr is a folder, not a saver"},
      {"check " + Q(Path("dir.scr")), "dir.scr is a folder, not a saver"},
      {"inspect " + Q(Path("dir.scr")), "dir.scr is a folder, not a picture"},
      {"make-picture " + Q(Path("dir.scr")) + " -o " + Q(Path("x.qvp")), "is a folder"},
      {"settings " + saver + " --viewer " + Q(Path("nosuch.ini")), "cannot open"},
      {"show " + saver + " -o " + Q(Path("f")) + " --seconds 1.5.2", "needs a number"},
      {"help nosuch", "unknown command 'nosuch'"},
  };
  for (const auto& c : cases) {
    TResult r = Run(c.Args);
    EXPECT_EQ(r.Status, 1) << c.Args;
    EXPECT_TRUE(r.ErrHas(c.Message)) << c.Args << ": " << r.Err;
    // An error is exactly one line, so a message followed by the usage text would fail here.
    EXPECT_EQ(SplitLines(r.Err).size(), 1u) << c.Args << ": " << r.Err;
  }

  TResult version = Run("--version");
  EXPECT_EQ(version.Status, 0);
  EXPECT_TRUE(version.Out.starts_with("lagoon ")) << version.Out;
  TResult help = Run("help unpack");
  EXPECT_EQ(help.Status, 0);
  EXPECT_EQ(help.Out, Run("unpack --help").Out);
  // A fraction of a second is a valid length, unlike the 1.5.2 refused in the table above.
  EXPECT_TRUE(Run("show " + saver + " -o " + Q(Path("f")) + " --seconds 0.5 --screen 16x12")
                  .OutHas("Frames=1"));

  // render keeps the frames of an earlier run unless --force.
  const std::string render = "render " + Q(Path("m.qvp")) + " -o " + Q(Path("r")) + " --frames ";
  // The order matters: five frames first, then a refused run that must leave the fifth in place,
  // then --force with two. That last run has to remove frames 3 to 5, or the folder would mix two
  // renderings.
  ASSERT_EQ(Run(render + "5").Status, 0);
  TResult again = Run(render + "2");
  EXPECT_EQ(again.Status, 1);
  EXPECT_TRUE(again.ErrHas("holds frames of an earlier run")) << again.Err;
  EXPECT_TRUE(fs::exists(Path("r/frame-000005.png")));
  ASSERT_EQ(Run(render + "2 --force").Status, 0);
  EXPECT_TRUE(fs::exists(Path("r/frame-000002.png")));
  EXPECT_FALSE(fs::exists(Path("r/frame-000003.png")));
}
