// The `lagoon` tool's pack, unpack and settings commands, run as a user runs them.
#include <gtest/gtest.h>


#include <filesystem>

#include "ToolRun.h"
#include "StandInPlayer.h"
#include "../unit/support/ProjectTestSupport.h"
#include "core/IniFile.h"
#include "core/Text.h"
#include "project/QvCProject.h"
#include "project/TextFile.h"

using namespace ProjectTest;

namespace {
const std::string Sample = std::string(LAGOON_SOURCE_DIR) + "/samples/Sample";

class Tool : public TScratch {
protected:
  struct TResult {
    int Status;
    std::vector<std::string> Out;
    std::string Err;
  };
  // Every call uses the same two scratch files for the streams, so a later run replaces them; the
  // copies in the returned TResult stay valid.
  TResult Run(const std::string& args) {
    const int status = RunToolInto(args, Path("out"), Path("err"));
    return {status, SplitLines(ReadFile(Path("out"))),
            ReadFile(Path("err"))};
  }
  // The quotes keep a path with blanks together as one argument; the path itself must hold no
  // single quote.
  static std::string Q(const std::string& path) { return "'" + path + "'"; }
  void SetUp() override {
    TScratch::SetUp();
    Write("player.scr", StandInPlayer("a stand-in player {QVRESROURCE}"));
  }
  // The output is out.scr on every call. Callers append further options to the returned string,
  // such as --unchecked-ui.
  std::string PackArgs(const std::string& dir) {
    return "pack " + Q(dir) + " -o " + Q(Path("out.scr")) + " --player " + Q(Path("player.scr"));
  }
};
} // namespace

TEST_F(Tool, PackThenUnpackGivesBackFilesAndSettings) {
  TResult pack = Run(PackArgs(Sample));
  ASSERT_EQ(pack.Status, 0) << pack.Err;
  EXPECT_TRUE(ReadFile(Path("out.scr")).starts_with(ReadFile(Path("player.scr"))));

  TResult unpack = Run("unpack " + Q(Path("out.scr")) + " " + Q(Path("u")));
  ASSERT_EQ(unpack.Status, 0) << unpack.Err;
  std::string u = Path("u") + "/";
  for (const auto& e : std::filesystem::directory_iterator(Sample + "/files")) {
    std::string name = e.path().filename().string();
    EXPECT_EQ(ReadFile(u + name), ReadFile(e.path().string())) << name;
  }
  EXPECT_EQ(ReadFile(u + "QvGUI.qvu"), ReadFile(Sample + "/ui.qvu"));

  // What the tool prints is the project.ini read the way the player reads it.
  TQvCProject expected;
  TIniFile ini = ReadIniFile(Sample + "/project.ini");
  expected.Setting.ReadIni(ini);
  expected.FileList.ReadIni(ini);
  // project.ini holds bare names while the tool prints where it unpacked them, so a.jpg is
  // expected as the u folder followed by a.jpg.
  for (std::string& n : expected.FileList.Names) n = u + n;
  expected.Setting.PreviewFile = u + expected.Setting.PreviewFile;
  expected.UI.UIFile = u + "QvGUI.qvu";
  EXPECT_EQ(unpack.Out, DescribeProject(expected));
  // Guards the comparison above, which two empty file lists would pass as well.
  EXPECT_EQ(expected.FileList.Count(), 3);
}

TEST_F(Tool, PackOfAFolderWithoutFileListAndWithInstallationData) {
  std::string d = Path("proj") + "/";
  std::filesystem::create_directories(d + "files");
  // With no [FileList] section, pack has to gather the pictures from files/ itself. The UIFile
  // path given here must not come through: the last line expected below is QvGUI.qvu in the unpack
  // folder.
  Write("proj/project.ini", "[Default]\nStretch=True\nDuration=$10\n[UI]\nUIFile=C:\\x.qvu\n");
  Write("proj/ui.qvu", "0\r\n");
  Write("proj/install.res", MakeContainer({"setup"}));
  // Written out of order, one with its extension in capitals, and each holding its own name as
  // content. The list must still come out as a, b, c.
  for (const char* n : {"b.qvp", "a.JPG", "song.mp3", "c.gif"})
    Write(std::string("proj/files/") + n, n);
  ASSERT_EQ(Run(PackArgs(d)).Status, 0) << ReadFile(Path("err"));
  TResult unpack = Run("unpack " + Q(Path("out.scr")) + " " + Q(Path("u")));
  ASSERT_EQ(unpack.Status, 0) << unpack.Err;
  std::string u = Path("u") + "/";
  // The last four lines are three pictures and the UI file. Were song.mp3 listed as a fourth
  // entry, a.JPG would drop out of this window; the file is carried but not listed.
  std::vector<std::string> tail(unpack.Out.end() - 4, unpack.Out.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "FileList.0=" + u + "a.JPG,TRUE", "FileList.1=" + u + "b.qvp,TRUE",
                      "FileList.2=" + u + "c.gif,TRUE", "UI.UIFile=" + u + "QvGUI.qvu"}));
  EXPECT_EQ(unpack.Out[3], "Default.Stretch=1"); // "True" is no integer: the default
  // The leading $ marks a hexadecimal number, so $10 is 1 * 16 + 0 = 16.
  EXPECT_EQ(unpack.Out[8], "Default.Duration=16");
  EXPECT_EQ(ReadFile(u + "song.mp3"), "song.mp3");
  // The settings container holds four entries, the last one the installation data.
  EXPECT_EQ(FindContainer(u + "QvC.res").Count, 4);
}

