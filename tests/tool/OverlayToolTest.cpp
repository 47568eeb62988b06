// lagoon render with rain, snow and the clock, run as the user runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ToolRun.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/posix/ImageFiles.h"

namespace {
// Drops the output and keeps the exit status, which is enough here because the pictures are judged
// from the PNG files.
int Tool(const std::string& args) {
  return RunTool(args).Status;
}

class OverlayTool : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side apart. Tests within one process
    // share the name, so the folder is emptied before it is made again.
    Dir = Platform::TempPath() + "lagoon-overlay-tool-" + std::to_string(getpid());
    std::system(("rm -rf '" + Dir + "' && mkdir -p '" + Dir + "'").c_str());
  }
  void TearDown() override { std::system(("rm -rf '" + Dir + "'").c_str()); }

  // The sample lake with the given [Weather] lines.
  std::string Picture(const std::string& name, const std::string& weather) {
    const std::string samples = std::string(LAGOON_SOURCE_DIR) + "/samples/pictures/";
    const std::string ini = Dir + "/" + name + ".ini", qvp = Dir + "/" + name + ".qvp";
    // The weather lines are appended last so that they fall into the [Weather] section; text that
    // opens a section of its own would end it. The name also becomes the file name, so a second
    // picture of the same name in one test replaces the first.
    const std::string text = "[Picture]\nTitle=" + name + "\nPicture=" + samples +
                             "lake.png\nAreaMap=" + samples + "lake-areas.png\n[Weather]\n" +
                             weather;
    // EXPECT is used because ASSERT returns without a value and so does not compile in a function
    // that returns one. After a failure the path is still returned, and the caller's render then
    // fails too.
    EXPECT_TRUE(Platform::WriteWholeFile(ini, text));
    EXPECT_EQ(Tool("make-picture " + ini + " -o " + qvp), 0);
    return qvp;
  }
  // Reads one frame that the tool wrote below Dir; number 7 is frame-000007.png. When the read
  // fails the test is marked as failed but goes on with whatever the bitmap holds.
  TBitmap32 Frame(const std::string& dir, int i) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", i);
    TBitmap32 b;
    std::string error;
    EXPECT_TRUE(Platform::ReadPng(Dir + "/" + dir + name, b, error)) << dir << name << error;
    return b;
  }
  std::string Dir;
};
} // namespace

TEST_F(OverlayTool, TheSeedMakesWeatherReproducible) {
  const std::string kinds[] = {"Kind=1\nAmount=300\nFallSpeed=10\n",
                               "Kind=2\nAmount=300\nFallSpeed=10\nSizeOrAngle=80\nDropLength=10\n"};
  int k = 0;
  for (const std::string& weather : kinds) {
    // The initialisers run in order, so both names use the same k before it is raised: picture w0
    // goes with the folders 0a, 0b and 0c, then w1 with 1a, 1b and 1c.
    const std::string qvp = Picture("w" + std::to_string(k), weather), p = std::to_string(k++);
    // The string follows the output path directly, so its first letter completes the folder name
    // and the rest is the seed option: "a --seed 5" gives "-o .../0a --seed 5".
    for (const char* run : {"a --seed 5", "b --seed 5", "c --seed 6"})
      ASSERT_EQ(Tool("render " + qvp + " --frames 3 -o " + Dir + "/" + p + run), 0) << run;
    // Frame 0 is the still picture; from then on it rains or snows.
    EXPECT_EQ(Frame(p + "a", 0), Frame(p + "c", 0));
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(Frame(p + "a", i), Frame(p + "b", i)) << weather << i;
      EXPECT_NE(Frame(p + "a", i), Frame(p + "c", i)) << weather << i;
    }
  }
}

