// lagoon demo and lagoon show, run as a user runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "../unit/support/TestScratch.h"
#include "core/Text.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/posix/ImageFiles.h"

namespace fs = std::filesystem;

namespace {
using TRun = TToolRun;

// rfind with position 0 can match nowhere but at the start of the line, so a "t=" further along
// does not count. The lines keep their order, which the tests rely on when they index them.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  for (const std::string& line : SplitLines(text))
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

// Counts the direct entries of a folder without going into subfolders. exists() follows links, so
// a link to nothing is not counted. A missing folder throws.
int CountEntries(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) n += e.exists() ? 1 : 0;
  return n;
}

// Builds a fresh demo saver in a folder of its own for each test, so a test may add settings
// beside it without touching the others. MakeDemoSaver stores the path in Saver.
class ShowTool : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = fs::path(Platform::TempPath()) /
          TestScratchName("lagoon-showtool-");
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    TRun demo = MakeDemoSaver(Dir.string(), "160x120", Saver);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a saver that was
    // not built. TearDown still removes the folder.
    ASSERT_EQ(demo.Status, 0) << demo.Output;
  }
  void TearDown() override { fs::remove_all(Dir); }
  fs::path Dir;
  std::string Saver;
};
} // namespace

TEST_F(ShowTool, PrintsEveryPictureChangeAndWritesFrames) {
  // The run unpacks into a folder of its own in TMPDIR and removes it again.
  fs::create_directories(Dir / "tmp");
  // The second argument sets TMPDIR for this run alone. Pointing it at an empty folder lets the
  // last check see whatever the run leaves behind.
  TRun run = RunTool("show " + Saver + " -o " + (Dir / "frames").string() +
                         " --screen 320x240 --seconds 30 --every 100 --frame-cost 10",
                     "TMPDIR=" + (Dir / "tmp").string());
  ASSERT_EQ(run.Status, 0) << run.Output;
  // Six seconds a picture, in list order, and the 1500 ms transitions at 10 ms a frame.
  const std::vector<std::string> changes = LinesStartingWith(run.Output, "t=");
  ASSERT_GE(changes.size(), 4u) << run.Output;
  EXPECT_EQ(changes[0], "t=0 index=0 file=Lake.qvp effect=none loaded=1");
  // The 32 characters end inside the word effect, because the transition's name is not fixed; the
  // two lines below check that there is one and that it is not none.
  EXPECT_EQ(changes[1].substr(0, 32), "t=6006 index=1 file=River.qvp ef");
  EXPECT_NE(changes[1].find("effect="), std::string::npos);
  EXPECT_EQ(changes[1].find("effect=none"), std::string::npos);
  EXPECT_NE(changes[2].find("index=2 file=Sunset.jpg"), std::string::npos);
  const std::vector<std::string> frames = LinesStartingWith(run.Output, "Frames=");
  ASSERT_EQ(frames.size(), 1u);
  // Skips the 7 characters of "Frames=". Text that is no number gives 0, which the next check
  // refuses.
  const int count = StrToIntDef(frames[0].substr(7), 0);
  EXPECT_GT(count, 700);
  int written = 0;
  for (const auto& e : fs::directory_iterator(Dir / "frames")) {
    EXPECT_EQ(e.path().extension(), ".png");
    ++written;
  }
  // --every 100 keeps the frames whose number is a multiple of 100, and integer division counts
  // those: 750 frames leave 7 files.
  EXPECT_EQ(written, count / 100);
  EXPECT_EQ(CountEntries(Dir / "tmp"), 0);
}

TEST_F(ShowTool, TheSameSeedGivesTheSameShow) {
  // Both runs may share the output folder, since what is compared is the printed list of picture
  // changes, not the images.
  const std::string args =
      " -o " + (Dir / "f").string() + " --screen 64x48 --seconds 20 --every 1000";
  // Random order (viewer ImageMode 0) so that the seed matters.
  ASSERT_TRUE(Platform::WriteWholeFile((Dir / "v.ini").string(), "[Setting]\r\nImageMode=0\r\n"));
  const std::string viewer = " --viewer " + (Dir / "v.ini").string();
  TRun a = RunTool("show " + Saver + args + viewer + " --seed 77");
  TRun b = RunTool("show " + Saver + args + viewer + " --seed 77");
  ASSERT_EQ(a.Status, 0) << a.Output;
  EXPECT_EQ(LinesStartingWith(a.Output, "t="), LinesStartingWith(b.Output, "t="));
}

