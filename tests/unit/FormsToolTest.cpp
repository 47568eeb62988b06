// The `lagoon` tool's form-text, forms and make-ui commands, run as a user runs them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "ProjectTestSupport.h"
#include "core/Text.h"

using namespace ProjectTest;

namespace {
// Runs the built tool through the shell and sends its two output streams to files in the scratch
// folder. Each run overwrites those files, but a TResult holds its own copy of the text.
class FormsTool : public TScratch {
protected:
  struct TResult {
    // The tool's exit status, or -1 if it did not end by exiting, for instance because a signal
    // stopped it.
    int Status;
    std::vector<std::string> Out;
    std::string Err;
  };
  // The arguments go into the command line as they stand, so a caller wraps paths in Q(), which
  // keeps blanks together. The path itself must hold no apostrophe, since that would end the
  // quoting.
  TResult Run(const std::string& args) {
    std::string cmd = std::string("'") + LAGOON_TOOL + "' " + args + " >'" + Path("out") + "' 2>'" +
                      Path("err") + "'";
    // std::system() gives a wait status and not the exit code, hence the macros in the next
    // statement.
    int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, SplitLines(ReadFile(Path("out"))),
            ReadFile(Path("err"))};
  }
  static std::string Q(const std::string& path) { return "'" + path + "'"; }
};
} // namespace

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
  // Values come out in one normal form: the two string parts joined by + become one string, a
  // doubled apostrophe becomes a single one, $10 becomes 16 and hex digits turn to upper case. An
  // object without a name takes its class name, and a collection prints its item count before its
  // items.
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

TEST_F(FormsTool, FormTextRefusesABrokenTextWithItsLine) {
  Write("bad.txt", "object Main: TfmForm\n  Left = 1\n  Top 2\nend\n");
  // The line without '=' is the third. The two good lines before it must not be printed: the text
  // is refused as a whole.
  TResult r = Run("form-text " + Q(Path("bad.txt")));
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "lagoon: " + Path("bad.txt") + ": '=' expected on line 3\n");
  EXPECT_TRUE(r.Out.empty());
  r = Run("form-text " + Q(Path("none.txt")));
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("cannot read"), std::string::npos) << r.Err;
}

TEST_F(FormsTool, FormsListsFormsAndBindings) {
  // This reads the sample project in the source tree, so a change to its windows or bindings has
  // to be carried over into the list below.
  const std::string sample = std::string(LAGOON_SOURCE_DIR) + "/samples/Sample/ui.qvu";
  TResult r = Run("forms " + Q(sample));
  ASSERT_EQ(r.Status, 0) << r.Err;
  // An action line holds the control's name, the action code and three parameters. A parameter
  // without content is a single blank, as in "btnNext,2, , , ".
  EXPECT_EQ(r.Out, (std::vector<std::string>{
                       "Form.0.Name=MainWindow",
                       "Form.0.Action.0=btnPrevious,3, , , ",
                       "Form.0.Action.1=btnNext,2, , , ",
                       "Form.0.Action.2=btnPreview,4, , , ",
                       "Form.0.Action.3=btnSettings,5, , , ",
                       "Form.0.Action.4=btnAbout,1,About, , ",
                       "Form.0.Action.5=btnClose,6, , , ",
                       "Form.0.Action.6=lblWebsite,0,<Website>, , ",
                       "Form.1.Name=About",
                       "Form.1.Action.0=btnOk,6, , , ",
                   }));

  // The name is found although it has blanks around it and another case than "About".
  r = Run("forms " + Q(sample) + " --prepared ' about '");
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Read again as raw text, because the expectations include the line ends that splitting into
  // lines takes away.
  std::string out = ReadFile(Path("out"));
  EXPECT_TRUE(out.starts_with("object About: TfmQvConfigWindow\r\n  Left = 260\r\n  Top = 200\r\n"
                              "  Caption = 'About <ScreensaverName>'\r\n"))
      << out;
  EXPECT_TRUE(out.ends_with("  end\r\nend\r\n"));
}

TEST_F(FormsTool, FormsReadsTheUIFileOfASaver) {
  Write("player.scr", "MZ a stand-in player");
  TResult pack = Run("pack " + Q(std::string(LAGOON_SOURCE_DIR) + "/samples/Sample") + " -o " +
                     Q(Path("s.scr")) + " --player " + Q(Path("player.scr")));
  ASSERT_EQ(pack.Status, 0) << pack.Err;
  TResult r = Run("forms " + Q(Path("s.scr")));
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The sample's ten lines: a name and seven actions for the first form, then a name and one
  // action for the second. The second name is therefore at index 8.
  ASSERT_EQ(r.Out.size(), 10u);
  EXPECT_EQ(r.Out[8], "Form.1.Name=About");
  // Its temporary folder is gone again.
  EXPECT_EQ(Listing(Path("sys/")), std::vector<std::string>{});
}

TEST_F(FormsTool, FormsGivesTheLoadersErrors) {
  // The number in brackets is the index that was asked for. A text said to be 40 lines long in a
  // file of three lines fails at index 3, and five lines that end within the bindings fail at
  // index 5. A form name that is not found gives -1.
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
