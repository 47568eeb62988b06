// `lagoon pack` and `lagoon repack` write the saver as they read its files: the bytes stay
// those of a saver held whole in memory, the checks of each file's header, kind, size and
// name stay, and a full decode of every picture is made only when --verify asks for it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "../unit/support/ProjectTestSupport.h"
#include "StandInPlayer.h"
#include "ToolRun.h"
#include "core/Text.h"
#include "picture/Graphics.h"

using namespace ProjectTest;
namespace fs = std::filesystem;

namespace {
class PackStream : public TScratch {
protected:
  struct TResult {
    int Status;
    std::string Out;
    std::string Err;
  };
  TResult Run(const std::string& args) {
    const int status = RunToolInto(args, Path("out"), Path("err"));
    return {status, ReadFile(Path("out")), ReadFile(Path("err"))};
  }
  static std::string Q(const std::string& path) { return "'" + path + "'"; }
  std::string Md5(const std::string& name) {
    FILE* pipe = popen(("md5sum " + Q(Path(name))).c_str(), "r");
    char sum[33] = {};
    const size_t n = pipe ? fread(sum, 1, 32, pipe) : 0;
    if (pipe) pclose(pipe);
    return std::string(sum, n);
  }
  // A project of plain pictures, a preview, a music file, notes and installation data; every
  // byte made here, so that the saver's bytes depend on the packing alone.
  void SetUp() override {
    TScratch::SetUp();
    Write("player.scr", StandInPlayer("a stand-in player"));
    fs::create_directories(Path("proj/files"));
    Write("proj/project.ini", "[Default]\r\nDuration=20\r\n[Advance]\r\nPreviewFile=Preview.bmp\r\n"
                              "MusicFile=Tune.mid\r\n[FileList]\r\nSea.bmp=1\r\nDunes.bmp=0\r\n");
    Write("proj/ui.qvu", "0\r\n");
    Write("proj/install.res", "installation data");
    TBitmap32 sea(24, 16, Color32(10, 90, 200));
    for (int x = 0; x < 24; ++x) sea.Pixel(x, 3) = Color32(uint8_t(x * 10), 200, 30);
    Write("proj/files/Sea.bmp", EncodeBmp(sea));
    Write("proj/files/Dunes.bmp", EncodeBmp(TBitmap32(9, 7, Color32(220, 180, 90))));
    Write("proj/files/Preview.bmp", EncodeBmp(TBitmap32(4, 3, Color32(1, 2, 3))));
    Write("proj/files/Tune.mid", "MThd" + std::string(2000, '\x07'));
    Write("proj/files/notes.txt", std::string(70000, 'n') + "\r\nend\r\n");
  }
  TResult Pack(const std::string& extra = "") {
    return Run("pack " + Q(Path("proj")) + " -o " + Q(Path("out.scr")) + " --player " +
               Q(Path("player.scr")) + extra);
  }
};
} // namespace

// The saver of this project, as the tool wrote it when it held the whole saver in memory.
TEST_F(PackStream, WritesTheSameBytesAsEver) {
  TResult r = Pack();
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(Md5("out.scr"), "c0f221323ce3c1fc25d907c952f88baf") << r.Out;
  Write("new-player.scr", StandInPlayer("another player"));
  r = Run("repack " + Q(Path("out.scr")) + " -o " + Q(Path("re.scr")) + " --player " +
          Q(Path("new-player.scr")));
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(Md5("re.scr"), "7f2b3aa67ad6befd32b42f706005279b") << r.Out;
}
