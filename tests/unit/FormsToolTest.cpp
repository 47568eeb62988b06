// The `lagoon` tool's form-text, forms and make-ui commands, run as a user runs them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "ProjectTestSupport.h"
#include "core/Text.h"

using namespace ProjectTest;

namespace {
class FormsTool : public TScratch {
protected:
  struct TResult {
    int Status;
    std::vector<std::string> Out;
    std::string Err;
  };
  TResult Run(const std::string& args) {
    std::string cmd = std::string("'") + LAGOON_TOOL + "' " + args + " >'" + Path("out") + "' 2>'" +
                      Path("err") + "'";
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
  TResult r = Run("form-text " + Q(Path("bad.txt")));
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "lagoon: " + Path("bad.txt") + ": '=' expected on line 3\n");
  EXPECT_TRUE(r.Out.empty());
  r = Run("form-text " + Q(Path("none.txt")));
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("cannot read"), std::string::npos) << r.Err;
}
