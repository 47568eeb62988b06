/*
 * Builds small screen savers in memory, unpacks them into a scratch folder, and checks the files
 * on disk, the rewritten paths in the project and the clean-up afterwards. Saver() nests the
 * settings and file containers inside an outer one, the fixture supplies the target folder T, and
 * a test writes s.scr, unpacks it and compares. Unpacking has to come before the removal, which is
 * expected to delete what was unpacked and then the folder, provided nothing else is in it.
 */
#include <gtest/gtest.h>

#include "../support/ProjectTestSupport.h"
#include "core/Error.h"
#include "project/QvCProject.h"
#include "project/TempFolder.h"
#include "project/Unpack.h"

using namespace ProjectTest;

namespace {
std::string Saver(const std::vector<std::string>& settings, const std::string& names,
                  const std::vector<std::string>& files, const std::string& ui = "0\r\n") {
  return "MZ player bytes {QVRESROURCE} " +
         MakeContainer({MakeContainer(settings), names, MakeContainer(files), ui});
}

const std::string FileListIni =
    "[FileListHeader]\r\nCount=2\r\n[FileList]\r\nb.jpg=1\r\na.qvp=0\r\n";

class Unpack : public TScratch {
protected:
  // T ends in a path delimiter so tests can append a file name directly, while the folder itself
  // is created from the path without one.
  void SetUp() override {
    TScratch::SetUp();
    T = Path("T") + Platform::PathDelimiter();
    Platform::CreateDir(Path("T"));
  }
  std::string T;
};
} // namespace

TEST_F(Unpack, UnpacksFilesAndRewritesReferencesIntoTheFolder) {
  // The name list gives b.jpg with a full path and the settings use D:\Authoring, yet the results
  // below are the bare file names under T.
  Write("s.scr", Saver({FileListIni, "[Advance]\r\nPreviewFile=D:\\Authoring\\prev.jpg\r\n",
                        "[UI]\r\nUIFile=D:\\Authoring\\gui.qvu\r\n"},
                       "C:\\Users\\a\\b.jpg\r\na.qvp\r\nprev.jpg\r\n", {"B", "A", "P"}, "UI"));
  TQvCProject project;
  UnpackProjectTo(project, Path("s.scr"), T);
  EXPECT_EQ(project.FileList.Names, (std::vector<std::string>{T + "b.jpg", T + "a.qvp"}));
  // b.jpg=1 and a.qvp=0 in the list become true and false, in list order.
  EXPECT_EQ(project.FileList.Included, (std::vector<bool>{true, false}));
  EXPECT_EQ(project.Setting.PreviewFile, T + "prev.jpg");
  // The interface file gets a fixed name in the folder: gui.qvu in the settings becomes QvGUI.qvu.
  EXPECT_EQ(project.UI.UIFile, T + "QvGUI.qvu");
  EXPECT_EQ(ReadFile(T + "b.jpg"), "B");
  EXPECT_EQ(ReadFile(T + "a.qvp"), "A");
  EXPECT_EQ(ReadFile(T + "prev.jpg"), "P");
  EXPECT_EQ(ReadFile(T + "QvGUI.qvu"), "UI");
  // The scratch files of the settings container are gone.
  for (int k = 1; k <= 4; ++k)
    EXPECT_FALSE(Platform::FileExists(ScratchFileName(T + "QvC.res", k)));

  RemoveUnpackedFilesFrom(T);
  EXPECT_FALSE(Platform::DirectoryExists(T));
}