TEST_F(ShowTool, ViewerSettingsBesideTheSaverApply) {
  // Only the third picture, and no transitions.
  ASSERT_TRUE(Platform::WriteWholeFile((Dir / "demo" / "Demo.ini").string(),
                                       "[Setting]\r\nImageMode=3\r\nIndex=2\r\nTransition=0\r\n"));
  // No --viewer is given, so the settings can come only from the Demo.ini beside the saver.
  TRun run = RunTool("show " + Saver + " -o " + (Dir / "f").string() +
                     " --screen 64x48 --seconds 15 --every 1000");
  ASSERT_EQ(run.Status, 0) << run.Output;
  // Index=2 counts from 0 and picks the third picture, but the show then has a list of one, so it
  // prints index=0. Fifteen seconds would be time for two changes at six seconds a picture; with
  // nothing to change to, one line remains.
  EXPECT_EQ(LinesStartingWith(run.Output, "t="),
            std::vector<std::string>{"t=0 index=0 file=Sunset.jpg effect=none loaded=1"});
}

TEST_F(ShowTool, AllPicturesLeftOutReportsIt) {
  ASSERT_TRUE(Platform::WriteWholeFile((Dir / "v.ini").string(),
                                       "[Setting]\r\nImageMode=2\r\n[Files]\r\n0=\r\n1=\r\n2=\r\n"
                                       "3=\r\n4=\r\n5=\r\n6=\r\n"));
  // The empty entries 0 to 6 take out the pictures of the demo. This counts as a normal run:
  // status 0, a message, no show frames, and still one image, number 0.
  TRun run = RunTool("show " + Saver + " -o " + (Dir / "f").string() + " --viewer " +
                     (Dir / "v.ini").string() + " --screen 64x48 --seconds 5");
  ASSERT_EQ(run.Status, 0) << run.Output;
  // The doubled backslashes match the characters \r\n as the tool prints them, not a real line
  // break.
  EXPECT_NE(run.Output.find("Message=Unable to run screensaver.\\r\\nPlease configure!"),
            std::string::npos)
      << run.Output;
  EXPECT_NE(run.Output.find("Frames=0"), std::string::npos);
  EXPECT_TRUE(fs::exists(Dir / "f" / "frame-000000.png"));
}

TEST_F(ShowTool, BadInputFailsWithOneLine) {
  // The first element is spelled out as std::string because a braced list in a for loop needs
  // elements of one type, and the others are strings already. The cases are no saver, no output
  // folder, a saver that is not there, a step of 0, a screen without a height, and a player that
  // holds no project.
  for (const std::string& args :
       {std::string("show"), "show " + Saver, "show /nonexistent.scr -o " + Dir.string(),
        "show " + Saver + " -o " + Dir.string() + " --every 0",
        "show " + Saver + " -o " + Dir.string() + " --screen 10",
        "show " + (Dir / "player.scr").string() + " -o " + Dir.string()}) {
    TRun run = RunTool(args);
    EXPECT_EQ(run.Status, 1) << args << ": " << run.Output;
    // One line, starting with the tool's name, so that a script can show it as it is; usage text
    // or a second message would fail here.
    EXPECT_EQ(SplitLines(run.Output).size(), 1u) << args << ": " << run.Output;
    EXPECT_EQ(run.Output.rfind("lagoon: ", 0), 0u) << run.Output;
  }
  TRun bare = RunTool("show " + (Dir / "player.scr").string() + " -o " + Dir.string());
  EXPECT_NE(bare.Output.find("carries no project"), std::string::npos) << bare.Output;
}

