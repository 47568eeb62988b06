// The `lagoon` tool's form-text, forms and make-ui commands, run as a user runs them.
#include <gtest/gtest.h>


#include <filesystem>

#include "ToolRun.h"
#include "StandInPlayer.h"
#include "../unit/support/ProjectTestSupport.h"
#include "config/QvForms.h"
#include "core/Text.h"

using namespace ProjectTest;

namespace {
// Fixture for tests that drive the tool through its command line. The tests put their input files
// under the scratch folder, run one command and check the exit status, the split standard output
// and the whole error text. Paths go through Q before they enter the argument string.
class FormsTool : public TScratch {
protected:
  struct TResult {
    int Status;
    std::vector<std::string> Out;
    std::string Err;
  };
  // Both streams go to fixed files in the scratch folder, which the next run reuses. The result
  // holds its own copies, so an earlier TResult stays valid, while reading Path("out") directly
  // gives the latest run.
  TResult Run(const std::string& args) {
    const int status = RunToolInto(args, Path("out"), Path("err"));
    return {status, SplitLines(ReadFile(Path("out"))),
            ReadFile(Path("err"))};
  }
  // The arguments travel as one string, so the quotes keep a path with spaces together as one
  // argument. Nothing is escaped, so the path itself must not contain a single quote.
  static std::string Q(const std::string& path) { return "'" + path + "'"; }
};
} // namespace

// One text covers the value kinds that need converting: a doubled quote, #13#10 and a +
// continuation join into one string, $10 prints as 16, and binary digits come out in upper case. A
// collection prints its item count first, then its items by index from 0. The timer has no name,
// so its class takes the name's place in the path.
TEST_F(FormsTool, FormTextPrintsObjectsAndPropertiesInTextOrder) {
  Write("f.txt", "object Main: TfmForm\r\n"
                 "  Caption = 'Bob''s'#13#10 +\r\n"
                 "    'saver'\r\n"
                 "  Font.Style = [fsBold, fsItalic]\r\n"
                 "  inline Frame: TFrame\r\n"
                 "    Icon.Data = {\r\n"
                 "      00ff}\r\n"
                 "    Items = <\r\n"
                 "      item\r\n"
                 "        Lines = ('a' 'b')\r\n"
                 "      end>\r\n"
                 "  end\r\n"
                 "  object TTimer\r\n"
                 "    Interval = $10\r\n"
                 "  end\r\n"
                 "end\r\n");
  TResult r = Run("form-text " + Q(Path("f.txt")));
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, (std::vector<std::string>{
                       "object Main TfmForm",
                       "Main.Caption=\"Bob's\\r\\nsaver\"",
                       "Main.Font.Style=[fsBold,fsItalic]",
                       "inline Main.Frame TFrame",
                       "Main.Frame.Icon.Data={00FF}",
                       "Main.Frame.Items=<1>",
                       "Main.Frame.Items[0].Lines=(\"a\",\"b\")",
                       "object Main.TTimer TTimer",
                       "Main.TTimer.Interval=16",
                   }));
}

// The equals sign is missing in "Top 2", the third line counting from 1. Standard output must stay
// empty, so the good "Left = 1" before the error may not be printed either.
TEST_F(FormsTool, FormTextRefusesABrokenTextWithItsLine) {
  Write("bad.txt", "object Main: TfmForm\n  Left = 1\n  Top 2\nend\n");
  TResult r = Run("form-text " + Q(Path("bad.txt")));
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "lagoon: " + Path("bad.txt") + ": '=' expected on line 3\n");
  EXPECT_TRUE(r.Out.empty());
  r = Run("form-text " + Q(Path("none.txt")));
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("cannot read"), std::string::npos) << r.Err;
}

