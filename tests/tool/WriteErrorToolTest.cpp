// The tool where its writes fail (a file-size limit stands for a full disk: the writes fail
// with "File too large") and where an output would overwrite what it is made from: nothing
// that was there is lost, and a failed write is told as one.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../unit/support/ProjectTestSupport.h"
#include "StandInPlayer.h"
#include "ToolRun.h"
#include "core/Bitmap32.h"
#include "platform/posix/ImageFiles.h"

using namespace ProjectTest;

namespace {
// Runs the tool through bash, mostly under a limit on file size, and checks its exit status, its
// message and the files left behind. The usual path is to prepare inputs without a limit, run one
// command that has to fail, then compare old contents and folder listings. WriteError packs a
// saver for each test, and MakePicture adds a photo on top of that. Each run overwrites the same
// two capture files, but its result holds their text, so it outlives later runs.
const std::string Sample = std::string(LAGOON_SOURCE_DIR) + "/samples/Sample";

class WriteError : public TScratch {
protected:
  struct TResult {
    int Status;
    std::string Out, Err;
    bool ErrHas(const std::string& text) const { return Err.find(text) != std::string::npos; }
  };
  // The tool under a file-size limit of `limitKb` KB (0: none), SIGXFSZ ignored as a process
  // that handles a full disk would see it.
  TResult Run(const std::string& args, int limitKb = 0) {
    // An ignored signal stays ignored across exec. Without the trap, crossing the limit would kill
    // the tool before it could report the failed write.
    std::string line = "trap '' XFSZ; ";
    // Bash counts these blocks as 1024 bytes, so 64 means 65536 bytes. The limit holds for this
    // bash and the tool it becomes, not for the test process.
    if (limitKb > 0) line += "ulimit -f " + std::to_string(limitKb) + "; ";
    line += "exec '" + std::string(LAGOON_TOOL) + "' " + args;
    // `args` ends up inside double quotes, where the single quotes from Q are passed on to bash. A
    // double quote, dollar sign or backquote in it would be taken by the outer shell.
    const std::string cmd = "bash -c \"" + line + "\" >'" + Path("out.txt") + "' 2>'" +
                            Path("err.txt") + "' </dev/null";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(Path("out.txt")),
            ReadFile(Path("err.txt"))};
  }
  // Quotes a scratch path for Run's command line; a name must not itself contain a single quote.
  std::string Q(const std::string& name) const { return "'" + Path(name) + "'"; }
  void SetUp() override {
    TScratch::SetUp();
    Write("player.scr", StandInPlayer("a stand-in player"));
    ASSERT_EQ(Run("pack '" + Sample + "' -o " + Q("saver.scr") + " --player " + Q("player.scr"))
                  .Status,
              0);
    Saver = ReadFile(Path("saver.scr"));
    // The saver has to be larger than the 65536 bytes that the tests allow, or their writes would
    // succeed and prove nothing.
    ASSERT_GT(Saver.size(), 100000u);
  }
  // The files of the scratch folder besides the tool's output and error files.
  std::vector<std::string> Files() const {
    // The tests compare this whole list, so a partial or temporary file left beside an output
    // fails them. "sys" is skipped as well; the show and check test looks into that folder by
    // itself.
    std::vector<std::string> names;
    for (const std::string& n : Listing(Dir))
      if (n != "out.txt" && n != "err.txt" && n != "sys") names.push_back(n);
    return names;
  }
  std::string Saver;
};

TEST_F(WriteError, PackOverASaverThatCannotBeWrittenKeepsTheOldSaver) {
  Write("other.scr", "an older saver that must survive");
  const TResult r =
      Run("pack '" + Sample + "' -o " + Q("other.scr") + " --player " + Q("player.scr"), 64);
  EXPECT_EQ(r.Status, 1);
  EXPECT_TRUE(r.ErrHas("cannot write " + Path("other.scr") + ": File too large")) << r.Err;
  EXPECT_EQ(ReadFile(Path("other.scr")), "an older saver that must survive");
  EXPECT_EQ(Files(), (std::vector<std::string>{"other.scr", "player.scr", "saver.scr"}));
}

