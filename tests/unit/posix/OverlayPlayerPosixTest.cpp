// The show's clock: the time of day the host gives, moved on by the ticks, also across still
// pictures in between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/TestScratch.h"
#include "app/headless/HeadlessHost.h"
#include "picture/AnimEngine.h"
#include "picture/Graphics.h"
#include "picture/PictureWriter.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/posix/ImageFiles.h"
#include "player/VuzeScrSvr.h"
#include "project/QvCProject.h"

namespace {
constexpr uint32_t Hms(uint32_t h, uint32_t m, uint32_t s) {
  return ((h * 60 + m) * 60 + s) * 1000;
}

// A plain picture and a living picture without water, in a folder removed afterwards.
class TClockShowFiles {
public:
  TClockShowFiles() {
    Dir = Platform::TempPath() + TestScratchName("lagoon-overlay-player-") + "/";
    Platform::CreateDir(Dir);
    Files.push_back(Dir + "still.bmp");
    EXPECT_TRUE(Platform::WriteWholeFile(Files.back(), EncodeBmp(TBitmap32(64, 48, 0xFF808080))));
    std::string jpeg, error;
    EXPECT_TRUE(Platform::EncodeJpeg(TBitmap32(256, 192, 0xFF204060), 95, jpeg, error)) << error;
    TPictureContent c;
    c.PreviewImage = c.PictureImage = jpeg;
    for (TWaveParam& wave : c.Waves) wave = TWaveParam::Defaults();
    c.AreaMap = {256, 192, 256 * 192 * 10};
    Files.push_back(Dir + "living.qvp");
    EXPECT_TRUE(Platform::WriteWholeFile(Files.back(), EncodePicture(c)));
  }
  ~TClockShowFiles() {
    for (const std::string& f : Files) Platform::DeleteFile(f);
    Platform::RemoveDir(Dir);
  }
  std::string Dir;
  std::vector<std::string> Files;
};
} // namespace

TEST(OverlayPlayer, TheClockShowsTheHostsTimeOfDayMovedOnByTheTicks) {
  TClockShowFiles files;
  TQvCProject project;
  project.FileList.Names = files.Files; // the still picture first, then the living one
  project.FileList.Included.assign(files.Files.size(), true);
  project.Setting.ShowImageMode = 1;
  project.Setting.Duration = 2;
  project.Setting.Transition = false;
  project.Setting.ShowClock = true;
  project.Setting.ClockPos = 3;
  const uint32_t start = 5000;
  THeadlessHost host(256, 192, start);
  TShowStart showStart = MakeShowStart(project, TShowPlace());
  showStart.TimeOfDayMs = Hms(23, 59, 58);
  host.Show(project, showStart);
  // Passes until the living picture is up: the clock shows the time of that pass, two
  // seconds and more after midnight.
  uint32_t passTick = 0;
  while (host.Window.DisplayedFile() != files.Files[1] && host.Clock.Now() - start < 10000) {
    passTick = host.Clock.Now();
    host.Pass();
  }
  ASSERT_EQ(host.Window.DisplayedFile(), files.Files[1]);
  const TAnimEngine* engine = host.Window.Engine();
  ASSERT_NE(engine, nullptr);
  ASSERT_TRUE(engine->ClockOn());
  EXPECT_GE(passTick - start, 2000u);
  EXPECT_EQ(engine->ClockTime(), (Hms(23, 59, 58) + (passTick - start)) % Hms(24, 0, 0));
  // Later passes move it on by their own time.
  passTick = host.Clock.Now();
  host.Pass();
  EXPECT_EQ(engine->ClockTime(), (Hms(23, 59, 58) + (passTick - start)) % Hms(24, 0, 0));
  // The clock is in the bottom-right corner of the 256 x 192 picture: 32 x 32 at (214, 150),
  // its centre disc white.
  EXPECT_EQ(host.Screen.Screen.Pixel(214 + 16, 150 + 16), Color32(255, 255, 255));
}
