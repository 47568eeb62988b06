// Savers that other tools or damage made, as the tool meets them: it agrees with the player
// on what stops a start.
#include <gtest/gtest.h>

#include "../unit/support/ProjectTestSupport.h"
#include "StandInPlayer.h"
#include "ToolRun.h"
#include "core/Bitmap32.h"
#include "picture/Graphics.h"

using namespace ProjectTest;

namespace {
// Runs the command-line tool on savers whose contents cannot be played and checks its exit status
// and messages. SetUp first puts a player file into the scratch folder. The tests then make a
// saver there, either by appending raw container bytes to a player or by packing a project folder,
// and hand it to the tool's commands, which must refuse it with status 1.
class HostileSaver : public TScratch {
protected:
  void SetUp() override {
    TScratch::SetUp();
    Write("player.scr", StandInPlayer("a stand-in player"));
  }
  std::string Q(const std::string& name) const { return "'" + Path(name) + "'"; }
};

TEST_F(HostileSaver, RepackRefusesAContainerWithoutEntriesAsThePlayerDoes) {
  for (const int32_t count : {0, -1, int32_t(0x80000000)}) {
    // The container is laid out by hand: marker, 32-bit entry count, then a few bytes. The count
    // 0x80000000 turns into -2147483648 as an int32_t, and the message below must print it with
    // its sign.
    Write("empty.scr", StandInPlayer("old") + Stored(ContainerMarker) + Int32(count) + "rest");
    const TToolRun repack =
        RunTool("repack " + Q("empty.scr") + " -o " + Q("new.scr") + " --player " + Q("player.scr"));
    EXPECT_EQ(repack.Status, 1) << count;
    EXPECT_NE(repack.Output.find("carries no project: its container holds " +
                                 std::to_string(count) + " entries"),
              std::string::npos)
        << repack.Output;
    EXPECT_FALSE(Platform::FileExists(Path("new.scr")));
    // Unpack and check refuse it too.
    EXPECT_EQ(RunTool("unpack " + Q("empty.scr") + " " + Q("out")).Status, 1);
    EXPECT_EQ(RunTool("check " + Q("empty.scr")).Status, 1);
  }
}

TEST_F(HostileSaver, AUiFileThatDoesNotReadStopsTheShowAsItStopsThePlayer) {
  std::filesystem::create_directories(Path("p/files"));
  Write("p/project.ini", "[FileList]\r\nA.bmp=1\r\n");
  Write("p/files/A.bmp", EncodeBmp(TBitmap32(8, 6, 0xFF336699u)));
  // The empty text has to stay last, because the check after the loop reads the s.scr that the
  // final pass left behind.
  for (const std::string& ui : {std::string("3\r\n9\r\nnot a form\r\n"), std::string()}) {
    Write("p/ui.qvu", ui);
    // Both UI texts are unreadable, so pack is run with --unchecked-ui to get a saver at all.
    ASSERT_EQ(RunTool("pack " + Q("p") + " -o " + Q("s.scr") + " --unchecked-ui --player " +
                      Q("player.scr"))
                  .Status,
              0);
    const TToolRun show = RunTool("show " + Q("s.scr") + " -o " + Q("frames") + " --seconds 1");
    EXPECT_EQ(show.Status, 1) << show.Output;
    EXPECT_NE(show.Output.find("the player will not start"), std::string::npos) << show.Output;
    EXPECT_EQ(show.Output.find("t=0 index=0"), std::string::npos) << "no picture shown";
    const TToolRun check = RunTool("check " + Q("s.scr"));
    EXPECT_EQ(check.Status, 1);
    EXPECT_NE(check.Output.find("the player will not start"), std::string::npos) << check.Output;
  }
  const TToolRun bad = RunTool("check " + Q("s.scr"));
  EXPECT_NE(bad.Output.find("the UI file (QvGUI.qvu) is empty"), std::string::npos) << bad.Output;
}
} // namespace
