// The `lagoon` tool as an author meets it while making a saver of their own: what pack and
// check see in the files beside the pictures, what make-ui, forms and check say about a
// window that builds but would open blank, the README's UI folder, new projects and
// projects unpacked from a saver.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../unit/support/PictureTestUtil.h"
#include "../unit/support/ProjectTestSupport.h"
#include "StandInPlayer.h"
#include "../unit/support/WaveTestFiles.h"
#include "config/FormClasses.h"
#include "core/Text.h"
#include "picture/PictureWriter.h"
#include "picture/objects/GifEncoder.h"
#include "picture/objects/ObjectKeys.h"
#include "platform/posix/ImageFiles.h"
#include "project/Container.h"
#include "project/QvCProject.h"

using namespace ProjectTest;
namespace fs = std::filesystem;

namespace {
class Author : public TScratch {
protected:
  struct TResult {
    int Status;
    std::string Out;
    std::string Err;
    bool OutHas(const std::string& text) const { return Out.find(text) != std::string::npos; }
    bool ErrHas(const std::string& text) const { return Err.find(text) != std::string::npos; }
  };
  TResult Run(const std::string& args) {
    const std::string cmd = std::string("'") + LAGOON_TOOL + "' " + args + " >'" + Path("out") +
                            "' 2>'" + Path("err") + "' </dev/null";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(Path("out")),
            ReadFile(Path("err"))};
  }
  static std::string Q(const std::string& path) { return "'" + path + "'"; }
  void SetUp() override {
    TScratch::SetUp();
    Write("player.scr", StandInPlayer("a stand-in player"));
  }
  // A project folder proj/ with project.ini `ini`, a UI file of no forms and files/.
  std::string Project(const std::string& ini) {
    fs::create_directories(Path("proj/files"));
    Write("proj/project.ini", ini);
    Write("proj/ui.qvu", "0\r\n");
    return Path("proj");
  }
  TResult Pack(const std::string& dir, const std::string& out = "out.scr") {
    return Run("pack " + Q(dir) + " -o " + Q(Path(out)) + " --player " + Q(Path("player.scr")));
  }
  // A living picture of 16 x 12 pixels in files/ with these sounds and this object text.
  void Living(const std::string& name, const std::vector<std::string>& sounds,
              const std::string& objects = "") {
    TPictureContent c = PictureTest::SampleContent();
    c.Sounds = {};
    for (size_t i = 0; i < sounds.size(); ++i) c.Sounds[i].SetFileName(sounds[i]);
    c.ObjectText = objects;
    Write("proj/files/" + name, EncodePicture(c));
  }
  static std::string Wav(uint16_t tag, uint16_t bits) {
    return WaveTest::Riff(WaveTest::Chunk("fmt ", WaveTest::Fmt(tag, 1, 8000, bits)) +
                          WaveTest::Chunk("data", std::string(size_t(bits) / 8 * 64, '\x10')));
  }
};
} // namespace

// Every file the show uses beside its pictures is looked at: each fault one line, by name
// and reason, and what is right says nothing.
TEST_F(Author, CheckSeesTheMusicSoundsAndObjectImages) {
  const std::string dir = Project(
      "[Advance]\nMusicFile=Tune.wav;Gone.mid;Noise.mp3;C:\\Music\\Far.mp3;;Song.mp3\n"
      "[FileList]\nLake.qvp=1\nBay.qvp=1\n");
  Write("proj/files/Tune.wav", Wav(1, 16));
  Write("proj/files/Noise.mp3", "a text file named as music");
  Write("proj/files/Song.mp3", "ID3\x03" + std::string(60, '\0'));
  Write("proj/files/Surf.wav", Wav(1, 16));
  Write("proj/files/Deep.wav", Wav(1, 24));
  Write("proj/files/Float.wav", Wav(3, 32));
  Write("proj/files/Bird.mp3", "ID3\x03" + std::string(60, '\0'));
  Write("proj/files/Boat.bmp", EncodeBmp(TBitmap32(4, 3, Color32(200, 10, 10))));
  Write("proj/files/Crab.png", "no picture at all");
  Living("Lake.qvp", {"C:\\Authoring\\Surf.wav", "Deep.wav", "Float.wav"},
         "[Obj0]\r\nObjType=IMG\r\nFilename=D:\\art\\Boat.bmp\r\n"
         "[Obj1]\r\nObjType=IMG\r\nFilename=Crab.png\r\n");
  Living("Bay.qvp", {"Bird.mp3", "Gone.wav"},
         "[Obj0]\r\nObjType=GIF\r\nFilename=Gull.gif\r\n");
  const TResult pack = Pack(dir);
  ASSERT_EQ(pack.Status, 0) << pack.Err;

  TResult r = Run("check " + Q(Path("out.scr")));
  EXPECT_EQ(r.Status, 1) << r.Out;
  const char* const expected[] = {
      "picture 0 Lake.qvp: sound 1 Deep.wav does not play: it has 24-bit samples",
      "picture 0 Lake.qvp: sound 2 Float.wav does not play: it is not plain PCM (format 3)",
      "picture 0 Lake.qvp: object 1 Crab.png does not decode: ",
      "picture 1 Bay.qvp: sound 0 Bird.mp3 does not play: it is not a WAV file",
      "picture 1 Bay.qvp: sound 1 Gone.wav is not in the saver",
      "picture 1 Bay.qvp: object 0 Gull.gif is not in the saver",
      "music Gone.mid ([Advance] MusicFile) is not in the saver",
      "music Noise.mp3 does not play: it starts as none of the music files",
      "music C:\\Music\\Far.mp3 is not in the saver: it names a folder",
  };
  for (const char* line : expected) EXPECT_TRUE(r.OutHas("\n" + std::string(line)) || r.Out.starts_with(line)) << line << "\n" << r.Out;
  EXPECT_TRUE(r.OutHas("Problems=" + std::to_string(std::size(expected)) + "\n")) << r.Out;
  for (const char* fine : {"Surf.wav", "Boat.bmp", "Tune.wav", "Song.mp3"})
    EXPECT_FALSE(r.OutHas(fine)) << fine << "\n" << r.Out;
}