TEST_F(WriteError, RepackThatCannotBeWrittenKeepsTheOldSaver) {
  Write("new.scr", "what new.scr held");
  // The limit bounds writes only, so the tool can still read the larger saver.xcr it starts from.
  const TResult r =
      Run("repack " + Q("saver.scr") + " -o " + Q("new.scr") + " --player " + Q("player.scr"), 64);
  EXPECT_EQ(r.Status, 1);
  EXPECT_TRUE(r.ErrHas("cannot write " + Path("new.scr") + ": File too large")) << r.Err;
  EXPECT_EQ(ReadFile(Path("new.scr")), "what new.scr held");
  EXPECT_EQ(Files(), (std::vector<std::string>{"new.scr", "player.scr", "saver.scr"}));
}

TEST_F(WriteError, PackRefusesAnOutputInsideTheProjectFolder) {
  // Works on a copy, so a tool that failed to refuse would not write into the sample itself.
  std::filesystem::copy(Sample, Path("project"), std::filesystem::copy_options::recursive);
  for (const std::string out : {"project/Sample.scr", "project/files/Sample.scr"}) {
    const TResult r = Run("pack " + Q("project") + " -o " + Q(out) + " --player " + Q("player.scr"));
    EXPECT_EQ(r.Status, 1) << out;
    EXPECT_TRUE(r.ErrHas("lies inside the project folder")) << r.Err;
    EXPECT_FALSE(Platform::FileExists(Path(out)));
  }
  // Beside it is fine, also when spelt through the folder.
  EXPECT_EQ(Run("pack " + Q("project") + " -o " + Q("project/../beside.scr") + " --player " +
                Q("player.scr"))
                .Status,
            0);
}

TEST_F(WriteError, UnpackThatCannotWriteSaysSoAndLeavesNothing) {
  const TResult r = Run("unpack " + Q("saver.scr") + " " + Q("into"), 64);
  EXPECT_EQ(r.Status, 1);
  // Only the folder and the reason are matched, which leaves open which unpacked file is the first
  // to exceed the limit.
  EXPECT_TRUE(r.ErrHas("cannot write " + Path("into/")) && r.ErrHas(": File too large")) << r.Err;
  EXPECT_FALSE(r.ErrHas("cut short")) << "a failed write is no damaged saver: " << r.Err;
  EXPECT_EQ(r.Out, "");
  // The tool has to remove the folder too, not just the files in it.
  EXPECT_FALSE(Platform::DirectoryExists(Path("into")));
  // The same saver unpacks where there is room.
  EXPECT_EQ(Run("unpack " + Q("saver.scr") + " " + Q("into")).Status, 0);
}

TEST_F(WriteError, AReadOnlyFolderIsAWriteErrorNamingTheFile) {
  if (geteuid() == 0)
    GTEST_SKIP() << "run as root, which writes into read-only folders; the file-size limit "
                    "of the other tests stands for it";
  Platform::CreateDir(Path("ro"));
  ASSERT_EQ(chmod(Path("ro").c_str(), 0555), 0);
  const TResult r = Run("unpack " + Q("saver.scr") + " " + Q("ro"));
  // Writing is allowed again before the checks, so the folder can be cleaned up whatever they
  // find.
  chmod(Path("ro").c_str(), 0755);
  EXPECT_EQ(r.Status, 1);
  EXPECT_TRUE(r.ErrHas("cannot write " + Path("ro/QvC.res") + ": Permission denied")) << r.Err;
}

