// The `lagoon repack` command: a saver built with another player moved onto this one.
#include <gtest/gtest.h>


#include "ToolRun.h"
#include "StandInPlayer.h"
#include "../unit/support/ProjectTestSupport.h"
#include "core/Text.h"

#include <algorithm>
#include <filesystem>

using namespace ProjectTest;

namespace {
// Moves a packed project from one player to another and checks that the project's bytes arrive
// unchanged, that a damaged project is still copied, and that refused input leaves the files
// alone. SetUp packs the sample behind OldPlayer into old.scr, the input most of the runs start
// from, and repack then puts NewPlayer in front. Because both players are kept as strings, a test
// can cut a saver at the player's length and compare the rest byte for byte. Unpacking the savers
// before and after serves as a second check.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

const std::string Sample = std::string(LAGOON_SOURCE_DIR) + "/samples/Sample";

class Repack : public TScratch {
protected:
  struct TResult {
    int Status;
    std::vector<std::string> Out;
    std::vector<std::string> Err;
  };
  TResult Run(const std::string& args) {
    const int status = RunToolInto(args, Path("out"), Path("err"));
    return {status, SplitLines(ReadFile(Path("out"))),
            SplitLines(ReadFile(Path("err")))};
  }
  std::string Q(const std::string& name) { return "'" + Path(name) + "'"; }
  // The project lines of `unpack` with the folder's own path taken out.
  std::vector<std::string> Unpacked(const std::string& saver, const std::string& folder) {
    TResult r = Run("unpack " + Q(saver) + " " + Q(folder));
    EXPECT_EQ(r.Status, 0) << saver;
    // Erases every occurrence of the folder's path, so FileList.0=<folder>/a.jpg becomes
    // FileList.0=/a.jpg and savers unpacked to different folders can be compared. Each pass
    // shortens the line, so the search ends.
    for (std::string& line : r.Out)
      for (size_t at; (at = line.find(Path(folder))) != std::string::npos;)
        line.erase(at, Path(folder).size());
    return r.Out;
  }
  void SetUp() override {
    TScratch::SetUp();
    // The old player holds a partial stored marker that a byte then breaks, and the plain
    // marker, as players do; the search must pass both to find the project.
    OldPlayer = StandInPlayer("an older player ") + Stored("{QVRES") + "x {QVRESROURCE} " +
                std::string(3000, '\x90');
    Write("old-player.scr", OldPlayer);
    // Much shorter than OldPlayer, so the project lands at another offset in the new saver, and
    // without the PE headers that StandInPlayer builds.
    NewPlayer = "MZ this player {QVRESROURCE}";
    Write("new-player.scr", NewPlayer);
    Run("pack '" + Sample + "' -o " + Q("old.scr") + " --player " + Q("old-player.scr"));
    // Also stands in for the status of the pack above, which is not looked at. A fatal failure in
    // SetUp keeps the test body from running without its input.
    ASSERT_TRUE(ReadFile(Path("old.scr")).starts_with(OldPlayer));
  }
  std::string OldPlayer, NewPlayer;
};
} // namespace

TEST_F(Repack, PutsThisPlayerBeforeTheSameProjectBytes) {
  TResult r = Run("repack " + Q("old.scr") + " -o " + Q("new.scr") + " --player " +
                  Q("new-player.scr"));
  ASSERT_EQ(r.Status, 0) << JoinLines(r.Err);
  EXPECT_TRUE(r.Err.empty());
  std::string old = ReadFile(Path("old.scr")), repacked = ReadFile(Path("new.scr"));
  ASSERT_TRUE(repacked.starts_with(NewPlayer));
  EXPECT_EQ(repacked.substr(NewPlayer.size()), old.substr(OldPlayer.size()));
  // Must come before the loop below, since these two calls create the folders that it compares.
  EXPECT_EQ(Unpacked("new.scr", "u-new"), Unpacked("old.scr", "u-old"));
  for (const auto& e : std::filesystem::directory_iterator(Path("u-old")))
    EXPECT_EQ(ReadFile(Path("u-new/") + e.path().filename().string()),
              ReadFile(e.path().string()))
        << e.path();
  // The reported size counts the project alone: the old saver's length less its player's.
  EXPECT_NE(std::find(r.Out.begin(), r.Out.end(),
                      "ProjectBytes=" + IntToStr(int64_t(old.size() - OldPlayer.size()))),
            r.Out.end());

  // Repacking again changes nothing.
  ASSERT_EQ(Run("repack " + Q("new.scr") + " -o " + Q("again.scr") + " --player " +
                Q("new-player.scr"))
                .Status,
            0);
  // new.scr already starts with NewPlayer, so exchanging the player for itself must give the same
  // file.
  EXPECT_EQ(ReadFile(Path("again.scr")), repacked);
}