// A window that builds can still open blank or do nothing: make-ui, forms --build and check
// name each control that the viewer will not see or whose click runs nothing.
TEST_F(Author, FormsThatBuildButHideOrIgnoreTheirControlsAreWarnedAboutByName) {
  fs::create_directories(Path("ui"));
  Write("ui/back.jpg", "\xFF\xD8\xFF\xE0" + std::string(200, 'j'));
  Write("ui/forms.ini", "[Main.dfm]\nlblTitle=Open setting\nbtnNext=Next picture\n"
                        "btnGone=Close window\nMainWindow=Close window\nbtnNext=Close window\n"
                        "imgBack=Show window|Nowhere\n");
  Write("ui/Main.dfm", "object MainWindow: TForm\n"      // 1
                       "  ClientWidth = 200\n"           // 2
                       "  object imgBack: TImage\n"      // 3
                       "    Tag = 3\n"                   // 4
                       "    Picture.File = 'back.jpg'\n" // 5: stored over many lines
                       "  end\n"                         // 6
                       "  object lblTitle: TLabel\n"     // 7
                       "    Caption = 'Settings'\n"      // 8
                       "  end\n"                         // 9
                       "  object btnNext: TButton\n"     // 10
                       "    Tag = 1\n"                   // 11
                       "  end\n"                         // 12
                       "  object chkSound: TCheckBox\n"  // 13
                       "    Tag = 3\n"                   // 14
                       "  end\n"                         // 15
                       "  object TTimer\n"               // 16
                       "  end\n"                         // 17
                       "end\n");
  fs::create_directories(Path("proj"));
  TResult make = Run("make-ui " + Q(Path("ui")) + " -o " + Q(Path("proj/ui.qvu")));
  ASSERT_EQ(make.Status, 0) << make.Err;
  const std::vector<std::string> madeLines = SplitLines(make.Err);
  const std::vector<std::string> made = {
      "lagoon: warning: Main.dfm line 7: lblTitle is hidden: its Tag is 0",
      "lagoon: warning: forms.ini line 3: btnNext is a TButton, whose clicks run no binding: its "
      "binding (Next picture) never runs",
      "lagoon: warning: forms.ini line 4: MainWindow has no control named btnGone",
      "lagoon: warning: forms.ini line 5: the binding of MainWindow names the form itself",
      "lagoon: warning: forms.ini line 6: btnNext has a second binding, which never runs",
      "lagoon: warning: forms.ini line 7: no form is named Nowhere",
  };
  ASSERT_EQ(madeLines.size(), made.size()) << make.Err;
  for (size_t i = 0; i < made.size(); ++i)
    EXPECT_TRUE(madeLines[i].starts_with(made[i])) << madeLines[i] << "\ninstead of " << made[i];

  // The UI file holds the picture data in place of line 5: forms names the lines it holds.
  TResult forms = Run("forms " + Q(Path("proj/ui.qvu")) + " --build");
  ASSERT_EQ(forms.Status, 0) << forms.Err;
  const std::vector<std::string> formsLines = SplitLines(forms.Err);
  ASSERT_EQ(formsLines.size(), made.size()) << forms.Err;
  // 219 bytes of picture data: the Data line and 7 lines of 32 bytes in place of one line.
  EXPECT_TRUE(formsLines[0].starts_with(
      "lagoon: warning: form MainWindow line 14: lblTitle is hidden: its Tag is 0"))
      << formsLines[0];
  EXPECT_TRUE(formsLines[1].starts_with(
      "lagoon: warning: form MainWindow line 17: btnNext is a TButton, whose clicks run no "
      "binding"))
      << formsLines[1];
  EXPECT_TRUE(formsLines[2].starts_with(
      "lagoon: warning: form MainWindow: MainWindow has no control named btnGone"));

  // check lists the same as warnings; the saver has no problem.
  Project("[FileList]\nA.jpg=1\n");
  Write("proj/files/A.jpg", ReadFile(std::string(LAGOON_SOURCE_DIR) + "/samples/Sample/files/Bay.jpg"));
  ASSERT_EQ(Run("make-ui " + Q(Path("ui")) + " -o " + Q(Path("proj/ui.qvu"))).Status, 0);
  ASSERT_EQ(Pack(Path("proj")).Status, 0);
  TResult check = Run("check " + Q(Path("out.scr")));
  EXPECT_EQ(check.Status, 0) << check.Out;
  EXPECT_TRUE(check.OutHas("\nwarning: form MainWindow line ")) << check.Out;
  EXPECT_TRUE(check.OutHas("lblTitle is hidden: its Tag is 0")) << check.Out;
  EXPECT_TRUE(check.OutHas("Problems=0\nWarnings=6\n")) << check.Out;
}

