// The form-text reader: every kind of value, nesting, errors with their lines, and form texts
// written the way form designers write them.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/FormText.h"
#include "core/Error.h"
#include "core/Text.h"

namespace {
std::vector<std::string> Describe(const std::string& text) {
  return DescribeFormText(*ReadFormText(text));
}

std::string ErrorOf(const std::string& text) {
  try {
    ReadFormText(text);
  } catch (const EError& e) {
    return e.Message();
  }
  return "no error";
}

// The one property line that a text "object A: T\n  P = <value>\nend" gives.
std::string ValueLine(const std::string& value) {
  std::vector<std::string> d = Describe("object A: T\n  P = " + value + "\nend\n");
  return d.size() == 2 ? d[1] : "lines: " + JoinStrings(d, " | ");
}
} // namespace

TEST(FormText, ValuesOfEveryKind) {
  struct {
    const char* value;
    const char* line;
  } cases[] = {
      {"42", "A.P=42"},
      {"-11", "A.P=-11"},
      {"$00C0CFF5", "A.P=12636149"},
      {"$FFFFFFFF", "A.P=4294967295"},
      {"$ffffffffffffffff", "A.P=-1"},
      {"-9223372036854775808", "A.P=-9223372036854775808"},
      {"0.5", "A.P=0.5"},
      {"1E-5", "A.P=1E-5"},
      {"-2.5e+3", "A.P=-2.5e+3"},
      {"1.25c", "A.P=1.25c"},
      {"'Tahoma'", "A.P=\"Tahoma\""},
      {"''", "A.P=\"\""},
      {"'It''s'", "A.P=\"It's\""},
      {"#39", "A.P=\"'\""},
      {"'a'#13#10'b'", "A.P=\"a\\r\\nb\""},
      {"'q\"\\'#9#0#127", "A.P=\"q\\\"\\\\\\t\\u0000\x7f\""},
      {"#233'\xe9'", "A.P=\"\xc3\xa9\xe9\""}, // a code in UTF-8, quoted bytes as they stand
      {"#1044#8364", "A.P=\"\xd0\x94\xe2\x82\xac\""},
      {"#55357#56832", "A.P=\"\xf0\x9f\x98\x80\""}, // a UTF-16 pair is one character
      {"'one' +\n    'two'", "A.P=\"onetwo\""},
      {"\n    'one'\n    + 'two' + #33", "A.P=\"onetwo!\""},
      {"clNavy", "A.P=clNavy"},
      {"Vcl.Forms.poDesigned", "A.P=Vcl.Forms.poDesigned"},
      {"True", "A.P=True"},
      {"FALSE", "A.P=FALSE"},
      {"[]", "A.P=[]"},
      {"[fsBold, fsUnderline]", "A.P=[fsBold,fsUnderline]"},
      {"[0, 5]", "A.P=[0,5]"},
      {"{}", "A.P={}"},
      {"{\n    0a1B\n    Ff 00}", "A.P={0A1BFF00}"},
      {"()", "A.P=()"},
      {"(\n    'One'\n    'Two' + 'x'\n    3\n    (a [b]))", "A.P=(\"One\",\"Twox\",3,(a,[b]))"},
  };
  for (const auto& c : cases) EXPECT_EQ(ValueLine(c.value), c.line) << c.value;
}

TEST(FormText, ObjectsNestedWithAndWithoutNames) {
  EXPECT_EQ(Describe("\xEF\xBB\xBFOBJECT Main: TfmForm\r\n"
                     "  Caption = 'x'\r\n"
                     "  object Panel1: TPanel\r\n"
                     "    Left = 1\r\n"
                     "    Object TTimer [2]\r\n"
                     "      Interval = 50\r\n"
                     "      object Inner: TLabel end\r\n"
                     "    End\r\n"
                     "  end\r\n"
                     "  inherited Frame1: TFrame1 [0]\r\n"
                     "    INLINE Sub: TSub\n"
                     "      Tag = 3\n"
                     "    end\n"
                     "  end\n"
                     "end\r\n  \r\n\t"),
            (std::vector<std::string>{
                "object Main TfmForm",
                "Main.Caption=\"x\"",
                "object Main.Panel1 TPanel",
                "Main.Panel1.Left=1",
                "object Main.Panel1.TTimer TTimer",
                "Main.Panel1.TTimer.Interval=50",
                "object Main.Panel1.TTimer.Inner TLabel",
                "inherited Main.Frame1 TFrame1",
                "inline Main.Frame1.Sub TSub",
                "Main.Frame1.Sub.Tag=3",
            }));
  std::unique_ptr<TFormObject> root = ReadFormText("object TForm [7]\nend");
  EXPECT_EQ(root->Name, "");
  EXPECT_EQ(root->ClassName, "TForm");
  EXPECT_EQ(root->Position, 7);
}

