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
#include "platform/posix/ImageFiles.h"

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

// What pack refused before it copied files one by one it refuses with the same words, and
// leaves no saver behind; a picture whose header does not read is still named with its
// decoder's message.
TEST_F(PackStream, RefusesAndWarnsInTheSameWords) {
  const struct {
    const char* Name;
    const char* File;    // made in files/ (a folder when it ends with '/'), or none
    const char* Ini;     // project.ini, or none to keep the fixture's
    const char* Message; // on stderr, the run ending with status 1
  } refusals[] = {
      {"a device name", "CON.jpg", nullptr,
       "lagoon: files/CON.jpg: the player would not unpack this name\n"},
      {"a folder", "sub/", nullptr, "lagoon: files/sub is not a file\n"},
      {"a listed file missing", nullptr, "[FileList]\r\nSea.bmp=1\r\nGone.jpg=1\r\n",
       "lagoon: [FileList] names Gone.jpg, which is not in files/\n"},
      {"a preview missing", nullptr, "[Advance]\r\nPreviewFile=C:\\x\\Gone.bmp\r\n[FileList]\r\nSea.bmp=1\r\n",
       "lagoon: [Advance] PreviewFile names Gone.bmp, which is not in files/\n"},
  };
  const std::string ini = ReadFile(Path("proj/project.ini"));
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.Name);
    const std::string file = c.File ? Path(std::string("proj/files/") + c.File) : "";
    if (c.File && file.ends_with('/')) fs::create_directories(file);
    else if (c.File) Write(std::string("proj/files/") + c.File, "");
    if (c.Ini) Write("proj/project.ini", c.Ini);
    const TResult r = Pack();
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, c.Message);
    EXPECT_FALSE(fs::exists(Path("out.scr")));
    if (c.File) fs::remove_all(file);
    Write("proj/project.ini", ini);
  }

  Write("proj/files/Bad.jpg", "\xFF\xD8\xFF\xE0 no frame header follows");
  Write("proj/files/Empty.gif", "");
  Write("proj/project.ini", "[FileList]\r\nBad.jpg=1\r\nEmpty.gif=1\r\n");
  const std::string head = "lagoon: warning: files/";
  const std::string cannot = " is in the show list, but the show cannot show it: ";
  for (const char* verify : {"", " --verify"}) {
    const TResult r = Pack(verify);
    EXPECT_EQ(r.Status, 0) << verify;
    EXPECT_EQ(r.Err, head + "Bad.jpg" + cannot + "the player takes it for a plain picture by "
                         "its name, but it does not decode (JPEG: JPEG datastream contains no "
                         "image)\n" + head + "Empty.gif" + cannot + "the file is empty\n")
        << verify;
  }
}

// A picture whose header is right but whose data are damaged is found with --verify, and
// the saver is the same either way.
TEST_F(PackStream, VerifyFindsDamageBehindAGoodHeader) {
  const std::string bmp = EncodeBmp(TBitmap32(64, 48, Color32(200, 40, 40)));
  Write("proj/files/Short.bmp", bmp.substr(0, bmp.size() / 2));
  Write("proj/project.ini", "[FileList]\r\nSea.bmp=1\r\nShort.bmp=1\r\n");
  TResult quick = Pack();
  ASSERT_EQ(quick.Status, 0) << quick.Err;
  EXPECT_EQ(quick.Err, "");
  const std::string saver = ReadFile(Path("out.scr"));
  TResult verified = Pack(" --verify");
  ASSERT_EQ(verified.Status, 0) << verified.Err;
  EXPECT_EQ(verified.Err, "lagoon: warning: files/Short.bmp is in the show list, but the show "
                          "cannot show it: the player takes it for a plain picture by its "
                          "name, but it does not decode (BMP: unsupported or damaged file)\n");
  EXPECT_EQ(ReadFile(Path("out.scr")), saver);
}

// Without [FileList], a plain picture is decoded only as far as it takes to tell whether it
// looks like an area map: one that does is left out after its last row, one that does not is
// taken at its first rows, and damage further on is left to --verify.
TEST_F(PackStream, TheLookForAreaMapsDecodesAsFarAsItTakes) {
  for (const char* file : {"Sea.bmp", "Dunes.bmp", "Preview.bmp"}) fs::remove(Path("proj/files/") + file);
  Write("proj/project.ini", "[Default]\r\nDuration=20\r\n");
  // Colours in every row, and a frame type the decoder refuses three quarters in.
  TBitmap32 photo(256, 192);
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x)
      photo.Pixel(x, y) = Color32(uint8_t(x), uint8_t(255 - y), uint8_t(x * y));
  std::string jpeg, error;
  ASSERT_TRUE(Platform::EncodeJpeg(photo, 90, jpeg, error)) << error;
  jpeg.replace(jpeg.size() * 3 / 4, 4, "\xFF\xC3\x00\x02");
  Write("proj/files/Photo.jpg", jpeg);
  // Grey above, an area colour below: every row is seen before it is left out.
  TBitmap32 map(64, 48, Color32(128, 128, 128));
  for (int y = 40; y < 48; ++y)
    for (int x = 0; x < 64; ++x) map.Pixel(x, y) = Color32(0, 0, 250);
  Write("proj/files/Map.bmp", EncodeBmp(map));
  TResult r = Pack();
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_TRUE(r.Out.find("Pictures=1\nFiles=4\n") != std::string::npos)
      << r.Out;
  EXPECT_TRUE(r.Out.find("Picture.0=Photo.jpg\n") != std::string::npos) << r.Out;
  EXPECT_EQ(r.Err, "lagoon: files/Map.bmp is left out of the show: it looks like an area map "
                   "(only area colours and greys)\n");
  const std::string quick = r.Out;
  r = Pack(" --verify");
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, quick);
  EXPECT_TRUE(r.Err.find("files/Photo.jpg is in the show list, but the show cannot show it: "
                         "the player takes it for a plain picture by its name, but it does not "
                         "decode (JPEG: Unsupported JPEG process: SOF type 0xc3)") !=
              std::string::npos)
      << r.Err;
}