// A fault is named at its line of the file, picture data stored over many lines or not, and
// an unknown class names the classes there are.
TEST_F(Author, FormErrorsNameTheLineOfTheFileAndTheKnownClasses) {
  fs::create_directories(Path("ui"));
  Write("ui/back.jpg", "\xFF\xD8\xFF\xE0" + std::string(500, 'j'));
  Write("ui/forms.ini", "[Main.dfm]\n");
  const std::string head = "object MainWindow: TForm\n"
                           "  OnShow = FormShow\n"
                           "  object imgBack: TImage\n"
                           "    Picture.File = 'back.jpg'\n"
                           "  end\n";
  struct {
    std::string Tail;
    std::string Message;
  } cases[] = {
      {"  object L: TLabel\n    Colour = clRed\n  end\nend\n",
       "Main.dfm: Error reading L.Colour: Property Colour does not exist on line 7\n"},
      {"  object L: TListBox\n  end\nend\n",
       "Main.dfm: Class TListBox not found on line 6 (a form may use TfmQvCOnfigWindow, TForm, "
       "TLabel, "},
      // The reader meets the end of the file after the last line.
      {"  object L: TLabel\n    Left = 1\n", "Main.dfm: END expected on line 8\n"},
  };
  for (const auto& c : cases) {
    Write("ui/Main.dfm", head + c.Tail);
    TResult r = Run("make-ui " + Q(Path("ui")) + " -o " + Q(Path("ui.qvu")));
    EXPECT_EQ(r.Status, 1);
    EXPECT_TRUE(r.Err.starts_with("lagoon: " + c.Message)) << r.Err << "instead of " << c.Message;
  }
  // forms --build names the line of the form text as the UI file holds it: the event line is
  // taken out before building, and still counted.
  Write("ui.qvu", "1\r\n4\r\nobject B: TForm\r\n  OnShow = FormShow\r\n  Colour = clRed\r\nend\r\n"
                  "0\r\n0\r\n");
  TResult r = Run("forms " + Q(Path("ui.qvu")) + " --build");
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "lagoon: form B: Error reading B.Colour: Property Colour does not exist on "
                   "line 3\n");
}

TEST_F(Author, AnEmptyUiFileSaysWhatIsWrong) {
  Write("empty.qvu", "");
  TResult r = Run("forms " + Q(Path("empty.qvu")));
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "lagoon: " + Path("empty.qvu") +
                       " is empty: a UI file starts with the number of its forms (\"0\" for "
                       "none, and configuring then opens the player's settings dialog)\n");
  const std::string dir = Project("");
  Write("proj/files/A.jpg", ReadFile(std::string(LAGOON_SOURCE_DIR) + "/samples/Sample/files/Bay.jpg"));
  Write("proj/ui.qvu", "\r\n");
  TResult pack = Pack(dir);
  EXPECT_EQ(pack.Status, 1);
  EXPECT_TRUE(pack.ErrHas("ui.qvu is empty: a UI file starts with the number of its forms"))
      << pack.Err;
}

