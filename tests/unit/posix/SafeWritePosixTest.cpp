// A safe write that the system stops (the file-size limit, as a full disk does) or that is
// killed half-way: the old file stays whole. Children are forked so that the limit and the
// kill touch only them.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../support/ProjectTestSupport.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "project/QvCProject.h"
#include "project/Unpack.h"
#include "core/Error.h"

using namespace ProjectTest;

namespace {
class SafeWritePosix : public TScratch {
protected:
  // Runs `body` in a child whose files may grow to `limitBytes` at most (writes past it
  // fail with EFBIG); its exit status, or -1 when a signal ended it.
  template <class F> int InChild(rlim_t limitBytes, F body) {
    pid_t pid = fork();
    if (pid == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{limitBytes, limitBytes};
      setrlimit(RLIMIT_FSIZE, &limit);
      _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    LastChild = uint32_t(pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  uint32_t LastChild = 0;
};

TEST_F(SafeWritePosix, AWriteThatTheSystemStopsKeepsTheOldFileAndSaysWhy) {
  const std::string old(5000, 'o');
  Write("saver.scr", old);
  const std::string path = Path("saver.scr"), errorFile = Path("error.txt");
  const int status = InChild(64 * 1024, [&] {
    std::string error = Platform::WriteFileSafely(path, std::string(1 << 20, 'n'));
    // Written by the parent's rules: the error text is small, under the limit.
    Platform::WriteWholeFile(errorFile, error);
    return error.empty() ? 0 : 1;
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(ReadFile(errorFile), "cannot write " + path + ": File too large");
  EXPECT_EQ(Listing(Dir), (std::vector<std::string>{"error.txt", "saver.scr", "sys"}));
}

TEST_F(SafeWritePosix, AKilledWriteKeepsTheOldFileAndTheNextWriteClearsWhatItLeft) {
  Write("Ocean.ini", "[Setting]\r\nSpeed=3\r\n");
  const std::string path = Path("Ocean.ini");
  const int status = InChild(RLIM_INFINITY, [&] {
    std::string error;
    auto f = Platform::TSafeWrite::Open(path, error);
    if (!f || !f->Write("[Setting]\r\nSpe", 14)) return 2;
    kill(getpid(), SIGKILL);
    return 3;
  });
  EXPECT_EQ(status, -1) << "killed";
  EXPECT_EQ(ReadFile(path), "[Setting]\r\nSpeed=3\r\n");
  const std::string leftover = path + "." + std::to_string(LastChild) + Platform::SafeWriteSuffix;
  EXPECT_TRUE(Platform::FileExists(leftover));
  EXPECT_FALSE(Platform::IsProcessAlive(LastChild));
  EXPECT_EQ(Platform::WriteFileSafely(path, "[Setting]\r\nSpeed=4\r\n"), "");
  EXPECT_FALSE(Platform::FileExists(leftover));
  EXPECT_EQ(ReadFile(path), "[Setting]\r\nSpeed=4\r\n");
}

TEST_F(SafeWritePosix, ALiveWritersFileIsLeftAlone) {
  Write("v.ini", "old");
  // The parent of this test process runs as long as the test does.
  const std::string other = Path("v.ini.") + std::to_string(getppid()) + Platform::SafeWriteSuffix;
  Write("v.ini." + std::to_string(getppid()) + Platform::SafeWriteSuffix, "being written");
  EXPECT_EQ(Platform::WriteFileSafely(Path("v.ini"), "new"), "");
  EXPECT_EQ(ReadFile(other), "being written");
}

TEST_F(SafeWritePosix, ALinkStaysALinkAndKeepsItsTargetsPermissions) {
  Write("real.ini", "old");
  ASSERT_EQ(chmod(Path("real.ini").c_str(), 0640), 0);
  ASSERT_EQ(symlink(Path("real.ini").c_str(), Path("link.ini").c_str()), 0);
  EXPECT_EQ(Platform::WriteFileSafely(Path("link.ini"), "new"), "");
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.ini")));
  EXPECT_EQ(ReadFile(Path("real.ini")), "new");
  struct stat st {};
  ASSERT_EQ(stat(Path("real.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}
TEST_F(SafeWritePosix, AnUnpackingThatCannotWriteThrowsAWriteErrorAndRemovesWhatItUnpacked) {
  const std::string settings =
      MakeContainer({"[FileList]\r\na.jpg=1\r\n", "[Default]\r\nDuration=5\r\n", "[UI]\r\n"});
  Write("saver.scr", "MZ player" + MakeContainer({settings, "a.jpg\r\nb.jpg\r\n",
                                                  MakeContainer({std::string(30000, 'a'),
                                                                 std::string(90000, 'b')}),
                                                  "ui"}));
  Platform::CreateDir(Path("T"));
  const std::string saver = Path("saver.scr"), folder = Path("T/"), message = Path("message");
  const int status = InChild(64 * 1024, [&] {
    TQvCProject project;
    try {
      UnpackProjectTo(project, saver, folder);
    } catch (const EWriteError& e) {
      Platform::WriteWholeFile(message, e.Message());
      return 1;
    }
    return 0;
  });
  EXPECT_EQ(status, 1);
  // The container of the files is as large as they are together: it is the first one to fail.
  EXPECT_EQ(ReadFile(message), "cannot write " + folder + "QvFiles.res: File too large");
  EXPECT_FALSE(Platform::DirectoryExists(folder)) << "the folder and what it held are gone";
  EXPECT_EQ(Listing(Path("sys/")), std::vector<std::string>{}) << "no scratch files either";
}
} // namespace