TEST_F(Tool, SettingsAppliesTheViewerFile) {
  ASSERT_EQ(Run(PackArgs(Sample)).Status, 0);
  Write("viewer.ini", "[Setting]\r\nImageMode=2\r\nSpeed=0\r\nImageSize=0\r\n[Files]\r\n1=\r\n");
  TResult r = Run("settings " + Q(Path("out.scr")) + " --viewer " + Q(Path("viewer.ini")));
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Captures r by reference, so after each new Run below it looks in the newest output. The "=" in
  // the match keeps FileList.1 from matching FileList.10.
  auto value = [&](const std::string& key) {
    for (const std::string& l : r.Out)
      if (l.starts_with(key + "=")) return l.substr(key.size() + 1);
    return std::string("missing");
  };
  EXPECT_EQ(value("Default.ShowImageMode"), "2");
  EXPECT_EQ(value("Default.Speed"), "10");
  EXPECT_EQ(value("Default.Stretch"), "0");
  // viewer.ini has no DirectX key and the project's own value is 0, as the run without a viewer
  // file shows. A key missing from the viewer file therefore does not fall back to the project's
  // value.
  EXPECT_EQ(value("Default.DirectX"), "1");
  EXPECT_TRUE(value("FileList.0").ends_with("Lagoon.jpg,TRUE"));
  // The key 1 under [Files] is an index counted from 0, so it switches off the second picture and
  // leaves its neighbours on.
  EXPECT_TRUE(value("FileList.1").ends_with("Bay.jpg,FALSE"));
  EXPECT_TRUE(value("FileList.2").ends_with("Sunset.jpg,TRUE"));
  // Its temporary folder is gone again.
  EXPECT_EQ(Listing(Path("sys/")), std::vector<std::string>{});

  // Without a viewer file beside the saver the project's own values stay.
  r = Run("settings " + Q(Path("out.scr")));
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(value("Default.DirectX"), "0");
  // No --viewer is passed this time: out.ini is found because it lies beside out.scr and shares
  // its base name.
  Write("out.ini", "[Setting]\nDirectX=1\n");
  r = Run("settings " + Q(Path("out.scr")));
  EXPECT_EQ(value("Default.DirectX"), "1");
}

TEST_F(Tool, BadInputGivesOneLineAndStatusOne) {
  std::string d = Path("bad") + "/";
  std::filesystem::create_directories(d + "files");
  Write("bad/ui.qvu", "0\r\n");
  Write("bad/project.ini", "");
  Write("bad/files/a.jpg", "a picture of the show");
  struct {
    std::string args;
    const char* message;
  } cases[] = {
      {"unpack " + Q(Path("player.scr")) + " " + Q(Path("u")), "carries no project"},
      {"unpack " + Q(Path("none.scr")) + " " + Q(Path("u")), "cannot read"},
      {"settings " + Q(Path("player.scr")), "carries no project"},
      {"pack " + Q(Path("nowhere")) + " -o " + Q(Path("o.scr")), "is not a folder"},
      {"pack " + Q(d), "needs DIR and -o"},
  };
  for (const auto& c : cases) {
    TResult r = Run(c.args);
    EXPECT_EQ(r.Status, 1) << c.args;
    EXPECT_NE(r.Err.find(c.message), std::string::npos) << r.Err;
    EXPECT_EQ(SplitLines(r.Err).size(), 1u) << r.Err;
  }

  // Each entry breaks one file of an otherwise good folder. CON.jpg has to stay last, because the
  // loop restores only ui.qvu and project.ini and the bad file would spoil any later case.
  struct {
    const char* file;
    std::string content;
    const char* message;
  } folders[] = {
      {"bad/ui.qvu", "1\r\n3\r\nobject A: TForm\r\n", "ui.qvu: List index out of bounds (3)"},
      {"bad/project.ini", "[FileList]\nmissing.jpg=1\n", "missing.jpg, which is not in files/"},
      {"bad/project.ini", "[Advance]\nPreviewFile=p.jpg\n", "PreviewFile names p.jpg"},
      {"bad/files/CON.jpg", "x", "would not unpack"},
  };
  for (const auto& f : folders) {
    Write(f.file, f.content);
    TResult r = Run(PackArgs(d));
    EXPECT_EQ(r.Status, 1) << f.file;
    EXPECT_NE(r.Err.find(f.message), std::string::npos) << r.Err;
    // Puts both files back so that the next case fails for its own reason alone.
    Write("bad/ui.qvu", "0\r\n");
    Write("bad/project.ini", "");
  }
  // A broken UI file can still be packed on purpose.
  Write("bad/ui.qvu", "x\r\n");
  // Leaves the UI file as the only thing wrong with the folder, so the option alone decides the
  // result.
  std::filesystem::remove(Path("bad/files/CON.jpg"));
  EXPECT_EQ(Run(PackArgs(d) + " --unchecked-ui").Status, 0) << ReadFile(Path("err"));
  // A player that carries a project already is refused.
  Write("player.scr", ReadFile(Path("out.scr")));
  // ui.qvu is still broken here, so the option must stay for the refusal to come from the player.
  TResult r = Run(PackArgs(d) + " --unchecked-ui");
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("already carries a project"), std::string::npos) << r.Err;
}

TEST(ToolBinaries, HoldNoStoredMarker) {
  // The tool links the container writer; the player links the reader. Neither may carry the
  // stored marker, or its own bytes would be taken for the project.
  EXPECT_FALSE(FindContainer(LAGOON_TOOL).Found);
  std::string player = std::string(LAGOON_SOURCE_DIR) + "/build/win32/lagoon.scr";
  // The player is checked only where it has been built; elsewhere this half is skipped and the
  // test can still pass.
  if (Platform::FileExists(player)) {
    EXPECT_FALSE(FindContainer(player).Found);
  }
}