// The classes a form may use, and which of them run bindings when clicked: the click rule's
// list, no other.
TEST_F(Author, FormsClassesListsTheClassesAndWhichRunBindings) {
  TResult r = Run("forms --classes");
  ASSERT_EQ(r.Status, 0) << r.Err;
  int classes = 0;
  for (const std::string& line : SplitLines(r.Out))
    classes += line.find(".Bindings=") != std::string::npos;
  EXPECT_EQ(classes, 19);
  for (const char* bound :
       {"TLabel", "TMyShape", "TPanel", "TMyBevel", "TImage", "TQvPreview", "TBitBtn", "TMyButton"})
    EXPECT_TRUE(r.OutHas(std::string("Class.") + bound + ".Bindings=1\n")) << bound;
  for (const char* unbound : {"TButton", "TCheckBox", "TEdit", "TShape", "TQvThumbnail2"})
    EXPECT_TRUE(r.OutHas(std::string("Class.") + unbound + ".Bindings=0\n")) << unbound;
  EXPECT_TRUE(r.OutHas("Class.TLabel.Properties=Tag,")) << r.Out;
  EXPECT_TRUE(r.OutHas(",Caption,")) << r.Out;
  EXPECT_TRUE(r.OutHas("Class.TQvThumbnail2.Properties=")) << r.Out;
  EXPECT_TRUE(r.OutHas("ShowCheckBox")) << r.Out;
  EXPECT_EQ(Run("forms --classes x.qvu").Status, 1);
}

// A value outside its range is taken as it stands, but said, by line, with the range.
TEST_F(Author, MakePictureWarnsOfValuesOutsideTheirRangesByLine) {
  Write("lake.bmp", EncodeBmp(TBitmap32(16, 12, Color32(40, 90, 160))));
  const std::string head = "[Picture]\nPicture=lake.bmp\n";
  struct {
    const char* Lines;
    const char* Warning; // empty: none
  } cases[] = {
      {"[Weather]\nKind=2\n", "line 4: Kind=2 in [Weather] asks for rain, but Amount is 0: nothing falls"},
      {"[Weather]\nKind=1\nAmount=0\n", "line 4: Kind=1 in [Weather] asks for snow, but Amount is 0"},
      {"[Weather]\nKind=2\nAmount=5000\n", "line 5: Amount=5000 in [Weather] is outside 0 to 1000"},
      {"[Weather]\nKind=1\nAmount=10\nFallSpeed=99\n", "line 6: FallSpeed=99 in [Weather] is outside 0 to 20"},
      {"[Weather]\nKind=2\nAmount=10\nOpacity=50\n", "line 6: Opacity=50 in [Weather] is outside 0 to 10"},
      {"[Weather]\nKind=3\n", "line 4: Kind=3 in [Weather] is outside 0 to 2"},
      {"[Sound2]\nFile=a.wav\nPlayMode=7\n", "line 5: PlayMode=7 in [Sound2] is outside 0 to 2"},
      {"[Wave3]\nDirection=-1\n", "line 4: Direction=-1 in [Wave3] is outside 0 to 5"},
      {"[Weather]\nKind=2\nAmount=1000\nFallSpeed=20\nOpacity=0\n[Sound0]\nPlayMode=2\n", ""},
  };
  for (const auto& c : cases) {
    Write("m.ini", head + c.Lines);
    TResult r = Run("make-picture " + Q(Path("m.ini")) + " -o " + Q(Path("m.qvp")));
    EXPECT_EQ(r.Status, 0) << c.Lines << r.Err;
    EXPECT_TRUE(fs::exists(Path("m.qvp"))) << c.Lines;
    if (*c.Warning) {
      EXPECT_TRUE(r.Err.starts_with("lagoon: warning: " + Path("m.ini") + " " + c.Warning) &&
                  SplitLines(r.Err).size() == 1)
          << c.Lines << r.Err;
    } else {
      EXPECT_EQ(r.Err, "") << c.Lines;
    }
    fs::remove(Path("m.qvp"));
  }
}

// Every range the tool warns about is the one the README's table gives.
TEST(AuthorReadme, GivesTheRangesTheManifestIsCheckedAgainst) {
  std::string readme;
  ASSERT_TRUE(Platform::ReadWholeFile(std::string(LAGOON_SOURCE_DIR) + "/README.md", readme));
  auto row = [&](const std::string& start) {
    const size_t at = readme.find(start);
    return at == std::string::npos ? std::string() : readme.substr(at, readme.find('\n', at) - at);
  };
  auto ranges = [&](const auto& fields, const char* section) {
    for (const auto& f : fields) {
      if (!f.Key || !f.HasRange()) continue;
      const std::string line = row(std::string("| ") + section + f.Key + " |");
      EXPECT_NE(line.find(std::to_string(f.Min) + " to " + std::to_string(f.Max)), std::string::npos)
          << f.Key << ": " << line;
    }
  };
  ranges(WaveFields, "");
  ranges(WeatherFields, "Weather | ");
  ranges(SoundFields, "Sound0 ... Sound7 | ");
}