TEST_F(ShowTool, TheLakesObjectsMoveOnTheShowsClock) {
  // The gull wanders over the sky, where nothing else moves; without threads the same seed
  // gives the same frames.
  const std::string args = " --screen 160x120 --seconds 3 --every 30 --seed 5";
  TRun a = RunTool("show " + Saver + " -o " + (Dir / "a").string() + args);
  TRun b = RunTool("show " + Saver + " -o " + (Dir / "b").string() + args);
  ASSERT_EQ(a.Status, 0) << a.Output;
  ASSERT_EQ(b.Status, 0) << b.Output;
  TBitmap32 first, last, again;
  std::string error;
  ASSERT_TRUE(Platform::ReadPng((Dir / "a" / "frame-000030.png").string(), first, error)) << error;
  ASSERT_TRUE(Platform::ReadPng((Dir / "a" / "frame-000090.png").string(), last, error)) << error;
  ASSERT_TRUE(Platform::ReadPng((Dir / "b" / "frame-000090.png").string(), again, error)) << error;
  EXPECT_EQ(last, again);
  // Looks at the top 45 percent of the screen, 54 of 120 rows, to stay in the sky and off the
  // moving water. More than 20 differing pixels must come from the gull.
  int changed = 0;
  for (int y = 0; y < 120 * 45 / 100; ++y)
    for (int x = 0; x < 160; ++x) changed += first.Pixel(x, y) != last.Pixel(x, y);
  EXPECT_GT(changed, 20);
}

TEST_F(ShowTool, DirectXTakesThePlayersPresenterUnlessItIsTurnedOff) {
  // The lake (4:3) on a wide screen. With DirectX=1 the player draws the picture, fitted
  // proportionally into the 640 x 480 surface, and DirectDraw stretches that surface over the
  // whole screen; through GDI the fitted picture stands in the middle between black bars.
  ASSERT_TRUE(Platform::WriteWholeFile(
      (Dir / "v.ini").string(),
      "[Setting]\r\nImageMode=3\r\nIndex=0\r\nImageSize=2\r\nDirectX=1\r\nDirectXQuality=2\r\n"));
  // Renders one second with the same viewer settings and returns frame 1, which --every 1 makes
  // sure is saved. The name keeps the two runs in separate folders, and the options choose the
  // presenter.
  auto firstFrame = [&](const std::string& name, const std::string& options) {
    TRun run = RunTool("show " + Saver + " -o " + (Dir / name).string() + " --viewer " +
                       (Dir / "v.ini").string() + " --screen 320x120 --seconds 1 --every 1 " +
                       options);
    EXPECT_EQ(run.Status, 0) << run.Output;
    TBitmap32 frame;
    std::string error;
    EXPECT_TRUE(Platform::ReadPng((Dir / name / "frame-000001.png").string(), frame, error))
        << error;
    return frame;
  };
  // Counts the columns that are black from top to bottom. The mask drops the top byte so that
  // alpha plays no part, and a column is left at its first coloured pixel.
  auto blackColumns = [](const TBitmap32& frame) {
    int n = 0;
    for (int x = 0; x < frame.Width(); ++x) {
      bool black = true;
      for (int y = 0; y < frame.Height() && black; ++y)
        black = (frame.Pixel(x, y) & 0xFFFFFF) == 0;
      n += black;
    }
    return n;
  };
  const TBitmap32 direct = firstFrame("dd", ""), gdi = firstFrame("gdi", "--no-directdraw");
  ASSERT_EQ(direct.Width(), 320);
  ASSERT_EQ(gdi.Width(), 320);
  EXPECT_EQ(blackColumns(direct), 0);
  // Fitted into 320 x 120, a 4:3 picture is 120 high and 160 wide, which leaves bars of 80 columns
  // on either side, 160 together.
  EXPECT_EQ(blackColumns(gdi), 160);
  // Both show the same picture: the middle row's centre, through either presenter.
  EXPECT_EQ(direct.Pixel(160, 110) & 0xFFFFFF, gdi.Pixel(160, 110) & 0xFFFFFF);
}
