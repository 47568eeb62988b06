/*
 * Checks how a command line turns into a run mode. SplitCommandLine() leaves out the program's
 * name and cuts the rest into arguments, ReadArguments() takes the switch and the second argument
 * from them, and ModeOfSwitch() maps the switch to a TRunMode. The first test runs the three in
 * that order, the others pin splitting and the reading of the switch on their own.
 */
#include <gtest/gtest.h>

#include "app/win32/Switches.h"

namespace {
struct TCase {
  const char* CommandLine;
  TRunMode Mode;
  const char* SecondArgument;
};

TEST(Switches, ModeOfCommandLine) {
  // Two characters decide: "/SAVE" is cut to "/S" and runs full screen, while "sa" becomes "SA",
  // which is no switch. The second argument is upper-cased too, so "abc" arrives as "ABC".
  const TCase cases[] = {
      {"lagoon.scr", TRunMode::Configure, ""},
      {"lagoon.scr /c:1234", TRunMode::Configure, ""},
      {"lagoon.scr /C", TRunMode::Configure, ""},
      {"lagoon.scr -c", TRunMode::Configure, ""},
      {"lagoon.scr c", TRunMode::Configure, ""},
      {"lagoon.scr s", TRunMode::FullScreen, ""},
      {"lagoon.scr -s", TRunMode::FullScreen, ""},
      {"lagoon.scr /SAVE", TRunMode::FullScreen, ""},
      {"lagoon.scr /s:", TRunMode::FullScreen, ""},
      {"lagoon.scr /p 5678", TRunMode::Preview, "5678"},
      {"lagoon.scr P 5678", TRunMode::Preview, "5678"},
      {"lagoon.scr /a 1234", TRunMode::ChangePassword, "1234"},
      {"lagoon.scr -A 1234 extra", TRunMode::ChangePassword, "1234"},
      {"lagoon.scr /x", TRunMode::None, ""},
      {"lagoon.scr //s", TRunMode::None, ""},
      {"lagoon.scr sa", TRunMode::None, ""},
      {"lagoon.scr /", TRunMode::None, ""},
      {"lagoon.scr /p abc", TRunMode::Preview, "ABC"},
      {"\"C:\\Program Files\\My Saver.scr\" /p 42", TRunMode::Preview, "42"},
      {"lagoon.scr \"\" /s", TRunMode::FullScreen, ""},
      {"lagoon.scr \t /s\t", TRunMode::FullScreen, ""},
  };
  for (const auto& c : cases) {
    TArguments a = ReadArguments(SplitCommandLine(c.CommandLine));
    EXPECT_EQ(ModeOfSwitch(a.Switch), c.Mode) << c.CommandLine;
    EXPECT_EQ(a.SecondArgument, c.SecondArgument) << c.CommandLine;
  }
}

TEST(Switches, SwitchIsUpperCasedFirstTwoCharacters) {
  EXPECT_EQ(ReadArguments({"/c:1234"}).Switch, "/C");
  EXPECT_EQ(ReadArguments({"save"}).Switch, "SA");
  EXPECT_EQ(ReadArguments({"s"}).Switch, "S");
  // No argument gives an empty switch, which the table above maps to Configure.
  EXPECT_EQ(ReadArguments({}).Switch, "");
}

TEST(Switches, CommandLineSplitting) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitCommandLine("a.scr"), V{});
  EXPECT_EQ(SplitCommandLine("\"my saver.scr\" /p 12"), (V{"/p", "12"}));
  // Quotes inside a word only keep the blank: x"y z"w is one argument.
  EXPECT_EQ(SplitCommandLine("a.scr \"one two\" x\"y z\"w"), (V{"one two", "xy zw"}));
  // A pair of quotes standing alone is no argument; a quote that is never closed runs on.
  EXPECT_EQ(SplitCommandLine("a.scr \"\" \"\" /s"), (V{"/s"}));
  EXPECT_EQ(SplitCommandLine("a.scr \"/p 1"), (V{"/p 1"}));
  EXPECT_EQ(SplitCommandLine("  a.scr   /s   7  "), (V{"/s", "7"}));
}
} // namespace