// Without [FileList], what pictures use is no picture of the show: an object's GIF, an
// object's image, a manifest's photograph and an area map stay in the saver, out of the
// show, and pack says which it took and which it left out.
TEST_F(Author, PackLeavesWhatPicturesUseOutOfTheShowAndSaysSo) {
  const std::string dir = Project("");
  Platform::TGifData gif;
  gif.Width = gif.Height = 4;
  gif.GlobalColors = {0x000000, 0xFFFFFF};
  gif.Frames.push_back({0, 0, 4, 4, 10, 0, -1, {}, std::vector<uint8_t>(16, 1)});
  Write("proj/files/Gull.gif", EncodeGif(gif));
  Write("proj/files/Boat.bmp", EncodeBmp(TBitmap32(4, 3, Color32(200, 10, 10))));
  TBitmap32 map(16, 12, Color32(0, 0, 0));
  for (int y = 6; y < 12; ++y)
    for (int x = 0; x < 16; ++x) map.Pixel(x, y) = y < 9 ? Color32(0, 0, 250) : Color32(250, 0, 250);
  Write("proj/files/Lake map.bmp", EncodeBmp(map));
  Write("proj/files/lake.jpg", ReadFile(std::string(LAGOON_SOURCE_DIR) + "/samples/Sample/files/Bay.jpg"));
  Write("proj/files/lake.ini", "[Picture]\nPicture=photos/lake.jpg\nAreaMap=lake-areas.png\n");
  Write("proj/files/Bay.jpg", ReadFile(std::string(LAGOON_SOURCE_DIR) + "/samples/Sample/files/Bay.jpg"));
  Living("Lake.qvp", {}, "[Obj0]\r\nObjType=GIF\r\nFilename=C:\\art\\Gull.gif\r\n"
                        "[Obj1]\r\nObjType=IMG\r\nFilename=Boat.bmp\r\n");
  TResult pack = Pack(dir);
  ASSERT_EQ(pack.Status, 0) << pack.Err;
  EXPECT_TRUE(pack.OutHas("Pictures=2\n")) << pack.Out;
  EXPECT_TRUE(pack.OutHas("Picture.0=Bay.jpg\nPicture.1=Lake.qvp\n")) << pack.Out;
  EXPECT_TRUE(pack.OutHas("Files=7\n")) << pack.Out;
  EXPECT_EQ(pack.Err, "lagoon: files/Boat.bmp is left out of the show: Lake.qvp uses it as an "
                      "object image\n"
                      "lagoon: files/Gull.gif is left out of the show: Lake.qvp uses it as an "
                      "object image\n"
                      "lagoon: files/Lake map.bmp is left out of the show: it looks like an area "
                      "map (only area colours and greys)\n"
                      "lagoon: files/lake.jpg is left out of the show: the manifest lake.ini "
                      "names it as its Picture\n");
  TResult check = Run("check " + Q(Path("out.scr")));
  EXPECT_EQ(check.Status, 0) << check.Out;
  EXPECT_TRUE(check.OutHas("Pictures=2\nProblems=0\nWarnings=0\n")) << check.Out;

  // Listed pictures are taken as listed.
  Write("proj/project.ini", "[FileList]\nGull.gif=1\nLake.qvp=1\n");
  pack = Pack(dir);
  ASSERT_EQ(pack.Status, 0) << pack.Err;
  EXPECT_TRUE(pack.OutHas("Picture.0=Gull.gif\nPicture.1=Lake.qvp\n")) << pack.Out;
  EXPECT_EQ(pack.Err, "");
}

