// lagoon render and inspect with animated objects.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "../unit/support/ObjectTestUtil.h"
#include "../unit/support/PictureTestUtil.h"
#include "core/Text.h"

using namespace ObjectTest;

namespace {
// Runs the tool through the shell and waits for it to end, returning stdout and stderr merged in
// the order they arrive. The arguments are pasted in unquoted, so the shell splits them at spaces.
// If popen fails, the result is empty and *status keeps its old value, which is why a caller
// starts it at -1; a run that did not exit normally also gives -1.
std::string Tool(const std::string& args, int* status = nullptr) {
  const std::string command = std::string(LAGOON_TOOL) + " " + args + " 2>&1";
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  const int rc = pclose(p);
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

// A 64 x 48 picture with a moving BMP and an animated GIF whose files lie beside it, named
// with a folder that does not exist.
std::string WritePicture(TFiles& files) {
  files.Bmp("boat.bmp", TBitmap32(8, 6, Color32(200, 50, 50)));
  Platform::TGifData gif;
  gif.Width = gif.Height = 6;
  gif.GlobalColors = {0x00FF00, 0x0000FF};
  // The last argument is the frame's delay in hundredths of a second, so 5 means 50 ms and the two
  // frames loop every 100 ms. The gif-frame checks below depend on these numbers.
  gif.Frames = {Frame(0, 0, 6, 6, 0, 5), Frame(0, 0, 6, 6, 1, 5)};
  files.Gif("fish.gif", gif);
  TPictureContent c = PictureTest::SampleContent();
  c.PictureImage = PictureTest::Image(64, 48);
  c.AreaMap = {64, 48, 64 * 48 * 10};
  c.Weather = {};
  c.ObjectText = Section(0, {"ObjType=IMG", "Filename=C:\\Authoring\\boat.bmp", "Motion=3",
                             "InitialDir=2", "DirFlip=1", "MotionSpeed=10", "PosLeft=20"}) +
                 Section(1, {"ObjType=GIF", "Filename=fish.gif", "PosLeft=20", "PosTop=30"});
  return files.Write("pond.qvp", EncodePicture(c));
}
} // namespace

TEST(ObjectTool, RenderTracesEveryObjectOnTheVirtualClock) {
  TFiles files;
  const std::string qvp = WritePicture(files);
  const std::string trace = files.Dir + "trace.txt", trace2 = files.Dir + "trace2.txt";
  int status = -1;
  Tool("render " + qvp + " -o " + files.Dir + "frames --frames 6 --step 40 --object-trace " + trace,
      &status);
  ASSERT_EQ(status, 0);
  Tool("render " + qvp + " -o " + files.Dir + "frames2 --frames 6 --step 40 --object-trace " +
      trace2);
  std::string text, text2;
  ASSERT_TRUE(Platform::ReadWholeFile(trace, text));
  ASSERT_TRUE(Platform::ReadWholeFile(trace2, text2));
  EXPECT_EQ(text, text2) << "the same run twice";
  const std::vector<std::string> lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 14u);
  const std::regex format("frame=(\\d+) obj=(\\d) visible=([01]) x=(-?\\d+\\.\\d\\d) "
                          "y=(-?\\d+\\.\\d\\d) left=(-?\\d+) top=(-?\\d+) flipped=([01]) "
                          "alpha=(\\d+) gif-frame=(-?\\d+)");
  // The match holds iterators into the matched line, so lines must stay alive and unchanged while
  // m is read.
  std::smatch m;
  ASSERT_TRUE(std::regex_match(lines[0], m, format)) << lines[0];
  EXPECT_EQ(m[1], "0");
  EXPECT_EQ(m[2], "0");
  EXPECT_EQ(m[3], "1");
  EXPECT_EQ(m[4], "20.00");
  // The boat is a plain bitmap, so it has no GIF frame and reports -1.
  EXPECT_EQ(m[10], "-1");
  ASSERT_TRUE(std::regex_match(lines[1], m, format)) << lines[1];
  EXPECT_EQ(m[4], "20.00");
  // x is the object's centre and left its edge: the GIF is 6 pixels wide, so 20 - 3 = 17.
  EXPECT_EQ(m[6], "17");
  EXPECT_EQ(m[10], "0");
  // The GIF's frames last 50 ms: frame 1 at 80 ms, frame 0 again at 120 ms.
  EXPECT_NE(lines[5].find("gif-frame=1"), std::string::npos) << lines[5];
  EXPECT_NE(lines[7].find("gif-frame=0"), std::string::npos) << lines[7];
  // The boat moves right: its x grows from frame to frame.
  double last = -1e9;
  for (size_t i = 0; i < lines.size(); i += 2) {
    ASSERT_TRUE(std::regex_match(lines[i], m, format)) << lines[i];
    const double x = std::stod(m[4]);
    EXPECT_GT(x, last) << lines[i];
    last = x;
  }
}

TEST(ObjectTool, InspectPrintsEachObjectsKeys) {
  TFiles files;
  const std::string qvp = WritePicture(files);
  const std::string out = Tool("inspect " + qvp);
  EXPECT_NE(out.find("\nObj0.ObjType=IMG\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\nObj0.Motion=3\n"), std::string::npos);
  EXPECT_NE(out.find("\nObj0.DirFlip=1\n"), std::string::npos);
  // The bitmap gets no animation speed. The GIF does, although its section sets none, so the 10
  // and the TBLR below are defaults that inspect fills in.
  EXPECT_EQ(out.find("\nObj0.AnimSpeed="), std::string::npos);
  EXPECT_NE(out.find("\nObj1.AnimSpeed=10\n"), std::string::npos);
  EXPECT_NE(out.find("\nObj1.OffScreenOpt=TBLR\n"), std::string::npos);
  EXPECT_LT(out.find("Objects.Text="), out.find("Obj0.Left="));
}
