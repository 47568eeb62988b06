// The lagoon tool's living-picture commands, run as the user runs them.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "core/Text.h"
#include "picture/Project.h"
#include "picture/WaveParam.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/posix/ImageFiles.h"

namespace {
// Status is the exit code, or -1 when the tool could not be started or did not exit normally. Out
// holds stdout and stderr together, so error messages are searched for there.
struct TResult {
  int Status;
  std::string Out;
};

// Runs the command through the shell and reads until the pipe closes. Arguments are not quoted
// here, so a path with a space would be split in two.
TResult Tool(const std::string& args) {
  std::string command = std::string(LAGOON_TOOL) + " " + args + " 2>&1";
  TResult r{-1, ""};
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.Out.append(buffer, n);
  // pclose waits for the process and returns a wait status, not the exit code: on Linux an exit
  // with 1 arrives as 256. The macros take the code out of it.
  int status = pclose(p);
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Turns key=value lines into a map. The split is at the first '=', so a value may contain more of
// them: Objects.Text=[Obj0]\r\nMotion=2\r\n keeps its whole text. Lines without '=' are skipped,
// and of a repeated key the last value stays.
std::map<std::string, std::string> Values(const std::string& out) {
  std::map<std::string, std::string> v;
  for (const std::string& line : SplitLines(out)) {
    size_t eq = line.find('=');
    if (eq != std::string::npos) v[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return v;
}

// Checks the listed pairs and ignores other keys. A missing key ends this helper at once, leaving
// the later pairs unchecked, but ASSERT returns from the helper alone, so the calling test goes
// on.
void ExpectValues(const std::map<std::string, std::string>& values,
                  const std::vector<std::pair<std::string, std::string>>& expected) {
  for (const auto& [key, value] : expected) {
    auto it = values.find(key);
    ASSERT_NE(it, values.end()) << key;
    EXPECT_EQ(it->second, value) << key;
  }
}

// Gives each test an empty folder, named after the process id and removed afterwards, and the path
// of the sample manifest, which is read from the source tree and not changed.
class PictureTool : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = Platform::TempPath() + "lagoon-picture-tool-" + std::to_string(getpid());
    std::system(("rm -rf '" + Dir + "' && mkdir -p '" + Dir + "'").c_str());
    Sample = std::string(LAGOON_SOURCE_DIR) + "/samples/pictures/lake.ini";
  }
  void TearDown() override { std::system(("rm -rf '" + Dir + "'").c_str()); }
  std::string Dir, Sample;
};
} // namespace

TEST_F(PictureTool, MakeThenInspectTheSample) {
  const std::string qvp = Dir + "/lake.qvp";
  TResult made = Tool("make-picture " + Sample + " -o " + qvp);
  ASSERT_EQ(made.Status, 0) << made.Out;
  TResult shown = Tool("inspect " + qvp);
  ASSERT_EQ(shown.Status, 0) << shown.Out;
  auto v = Values(shown.Out);
  // These values mirror lake.ini and its images, so a change to the sample must be followed here.
  // AreaMap.Code1 counts pixels: 144 full rows of 480 make 69120.
  ExpectValues(v, {
                      {"Title", "Lake at Dusk"},
                      {"Picture.Width", "480"},
                      {"Picture.Height", "320"},
                      {"Preview.Width", "160"},
                      {"Wave0.Reflection", "1"},
                      {"Wave1.Direction", "3"},
                      {"Wave7.Cycle", "360"},
                      {"AreaMap.Code1", std::to_string(480 * (320 - 176))},
                      {"AreaMap.Code3", "0"},
                      {"Sound0.File", "Surf.wav"},
                      {"Sound0.PlayMode", "0"},
                      {"Sound1.File", "Bird.wav"},
                      {"Sound1.PlayMode", "2"},
                      {"Sound1.Interval", "6"},
                      {"SoundCount", "2"},
                      {"ExtraInfo.BuildExe.Sound", "1"},
                  });
  EXPECT_NE(v["AreaMap.Code2"], "0");
  // For these keys it is enough that inspect prints them; their values are not compared.
  for (const char* key : {"Description", "Weather.Opacity", "Sound7.MaxInterval", "Objects.Text",
                          "Build.Text", "ExtraInfo.BuildScr.MusicFile", "Wave3.Jitter"})
    EXPECT_TRUE(v.count(key)) << key;
}

TEST_F(PictureTool, ManifestFieldsRoundTrip) {
  const std::string manifest = Dir + "/m.ini";
  TBitmap32 picture(40, 30, Color32(200, 10, 10)), areas(40, 30, Color32(0, 0, 0));
  for (int x = 0; x < 40; ++x) areas.Pixel(x, 29) = Color32(0, 255, 255); // area 6
  // A colour that stands for no area counts as area 0. Of the 40 x 30 map the bottom row is area
  // 6, so Code6 is 40 and Code0 is 40 x 29 = 1160 with this pixel included.
  areas.Pixel(0, 0) = Color32(1, 2, 3);                                   // no area colour
  std::string error;
  ASSERT_TRUE(Platform::WritePng(Dir + "/p.png", picture, error));
  ASSERT_TRUE(Platform::WritePng(Dir + "/a.png", areas, error));
  ASSERT_TRUE(Platform::WriteWholeFile(Dir + "/obj.ini", "[Obj0]\nMotion=2\n"));
  // The picture, area map and object file are named without a folder and are found beside the
  // manifest, not in the directory the test runs from.
  ASSERT_TRUE(Platform::WriteWholeFile(
      manifest, "[Picture]\nTitle=T\nDescription=D\nPicture=p.png\nAreaMap=a.png\n"
                "LegacySound=old.wav\nExtraWaveCount=2\n[Wave5]\nAmplitude=9\nJitter=2\n"
                "[Wave6]\nCycle=0\n[Weather]\nKind=1\nAmount=150\n[Sound0]\nFile=a.wav\n"
                "PlayMode=2\nInterval=7\n[Objects]\nFile=obj.ini\n[Build]\n"
                "Text=[BuildScr],Music=1\n"));
  ASSERT_EQ(Tool("make-picture " + manifest + " -o " + Dir + "/m.qvp").Status, 0);
  TResult shown = Tool("inspect " + Dir + "/m.qvp");
  ASSERT_EQ(shown.Status, 0) << shown.Out;
  auto v = Values(shown.Out);
  // Several values differ from what was written. The 40-pixel picture is not enlarged for its
  // preview, while the 480-pixel lake gets one of 160. LegacySound becomes a sound after the
  // numbered one, hence Sound1 and a count of 2. The object file's \n comes back as \r\n, printed
  // as escapes to stay on one line. The comma in the build text separates two lines, so Music ends
  // up under BuildScr.
  ExpectValues(v, {
                      {"Preview.Width", "40"},
                      {"AreaMap.Code6", "40"},
                      {"AreaMap.Code0", std::to_string(40 * 29)},
                      {"Wave5.Amplitude", "9"},
                      {"Wave5.Jitter", "2"},
                      {"Wave6.Cycle", "360"}, // record 6 not written (two extra records): default
                      {"Weather.Kind", "1"},
                      {"Weather.Opacity", "9"},
                      {"Weather.SizeOrAngle", "4"},
                      {"Sound0.File", "a.wav"},
                      {"Sound0.Interval", "7"},
                      {"Sound1.File", "old.wav"},
                      {"SoundCount", "2"},
                      {"Objects.Text", "[Obj0]\\r\\nMotion=2\\r\\n"},
                      {"ExtraInfo.BuildScr.Music", "1"},
                  });
}

TEST_F(PictureTool, RenderWritesReproducibleFrames) {
  const std::string qvp = Dir + "/lake.qvp";
  ASSERT_EQ(Tool("make-picture " + Sample + " -o " + qvp).Status, 0);
  // Proportional scaling takes the smaller factor: 240/480 = 0.5 against 240/320 = 0.75, so the
  // 480 x 320 lake becomes 240 x 160 and does not fill the square.
  TResult a = Tool("render " + qvp + " -o " + Dir + "/a --frames 3 --size 240x240 --proportional");
  ASSERT_EQ(a.Status, 0) << a.Out;
  auto v = Values(a.Out);
  EXPECT_EQ(v["Width"], "240");
  EXPECT_EQ(v["Height"], "160");
  ASSERT_EQ(
      Tool("render " + qvp + " -o " + Dir + "/b --frames 3 --size 240x240 --proportional").Status,
      0);
  TProject project;
  ASSERT_TRUE(project.Load(qvp));
  // Scales the loaded project with the same limits as the tool was given, so that frame 0 can be
  // compared with it pixel by pixel.
  ScalePicture(true, project, 240, 240);
  std::string error;
  // --frames 3 writes numbers 0 to 3, four files in all, hence the <= here and the check that
  // number 4 is missing.
  for (int i = 0; i <= 3; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", i);
    TBitmap32 fa, fb;
    ASSERT_TRUE(Platform::ReadPng(Dir + "/a" + name, fa, error)) << name << error;
    ASSERT_TRUE(Platform::ReadPng(Dir + "/b" + name, fb, error)) << name << error;
    EXPECT_EQ(fa, fb) << name;
    if (i == 0) {
      EXPECT_EQ(fa, project.Picture); // the still picture
    }
    // The movement is asked for at the last frame; frames 1 and 2 need only agree between the two
    // runs.
    if (i == 3) {
      EXPECT_NE(fa, project.Picture); // the water moved
    }
  }
  EXPECT_FALSE(Platform::FileExists(Dir + "/a/frame-000004.png"));
}

TEST_F(PictureTool, BadInputExitsWithItsMessage) {
  ASSERT_TRUE(Platform::WriteWholeFile(Dir + "/bad.qvp", "QV060698 whatever"));
  for (const std::string& command :
       {"inspect " + Dir + "/bad.qvp", "render " + Dir + "/bad.qvp -o " + Dir + "/out"}) {
    // Both commands must name the file and give the same reason, so the search includes the path.
    TResult r = Tool(command);
    EXPECT_EQ(r.Status, 1) << command;
    EXPECT_NE(r.Out.find(Dir + "/bad.qvp: not a living picture"), std::string::npos) << r.Out;
  }
  // A bad input creates no output folder.
  EXPECT_FALSE(Platform::DirectoryExists(Dir + "/out"));
  // Wrong usage and unusable input share exit status 1: no file, no output folder, a frame count
  // that is no number, a manifest that does not exist. Asking for help is a success and ends with
  // 0.
  EXPECT_EQ(Tool("inspect").Status, 1);
  EXPECT_EQ(Tool("render x.qvp").Status, 1);
  EXPECT_EQ(Tool("render x.qvp -o " + Dir + " --frames many").Status, 1);
  EXPECT_EQ(Tool("make-picture " + Dir + "/none.ini -o " + Dir + "/x.qvp").Status, 1);
  for (const char* c : {"inspect --help", "render --help", "make-picture --help"})
    EXPECT_EQ(Tool(c).Status, 0) << c;
}

// The help of make-picture is written by hand: it must name every manifest key of the
// record tables, and inspect must print every one.
TEST_F(PictureTool, HelpAndInspectNameEveryRecordField) {
  const std::string help = Tool("make-picture --help").Out;
  // The smallest manifest, a picture alone, so the other records hold defaults and inspect still
  // has to print them.
  ASSERT_TRUE(Platform::WriteWholeFile(Dir + "/m.ini", "[Picture]\nPicture=p.png\n"));
  std::string error;
  ASSERT_TRUE(Platform::WritePng(Dir + "/p.png", TBitmap32(4, 3, Color32(1, 2, 3)), error));
  ASSERT_EQ(Tool("make-picture " + Dir + "/m.ini -o " + Dir + "/m.qvp").Status, 0);
  const auto shown = Values(Tool("inspect " + Dir + "/m.qvp").Out);
  // The parameter is generic so that one check serves all three tables. Since it walks the tables
  // themselves, a field added to one fails here until the help text and inspect name it too.
  auto check = [&](const std::string& prefix, const auto& fields) {
    for (const auto& f : fields) {
      // An entry without a key has no name to look for, and passing its null pointer to find would
      // crash.
      if (!f.Key) continue;
      EXPECT_NE(help.find(f.Key), std::string::npos) << f.Key;
      EXPECT_EQ(shown.count(prefix + f.Key), 1u) << prefix + f.Key;
    }
  };
  // Wave 7 and sound 7 do not appear in the manifest, so this also shows that inspect prints
  // records nobody set.
  check("Wave7.", WaveFields);
  check("Weather.", WeatherFields);
  check("Sound7.", SoundFields);
}