// What the player or its settings dialog would make of a project is said before it is packed.
TEST_F(Author, PackAndCheckSayWhatTheShowWouldNotDo) {
  const std::string dir = Project("[Default]\nDuration=8\n");
  // No picture at all is an error, unless an empty [FileList] asks for a black show.
  TResult none = Pack(dir);
  EXPECT_EQ(none.Status, 1);
  EXPECT_TRUE(none.Err.starts_with("lagoon: files/ holds no picture for the show")) << none.Err;
  EXPECT_FALSE(fs::exists(Path("out.scr")));
  for (const char* ini : {"[FileList]\n", "[FileList]\nGone.jpg=0\n"}) {
    Write("proj/project.ini", ini);
    Write("proj/files/Gone.jpg", ReadFile(std::string(LAGOON_SOURCE_DIR) + "/samples/Sample/files/Bay.jpg"));
    TResult black = Pack(dir);
    EXPECT_EQ(black.Status, 0) << ini;
    EXPECT_TRUE(black.ErrHas("the show of this saver stays black")) << black.Err;
    fs::remove(Path("proj/files/Gone.jpg"));
  }
  Write("proj/files/Bay.jpg", ReadFile(std::string(LAGOON_SOURCE_DIR) + "/samples/Sample/files/Bay.jpg"));
  // Into a folder that does not exist.
  TResult r = Pack(dir, "out/Bay.scr");
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "lagoon: the folder " + Path("out") + " for " + Path("out/Bay.scr") +
                       " does not exist\n");
  // A duration the settings dialog raises, and one it keeps.
  Write("proj/project.ini", "[Default]\nDuration=8\n");
  r = Pack(dir);
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::string raised = "[Default] Duration=8: the settings dialog's field takes 10 to 999 "
                             "seconds, so it shows 10 and OK stores 10 for the viewer";
  EXPECT_TRUE(r.ErrHas("lagoon: warning: " + raised)) << r.Err;
  TResult check = Run("check " + Q(Path("out.scr")));
  EXPECT_EQ(check.Status, 0);
  EXPECT_TRUE(check.OutHas("warning: " + raised)) << check.Out;
  EXPECT_TRUE(check.OutHas("Problems=0\nWarnings=1\n")) << check.Out;
  Write("proj/project.ini", "[Default]\nDuration=10\n");
  r = Pack(dir);
  EXPECT_EQ(r.Err, "");
  EXPECT_TRUE(Run("check " + Q(Path("out.scr"))).OutHas("Warnings=0\n"));
}

// The water drawn over the photograph: inside an area half its colour, on its edge all of it,
// dry land as photographed.
TEST_F(Author, InspectDrawsTheWaterAreasOverThePhotograph) {
  // 16 x 12 of colour (40, 90, 160): rows 6 to 8 area 1 (blue), rows 9 to 11 area 2 (magenta).
  Write("lake.qvp", EncodePicture(PictureTest::SampleContent()));
  TResult r = Run("inspect " + Q(Path("lake.qvp")) + " --mask-overlay " + Q(Path("water.png")));
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_TRUE(r.OutHas("MaskOverlay=" + Path("water.png") + "\n")) << r.Out;
  EXPECT_TRUE(r.OutHas("AreaMap.Code1=48\n")) << "the usual lines too";
  TBitmap32 image;
  std::string error;
  ASSERT_TRUE(Platform::ReadPng(Path("water.png"), image, error)) << error;
  ASSERT_EQ(image.Width(), 16);
  ASSERT_EQ(image.Height(), 12);
  struct {
    int Y;
    TColor32 Color;
  } rows[] = {
      {0, Color32(40, 90, 160)},   {5, Color32(40, 90, 160)},  {6, Color32(0, 0, 255)},
      {7, Color32(20, 45, 208)},   {8, Color32(0, 0, 255)},    {9, Color32(255, 0, 255)},
      {10, Color32(148, 45, 208)}, {11, Color32(148, 45, 208)},
  };
  for (const auto& row : rows)
    for (int x : {0, 7, 15})
      EXPECT_EQ(image.Pixel(x, row.Y) | 0xFF000000u, row.Color | 0xFF000000u)
          << "x=" << x << " y=" << row.Y;
  EXPECT_EQ(Run("inspect " + Q(Path("lake.qvp")) + " --mask-overlay " + Q(Path("no/w.png"))).Status,
            1);
}

namespace {
// The text of the code block that follows the line "`NAME`:" in the README's section `title`.
std::string ReadmeBlock(const std::string& title, const std::string& name) {
  std::string readme;
  Platform::ReadWholeFile(std::string(LAGOON_SOURCE_DIR) + "/README.md", readme);
  const size_t section = readme.find("\n" + title + "\n");
  const size_t label = readme.find("\n`" + name + "`:\n", section);
  if (section == std::string::npos || label == std::string::npos) return {};
  const size_t open = readme.find("```", label);
  const size_t start = readme.find('\n', open) + 1;
  return readme.substr(start, readme.find("\n```", start) + 1 - start);
}
} // namespace