TEST_F(FormsTool, FormsListsFormsAndBindings) {
  const std::string sample = std::string(LAGOON_SOURCE_DIR) + "/samples/Sample/ui.qvu";
  TResult r = Run("forms " + Q(sample));
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Each binding prints as control, action code and three parameters. An empty parameter is a
  // single space, hence the ", , , " endings.
  EXPECT_EQ(r.Out, (std::vector<std::string>{
                       "Form.0.Name=MainWindow",
                       "Form.0.Action.0=btnSettings,5, , , ",
                       "Form.0.Action.1=btnWallpaper,9, , , ",
                       "Form.0.Action.2=btnPrevious,3, , , ",
                       "Form.0.Action.3=btnNext,2, , , ",
                       "Form.0.Action.4=btnFullScreen,4, , , ",
                       "Form.0.Action.5=Preview,4, , , ",
                       "Form.0.Action.6=btnClose,6, , , ",
                       "Form.0.Action.7=btnPictures,1,ThumbnailWindow, , ",
                       "Form.0.Action.8=btnWebsite,0,<Website>, , ",
                       "Form.1.Name=ThumbnailWindow",
                       "Form.1.Action.0=btnPreview,4, , , ",
                       "Form.1.Action.1=btnClose,6, , , ",
                   }));

  // The padded, lower-case name must still find ThumbnailWindow.
  r = Run("forms " + Q(sample) + " --prepared ' thumbnailwindow '");
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The raw file is read again because r.Out is already split into lines, and the CRLF line ends
  // are part of what is checked here.
  std::string out = ReadFile(Path("out"));
  EXPECT_TRUE(out.starts_with("object ThumbnailWindow: TfmQvConfigWindow\r\n  Left = 240\r\n"
                              "  Top = 160\r\n  Caption = 'Pictures of <ScreensaverName>'\r\n"))
      << out;
  EXPECT_TRUE(out.ends_with("  end\r\nend\r\n"));
}

TEST_F(FormsTool, FormsReadsTheUIFileOfASaver) {
  Write("player.scr", StandInPlayer("a stand-in player"));
  TResult pack = Run("pack " + Q(std::string(LAGOON_SOURCE_DIR) + "/samples/Sample") + " -o " +
                     Q(Path("s.scr")) + " --player " + Q(Path("player.scr")));
  ASSERT_EQ(pack.Status, 0) << pack.Err;
  TResult r = Run("forms " + Q(Path("s.scr")));
  ASSERT_EQ(r.Status, 0) << r.Err;
  // This must be an ASSERT: the next line indexes the vector without a bounds check. The 13 lines
  // are a name and nine bindings for the first form, then a name and two bindings for the second,
  // which puts the second name at index 10.
  ASSERT_EQ(r.Out.size(), 13u);
  EXPECT_EQ(r.Out[10], "Form.1.Name=ThumbnailWindow");
  // Its temporary folder is gone again.
  EXPECT_EQ(Listing(Path("sys/")), std::vector<std::string>{});
}

// The number in a bounds message is the 0-based line the loader wanted. In the second case the
// file claims 40 lines of form text but has three lines in total, 0 to 2, so reading stops at 3.
// The third case has whole form text but ends within the data after it, at index 5. With
// --prepared, -1 is the result of looking up a form that is not there.
TEST_F(FormsTool, FormsGivesTheLoadersErrors) {
  struct {
    std::string ui;
    std::string args;
    std::string message;
  } cases[] = {
      {"x\r\n", "", "'x' is not a valid integer value"},
      {"1\r\n40\r\nobject A: TForm\r\n", "", "List index out of bounds (3)"},
      {"1\r\n1\r\nobject A: TForm\r\n2\r\n1\r\n", "", "List index out of bounds (5)"},
      {"1\r\n1\r\nobject A: TForm\r\n0\r\n0\r\n", " --prepared B", "List index out of bounds (-1)"},
      {"0\r\n", " --prepared MainWindow", "List index out of bounds (-1)"},
  };
  for (const auto& c : cases) {
    Write("ui.qvu", c.ui);
    TResult r = Run("forms " + Q(Path("ui.qvu")) + c.args);
    EXPECT_EQ(r.Status, 1) << c.ui;
    EXPECT_EQ(r.Err, "lagoon: " + c.message + "\n");
  }
  TResult r = Run("forms " + Q(Path("none.qvu")));
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "lagoon: Cannot open file \"" + Path("none.qvu") +
                       "\". The system cannot find the file specified\n");
}

