#include <gtest/gtest.h>

#include "../support/ProjectTestSupport.h"
#include "config/ActionList.h"
#include "config/QvForms.h"
#include "core/Error.h"
#include "core/Text.h"

namespace {
std::string Join(const std::vector<std::string>& lines) {
  return JoinStrings(lines, "\r\n");
}

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EError& e) {
    return e.Message();
  }
  return "no error";
}

const std::vector<std::string> MainText = {"object MainWindow: TfmForm", "  Caption = 'x'",
                                           "  object Label9: TLabel", "  end", "end"};
} // namespace

TEST(ActionList, ParsesBindingsInBlockOrder) {
  TActionList list;
  list.LoadActions(Join({"3", "Label9", "0", "<Website>", " ", " ", "btnNext", "265", " ", " ", " ",
                         "label9", "6", "a", "b", "c"}));
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Name(1), "btnNext");
  const TAction* a = list.FindAction("LABEL9");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->ActionCode, acOpenUrl); // the first of two bindings of one name
  EXPECT_EQ(a->Param1, "<Website>");
  EXPECT_EQ(a->Param2, " ");
  EXPECT_EQ(list.FindAction("btnnext")->ActionCode, acSetWallpaper); // 265 keeps its low 8 bits
  EXPECT_EQ(list.Action(2).Param3, "c");
  EXPECT_EQ(list.FindAction("Label1"), nullptr);
}

TEST(ActionList, EmptyBlocksAndErrors) {
  TActionList list;
  // Empty parameter lines inside the block stay; the UI file loader makes them blanks so that
  // a final empty one is not lost.
  list.LoadActions(Join({"1", "a", "-1", "", "", " "}));
  EXPECT_EQ(list.Action(0).ActionCode, 255);
  list.LoadActions("");
  EXPECT_EQ(list.Count(), 0);
  list.LoadActions("0");
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(ErrorOf([&] { list.LoadActions("two"); }), "'two' is not a valid integer value");
  EXPECT_EQ(ErrorOf([&] {
              list.LoadActions(Join({"1", "a", "x1", " ", " ", " "}));
            }),
            "'x1' is not a valid integer value");
  EXPECT_EQ(ErrorOf([&] {
              list.LoadActions(Join({"2", "a", "1", " ", " ", " ", "b", "2"}));
            }),
            "List index out of bounds (8)");
  // A huge count fails at the first missing line instead of looping.
  EXPECT_EQ(ErrorOf([&] { list.LoadActions("2147483647"); }), "List index out of bounds (1)");
}

TEST(QvForms, ReadsFormBlocks) {
  std::vector<std::string> file = {"3"};
  // Form 1: five text lines, one binding with an empty third parameter, trailing "Dummy".
  file.push_back("5");
  file.insert(file.end(), MainText.begin(), MainText.end());
  for (const char* l : {"6", "1", "Label9", "0", "<Website>", " ", ""}) file.push_back(l);
  for (const char* l : {"1", "Dummy"}) file.push_back(l);
  // Form 2: no form text, no actions, a trailing block of three lines that look like counts.
  for (const char* l : {"0", "0", "3", "7", "x", "object Bad: TForm"}) file.push_back(l);
  // Form 3: the same name as form 1 in another case.
  for (const char* l : {"1", "object mainwindow: TfmForm", "0", "0"}) file.push_back(l);
  TQvForms forms;
  forms.LoadFromText(Join(file) + "\n");
  ASSERT_EQ(forms.Count(), 3);
  TQvForm& main = forms.FindForm("mainwindow");
  EXPECT_EQ(&main, &forms.Form(0));
  EXPECT_EQ(main.FormName, "MainWindow");
  EXPECT_EQ(main.FormText, MainText);
  ASSERT_EQ(main.Actions.Count(), 1);
  EXPECT_EQ(main.Actions.Action(0).Param3, " "); // the empty line became a blank
  EXPECT_EQ(forms.Form(1).FormName, "");
  EXPECT_EQ(forms.Form(1).Actions.Count(), 0);
  EXPECT_EQ(forms.Form(2).FormName, "mainwindow");
  EXPECT_EQ(ErrorOf([&] { forms.FindForm("About"); }), "List index out of bounds (-1)");
}