// The README's UI folder, taken as it stands, makes a window that builds and shows all its
// controls, each with a binding that runs; lagoon new writes the same folder.
TEST_F(Author, TheReadmesUiFolderWorksAsWrittenAndIsWhatNewWrites) {
  const std::string forms = ReadmeBlock("### A UI folder", "ui/forms.ini");
  const std::string form = ReadmeBlock("### A UI folder", "ui/MainWindow.dfm");
  ASSERT_NE(forms.find("[MainWindow.dfm]"), std::string::npos) << forms;
  ASSERT_TRUE(form.starts_with("object MainWindow: ")) << form;
  fs::create_directories(Path("ui"));
  Write("ui/forms.ini", forms);
  Write("ui/MainWindow.dfm", form);
  TResult make = Run("make-ui " + Q(Path("ui")) + " -o " + Q(Path("ui.qvu")));
  ASSERT_EQ(make.Status, 0) << make.Err;
  EXPECT_EQ(make.Err, "");
  TResult built = Run("forms " + Q(Path("ui.qvu")) + " --build");
  ASSERT_EQ(built.Status, 0) << built.Err;
  EXPECT_EQ(built.Err, "");
  EXPECT_TRUE(built.OutHas("Form.0.Name=MainWindow\nForm.0.Objects=5\n")) << built.Out;
  EXPECT_TRUE(built.OutHas("Form.0.Action.4=btnClose,6,")) << built.Out;

  TResult created = Run("new " + Q(Path("My Saver")));
  ASSERT_EQ(created.Status, 0) << created.Err;
  EXPECT_EQ(ReadFile(Path("My Saver/ui/forms.ini")), forms);
  EXPECT_EQ(ReadFile(Path("My Saver/ui/MainWindow.dfm")), form);
  EXPECT_EQ(ReadFile(Path("My Saver/ui.qvu")), ReadFile(Path("ui.qvu")));
}

// A new project names every setting with a comment, keeps proportions, and packs as soon as
// it holds a picture, without a word of warning.
TEST_F(Author, NewStartsAProjectThatPacksOnceItHoldsAPicture) {
  ASSERT_EQ(Run("new " + Q(Path("p"))).Status, 0);
  const std::vector<std::string> lines = SplitLines(ReadFile(Path("p/project.ini")));
  for (const TSettingKey& k : SettingKeys()) {
    const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.starts_with(std::string(k.Key) + "=");
    });
    ASSERT_NE(at, lines.end()) << k.Key;
    ASSERT_NE(at, lines.begin());
    EXPECT_TRUE((at - 1)->starts_with("; ") && (at - 1)->size() > 10) << k.Key << ": " << *(at - 1);
  }
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Proportional=1"), lines.end());
  EXPECT_TRUE(fs::is_directory(Path("p/files")));
  TResult empty = Pack(Path("p"));
  EXPECT_EQ(empty.Status, 1);
  EXPECT_TRUE(empty.ErrHas("files/ holds no picture")) << empty.Err;
  Write("p/files/Bay.jpg", ReadFile(std::string(LAGOON_SOURCE_DIR) + "/samples/Sample/files/Bay.jpg"));
  TResult pack = Pack(Path("p"));
  ASSERT_EQ(pack.Status, 0) << pack.Err;
  EXPECT_EQ(pack.Err, "");
  TResult settings = Run("settings " + Q(Path("out.scr")));
  EXPECT_TRUE(settings.OutHas("Default.Proportional=1\n")) << settings.Out;
  TResult check = Run("check " + Q(Path("out.scr")));
  EXPECT_EQ(check.Status, 0) << check.Out;
  EXPECT_TRUE(check.OutHas("Problems=0\nWarnings=0\n")) << check.Out;
  // It starts nothing over what is there.
  TResult again = Run("new " + Q(Path("p")));
  EXPECT_EQ(again.Status, 1);
  EXPECT_TRUE(again.ErrHas("is not a new or empty folder")) << again.Err;
}