TEST_F(FormsTool, MakeUiOfTheSampleFolderGivesTheSampleUIFile) {
  const std::string src = std::string(LAGOON_SOURCE_DIR) + "/samples/";
  TResult r = Run("make-ui " + Q(src + "SampleUI") + " -o " + Q(Path("ui.qvu")));
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out[1], "Forms=2");
  // The comparison is byte for byte, so a change to either sample folder or to the written format
  // has to keep the two in step.
  EXPECT_EQ(ReadFile(Path("ui.qvu")), ReadFile(src + "Sample/ui.qvu"));
}

TEST_F(FormsTool, MakeUiStoresThePicturesFormTextsName) {
  // The picture data begins with the marks of its format, FF D8 FF for JPEG and "BM" for BMP; the
  // rest is filler.
  std::string jpeg = "\xFF\xD8\xFF\xE0" + std::string(100, 'j');
  std::string bmp = "BM" + std::string(30, 'b');
  std::filesystem::create_directories(Path("ui"));
  Write("ui/back.jpg", jpeg);
  Write("ui/glyph.bmp", bmp);
  // The bindings mix the accepted spellings: action names in any case or plain numbers, with or
  // without spaces around the equals sign, and with parameters left out or empty.
  Write("ui/forms.ini", "[main.dfm]\nimgBack = Preview selected file\n"
                        "btnGo=show window| Second |x\nlblSite=0|<Website>||p3\n"
                        "[second.dfm]\n");
  // The file starts with a UTF-8 byte order mark, which must not hide the first "object" line.
  Write("ui/main.dfm", "\xEF\xBB\xBFobject MainWindow: TfmForm\r\n"
                       "  OnShow = FormShow\r\n"
                       "  object imgBack: TImage\r\n"
                       "    Picture.File = 'back.jpg'\r\n"
                       "    Tag = 3\r\n"
                       "  end\r\n"
                       "  object btnGo: TBitBtn\r\n"
                       "    Glyph.File = 'glyph.bmp'\r\n"
                       "    Tag = 3\r\n"
                       "  end\r\n"
                       "  object lblSite: TLabel\r\n"
                       "    Tag = 1\r\n"
                       "  end\r\n"
                       "end\r\n");
  Write("ui/second.dfm", "object Second: TForm\nend\n");
  TResult r = Run("make-ui " + Q(Path("ui")) + " -o " + Q(Path("ui.qvu")));
  ASSERT_EQ(r.Status, 0) << r.Err;
  // No warning is expected: the form Second is found although the parameter has spaces around its
  // name.
  EXPECT_EQ(r.Err, "");

  TQvForms forms;
  forms.LoadFromFile(Path("ui.qvu"));
  ASSERT_EQ(forms.Count(), 2);
  TQvForm& main = forms.FindForm("MainWindow");
  EXPECT_EQ(main.FormText[3], "    Picture.Data = {");
  // The data starts with a length byte and the class name: 0A is 10, then the ten letters of
  // TJPEGImage. The picture's size follows as four bytes, low byte first: 68 hex is 104, the 4
  // header bytes plus 100 fillers. With FFD8FFE0 that makes 19 bytes, so 13 of the "j" bytes (6A)
  // fill the row.
  std::string firstRow = "      0A544A504547496D61676568000000FFD8FFE0";
  for (int i = 0; i < 13; ++i) firstRow += "6A";
  EXPECT_EQ(main.FormText[4], firstRow); // 32 bytes a line
  ASSERT_EQ(main.Actions.Count(), 3);
  EXPECT_EQ(main.Actions.FindAction("imgback")->ActionCode, acPreviewSelectedFile);
  const TAction* go = main.Actions.FindAction("btnGo");
  EXPECT_EQ(go->ActionCode, acShowWindow);
  // Spaces around a parameter are kept as written, while a missing or empty one is stored as a
  // single space.
  EXPECT_EQ(go->Param1, " Second ");
  EXPECT_EQ(go->Param2, "x");
  EXPECT_EQ(go->Param3, " ");
  EXPECT_EQ(main.Actions.FindAction("lblSite")->Param2, " ");
  EXPECT_EQ(main.Actions.FindAction("lblSite")->Param3, "p3");
  EXPECT_EQ(forms.FindForm("Second").Actions.Count(), 0);

  // Building the form from the stored text proves the round trip: the picture bytes must come back
  // exactly as they were in the files. Components follow text order, and a wrong class makes the
  // reference cast throw, which fails the test.
  std::unique_ptr<TControlDesc> root =
      TQvForms::CreateFormFromText(TQvForms::PrepareFormText(main));
  auto& image = dynamic_cast<TImageDesc&>(*root->Components.at(0));
  EXPECT_EQ(image.Picture.GraphicClass, "TJPEGImage");
  EXPECT_EQ(image.Picture.Data, jpeg);
  EXPECT_EQ(dynamic_cast<TButtonDesc&>(*root->Components.at(1)).Glyph.Data, bmp);
}