TEST_F(WriteError, ShowRenderAndCheckTellAFailedWriteFromADamagedSaver) {
  // The show and the check unpack into the system temporary folder, the render writes frames.
  for (const std::string& command :
       {"show " + Q("saver.scr") + " -o " + Q("frames") + " --seconds 1", "check " + Q("saver.scr")}) {
    // Both commands must fail while unpacking, so the message names a file under sys/ and not the
    // frames folder.
    const TResult r = Run(command, 64);
    EXPECT_EQ(r.Status, 1) << command;
    EXPECT_TRUE(r.ErrHas("cannot write " + Path("sys/")) && r.ErrHas(": File too large")) << r.Err;
    EXPECT_FALSE(r.ErrHas("cut short")) << r.Err;
  }
  EXPECT_EQ(Listing(Path("sys/")), std::vector<std::string>{}) << "nothing left behind";
  ASSERT_EQ(Run("make-picture '" + std::string(LAGOON_SOURCE_DIR) + "/samples/pictures/lake.ini' -o " +
                Q("lake.qvp"))
                .Status,
            0);
  // The limit is 8192 bytes here, for a frame of 320x240. The name matched below stops before its
  // last digit, so either frame may be the one that fails.
  const TResult r =
      Run("render " + Q("lake.qvp") + " -o " + Q("render") + " --frames 2 --size 320x240", 8);
  EXPECT_EQ(r.Status, 1);
  EXPECT_TRUE(r.ErrHas("cannot write " + Path("render/frame-00000")) && r.ErrHas(": File too large"))
      << r.Err;
}

// Adds a small JPEG that the picture descriptions name as their image. Photo keeps its bytes, so a
// test can tell whether a refused run touched the file. The base SetUp runs first, since it
// prepares the scratch folder.
class MakePicture : public WriteError {
protected:
  void SetUp() override {
    WriteError::SetUp();
    std::string error, jpeg;
    ASSERT_TRUE(Platform::EncodeJpeg(TBitmap32(32, 24, 0xFF336699), 90, jpeg, error)) << error;
    Write("same.jpg", jpeg);
    Photo = jpeg;
  }
  std::string Photo;
};

TEST_F(MakePicture, RefusesToWriteOverItsOwnInputs) {
  Write("same.ini", "[Picture]\nPicture=same.jpg\nAreaMap=same.jpg\n");
  // The second spelling names the same file as the first, so comparing the paths as text would
  // miss it. The description file counts as an input too.
  for (const std::string out : {"same.jpg", "./same.jpg", "same.ini"}) {
    const TResult r = Run("make-picture " + Q("same.ini") + " -o " + Q(out));
    EXPECT_EQ(r.Status, 1) << out;
    EXPECT_TRUE(r.ErrHas("an input of the picture")) << r.Err;
  }
  EXPECT_EQ(ReadFile(Path("same.jpg")), Photo);
  EXPECT_EQ(ReadFile(Path("same.ini")), "[Picture]\nPicture=same.jpg\nAreaMap=same.jpg\n");
  // Through a link too.
  ASSERT_EQ(symlink(Path("same.jpg").c_str(), Path("link.qvp").c_str()), 0);
  EXPECT_EQ(Run("make-picture " + Q("same.ini") + " -o " + Q("link.qvp")).Status, 1);
  // Writing through the link would have changed the photo, although link.qvp matches no input by
  // name.
  EXPECT_EQ(ReadFile(Path("same.jpg")), Photo);
}

TEST_F(MakePicture, WarnsWhenALivingPictureIsNamedAsAnImage) {
  Write("m.ini", "[Picture]\nPicture=same.jpg\n");
  // The capitals show that the ending is matched without regard to case. The warning does not stop
  // the run, so the status stays 0.
  TResult r = Run("make-picture " + Q("m.ini") + " -o " + Q("lake.JPG"));
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_TRUE(r.ErrHas("warning: " + Path("lake.JPG") + " is named as an image")) << r.Err;
  r = Run("make-picture " + Q("m.ini") + " -o " + Q("lake.qvp"));
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Err, "");
}

TEST_F(MakePicture, OverAPictureThatCannotBeWrittenKeepsTheOldPicture) {
  Write("m.ini", "[Picture]\nPicture=same.jpg\n");
  ASSERT_EQ(Run("make-picture " + Q("m.ini") + " -o " + Q("old.qvp")).Status, 0);
  const std::string old = ReadFile(Path("old.qvp"));
  // The same picture was just written without a limit, so the 1024 bytes allowed here are the only
  // difference between success and failure.
  const TResult r = Run("make-picture " + Q("m.ini") + " -o " + Q("old.qvp"), 1);
  EXPECT_EQ(r.Status, 1);
  EXPECT_TRUE(r.ErrHas("cannot write " + Path("old.qvp") + ": File too large")) << r.Err;
  EXPECT_EQ(ReadFile(Path("old.qvp")), old);
}
} // namespace