TEST_F(OverlayTool, ClockShowsItsTimeInItsCorner) {
  const std::string qvp = Picture("still", "Kind=0\n");
  ASSERT_EQ(Tool("render " + qvp + " --frames 0 -o " + Dir + "/plain"), 0);
  // With 500 ms a step, frame 1 stands at 03:00:00.5 and frame 2 at 03:00:01, the two moments
  // compared at the end. No corner is given, so this run also checks that the clock defaults to
  // the top right.
  ASSERT_EQ(Tool("render " + qvp + " --frames 2 --step 500 --clock 03:00:00 -o " + Dir + "/c1"), 0);
  ASSERT_EQ(
      Tool("render " + qvp + " --frames 0 --clock 03:00:00 --clock-corner 2 -o " + Dir + "/c2"), 0);
  const TBitmap32 plain = Frame("plain", 0), topRight = Frame("c1", 0), bottomLeft = Frame("c2", 0);
  // The 480 x 320 sample: a 60-pixel clock at (410, 10) or (10, 250), its centre disc white.
  EXPECT_EQ(topRight.Pixel(440, 40), Color32(255, 255, 255));
  // The clock stands 10 pixels from the edges: 320 - 60 - 10 = 250 is its top, and half its size
  // further on lies the centre, (10 + 30, 250 + 30).
  EXPECT_EQ(bottomLeft.Pixel(40, 280), Color32(255, 255, 255));
  for (int y = 0; y < plain.Height(); ++y)
    for (int x = 0; x < plain.Width(); ++x) {
      const bool inTopRight = x >= 410 && x < 470 && y >= 10 && y < 70;
      if (!inTopRight) {
        // ASSERT stops at the first wrong pixel; EXPECT could report up to 150,000 of them.
        ASSERT_EQ(topRight.Pixel(x, y), plain.Pixel(x, y)) << x << "," << y;
      }
    }
  // 03:00:00.5 shows the same hands (the sky under the clock is still); 03:00:01 has moved
  // the second hand.
  auto box = [](const TBitmap32& f) {
    // Cuts out the 60 x 60 clock so that later frames can be compared there alone, since the water
    // elsewhere in the picture moves.
    TBitmap32 b(60, 60);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) b.Pixel(x, y) = f.Pixel(410 + x, 10 + y);
    return b;
  };
  EXPECT_EQ(box(Frame("c1", 1)), box(topRight));
  EXPECT_NE(box(Frame("c1", 2)), box(topRight));
}

TEST_F(OverlayTool, BadClockOptionsFail) {
  const std::string qvp = Picture("bad", "Kind=0\n");
  // One mistake in each: no seconds, hour 24, minute 60, a corner past 3, and a corner without a
  // clock.
  for (const char* options : {"--clock 3:00", "--clock 24:00:00", "--clock 12:60:00",
                              "--clock 10:10:30 --clock-corner 4", "--clock-corner 1"})
    EXPECT_EQ(Tool("render " + qvp + " -o " + Dir + "/x " + options), 1) << options;
}

TEST_F(OverlayTool, ShowDrawsTheClockAtItsVirtualTime) {
  // The demo turns the clock on in the bottom-right corner: on a 320 x 240 screen its first
  // picture carries a 40-pixel clock at (270, 190).
  std::string saver;
  TToolRun demo = MakeDemoSaver(Dir, "320x240", saver);
  ASSERT_EQ(demo.Status, 0) << demo.Output;
  // Ends in "-o " so that each call below adds its own folder and options.
  const std::string run = "show " + saver + " --screen 320x240 --seconds 1 --every 10 -o ";
  ASSERT_EQ(Tool(run + Dir + "/t3 --time 03:00:00"), 0);
  ASSERT_EQ(Tool(run + Dir + "/t9 --time 09:00:00"), 0);
  TBitmap32 a, b;
  std::string error;
  // --every 10 writes frames whose number is a multiple of ten, so number 10 is there to read.
  // Both runs are read at the same frame, which leaves the start time as their difference.
  ASSERT_TRUE(Platform::ReadPng(Dir + "/t3/frame-000010.png", a, error)) << error;
  ASSERT_TRUE(Platform::ReadPng(Dir + "/t9/frame-000010.png", b, error)) << error;
  EXPECT_EQ(a.Pixel(290, 210), Color32(255, 255, 255)); // the centre disc
  int handsDiffer = 0;
  // These bounds are the clock's box: 320 - 40 - 10 = 270 across and 240 - 40 - 10 = 190 down. A
  // differing pixel adds 1, and more than 10 must differ, so a few stray pixels do not pass for
  // moved hands.
  for (int y = 190; y < 230; ++y)
    for (int x = 270; x < 310; ++x) handsDiffer += a.Pixel(x, y) != b.Pixel(x, y);
  EXPECT_GT(handsDiffer, 10);
  for (const char* bad : {"--time 10:10", "--time 24:00:00", "--time noon"})
    EXPECT_EQ(Tool(run + Dir + "/bad " + bad), 1) << bad;
}