TEST_F(FormsTool, MakeUiRefusesABrokenFolderAndWritesNothing) {
  const std::string form = "object MainWindow: TfmForm\nend\n";
  struct {
    std::string ini, dfm, message;
  } cases[] = {
      {"", form, "forms.ini names no form"},
      {"btn=1\n[f.dfm]\n", form, "forms.ini line 1: a binding before the first [FILE] section"},
      {"[f.dfm]\nbtn=7\n", form, "forms.ini line 2: '7' is no action code"},
      {"[f.dfm]\nbtn=Jump\n", form, "forms.ini line 2: 'Jump' is no action code"},
      {"[f.dfm]\n\nbtn=0|a|b|c|d\n", form, "forms.ini line 3: a binding has at most three"},
      {"[f.dfm]\nb t n=0\n", form, "forms.ini line 2: 'b t n' is not a control name"},
      {"[f.dfm]\nbtn\n", form, "forms.ini line 2: expected [FILE] or"},
      {"[../f.dfm]\n", form, "forms.ini line 1: '../f.dfm' is not a file name inside"},
      {"[g.dfm]\n", form, "forms.ini line 1: cannot read"},
      {"[f.dfm]\n", "object MainWindow: TfmForm\n  OnShow = FormShow\n  Left = \n",
       "f.dfm: Invalid property value on line 4"},
      {"[f.dfm]\n", "inherited MainWindow: TfmForm\nend\n",
       "f.dfm: the first line must be \"object NAME: CLASS\""},
      {"[f.dfm]\n", "object MainWindow: TfmForm\n  object L: TListBox\n  end\nend\n",
       "f.dfm: Class TListBox not found"},
      {"[f.dfm]\n", "object MainWindow: TfmForm\n  Colour = clRed\nend\n",
       "f.dfm: Error reading MainWindow.Colour: Property Colour does not exist"},
      {"[f.dfm]\n", "object M: TForm\n object I: TImage\n  Picture.File = 'none.jpg'\n end\nend\n",
       "f.dfm line 3: cannot read"},
      {"[f.dfm]\n", "object M: TForm\n object I: TImage\n  Picture.File = 'p.png'\n end\nend\n",
       "f.dfm line 3: p.png is neither a JPEG nor a BMP"},
      {"[f.dfm]\n", "object M: TForm\n object I: TImage\n  Picture.File = 'fake.jpg'\n end\nend\n",
       "f.dfm line 3: fake.jpg is not a JPEG file"},
      {"[f.dfm]\n", "object M: TForm\n object I: TImage\n  Picture.File = '../x.jpg'\n end\nend\n",
       "f.dfm line 3: '../x.jpg' is not a file inside the folder"},
  };
  std::filesystem::create_directories(Path("bad"));
  Write("bad/p.png", "\x89PNG");
  // The content is a BMP's first two bytes under a .jpg name, so the refusal shows that the name
  // decides which format is expected.
  Write("bad/fake.jpg", "BM");
  for (const auto& c : cases) {
    Write("bad/forms.ini", c.ini);
    Write("bad/f.dfm", c.dfm);
    TResult r = Run("make-ui " + Q(Path("bad")) + " -o " + Q(Path("ui.qvu")));
    EXPECT_EQ(r.Status, 1) << c.ini << c.dfm;
    // Just the start is compared, since several messages in the table are cut short.
    EXPECT_TRUE(r.Err.starts_with("lagoon: " + c.message)) << r.Err << "instead of " << c.message;
    // All cases share this output path, so a file left by one of them would make the later ones
    // fail too.
    EXPECT_FALSE(Platform::FileExists(Path("ui.qvu")));
  }
  TResult r = Run("make-ui " + Q(Path("nowhere")) + " -o " + Q(Path("ui.qvu")));
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("is not a folder"), std::string::npos);
}