// A saver made elsewhere (names with the author's folders, a picture left out, install data)
// comes back as a project whose pack unpacks exactly as the original.
TEST_F(Author, UnpackProjectGivesAFolderThatPacksIntoTheSameSaver) {
  const std::string bay = ReadFile(std::string(LAGOON_SOURCE_DIR) + "/samples/Sample/files/Bay.jpg");
  const std::string settings =
      "[General]\r\nProductName=Bob's Lagoon\r\n[Default]\r\nDuration=12\r\nSpeed=140\r\n"
      "[Advance]\r\nMusicFile=Tune.wav\r\nPreviewFile=C:\\Work\\Preview.jpg\r\n"
      "[Build]\r\nBuildIcon=C:\\Work\\icon.ico\r\n";
  const std::string ui = "1\r\n2\r\nobject MainWindow: TForm\r\nend\r\n1\r\n0\r\n1\r\nDummy\r\n";
  const std::string project = MakeContainer(
      {"[FileListHeader]\r\nCount=3\r\n\r\n[FileList]\r\nBay.jpg=1\r\nLake.qvp=0\r\nDusk.jpg=1\r\n",
       settings, "[UI]\r\nUIFile=D:\\Build\\MyUI.qvu\r\n", "install data"});
  const std::string lake = EncodePicture(PictureTest::SampleContent());
  Write("orig.scr", StandInPlayer("a stand-in player") +
                        MakeContainer({project,
                                       "C:\\Work\\Bay.jpg\r\nC:\\Work\\Lake.qvp\r\nDusk.jpg\r\n"
                                       "Preview.jpg\r\nTune.wav\r\n",
                                       MakeContainer({bay, lake, bay, bay, Wav(1, 16)}), ui}));
  TResult back = Run("unpack " + Q(Path("orig.scr")) + " " + Q(Path("proj")) + " --project");
  ASSERT_EQ(back.Status, 0) << back.Err;
  EXPECT_EQ(back.Err, "");
  EXPECT_TRUE(back.OutHas("Pictures=3\nFiles=5\n")) << back.Out;
  EXPECT_EQ(ReadFile(Path("proj/install.res")), "install data");
  EXPECT_EQ(ReadFile(Path("proj/ui.qvu")), ui);
  TResult pack = Pack(Path("proj"), "again.scr");
  ASSERT_EQ(pack.Status, 0) << pack.Err;

  auto unpacked = [&](const std::string& saver, const std::string& dir) {
    TResult u = Run("unpack " + Q(Path(saver)) + " " + Q(Path(dir)));
    EXPECT_EQ(u.Status, 0) << u.Err;
    std::string out = u.Out;
    for (size_t at; (at = out.find(Path(dir))) != std::string::npos;)
      out.replace(at, Path(dir).size(), "DIR");
    return out;
  };
  const std::string original = unpacked("orig.scr", "u1"), repacked = unpacked("again.scr", "u2");
  EXPECT_EQ(original, repacked);
  EXPECT_NE(original.find("FileList.1=DIR/Lake.qvp,FALSE\n"), std::string::npos) << original;
  EXPECT_NE(original.find("General.ProductName=Bob's Lagoon\n"), std::string::npos) << original;
  EXPECT_EQ(Listing(Path("u1/")), Listing(Path("u2/")));
  for (const std::string& name : Listing(Path("u1/"))) {
    if (name != "QvC.res" && name != "QvFilenames.res" && name != "QvFiles.res") {
      EXPECT_EQ(ReadFile(Path("u1/" + name)), ReadFile(Path("u2/" + name))) << name;
    }
  }

  // Into a folder that holds something, nothing is written.
  TResult full = Run("unpack " + Q(Path("orig.scr")) + " " + Q(Path("proj")) + " --project");
  EXPECT_EQ(full.Status, 1);
  EXPECT_TRUE(full.ErrHas("is not empty")) << full.Err;
}

// Every object key that inspect prints has its row in the README.
TEST(AuthorReadme, ExplainsEveryObjectKeyInspectPrints) {
  std::string readme;
  ASSERT_TRUE(Platform::ReadWholeFile(std::string(LAGOON_SOURCE_DIR) + "/README.md", readme));
  const size_t section = readme.find("### Animated objects");
  ASSERT_NE(section, std::string::npos);
  const std::string part = readme.substr(section, readme.find("\n## ", section) - section);
  for (const TObjectKey& k : ObjectKeys()) {
    const std::string key = k.Name;
    bool row = false;
    for (const std::string& line : SplitLines(part)) {
      if (!line.starts_with("| ")) continue;
      const std::string first = line.substr(2, line.find(" |", 2) - 2);
      for (const std::string& name : SplitString(first, ','))
        row = row || Trim(name) == key;
    }
    EXPECT_TRUE(row) << key;
  }
}

// show, like render, keeps the frames of an earlier run unless --force.
TEST_F(Author, ShowRefusesAFolderHoldingFramesOfAnEarlierRun) {
  const std::string dir = Project("[Default]\nDuration=10\n");
  Write("proj/files/Bay.jpg", ReadFile(std::string(LAGOON_SOURCE_DIR) + "/samples/Sample/files/Bay.jpg"));
  ASSERT_EQ(Pack(dir).Status, 0);
  const std::string show = "show " + Q(Path("out.scr")) + " -o " + Q(Path("f")) +
                           " --screen 32x24 --every 1 --seconds ";
  ASSERT_EQ(Run(show + "0.2").Status, 0);
  ASSERT_TRUE(fs::exists(Path("f/frame-000006.png")));
  TResult again = Run(show + "0.1");
  EXPECT_EQ(again.Status, 1);
  EXPECT_EQ(again.Err, "lagoon: " + Path("f") + " holds frames of an earlier run "
                       "(frame-000001.png, ...); --force removes them\n");
  EXPECT_EQ(again.Out, "");
  EXPECT_TRUE(fs::exists(Path("f/frame-000006.png")));
  ASSERT_EQ(Run(show + "0.1 --force").Status, 0);
  EXPECT_TRUE(fs::exists(Path("f/frame-000001.png")));
  EXPECT_FALSE(fs::exists(Path("f/frame-000006.png")));
}