TEST(FormText, CollectionsListTheirItemsProperties) {
  EXPECT_EQ(Describe("object LV: TListView\n"
                     "  Columns = <\n"
                     "    item\n"
                     "      Caption = 'Name'\n"
                     "      Width = 100\n"
                     "    end\n"
                     "    ITEM\n"
                     "      Sub = <\n"
                     "        item\n"
                     "          X = [a]\n"
                     "        end>\n"
                     "    end>\n"
                     "  Empty = <>\n"
                     "  Font.Name = 'Tahoma'\n"
                     "end\n"),
            (std::vector<std::string>{
                "object LV TListView",
                "LV.Columns=<2>",
                "LV.Columns[0].Caption=\"Name\"",
                "LV.Columns[0].Width=100",
                "LV.Columns[1].Sub=<1>",
                "LV.Columns[1].Sub[0].X=[a]",
                "LV.Empty=<0>",
                "LV.Font.Name=\"Tahoma\"",
            }));
}

TEST(FormText, StringValuesKeepWhereTheirCodesCameFrom) {
  std::unique_ptr<TFormObject> root =
      ReadFormText("object A: T\n P = 'caf\xe9 '#233#8364#20013 + #65'b'\nend");
  const TFormValue& v = root->Properties[0].Value;
  EXPECT_EQ(v.Kind, TFormValueKind::String);
  EXPECT_EQ(v.Line, 2);
  EXPECT_EQ(v.Ansi(), "caf\xe9 \xe9\x80?Ab");
}

TEST(FormText, ErrorsNameTheirLine) {
  struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "OBJECT expected on line 1"},
      {"  \r\n", "OBJECT expected on line 2"},
      {"object A: T\n  object B: T\n  end\n", "END expected on line 4"},
      {"form A: T\nend", "OBJECT expected on line 1"},
      {"object\n", "Identifier expected on line 2"},
      {"object A:\n  = 1\nend", "Identifier expected on line 2"},
      {"object A: T\n  Left 1\nend", "'=' expected on line 2"},
      {"object A: T\n  Left = 1\n", "END expected on line 3"},
      {"object A: T\n  Left =\n", "Invalid property value on line 3"},
      {"object A: T\n  Left = =\nend", "Invalid property value on line 2"},
      {"object A: T\n  C = 'abc\n'\nend", "Invalid string constant on line 2"},
      {"object A: T\n  C = 'a' 'b'\nend", "Identifier expected on line 2"},
      {"object A: T\n  C = 'a' +\n  1\nend", "String expected on line 3"},
      {"object A: T\n  C = #x\nend", "Invalid string constant on line 2"},
      {"object A: T\n  C = #1114112\nend", "Invalid string constant on line 2"},
      {"object A: T\n  C = #55357'a'\nend", "Invalid string constant on line 2"},
      {"object A: T\n  C = #56832\nend", "Invalid string constant on line 2"},
      {"object A: T\n  N = 9223372036854775808\nend",
       "'9223372036854775808' is not a valid integer value on line 2"},
      {"object A: T\n  N = $10000000000000000\nend",
       "'$10000000000000000' is not a valid integer value on line 2"},
      {"object A: T\n  N = $\nend", "Number expected on line 2"},
      {"object A: T\n  S = [a b]\nend", "',' expected on line 2"},
      {"object A: T\n  S = ['a']\nend", "Identifier expected on line 2"},
      {"object A: T\n  D = {\n 0A\n 1}\nend", "Invalid binary value on line 4"},
      {"object A: T\n  D = {\n 0A\n 1G}\nend", "Invalid binary value on line 4"},
      {"object A: T\n  D = {0A", "Invalid binary value on line 2"},
      {"object A: T\n  L = ('a'\nend", "')' expected on line 3"},
      {"object A: T\n  L = (<>)\nend", "A collection cannot stand in a list on line 2"},
      {"object A: T\n  C = <\n  thing\n  end>\nend", "ITEM expected on line 3"},
      {"object A: T\n  C = <item\n", "END expected on line 3"},
      {"object A: T [x]\nend", "Number expected on line 1"},
      {"object A: T [1\n x]\nend", "']' expected on line 2"},
      {"object A: T\n  object B: T\n  end\n  Left = 1\nend", "OBJECT expected on line 4"},
      {"object A: T\nend\nobject B: T\nend", "End of file expected on line 3"},
      {"object A: T\nend.", "End of file expected on line 2"},
      {"object A: T\r\rend\r\r!", "End of file expected on line 5"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
}