TEST_F(Unpack, HostileNamesWriteNothingAndTheirDataIsSkipped) {
  // Each line's data is its own line number, so a skipped entry shows as a shifted file.
  std::vector<std::string> lines = {
      "..",
      "..\\..\\up.txt",
      "../../up2.txt",
      "C:\\Windows\\win.ini",
      "CON",
      "nul.txt",
      "a<b",
      "a|b",
      "a?b",
      "",
      ".",
      "LPT9.dat",
      "com1",
      "QvGUI.qvu",
      "QvFilenames.res",
      "QvFiles.res",
      "tab\tname",
      "ok.jpg",
  };
  std::string names;
  std::vector<std::string> data;
  for (size_t i = 0; i < lines.size(); ++i) {
    names += lines[i] + "\r\n";
    data.push_back("entry " + std::to_string(i));
  }
  Write("s.scr", Saver({"", "", ""}, names, data, "UI"));
  TQvCProject project;
  UnpackProjectTo(project, Path("s.scr"), T);
  EXPECT_EQ(Listing(T),
            (std::vector<std::string>{"QvC.res", "QvFilenames.res", "QvFiles.res", "QvGUI.qvu",
                                      "ok.jpg", "up.txt", "up2.txt", "win.ini"}));
  EXPECT_EQ(ReadFile(T + "up.txt"), "entry 1");
  EXPECT_EQ(ReadFile(T + "win.ini"), "entry 3");
  EXPECT_EQ(ReadFile(T + "ok.jpg"), "entry 17");
  // The name list also holds QvGUI.qvu, with the data "entry 13"; the content must still be that
  // of the interface entry.
  EXPECT_EQ(ReadFile(T + "QvGUI.qvu"), "UI");
  // Nothing beside the folder.
  EXPECT_EQ(Listing(Dir), (std::vector<std::string>{"T", "s.scr", "sys"}));

  // Clean-up deletes what was unpacked and never a name the unpacking refused.
  Write("keep", "beside the folder");
  RemoveUnpackedFilesFrom(T);
  EXPECT_FALSE(Platform::DirectoryExists(T));
  EXPECT_EQ(Listing(Dir), (std::vector<std::string>{"keep", "s.scr", "sys"}));
}

TEST_F(Unpack, CleanUpLeavesForeignFilesAndTheFolder) {
  Write("s.scr", Saver({"", "", ""}, "x.jpg\r\n", {"X"}));
  TQvCProject project;
  UnpackProjectTo(project, Path("s.scr"), T);
  Write("T/foreign.txt", "not ours");
  RemoveUnpackedFilesFrom(T);
  EXPECT_EQ(Listing(T), std::vector<std::string>{"foreign.txt"});
}

TEST_F(Unpack, NameListWithMoreLinesThanEntries) {
  Write("s.scr", Saver({"", "", ""}, "a\r\nb\r\nc\r\n", {"A"}));
  TQvCProject project;
  UnpackProjectTo(project, Path("s.scr"), T);
  EXPECT_EQ(ReadFile(T + "a"), "A");
  EXPECT_FALSE(Platform::FileExists(T + "b"));
}

TEST_F(Unpack, PlayerWithoutProjectFailsOnTheNameList) {
  Write("bare.scr", "MZ just a player {QVRESROURCE}");
  TQvCProject project;
  try {
    UnpackProjectTo(project, Path("bare.scr"), T);
    FAIL() << "no error";
  } catch (const EError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file \"" + T +
                               "QvFilenames.res\". The system cannot find the file specified");
  }
  EXPECT_EQ(Listing(T), std::vector<std::string>{});
}

TEST_F(Unpack, EarlierUnpackingIntoTheFolderIsNotReadAgain) {
  // Without a fresh start these leftovers would supply the name list and settings that s.scr
  // lacks, and the unpacking would wrongly succeed.
  Write("T/QvFilenames.res", "stale.jpg\r\n");
  Write("T/QvC.res", MakeContainer({FileListIni, "", ""}));
  // A saver whose container holds only the settings entry.
  Write("s.scr", "MZ" + MakeContainer({MakeContainer({"", "", ""})}));
  TQvCProject project;
  EXPECT_THROW(UnpackProjectTo(project, Path("s.scr"), T), EError);
}

TEST_F(Unpack, ProjectInTheRunsTemporaryFolder) {
  Write("s.scr", Saver({FileListIni, "", ""}, "b.jpg\r\na.qvp\r\n", {"B", "A"}));
  // As a signed 32-bit number this start value is -4322, which gives the folder name "Unpack
  // Me-4322": the saver's name without extension, then the number.
  SetRunStart(0xFFFFFFFFu - 4321, Path("Unpack Me.scr"));
  TQvCProject project;
  UnpackProject(project, Path("s.scr"));
  std::string t = Platform::TempPath() + "Unpack Me-4322" + Platform::PathDelimiter();
  EXPECT_EQ(TempFolder(), t);
  EXPECT_EQ(project.FileList.Names[0], t + "b.jpg");
  EXPECT_EQ(ReadFile(t + "a.qvp"), "A");
  RemoveUnpackedFiles();
  EXPECT_FALSE(Platform::DirectoryExists(t));
}
