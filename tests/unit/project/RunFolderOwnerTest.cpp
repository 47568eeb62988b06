// The owner of a run's temporary folder, and the removal of folders whose player was killed:
// only folders named as a run's, holding an owner file whose process is gone.
#include <gtest/gtest.h>

#include "../support/ProjectTestSupport.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "project/Container.h"
#include "project/TempFolder.h"
#include "project/Unpack.h"

using namespace ProjectTest;

namespace {
// A process id that no process has on either system.
constexpr uint32_t GoneProcess = 4000000000u;

class RunOwner : public TScratch {
protected:
  void TearDown() override {
    RemoveUnpackedFilesFrom(TempFolder());
    for (const std::string& f : Made) {
      RemoveUnpackedFilesFrom(f);
      std::error_code ec;
      std::filesystem::remove_all(f, ec);
    }
    TScratch::TearDown();
  }
  // A folder of the system temporary path as a run leaves it: its unpacked files, and an
  // owner file holding `owner` (none when empty).
  std::string Leftover(const std::string& name, const std::string& owner) {
    const std::string f = Platform::TempPath() + name + Platform::PathDelimiter();
    Platform::CreateDir(f);
    Made.push_back(f);
    Platform::WriteWholeFile(f + "QvFilenames.res", "C:\\a\\Lake.qvp\r\nSong.wav\r\n");
    for (const char* file : {"QvC.res", "QvFiles.res", "QvGUI.qvu", "Lake.qvp", "Song.wav"})
      Platform::WriteWholeFile(f + file, "data");
    if (!owner.empty()) Platform::WriteWholeFile(f + RunOwnerFile, owner);
    return f;
  }
  std::vector<std::string> Made;
};

TEST_F(RunOwner, TheFolderOfARunNamesItsProcess) {
  SetRunStart(1234, "/x/Owned.scr");
  const std::string t = TempFolder();
  EXPECT_EQ(ReadFile(t + RunOwnerFile), std::to_string(Platform::CurrentProcessId()) + "\r\n");
  EXPECT_EQ(TempFolderOwner(t), Platform::CurrentProcessId());
  EXPECT_FALSE(IsUnpackableName(RunOwnerFile)) << "a saver cannot write over it";
  RemoveUnpackedFilesFrom(t);
  EXPECT_FALSE(Platform::DirectoryExists(t)) << "the clean-up removes the owner file too";
}

TEST_F(RunOwner, TheNextStartRemovesOnlyTheFoldersOfRunsThatAreGone) {
  const std::string gone = std::to_string(GoneProcess) + "\r\n";
  const std::string killed = Leftover("Ocean1234", gone);
  const std::string negative = Leftover("Ocean-678", gone);
  const std::string mine = Leftover("Ocean5", std::to_string(Platform::CurrentProcessId()));
  const std::string noOwner = Leftover("Ocean77", "");
  const std::string badOwner = Leftover("Ocean78", "12ab");
  const std::string notARun = Leftover("Ocean", gone);
  const std::string extra = Leftover("Bay42", gone);
  Platform::WriteWholeFile(extra + "notes.txt", "the viewer's own file");

  SetRunStart(9000, "/x/Other.scr"); // another saver's start, which unpacks first thing
  RemoveAbandonedRunFolders();
  TempFolder();
  EXPECT_FALSE(Platform::DirectoryExists(killed));
  EXPECT_FALSE(Platform::DirectoryExists(negative));
  for (const std::string& kept : {mine, noOwner, badOwner, notARun})
    EXPECT_TRUE(Platform::FileExists(kept + "Lake.qvp")) << kept;
  // Only the files the unpacking wrote are removed; a folder holding others stays.
  EXPECT_EQ(Listing(extra), std::vector<std::string>{"notes.txt"});
}
} // namespace