TEST_F(Repack, ProjectCutShortIsCopiedWithAWarning) {
  std::string old = ReadFile(Path("old.scr"));
  // Cut inside the last entry (the UI file), as an interrupted download is.
  std::string cut = old.substr(0, old.size() - 40);
  Write("cut.scr", cut);
  TResult r = Run("repack " + Q("cut.scr") + " -o " + Q("new.scr") + " --player " +
                  Q("new-player.scr"));
  // A short project is a warning and not an error, so the saver is still written and the status
  // stays 0.
  EXPECT_EQ(r.Status, 0);
  ASSERT_EQ(r.Err.size(), 1u) << JoinLines(r.Err);
  EXPECT_NE(r.Err[0].find("warning: "), std::string::npos) << r.Err[0];
  // The figure is exactly what was cut off above: 40 bytes gone from the end leave the last entry
  // 40 short.
  EXPECT_NE(r.Err[0].find("cut short: entry 4 of 4 lacks 40 bytes"), std::string::npos)
      << r.Err[0];
  // The bytes that remain are copied as they are, with no padding to the length the entry should
  // have.
  EXPECT_EQ(ReadFile(Path("new.scr")), NewPlayer + cut.substr(OldPlayer.size()));
  // unpack says the same about both, and unpacks the same.
  TResult u = Run("unpack " + Q("cut.scr") + " " + Q("u"));
  EXPECT_EQ(u.Status, 0);
  ASSERT_EQ(u.Err.size(), 1u);
  EXPECT_NE(u.Err[0].find("cut short"), std::string::npos);
  EXPECT_EQ(Unpacked("new.scr", "u-new"), Unpacked("cut.scr", "u-cut"));
}

TEST_F(Repack, BadInputGivesOneLineAndWritesNothing) {
  const std::string player = " --player " + Q("new-player.scr");
  // A complete saver used as a player, for the case that must be refused because it would put two
  // projects in one file.
  Write("project-player.scr", ReadFile(Path("old.scr")));
  struct {
    std::string args;
    const char* message;
  } cases[] = {
      {"repack " + Q("old-player.scr") + " -o " + Q("new.scr") + player, "carries no project"},
      {"repack " + Q("missing.scr") + " -o " + Q("new.scr") + player, "cannot read"},
      {"repack " + Q("old.scr") + player, "needs OLD.scr and -o NEW.scr"},
      {"repack " + Q("old.scr") + " -o " + Q("new.scr") + " --player " + Q("project-player.scr"),
       "already carries a project"},
      {"repack " + Q("old.scr") + " -o " + Q("new.scr") + " --player " + Q("nothing.scr"),
       "cannot read"},
      {"repack " + Q("old.scr") + " -o " + Q("old.scr") + player, "is an input"},
      {"repack " + Q("old.scr") + " -o " + Q("new-player.scr") + player, "is an input"},
  };
  // Taken before the loop, because two of the cases name an input as the output and a run that
  // went ahead would overwrite it.
  const std::string old = ReadFile(Path("old.scr"));
  for (const auto& c : cases) {
    TResult r = Run(c.args);
    EXPECT_EQ(r.Status, 1) << c.args;
    ASSERT_EQ(r.Err.size(), 1u) << c.args;
    EXPECT_NE(r.Err[0].find(c.message), std::string::npos) << r.Err[0];
    // SetUp makes no new.scr, so finding one here means that a refused run wrote its output
    // anyway.
    EXPECT_FALSE(Platform::FileExists(Path("new.scr"))) << c.args;
  }
  // Covers the two cases whose output is an input, where looking for new.scr would show nothing.
  EXPECT_EQ(ReadFile(Path("old.scr")), old);
  EXPECT_EQ(ReadFile(Path("new-player.scr")), NewPlayer);
}