// Both bindings are well formed but point at nothing: one names a missing control, the other a
// missing form. That costs a warning each, while the status stays 0 and the file is still written.
TEST_F(FormsTool, MakeUiWarnsOfBindingsThePlayerNeverFinds) {
  std::filesystem::create_directories(Path("w"));
  Write("w/forms.ini", "[f.dfm]\nbtnGone=2\nbtnWin=1|Nowhere\n");
  Write("w/f.dfm", "object MainWindow: TfmForm\n  object btnWin: TBitBtn\n    Tag = 1\n  end\nend\n");
  TResult r = Run("make-ui " + Q(Path("w")) + " -o " + Q(Path("ui.qvu")));
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Err, "lagoon: warning: forms.ini line 2: MainWindow has no control named btnGone\n"
                   "lagoon: warning: forms.ini line 3: no form is named Nowhere\n");
  EXPECT_TRUE(Platform::FileExists(Path("ui.qvu")));
}

TEST_F(FormsTool, FormsBuildsEveryFormAsConfigurationModeDoes) {
  TResult r = Run("forms " + Q(std::string(LAGOON_SOURCE_DIR) + "/samples/Sample/ui.qvu") +
                  " --build");
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The count leaves out the form itself, as form A below shows with 0.
  EXPECT_EQ(r.Out[1], "Form.0.Objects=16");
  EXPECT_EQ(r.Out[12], "Form.1.Objects=4"); // after the form's name, before its bindings
  Write("ui.qvu", "2\r\n2\r\nobject A: TForm\r\nend\r\n0\r\n0\r\n"
                  "3\r\nobject B: TForm\r\n  Colour = clRed\r\nend\r\n0\r\n0\r\n");
  r = Run("forms " + Q(Path("ui.qvu")) + " --build");
  EXPECT_EQ(r.Status, 1);
  // Output appears as the forms are built: A is complete and B's name is already out when its
  // build fails. The line in the error counts within B's own text, not within the file.
  EXPECT_EQ(r.Out, (std::vector<std::string>{"Form.0.Name=A", "Form.0.Objects=0", "Form.1.Name=B"}));
  EXPECT_EQ(r.Err, "lagoon: form B: Error reading B.Colour: Property Colour does not exist on "
                   "line 2\n");
}

TEST_F(FormsTool, TheDemoSaversWindowsBuild) {
  Write("player.scr", StandInPlayer("a stand-in player"));
  TResult demo = Run("demo -o " + Q(Path("demo")) + " --size 320x240 --player " +
                     Q(Path("player.scr")));
  ASSERT_EQ(demo.Status, 0) << demo.Err;
  TResult r = Run("forms " + Q(Path("demo/Demo.scr")) + " --build");
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "") << "every control of the demo's window shows";
  EXPECT_EQ(r.Out.at(0), "Form.0.Name=MainWindow");
  // Only the 15-character prefix is compared, so the demo's window may gain or lose controls
  // without breaking this test.
  EXPECT_EQ(r.Out.at(1).substr(0, 15), "Form.0.Objects=");
}
