// Preparing a form text for building: the root class, event lines, frame lines and the
// form's own Visible line.
#include <gtest/gtest.h>

#include "config/QvForms.h"
#include "core/Error.h"
#include "core/Text.h"

namespace {
// Ends each line with a carriage return and a line feed, the last one too. The prepared text is
// written the same way, so the tests can compare whole texts with one equality.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}
} // namespace

TEST(PrepareFormText, TakesOutEventsFrameSettingsAndTheFormsVisibleLine) {
  TQvForms forms;
  // The lines starting with On pin down what counts as an event: "On" in exactly this case, after
  // any blanks, with no lower-case letter next. So On alone, "On = 2", OnX and On_ go, while
  // OnlyHere, Onx and ONCLICK stay. The frame settings are found in any letter case, as
  // borderstyle shows, and event lines go from nested controls too.
  TQvForm& form = forms.AddForm(Lines({
                                    "object MainWindow: TfmForm",
                                    "  Left = 10",
                                    "  BorderIcons = [biMinimize, biMaximize]",
                                    "  borderstyle = bsNone",
                                    "  FormStyle = fsMDIChild",
                                    "  Visible = True",
                                    "  OnShow = FormShow",
                                    "  ONCLICK = Stays",
                                    "  OnlyHere = 1",
                                    "On",
                                    "\t On = 2 \t",
                                    "  Onx = 3",
                                    "  OnX = 4",
                                    "  On_ = 5",
                                    "  object Label1: TLabel",
                                    "    Visible = False",
                                    "    OnMouseDown = BindResizer",
                                    "    VISIBLE = True",
                                    "  end",
                                    "  object TTimer",
                                    "    OnTimer = tmrDeleteTimer",
                                    "  end",
                                    "end",
                                }),
                                "");
  // Copied before the call to show below that the preparation leaves the form's own lines as they
  // were and that a second call gives the same text.
  std::vector<std::string> before = form.FormText;
  std::string prepared = TQvForms::PrepareFormText(form);
  EXPECT_EQ(prepared, Lines({
                          "object MainWindow: TfmQvConfigWindow",
                          "  Left = 10",
                          "  ONCLICK = Stays",
                          "  OnlyHere = 1",
                          "  Onx = 3",
                          "  object Label1: TLabel",
                          "    Visible = False",
                          "    VISIBLE = True",
                          "  end",
                          "  object TTimer",
                          "  end",
                          "end",
                      }));
  EXPECT_EQ(form.FormText, before);
  EXPECT_EQ(form.FormName, "MainWindow");
  EXPECT_EQ(TQvForms::PrepareFormText(form), prepared);
}

TEST(PrepareFormText, AControlsVisibleLineBeforeAnyOtherIsTheOneTakenOut) {
  // The first Visible line goes, whoever it belongs to; later ones stay.
  TQvForms forms;
  TQvForm& form = forms.AddForm(
      Lines({"object A: TForm", "  object B: TLabel", "    Visible = False", "  end",
             "  Visible = True", "end"}),
      "");
  // Here the control's line comes first, so B loses its Visible = False and is built with its
  // class's value, while the form keeps its own line.
  EXPECT_EQ(TQvForms::PrepareFormText(form),
            Lines({"object A: TfmQvConfigWindow", "  object B: TLabel", "  end",
                   "  Visible = True", "end"}));
}

TEST(PrepareFormText, TheFirstLineGivesTheName) {
  TQvForms forms;
  TQvForm& form = forms.AddForm("object  Spaced : TfmForm\r\nend\r\n", "");
  // Only the class after the colon is replaced; the unusual spaces before it are left as they are.
  EXPECT_EQ(TQvForms::PrepareFormText(form),
            "object  Spaced : TfmQvConfigWindow\r\nend\r\n");
  // The name is everything between the first space after "object" and the colon, without trimming,
  // so the second space and the one before the colon belong to it.
  EXPECT_EQ(form.FormName, " Spaced ");
  TQvForm& empty = forms.AddForm("", "");
  try {
    TQvForms::PrepareFormText(empty);
    // Reached only if the call did not throw. FAIL records the failure and returns from the test,
    // so the handler below does not see it.
    FAIL();
  } catch (const EError& e) {
    // An empty text has no lines, so reading the first one, index 0, is what raises the error.
    EXPECT_EQ(e.Message(), "List index out of bounds (0)");
  }
}