TEST(FormText, HostileTextsEndInAnError) {
  // Deep nesting is refused before it can exhaust the stack.
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "object A: T\n";
  EXPECT_EQ(ErrorOf(deep), "Nesting deeper than 256 levels on line 257");
  std::string lists = "object A: T\n P = " + std::string(100000, '(');
  EXPECT_EQ(ErrorOf(lists), "Nesting deeper than 256 levels on line 2");
  std::string collections = "object A: T\n P = ";
  for (int i = 0; i < 1000; ++i) collections += "<item Q = ";
  EXPECT_EQ(ErrorOf(collections), "Nesting deeper than 256 levels on line 2");
  // Nesting up to the limit reads.
  std::string ok;
  for (int i = 0; i < MaxFormNesting; ++i) ok += "object A: T\n";
  for (int i = 0; i < MaxFormNesting; ++i) ok += "end\n";
  EXPECT_EQ(Describe(ok).size(), size_t(MaxFormNesting));

  // A 50 MB string reads whole.
  std::string big = "object A: T\n P = '" + std::string(50 << 20, 'x') + "'\nend\n";
  std::unique_ptr<TFormObject> root = ReadFormText(big);
  EXPECT_EQ(root->Properties[0].Value.Text.size(), size_t(50 << 20));
  // Unterminated, it is an error, not a hang.
  big.resize(big.size() - 6);
  EXPECT_EQ(ErrorOf(big), "Invalid string constant on line 2");
}

TEST(FormText, AFormAsTheDesignerWritesIt) {
  const char* text =
      "object MainWindow: TfmForm\r\n"
      "  Left = 192\r\n"
      "  Top = 114\r\n"
      "  BorderIcons = []\r\n"
      "  BorderStyle = bsNone\r\n"
      "  Caption = '<ScreensaverName>'\r\n"
      "  ClientHeight = 400\r\n"
      "  Color = clBtnFace\r\n"
      "  Font.Charset = DEFAULT_CHARSET\r\n"
      "  Font.Height = -11\r\n"
      "  Font.Style = []\r\n"
      "  OldCreateOrder = False\r\n"
      "  OnShow = FormShow\r\n"
      "  PixelsPerInch = 96\r\n"
      "  TextHeight = 13\r\n"
      "  object Image1: TImage\r\n"
      "    Left = 0\r\n"
      "    Picture.Data = {\r\n"
      "      0A544A504547496D61676508000000FFD8FFE0\r\n"
      "      0010}\r\n"
      "    OnMouseDown = BindResizer\r\n"
      "  end\r\n"
      "  object Label9: TLabel\r\n"
      "    Cursor = crHandPoint\r\n"
      "    Hint = 'Visit '#39'our'#39' site'\r\n"
      "    Caption = \r\n"
      "      'A long caption that the designer breaks over more than one line ' +\r\n"
      "      'so that it stays readable'\r\n"
      "    Transparent = True\r\n"
      "  end\r\n"
      "  object Memo1: TMyMemo\r\n"
      "    Lines.Strings = (\r\n"
      "      'Line one'\r\n"
      "      'Line two')\r\n"
      "  end\r\n"
      "  object TTimer\r\n"
      "    Interval = 100\r\n"
      "    OnTimer = tmrDeleteTimer\r\n"
      "  end\r\n"
      "end\r\n";
  std::vector<std::string> d = Describe(text);
  auto has = [&](const std::string& line) {
    return std::find(d.begin(), d.end(), line) != d.end();
  };
  EXPECT_EQ(d.front(), "object MainWindow TfmForm");
  EXPECT_TRUE(has("MainWindow.BorderIcons=[]"));
  EXPECT_TRUE(has("MainWindow.Font.Height=-11"));
  EXPECT_TRUE(has("MainWindow.Image1.Picture.Data={0A544A504547496D61676508000000FFD8FFE00010}"));
  EXPECT_TRUE(has("MainWindow.Label9.Hint=\"Visit 'our' site\""));
  EXPECT_TRUE(has("MainWindow.Label9.Caption=\"A long caption that the designer breaks over more "
                  "than one line so that it stays readable\""));
  EXPECT_TRUE(has("MainWindow.Memo1.Lines.Strings=(\"Line one\",\"Line two\")"));
  EXPECT_TRUE(has("object MainWindow.TTimer TTimer"));
  EXPECT_EQ(d.back(), "MainWindow.TTimer.OnTimer=tmrDeleteTimer");
  EXPECT_EQ(d.size(), 29u);
}