TEST(QvForms, FormNameIsTheFirstLineFromItsEighthCharacterToTheColon) {
  EXPECT_EQ(FormNameOfLine("object MainWindow: TfmForm"), "MainWindow");
  EXPECT_EQ(FormNameOfLine("object  Spaced : TForm"), " Spaced ");
  EXPECT_EQ(FormNameOfLine("object"), "");
  TQvForms forms;
  TQvForm& f = forms.AddForm("object About: TfmForm\r\nend\r\n", "1\r\nbtnOk\r\n6\r\n \r\n \r\n ");
  EXPECT_EQ(f.FormName, "About");
  EXPECT_EQ(f.FormText, (std::vector<std::string>{"object About: TfmForm", "end"}));
  EXPECT_EQ(f.Actions.FindAction("BTNOK")->ActionCode, acCloseWindow);
}

TEST(QvForms, ErrorsOfBrokenFiles) {
  TQvForms forms;
  struct {
    std::vector<std::string> lines;
    const char* message;
  } cases[] = {
      {{"0"}, nullptr},
      {{}, "List index out of bounds (0)"},
      {{"one"}, "'one' is not a valid integer value"},
      {{"1", "40", "object A: TForm"}, "List index out of bounds (3)"},
      {{"1", "1", "object A: TForm", "x"}, "'x' is not a valid integer value"},
      {{"1", "1", "object A: TForm", "5", "1"}, "List index out of bounds (5)"},
      {{"1", "1", "object A: TForm", "0"}, "List index out of bounds (4)"},
      {{"1", "-3", "0", "0", "0"}, "List index out of bounds (-3)"},
      // The action block itself is broken.
      {{"1", "1", "object A: TForm", "2", "1", "a", "0"}, "List index out of bounds (2)"},
      {{"2147483647", "0", "0", "0"}, "List index out of bounds (4)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorOf([&] { forms.LoadFromText(Join(c.lines)); }),
              c.message ? c.message : "no error")
        << Join(c.lines);
}

TEST(QvForms, FormsBeforeAFailingBlockStay) {
  TQvForms forms;
  EXPECT_THROW(forms.LoadFromText(Join({"2", "1", "object A: TForm", "0", "0", "1", "x"})), EError);
  ASSERT_EQ(forms.Count(), 1);
  EXPECT_EQ(forms.Form(0).FormName, "A");
  forms.ClearForms();
  EXPECT_EQ(forms.Count(), 0);
}

class QvFormsFile : public ProjectTest::TScratch {};

TEST_F(QvFormsFile, MissingFileAndLineEnds) {
  TQvForms forms;
  EXPECT_EQ(ErrorOf([&] { forms.LoadFromFile(Path("QvGUI.qvu")); }),
            "Cannot open file \"" + Path("QvGUI.qvu") +
                "\". The system cannot find the file specified");
  // CR LF, LF and CR all end lines.
  Write("ui.qvu", "1\r2\nobject X: TForm\r\nend\r0\n0");
  forms.LoadFromFile(Path("ui.qvu"));
  ASSERT_EQ(forms.Count(), 1);
  EXPECT_EQ(forms.Form(0).FormText, (std::vector<std::string>{"object X: TForm", "end"}));
}

TEST(QvFormsSample, SampleUIFileReads) {
  TQvForms forms;
  forms.LoadFromFile(std::string(LAGOON_SOURCE_DIR) + "/samples/Sample/ui.qvu");
  TQvForm& main = forms.FindForm("MainWindow");
  EXPECT_EQ(main.FormText.front(), "object MainWindow: TfmForm");
  EXPECT_EQ(main.FormText.back(), "end");
  ASSERT_NE(main.Actions.FindAction("btnSettings"), nullptr);
  EXPECT_EQ(main.Actions.FindAction("btnSettings")->ActionCode, acOpenSetting);
  EXPECT_EQ(main.Actions.FindAction("btnPictures")->Param1, "ThumbnailWindow");
  EXPECT_EQ(forms.FindForm("thumbnailwindow").Actions.FindAction("btnClose")->ActionCode,
            acCloseWindow);
}
