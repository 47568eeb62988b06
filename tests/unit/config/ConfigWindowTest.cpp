// The configuration window's portable logic: placeholders, tags, clicks, the current picture,
// the thumbnail grid and the picture button.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <thread>

#include "../support/ProjectTestSupport.h"

#include "config/ConfigWindow.h"
#include "config/ConfigWindowModel.h"
#include "config/FormBuilder.h"
#include "config/FormScale.h"
#include "config/MyButtonState.h"
#include "config/QvForms.h"
#include "config/QvPreview.h"
#include "config/ThumbnailGrid.h"
#include "core/Error.h"
#include "core/IniFile.h"
#include "picture/Graphics.h"
#include "picture/PictureFile.h"
#include "picture/PictureWriter.h"
#include "player/ShowProject.h"
#include "project/QvCProject.h"
#include "project/TextFile.h"
#include "project/ViewerSettings.h"

namespace {
// The default publisher and website are the values that the expected texts further down contain.
TQvCSetting Setting(const std::string& product, const std::string& publisher = "Kestrix",
                    const std::string& website = "http://example.com/") {
  TQvCSetting s;
  s.ProductName = product;
  s.Publisher = publisher;
  s.Website = website;
  return s;
}

// The viewer settings file with `text`, as the configuration window reads it.
TViewerSettings ViewerText(const char* text) {
  TViewerSettings viewer;
  viewer.ReadIni(TIniFile::FromText(text), TViewerReader::Configuration);
  return viewer;
}

// Looks through the root's flat list of components, which also holds controls nested in panels and
// sheets. The case of the name counts. The tests use the result without a check, so a name missing
// from the form text would end in a null dereference.
TControlDesc* Named(TControlDesc& root, const std::string& name) {
  for (TControlDesc* c : root.Components)
    if (c->Name == name) return c;
  return nullptr;
}
} // namespace

// Placeholders are matched with their case, and an apostrophe in a value is doubled on the way in.
TEST(Placeholders, ReplacedInOrderWithApostrophesDoubled) {
  struct {
    const char* text;
    const char* product;
    const char* result;
  } cases[] = {
      {"<ScreensaverName>", "Bob's Saver", "Bob''s Saver"},
      {"About <ScreensaverName> by <CompanyName>", "Ocean", "About Ocean by Kestrix"},
      {"<Website><Website>", "x", "http://example.com/http://example.com/"},
      {"<screensavername>", "x", "<screensavername>"},
      // Each placeholder is replaced once everywhere, in this order, so a product name that
      // holds a later placeholder has it replaced too.
      {"<ScreensaverName>", "<CompanyName>!", "Kestrix!"},
      {"<CompanyName>", "x", "Kestrix"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReplacePlaceholders(c.text, Setting(c.product)), c.result) << c.text;
}

TEST(Placeholders, AppliedToTheWindowAndItsPanelsOnly) {
  // The form pairs controls that take part with ones that do not: a bit button against a plain
  // button, a label two panels deep against a label on a tab sheet, and a panel's children against
  // the panel's own caption.
  std::unique_ptr<TControlDesc> root = CreateFormFromText(
      "object W: TfmQvConfigWindow\n"
      "  Caption = '<ScreensaverName> settings'\n"
      "  object OnWindow: TLabel\n    Caption = '<ScreensaverName>'\n  end\n"
      "  object Btn: TBitBtn\n    Caption = '<CompanyName>'\n  end\n"
      "  object Plain: TButton\n    Caption = '<CompanyName>'\n  end\n"
      "  object Pic: TMyButton\n    Caption = '<Website>'\n  end\n"
      "  object Memo: TMyMemo\n    Lines.Strings = ('by <CompanyName>' '<Website>')\n  end\n"
      "  object Outer: TPanel\n"
      "    Caption = '<CompanyName>'\n"
      "    object Inner: TPanel\n"
      "      object Deep: TLabel\n        Caption = '<ScreensaverName>'\n      end\n"
      "    end\n"
      "  end\n"
      "  object Pages: TPageControl\n"
      "    object Sheet: TTabSheet\n"
      "      object OnSheet: TLabel\n        Caption = '<ScreensaverName>'\n      end\n"
      "    end\n"
      "  end\n"
      "end\n");
  ApplyPlaceholders(*root, Setting("Bob's Saver"));
  EXPECT_EQ(root->Caption, "Bob''s Saver settings");
  EXPECT_EQ(Named(*root, "OnWindow")->Caption, "Bob''s Saver");
  EXPECT_EQ(Named(*root, "Btn")->Caption, "Kestrix");
  EXPECT_EQ(Named(*root, "Plain")->Caption, "<CompanyName>");
  EXPECT_EQ(Named(*root, "Pic")->Caption, "http://example.com/");
  // The lines of a memo are replaced one by one; their number stays the same.
  EXPECT_EQ(static_cast<TEditDesc*>(Named(*root, "Memo"))->Lines,
            (std::vector<std::string>{"by Kestrix", "http://example.com/"}));
  EXPECT_EQ(Named(*root, "Outer")->Caption, "<CompanyName>"); // a panel's own caption stays
  EXPECT_EQ(Named(*root, "Deep")->Caption, "Bob''s Saver");
  EXPECT_EQ(Named(*root, "OnSheet")->Caption, "<ScreensaverName>");
}

TEST(ConfigWindow, TagsDecideVisibilityAndClassesDecideClicks) {
  std::unique_ptr<TControlDesc> root = CreateFormFromText(
      "object W: TfmQvConfigWindow\n"
      "  object A: TLabel\n    Tag = 2\n  end\n"
      "  object B: TLabel\n    Tag = 3\n    Visible = False\n  end\n"
      "  object C: TImage\n    Tag = 1\n  end\n"
      "  object P: TPageControl\n    Tag = 1\n"
      "    object S: TTabSheet\n      Tag = 0\n    end\n  end\n"
      "  object T: TTimer\n  end\n"
      "end\n");
  // Tag 2 hides A. Tag 3 shows B although its form text says Visible = False, and the image with
  // tag 1 can be seen.
  ApplyTagVisibility(*root);
  EXPECT_FALSE(Named(*root, "A")->Visible);
  EXPECT_TRUE(Named(*root, "B")->Visible);
  EXPECT_TRUE(Named(*root, "C")->Visible);
  EXPECT_TRUE(Named(*root, "S")->Visible); // tab sheets and timers are left alone
  EXPECT_TRUE(Named(*root, "T")->Visible);

  // Similar classes differ: MyShape and BitBtn react to a click binding, Shape and Button do not.
  for (TFormClass c : {TFormClass::Label, TFormClass::MyShape, TFormClass::Panel,
                       TFormClass::MyBevel, TFormClass::Image, TFormClass::QvPreview,
                       TFormClass::BitBtn, TFormClass::MyButton})
    EXPECT_TRUE(IsClickBound(c));
  for (TFormClass c : {TFormClass::Button, TFormClass::CheckBox, TFormClass::Edit,
                       TFormClass::Shape, TFormClass::QvThumbnail2, TFormClass::Timer})
    EXPECT_FALSE(IsClickBound(c));
}

TEST(ConfigWindow, SelectPictureStaysInsideTheList) {
  EXPECT_EQ(ClampPictureIndex(-5, 4), 0);
  EXPECT_EQ(ClampPictureIndex(7, 4), 3);
  EXPECT_EQ(ClampPictureIndex(2, 4), 2);
  EXPECT_EQ(ClampPictureIndex(4, 4), 3); // "Next picture" at the last picture
  EXPECT_EQ(ClampPictureIndex(-1, 4), 0); // "Previous picture" at the first
  // An empty list also gives 0, so the result alone does not prove that there is a picture to
  // show.
  EXPECT_EQ(ClampPictureIndex(1, 0), 0);
  // The sum is passed in 64 bits, so a step past the largest 32-bit index is cut back to the last
  // picture instead of wrapping to a negative number.
  EXPECT_EQ(ClampPictureIndex(int64_t(INT32_MAX) + 1, 4), 3);
}

TEST(ConfigWindow, AClickRunsTheFirstBindingOfItsControlWithPlaceholdersReplaced) {
  TQvForms forms;
  // The binding text starts with the number of bindings, followed by five lines for each: control,
  // action code and three parameters. Two of the three are for the same label in different case,
  // to show that the first one wins. The code 265 keeps its low byte, 265 - 256 = 9, which is the
  // wallpaper action.
  forms.AddForm("object Main: TfmForm\r\nend\r\n",
                "3\r\nLabel9\r\n0\r\n<Website>\r\n'<CompanyName>'\r\n \r\n"
                "label9\r\n6\r\n \r\n \r\n \r\nbtnWall\r\n265\r\n \r\n \r\n ");
  TQvCSetting s = Setting("Saver", "O'Brien");
  // Neither the form's name nor the control's has to match in case.
  std::optional<TAction> a = ActionOfClick(forms, "main", "LABEL9", s);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->ActionCode, acOpenUrl);
  EXPECT_EQ(a->Param1, "http://example.com/");
  // The apostrophes around the placeholder belong to the parameter and stay single; the one inside
  // the publisher's name is doubled.
  EXPECT_EQ(a->Param2, "'O''Brien'");
  EXPECT_EQ(ActionOfClick(forms, "Main", "btnWall", s)->ActionCode, acSetWallpaper);
  // A control without a binding gives an empty result, while a form that does not exist throws.
  EXPECT_FALSE(ActionOfClick(forms, "Main", "Label1", s));
  // The unchanged binding stays as the form holds it.
  EXPECT_EQ(forms.FindForm("Main").Actions.Action(0).Param1, "<Website>");
  EXPECT_THROW(ActionOfClick(forms, "About", "Label9", s), EError);
}

// The index counts only as the plain decimal number of a picture in the list. With five pictures
// "02", "5", "-1" and "x" all fall back to 0. Section and key are found in any case.
TEST(ConfigWindow, TheSelectedPictureOfTheViewerSettings) {
  struct {
    const char* file;
    int32_t index;
  } cases[] = {
      {"[Setting]\nIndex=2\n", 2}, {"[Setting]\nIndex=02\n", 0}, {"[Setting]\nIndex=5\n", 0},
      {"[Setting]\nIndex=-1\n", 0}, {"[Setting]\nIndex=x\n", 0}, {"", 0},
      {"[setting]\nindex=4\n", 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ViewerText(c.file).SelectedPicture(5), c.index) << c.file;
}

TEST(ThumbnailGrid, LayoutFromThePictureSizeAndTheItems) {
  std::vector<std::string> items(10, "a.jpg");
  TThumbnailGrid grid;
  grid.Width = 416;
  grid.UpdateLayout(); // without items nothing changes
  EXPECT_EQ(grid.ColCount, 5);
  grid.SetItems(&items);
  // A cell is the picture of 80 x 60 with 20 added each way. A width of 416 then holds 416 / 100 =
  // 4 columns, and ten items need three rows.
  EXPECT_EQ(grid.DefaultColWidth, 100);
  EXPECT_EQ(grid.DefaultRowHeight, 80);
  EXPECT_EQ(grid.ColCount, 4);
  EXPECT_EQ(grid.RowCount, 3);
  // Without several rows the items stand side by side, one column for each, whatever the width.
  grid.SetMultiRows(false);
  EXPECT_EQ(grid.ColCount, 10);
  EXPECT_EQ(grid.RowCount, 1);
  grid.SetMultiRows(true);
  grid.SetShowTitle(true);
  // The title adds 30 to the height of 80.
  EXPECT_EQ(grid.DefaultRowHeight, 110);
  // 99 / 100 would give no column at all, so the count is raised to one.
  grid.SetSize(99, 250);
  EXPECT_EQ(grid.ColCount, 1); // at least one column
  EXPECT_EQ(grid.RowCount, 10);
  std::vector<std::string> none;
  grid.SetItems(&none);
  EXPECT_EQ(grid.RowCount, 1); // at least one row

  // Sizes a form text gives cannot divide by zero or overflow.
  grid.SetItems(&items);
  grid.SetPictureSize(-20, INT32_MAX);
  // -20 + 20 = 0. The column count then comes out as if a column were one pixel wide, 99 for a
  // width of 99, and the height stops at INT32_MAX where 20 more would overflow.
  EXPECT_EQ(grid.DefaultColWidth, 0);
  EXPECT_EQ(grid.DefaultRowHeight, INT32_MAX);
  EXPECT_EQ(grid.ColCount, 99);
  EXPECT_EQ(grid.RowCount, 1);
}

TEST(ThumbnailGrid, CellsItemsAndSelection) {
  std::vector<std::string> items(10, "a.jpg");
  TThumbnailGrid grid;
  grid.Width = 416;
  // An empty result means that nobody has to be told; with items the result is the number of the
  // item selected.
  EXPECT_FALSE(grid.SelectCell(0, 0)); // no items: no event
  grid.SetItems(&items);
  // Row times columns plus column: 2 * 4 + 1 = 9. Cell (2, 2) would be item 10 of ten. Cell (4, 0)
  // would come out as item 4 if the column were not checked against the column count first.
  EXPECT_EQ(grid.ItemOfCell(1, 2), 9);
  EXPECT_EQ(grid.ItemOfCell(2, 2), -1);
  EXPECT_EQ(grid.ItemOfCell(4, 0), -1);
  // Cell (3, 2) stands for item 11, which does not exist, so the selection goes to the last item,
  // 9.
  EXPECT_EQ(grid.SelectCell(3, 2), 9); // the empty cell after the last item
  EXPECT_EQ(grid.SelectCell(2, 1), 6);
  int32_t col, row;
  // The way back from item to cell: 6 % 4 = 2 is the column and 6 / 4 = 1 the row.
  grid.CellOfItem(6, col, row);
  EXPECT_EQ(col, 2);
  EXPECT_EQ(row, 1);

  // A grid a form text asked for a million cells: nothing is kept per cell.
  TThumbnailDesc desc(TFormClass::QvThumbnail2);
  desc.ColCount = 1000;
  desc.RowCount = 1000;
  TThumbnailGrid big(desc);
  // Without a list the layout is not worked out anew, so the thousand columns of the description
  // stay, and no cell has an item.
  big.SetItems(nullptr);
  EXPECT_EQ(big.ColCount, 1000);
  EXPECT_EQ(big.ItemOfCell(999, 999), -1);
}

TEST(ThumbnailGrid, CheckBoxesAndMarks) {
  std::vector<std::string> items(4, "a.qvp");
  TThumbnailGrid grid;
  grid.Width = 416;
  grid.ShowCheckBox = true;
  grid.SetItems(&items);
  // The check-box area of the cell at (100, 0): x 113..124, y 66..77.
  EXPECT_TRUE(grid.HandCursorAt(1, 0, 100, 0, 113, 66));
  EXPECT_TRUE(grid.HandCursorAt(1, 0, 100, 0, 124, 77));
  EXPECT_FALSE(grid.HandCursorAt(1, 0, 100, 0, 125, 70));
  EXPECT_FALSE(grid.HandCursorAt(1, 0, 100, 0, 120, 65)); // on the thumbnail
  EXPECT_FALSE(grid.HandCursorAt(0, 1, 0, 80, 15, 150));  // an empty cell
  // The click marks item 1. Cell (1, 1) would be item 5 of four, so a click there has no effect
  // and gives false.
  EXPECT_TRUE(grid.ClickCheckBox(1, 0));
  EXPECT_TRUE(grid.CheckMark(1));
  EXPECT_FALSE(grid.ClickCheckBox(1, 1));

  // The section lists the pictures left out. Keys 1 and 3 clear their marks, including the one
  // just clicked, while "03", "9" and "x" name none of the four items and leave the others marked.
  grid.ReadCheckMarks(ViewerText("[Files]\n1=\n3=\n03=\n9=\nx=\n"));
  EXPECT_EQ((std::vector<bool>{grid.CheckMark(0), grid.CheckMark(1), grid.CheckMark(2),
                               grid.CheckMark(3)}),
            (std::vector<bool>{true, false, true, false}));
  grid.SetCheckMark(0, false);
  grid.SetCheckMark(2, false);
  grid.SetCheckMark(1, true);
  grid.SetCheckMark(3, true);
  // The reverse of reading: the numbers of the items without a mark, in ascending order.
  EXPECT_EQ(grid.LeftOutItems(), (std::vector<int32_t>{0, 2}));

  // Items past the 1001st have no mark and are never written as left out.
  std::vector<std::string> many(1500, "a.jpg");
  grid.SetItems(&many);
  // Item 1000 is the last that can have a mark. Item 1200 reads as unmarked, yet it does not turn
  // up in the list of items left out.
  grid.ReadCheckMarks(ViewerText("[Files]\n1000=\n1200=\n"));
  EXPECT_FALSE(grid.CheckMark(1000));
  EXPECT_FALSE(grid.CheckMark(1200));
  grid.SetCheckMark(1200, false);
  EXPECT_EQ(grid.LeftOutItems(), std::vector<int32_t>{1000});
}

TEST(ThumbnailGrid, APaintedCell) {
  std::vector<std::string> items(3, "a.jpg");
  TThumbnailGrid grid;
  grid.Width = 416;
  grid.ShowCheckBox = true;
  grid.ShowTitle = true;
  grid.SetItems(&items);
  grid.SetCheckMark(1, true);
  const uint32_t C = 0xF5CFC0, H = 0x6A240A;
  // The cell starts at x = 100. The figures below are absolute coordinates, not offsets within the
  // cell.
  TCellPaint p = grid.PaintCell(1, 0, {100, 0, 200, 110}, false, C, H);
  ASSERT_TRUE(p.HasItem);
  EXPECT_EQ(p.Background, C);
  EXPECT_EQ(p.FramePen, Shade(0, C, 20));
  EXPECT_EQ(p.FrameBrush, Shade(0, C, 5));
  // The frame starts 10 in from the cell's left and top and runs to its right edge. The thumbnail
  // lies another 5 further in, at (115, 15).
  EXPECT_EQ(p.Frame, (TGridRect{110, 10, 200, 80}));
  EXPECT_EQ(p.Thumbnail, (TGridPoint{115, 15}));
  EXPECT_EQ(p.CheckPen, Shade(0, C, 30));
  EXPECT_EQ(p.CheckBrush, C);
  // The same box that HandCursorAt() answers for in a cell at (100, 0); drawing and hit testing
  // have to agree.
  EXPECT_EQ(p.CheckBoxRect, (TGridRect{113, 66, 124, 77}));
  EXPECT_TRUE(p.Checked);
  EXPECT_EQ(p.CheckLines[1][1], (TGridPoint{122, 68}));
  EXPECT_EQ(p.CheckInnerFrame, (TGridRect{114, 67, 123, 76}));
  // The title begins 4 below the frame's bottom at 80 and fills the cell down to 110.
  EXPECT_EQ(p.TitleRect, (TGridRect{110, 84, 200, 110}));
  EXPECT_FALSE(p.TitleHighlight);

  TCellPaint s = grid.PaintCell(0, 0, {0, 0, 100, 110}, true, C, H);
  EXPECT_EQ(s.FramePen, Shade(H, C, 100));
  // The selected frame is drawn with a pen of width 2, and its top left corner moves in by one,
  // from 10 to 11.
  EXPECT_EQ(s.FramePenWidth, 2);
  EXPECT_EQ(s.FrameBrush, Shade(0, C, 10));
  EXPECT_EQ(s.Frame, (TGridRect{11, 11, 100, 80}));
  EXPECT_FALSE(s.Checked);
  EXPECT_TRUE(s.TitleHighlight);
  EXPECT_EQ(s.TitleBrush, H);
  // Column 3 of the first row would be the fourth of three items, so there is nothing to paint.
  EXPECT_FALSE(grid.PaintCell(3, 0, {300, 0, 400, 110}, false, C, H).HasItem);
}

TEST(ThumbnailGrid, APaintedCellOfTheLargestPictureSizeStaysInTheCoordinateRange) {
  // A form text may give a picture size of 2^31 - 1; the cell's figures end at the edges of
  // the range instead of wrapping round (fuzz/corpus/configwindow/huge-picture-size.qvu).
  std::vector<std::string> items(2, "a.jpg");
  TThumbnailGrid grid;
  // Set directly on the fields; the layout follows when SetItems() is called.
  grid.PictureWidth = grid.PictureHeight = INT32_MAX;
  grid.ShowCheckBox = grid.ShowTitle = true;
  grid.SetItems(&items);
  // One cell ends at the upper limit of the coordinates, the other starts at the lower one, so
  // sums are tried at both ends.
  for (const TGridRect cell : {TGridRect{100, 0, INT32_MAX, INT32_MAX},
                               TGridRect{INT32_MIN, INT32_MIN, -5, -5}}) {
    for (bool selected : {false, true}) {
      const TCellPaint p = grid.PaintCell(0, 0, cell, selected, 0xFFFFFF, 0);
      // Checked for both cells: cutting figures off at the limits must not turn a rectangle inside
      // out.
      EXPECT_LE(p.Frame.Left, p.Frame.Right);
      EXPECT_LE(p.Frame.Top, p.Frame.Bottom);
      EXPECT_LE(p.CheckBoxRect.Top, p.CheckBoxRect.Bottom);
      // Only the first cell pushes its sums past the upper limit, so only there do the edges have
      // to be exactly INT32_MAX.
      if (cell.Left > 0) {
        EXPECT_EQ(p.Frame.Right, INT32_MAX);
        EXPECT_EQ(p.CheckBoxRect.Top, INT32_MAX);
        EXPECT_EQ(p.TitleRect.Top, INT32_MAX);
      }
    }
  }
}

// The extension decides, in any case. "jpeg" is not among the known ones, and a dot in a folder's
// name does not start an extension.
TEST(ThumbnailGrid, PictureFileKinds) {
  EXPECT_EQ(PictureFileKindOf("C:\\Temp\\a.QvP"), TPictureFileKind::Living);
  EXPECT_EQ(PictureFileKindOf("b.jpg"), TPictureFileKind::Plain);
  EXPECT_EQ(PictureFileKindOf("c.Gif"), TPictureFileKind::Plain);
  EXPECT_EQ(PictureFileKindOf("d.jpeg"), TPictureFileKind::None);
  EXPECT_EQ(PictureFileKindOf("C:\\My.Pictures\\e"), TPictureFileKind::None);
}

TEST(MyButton, PicturesAndFramesOfEachState) {
  using P = TButtonPaint;
  TMyButtonState b;
  // The four flags say which pictures the button has. The state itself comes from the mouse calls
  // made on b between the checks.
  auto kind = [&](bool up, bool down, bool over, bool disable) {
    return b.Paint(up, down, over, disable).Kind;
  };
  // Only ButtonUp: it shows in every enabled state.
  EXPECT_EQ(kind(true, false, false, false), P::ButtonUp);
  b.MouseEnter(0);
  EXPECT_EQ(b.Face(), TButtonFace::Over);
  // The pointer is over the button but there is no picture for that, so the one for the raised
  // button stands in.
  EXPECT_EQ(kind(true, false, false, false), P::ButtonUp);
  EXPECT_FALSE(b.Paint(true, false, false, false).UseTransparent);
  EXPECT_EQ(kind(true, false, true, false), P::ButtonOver);
  b.MouseDown(true, 0);
  EXPECT_EQ(b.Face(), TButtonFace::Down);
  EXPECT_EQ(kind(true, false, false, false), P::ButtonUp);
  // A pressed button without pictures gets a drawn sunken edge, and a disabled one further down
  // gets a push frame.
  EXPECT_EQ(kind(false, false, false, false), P::SunkenEdge);
  EXPECT_EQ(kind(true, true, false, false), P::ButtonDown);
  b.MouseLeave(); // a press dragged off shows up
  EXPECT_EQ(b.Face(), TButtonFace::Up);
  EXPECT_TRUE(b.Paint(true, true, true, true).UseTransparent);
  // The result of MouseUp() says whether the release counts as a click.
  EXPECT_FALSE(b.MouseUp(true)); // released off the button: no click
  b.Enabled = false;
  EXPECT_EQ(kind(false, false, false, false), P::PushFrame);
  // A disabled button does not fall back on its other pictures: without one for the disabled state
  // the frame is drawn.
  EXPECT_EQ(kind(true, true, true, false), P::PushFrame);
  EXPECT_EQ(kind(true, true, true, true), P::ButtonDisable);
}

TEST(MyButton, AHeldPressRepeatsAfter500msThenEvery50ms) {
  TMyButtonState b;
  std::vector<std::pair<uint32_t, TMyButtonState::TSender>> fired;
  uint32_t now = 1000;
  // The callback reads `now` by reference, so it notes the time of the tick it fires in, counted
  // from the start at 1000.
  b.OnMousePressed = [&](TMyButtonState::TSender s) { fired.emplace_back(now - 1000, s); };
  b.MouseEnter(now);
  b.MouseDown(true, now);
  EXPECT_EQ(b.NextRepeat(now), 500u);
  for (; now <= 2000; ++now) b.Tick(now);
  // One call at once from the press itself, then one each at 500, 550 and so on up to 1000, which
  // makes 1 + 11 = 12.
  ASSERT_EQ(fired.size(), 12u);
  EXPECT_EQ(fired[0], std::make_pair(0u, TMyButtonState::TSender::Button));
  EXPECT_EQ(fired[1], std::make_pair(500u, TMyButtonState::TSender::Timer));
  EXPECT_EQ(fired[2].first, 550u);
  EXPECT_EQ(fired[11].first, 1000u);

  // Off the button the series pauses; back on it resumes 50 ms later.
  b.MouseLeave();
  // While the pointer is away no next call is due, although the button is still held.
  EXPECT_FALSE(b.NextRepeat(now));
  for (; now <= 2300; ++now) b.Tick(now);
  EXPECT_EQ(fired.size(), 12u);
  // The loop before has left `now` at 2301, so the next call comes at 2351, noted as 1351. The 60
  // ms that follow are too short for a second one.
  b.MouseEnter(now);
  for (uint32_t end = now + 60; now <= end; ++now) b.Tick(now);
  ASSERT_EQ(fired.size(), 13u);
  EXPECT_EQ(fired[12].first, 1351u);
  // A second press while held changes nothing; the release stops it and clicks.
  b.MouseDown(true, now);
  EXPECT_EQ(fired.size(), 13u);
  EXPECT_TRUE(b.MouseUp(true));
  EXPECT_FALSE(b.NextRepeat(now));
  for (uint32_t end = now + 1000; now <= end; ++now) b.Tick(now);
  EXPECT_EQ(fired.size(), 13u);
  // The right button only marks the pointer as over the button.
  b.MouseLeave();
  b.MouseDown(false, now);
  EXPECT_TRUE(b.MouseInControl);
  EXPECT_FALSE(b.Pressed);
  EXPECT_EQ(fired.size(), 13u);
}

TEST(MyButton, DownAndAllowDown) {
  TMyButtonState b;
  b.SetDown(true);
  // Without AllowDown the request is dropped and not remembered: the button is still raised after
  // AllowDown is switched on.
  EXPECT_FALSE(b.Down()); // only while AllowDown
  b.SetAllowDown(true);
  b.MouseEnter(0);
  b.MouseDown(true, 0);
  // A full click turns the down state on, and the next click turns it off again.
  b.MouseUp(true);
  EXPECT_TRUE(b.Down());
  EXPECT_EQ(b.Face(), TButtonFace::Down);
  b.MouseDown(true, 10);
  b.MouseUp(true);
  EXPECT_FALSE(b.Down());
  b.SetDown(true);
  EXPECT_TRUE(b.Down());
  // Taking AllowDown away also raises a button that is down.
  b.SetAllowDown(false);
  EXPECT_FALSE(b.Down());
}

TEST(MyButton, AcceleratorAndCaptionPlace) {
  EXPECT_EQ(AcceleratorOf("&Next"), 'N');
  EXPECT_EQ(AcceleratorOf("Pre&view"), 'v');
  EXPECT_FALSE(AcceleratorOf("Close"));
  // An ampersand at the very end has no character after it and so gives no accelerator.
  EXPECT_FALSE(AcceleratorOf("Close&"));
  // The key matches in either case, but all three flags must be set; the calls below clear them
  // one at a time.
  EXPECT_TRUE(IsAccelerator('n', "&Next", true, true, true));
  EXPECT_TRUE(IsAccelerator('V', "Pre&view", true, true, true));
  EXPECT_FALSE(IsAccelerator('n', "&Next", false, true, true));
  EXPECT_FALSE(IsAccelerator('n', "&Next", true, false, true));
  EXPECT_FALSE(IsAccelerator('n', "&Next", true, true, false));
  EXPECT_FALSE(IsAccelerator('x', "&Next", true, true, true));
  // Half of the free room: (75 - 30) / 2 = 22. A caption wider than the button gives a negative
  // offset, and the half is dropped towards zero, so -11 becomes -5 and not -6.
  EXPECT_EQ(CaptionOffset(75, 30), 22);
  EXPECT_EQ(CaptionOffset(20, 31), -5);
}

TEST(ConfigWindow, TheFrameFromTheFormParentsProperties) {
  // Builds a window with just the given properties, so a result can be traced to them alone. The
  // cast to a reference throws if the root is not a window.
  auto fit = [](const std::string& props) {
    std::unique_ptr<TControlDesc> root =
        CreateFormFromText("object W: TfmQvConfigWindow\n" + props + "end\n");
    return WindowFrameOf(dynamic_cast<TWindowDesc&>(*root));
  };
  TWindowFrame plain = fit("");
  EXPECT_EQ(plain.BorderStyle, fbsSingle);
  EXPECT_EQ(plain.BorderIcons, 0u);
  EXPECT_FALSE(plain.Maximized);
  EXPECT_EQ(plain.Position, poScreenCenter);
  // NoFrame wins over Sizeable when both are set.
  EXPECT_EQ(fit("NoFrame = True\nSizeable = True\n").BorderStyle, fbsNone);
  EXPECT_EQ(fit("Sizeable = True\n").BorderStyle, fbsSizeable);
  TWindowFrame all = fit("ShowButtons = True\nMaximizeButton = True\nMinimizeButton = True\n"
                      "MaximizeOnShow = True\n");
  EXPECT_EQ(all.BorderIcons, uint32_t(biSystemMenu | biMaximize | biMinimize));
  EXPECT_TRUE(all.Maximized);
  // Each property sets its own bit: a minimise button alone does not bring the system menu with
  // it.
  EXPECT_EQ(fit("MinimizeButton = True\n").BorderIcons, uint32_t(biMinimize));
}

TEST(ConfigWindow, WhatEachActionDoes) {
  // The default parameter is a blank, which is how a binding holds a parameter without content.
  auto step = [](uint8_t code, int32_t current, int32_t count, const char* param = " ") {
    TAction a;
    a.ActionCode = code;
    a.Param1 = param;
    return StepOfAction(a, current, count);
  };
  EXPECT_EQ(step(acOpenUrl, 0, 3, "http://x/").Kind, TActionStep::OpenUrl);
  EXPECT_EQ(step(acOpenUrl, 0, 3, "http://x/").Target, "http://x/");
  // Blanks and tabs around the window's name are cut off before it is used.
  EXPECT_EQ(step(acShowWindow, 0, 3, " About\t").Target, "About");
  EXPECT_EQ(step(acNextPicture, 1, 3).Picture, 2);
  EXPECT_EQ(step(acNextPicture, 2, 3).Picture, 2); // at the last picture nothing moves
  EXPECT_EQ(step(acPreviousPicture, 0, 3).Picture, 0);
  EXPECT_EQ(step(acPreviousPicture, 2, 3).Kind, TActionStep::SelectPicture);
  // The preview concerns the current picture, so the index is handed back unchanged.
  EXPECT_EQ(step(acPreviewSelectedFile, 1, 3).Kind, TActionStep::PreviewPicture);
  EXPECT_EQ(step(acPreviewSelectedFile, 1, 3).Picture, 1);
  EXPECT_EQ(step(acPreviewSelectedFile, 0, 0).Kind, TActionStep::Nothing); // no pictures
  EXPECT_EQ(step(acOpenSetting, 0, 0).Kind, TActionStep::OpenSetting);
  EXPECT_EQ(step(acCloseWindow, 0, 0).Kind, TActionStep::CloseWindow);
  // The wallpaper action asks even without pictures, and then changes nothing.
  EXPECT_EQ(step(acSetWallpaper, 0, 0).Kind, TActionStep::SetWallpaper);
  EXPECT_EQ(step(acSetWallpaper, 0, 0).Picture, -1);
  EXPECT_EQ(step(acSetWallpaper, 2, 3).Picture, 2);
  // Codes without an action are ignored and raise no error.
  for (uint8_t other : {7, 8, 10, 255}) EXPECT_EQ(step(other, 0, 3).Kind, TActionStep::Nothing);
}

class PictureFiles : public ProjectTest::TScratch {
protected:
  // A project of three 8 x 6 pictures p0.bmp to p2.bmp, each of its own red.
  TQvCProject ThreePictures(const std::string& productName) {
    TQvCProject project;
    project.Setting = Setting(productName);
    for (int i = 0; i < 3; ++i) {
      std::string name = "p" + std::to_string(i) + ".bmp";
      // The reds are 10, 110 and 210, which all fit in a byte, so the three pictures can be told
      // apart.
      Write(name, EncodeBmp(TBitmap32(8, 6, Color32(uint8_t(10 + 100 * i), 0, 0))));
      // Names and Included run side by side: each name needs its own entry in the other list.
      project.FileList.Names.push_back(Path(name));
      project.FileList.Included.push_back("TRUE");
    }
    return project;
  }
};

TEST_F(PictureFiles, ThumbnailsOnePerItemAndMissingOnesLeaveTheirSlot) {
  Write("a.bmp", EncodeBmp(TBitmap32(16, 12, Color32(200, 20, 10))));
  TPictureContent living;
  // The living picture holds two images, a blue preview and a green picture, so the colour of its
  // thumbnail tells which one was used.
  living.Title = "Lake at dusk";
  living.PreviewImage = EncodeBmp(TBitmap32(8, 6, Color32(10, 20, 200)));
  living.PictureImage = EncodeBmp(TBitmap32(16, 12, Color32(10, 200, 20)));
  living.AreaMap = {16, 12, 16 * 12 * 10};
  Write("b.qvp", EncodePicture(living));
  Write("c.txt", "text");
  Write("bad.gif", "GIF89a broken");
  std::vector<std::string> items = {Path("a.bmp"), Path("b.qvp"), Path("c.txt"),
                                    Path("missing.jpg"), Path("bad.gif"), Path("a.bmp")};
  TThumbnailGrid grid;
  grid.SetItems(&items);
  // Thumbnails are made in the background, so the test has to wait before it reads them.
  grid.WaitForThumbnails();
  ASSERT_EQ(grid.Thumbnail(0).Width(), 80);
  EXPECT_EQ(grid.Thumbnail(0).Height(), 60);
  // The middle of the 80 x 60 thumbnail. The mask leaves the top byte out of the comparison.
  EXPECT_EQ(grid.Thumbnail(0).Row(30)[40] & 0xFFFFFF, Color32(200, 20, 10) & 0xFFFFFF);
  EXPECT_EQ(grid.Title(0), "a.bmp");
  // Blue, so the stored preview was used. The title too comes from the file's content and not from
  // its name.
  EXPECT_EQ(grid.Thumbnail(1).Row(0)[0] & 0xFFFFFF, Color32(10, 20, 200) & 0xFFFFFF);
  EXPECT_EQ(grid.Title(1), "Lake at dusk");
  for (int i : {2, 3, 4}) {
    EXPECT_TRUE(grid.Thumbnail(i).Empty()) << i;
    EXPECT_EQ(grid.Title(i), "") << i;
  }
  // Only the broken picture is reported. The text file and the missing file leave an empty slot
  // without an error.
  ASSERT_EQ(grid.LoadErrors.size(), 1u);
  EXPECT_EQ(grid.LoadErrors[0].substr(0, Path("bad.gif").size()), Path("bad.gif"));
  EXPECT_EQ(grid.Title(5), "a.bmp"); // later items keep their own thumbnails
  // An index past the last item gives an empty thumbnail.
  EXPECT_TRUE(grid.Thumbnail(6).Empty());

  grid.SetPictureSize(40, 30);
  grid.WaitForThumbnails();
  EXPECT_EQ(grid.Thumbnail(5).Width(), 40);
  // Picture sizes a form text can give but no thumbnail can have: none is made.
  grid.SetPictureSize(0, 30);
  // No waiting is needed here: the old thumbnails are gone at once and none are started for a size
  // that cannot be made.
  EXPECT_TRUE(grid.Thumbnail(0).Empty());
  grid.SetPictureSize(100000, 100000);
  EXPECT_TRUE(grid.Thumbnail(0).Empty());
}

TEST_F(PictureFiles, TheLargestThumbnailGrowsWithTheCellScale) {
  Write("a.bmp", EncodeBmp(TBitmap32(16, 12, Color32(200, 20, 10))));
  std::vector<std::string> items = {Path("a.bmp")};
  TThumbnailGrid grid;
  grid.SetItems(&items);
  grid.SetPictureSize(1500, 10);
  // 1500 pixels are beyond the limit for a form at its own size.
  EXPECT_TRUE(grid.Thumbnail(0).Empty());
  // A form shown twice as large has pictures twice as large.
  grid.CellScale = {2, 1};
  grid.SetPictureSize(1500, 10);
  grid.WaitForThumbnails();
  EXPECT_EQ(grid.Thumbnail(0).Width(), 1500);
  // The limit grows but does not vanish: at this scale it lies at 1500 or above and below 2049.
  grid.SetPictureSize(2049, 10);
  EXPECT_TRUE(grid.Thumbnail(0).Empty());
}

TEST_F(PictureFiles, ThePreviewShowsAFileAtTheControlsSize) {
  Write("a.bmp", EncodeBmp(TBitmap32(16, 12, Color32(200, 20, 10))));
  Write("bad.jpg", "\xFF\xD8 broken");
  TQvPreviewState preview;
  // The picture of 16 x 12 is made to the size of the control and not kept at its own.
  preview.ShowFile(Path("a.bmp"), 40, 30);
  EXPECT_EQ(preview.ShownFile, Path("a.bmp"));
  EXPECT_TRUE(preview.Stretch);
  ASSERT_EQ(preview.Picture.Width(), 40);
  EXPECT_EQ(preview.Picture.Height(), 30);
  EXPECT_EQ(preview.Picture.Row(15)[20] & 0xFFFFFF, Color32(200, 20, 10) & 0xFFFFFF);
  // A broken picture throws and leaves what was shown before in place.
  EXPECT_THROW(preview.ShowFile(Path("bad.jpg"), 40, 30), EError);
  EXPECT_EQ(preview.Picture.Width(), 40); // the picture stays
  // A file that is no picture kind does not throw, even though this one was never written: it
  // gives a blank picture of the control's size.
  preview.ShowFile(Path("notes.txt"), 20, 10);
  EXPECT_EQ(preview.Picture.Width(), 20);
  EXPECT_EQ(preview.Picture.Row(5)[5], 0u);
  // A size too large for a picture ends in an empty one, also without an exception.
  preview.ShowFile(Path("a.bmp"), 100000, 100000);
  EXPECT_TRUE(preview.Picture.Empty());
}

TEST_F(PictureFiles, AWindowShownClickedAndClosed) {
  TQvCProject project = ThreePictures("Bob's Saver");
  TQvForms forms;
  // The controls cover the model's parts: a preview, a grid with check boxes, an edit hidden by
  // its tag, and three labels of which each has a binding.
  forms.AddForm("object MainWindow: TfmForm\r\n"
                "  Caption = '<ScreensaverName>'\r\n"
                "  NoFrame = True\r\n"
                "  object Preview: TQvPreview\r\n    Tag = 3\r\n    Width = 40\r\n"
                "    Height = 30\r\n  end\r\n"
                "  object Grid: TQvThumbnail2\r\n    Tag = 3\r\n    Width = 100\r\n"
                "    ShowCheckBox = True\r\n  end\r\n"
                "  object Name1: TEdit\r\n    Tag = 2\r\n    ReadOnly = True\r\n  end\r\n"
                "  object btnNext: TLabel\r\n    Tag = 3\r\n  end\r\n"
                "  object btnPrev: TLabel\r\n    Tag = 3\r\n  end\r\n"
                "  object lblSite: TLabel\r\n    Tag = 3\r\n  end\r\n"
                "end\r\n",
                "3\r\nbtnNext\r\n2\r\n \r\n \r\n \r\nbtnPrev\r\n3\r\n \r\n \r\n \r\n"
                "lblSite\r\n0\r\n<Website>\r\n \r\n ");
  std::unique_ptr<TControlDesc> root =
      TQvForms::CreateFormFromText(TQvForms::PrepareFormText(forms.FindForm("MainWindow")));
  // The file selects the third picture and leaves out the second; the expectations after Show()
  // follow from these two entries.
  Write("viewer.ini", "[Setting]\r\nIndex=2\r\n[Files]\r\n1=\r\n");

  // The constructor already replaces the placeholders and works out the frame, as the next checks
  // show before Show() is called.
  TConfigWindowModel model(*root, forms, project, Path("viewer.ini"), true);
  EXPECT_EQ(root->Caption, "Bob''s Saver");
  EXPECT_EQ(model.Frame.BorderStyle, fbsNone);
  model.Show();
  EXPECT_EQ(model.CurrentIndex, 2);
  ASSERT_EQ(model.Previews.size(), 1u);
  EXPECT_EQ(model.Previews[0].State.ShownFile, Path("p2.bmp"));
  EXPECT_EQ(model.Previews[0].State.Picture.Width(), 40);
  ASSERT_EQ(model.Grids.size(), 1u);
  TThumbnailGrid& grid = model.Grids[0].Grid;
  EXPECT_EQ(grid.ColCount, 1); // 100 pixels wide: one column of three rows
  // With a single column the row equals the item's number, so picture 2 is in row 2.
  EXPECT_EQ(grid.Row, 2);
  EXPECT_TRUE(grid.CheckMark(0));
  EXPECT_FALSE(grid.CheckMark(1));
  EXPECT_TRUE(grid.CheckMark(2));
  grid.WaitForThumbnails();
  EXPECT_EQ(grid.Title(1), "p1.bmp");
  auto* edit = static_cast<TEditDesc*>(Named(*root, "Name1"));
  // The form text asked for a read-only edit; the model switches that off.
  EXPECT_FALSE(edit->ReadOnly);
  EXPECT_FALSE(edit->Visible); // tag 2
  EXPECT_TRUE(model.Errors.empty());

  EXPECT_EQ(model.Click(*Named(*root, "btnNext")).Picture, 2); // the last stays
  // The step tells what was done. The model has already moved the picture itself, so the caller
  // need not select it again.
  EXPECT_EQ(model.Click(*Named(*root, "btnPrev")).Kind, TActionStep::SelectPicture);
  EXPECT_EQ(model.CurrentIndex, 1);
  EXPECT_EQ(model.Previews[0].State.ShownFile, Path("p1.bmp"));
  EXPECT_EQ(grid.Row, 1); // the grid selects the picture the preview shows
  TActionStep site = model.Click(*Named(*root, "lblSite"));
  EXPECT_EQ(site.Kind, TActionStep::OpenUrl);
  EXPECT_EQ(site.Target, "http://example.com/");
  // The preview belongs to a class that reacts to clicks, but it has no binding, so nothing
  // happens.
  EXPECT_EQ(model.Click(*Named(*root, "Preview")).Kind, TActionStep::Nothing);
  model.ItemSelected(0);
  EXPECT_EQ(model.CurrentIndex, 0);
  EXPECT_EQ(model.Previews[0].State.ShownFile, Path("p0.bmp"));
  // The grid follows the choice as well, so grid, preview and CurrentIndex agree.
  EXPECT_EQ(model.Grids[0].Grid.Row, 0);

  grid.SetCheckMark(2, false);
  model.Close();
  TIniFile written = ReadIniFile(Path("viewer.ini"));
  EXPECT_EQ(written.ReadString("Setting", "Index", ""), "0");
  // Key 1 was read from the file when the window opened, and key 2 comes from the mark cleared
  // just above.
  EXPECT_EQ(written.ReadSection("Files"), (std::vector<std::string>{"1", "2"}));

  // Without the viewer file in use nothing is read or written, and the marks start cleared.
  std::unique_ptr<TControlDesc> again =
      TQvForms::CreateFormFromText(TQvForms::PrepareFormText(forms.FindForm("MainWindow")));
  // Built from a tree of its own, since the first model has already changed the texts and
  // visibility in the other one.
  TConfigWindowModel plain(*again, forms, project, "", true);
  plain.Show();
  EXPECT_EQ(plain.CurrentIndex, 0);
  EXPECT_FALSE(plain.Grids[0].Grid.CheckMark(0));
  plain.SelectPicture(2);
  // An empty text means that closing met no problem. The file must still hold index 0, although
  // this window had picture 2 selected.
  EXPECT_EQ(plain.Close(), "");
  EXPECT_EQ(ReadIniFile(Path("viewer.ini")).ReadString("Setting", "Index", ""), "0");

  // Where the file cannot be written (a folder that is not there stands for a read-only one),
  // closing says so, naming the file.
  const std::string nowhere = Path("gone") + Platform::PathDelimiter() + "viewer.ini";
  std::unique_ptr<TControlDesc> third =
      TQvForms::CreateFormFromText(TQvForms::PrepareFormText(forms.FindForm("MainWindow")));
  TConfigWindowModel stuck(*third, forms, project, nowhere, true);
  stuck.Show();
  const std::string problem = stuck.Close();
  // rfind() with position 0 tests for a beginning, so the reason given in brackets after it can be
  // any text.
  EXPECT_EQ(problem.rfind("The selected picture and the pictures you left out could not be "
                          "saved: the settings file " +
                              nowhere + " cannot be written (",
                          0),
            0u)
      << problem;
  // The failed attempt must not create the missing folder either.
  EXPECT_FALSE(Platform::DirectoryExists(Path("gone")));
}

TEST_F(PictureFiles, TheShowAndTheThumbnailGridLeaveOutTheSamePictures) {
  // A [Files] key leaves out the picture whose index it is written in decimal, for the show
  // (ImageMode 2) and for the grid's check marks alike: "01" is no picture's key.
  const struct {
    const char* Key;
    std::vector<bool> Kept;
  } cases[] = {
      {"1", {true, false, true}},   {"01", {true, true, true}},  {"+1", {true, true, true}},
      {"$1", {true, true, true}},   {"0x1", {true, true, true}}, {"1.0", {true, true, true}},
      {"-0", {true, true, true}},   {"00", {true, true, true}},  {"3", {true, true, true}},
      {"2", {true, true, false}},   {"0", {false, true, true}},
  };
  TQvForms forms;
  forms.AddForm("object MainWindow: TfmForm\r\n"
                "  object Grid: TQvThumbnail2\r\n    Tag = 3\r\n    ShowCheckBox = True\r\n"
                "  end\r\nend\r\n",
                "");
  const TQvCProject project = ThreePictures("Ocean");
  for (const auto& c : cases) {
    Write("viewer.ini", std::string("[Setting]\r\nImageMode=2\r\n[Files]\r\n") + c.Key + "=\r\n");

    // A copy, because preparing the show writes into the list of included pictures, and the grid
    // below needs the project as it was.
    TQvCProject show = project;
    ASSERT_TRUE(PrepareScreenSaverProject(show, nullptr, Path("viewer.ini")));
    EXPECT_EQ(show.FileList.Included, c.Kept) << "show, key " << c.Key;

    std::unique_ptr<TControlDesc> root =
        TQvForms::CreateFormFromText(TQvForms::PrepareFormText(forms.FindForm("MainWindow")));
    // Built from the same viewer file as the show, so any difference between the two results comes
    // from how the keys are read.
    TConfigWindowModel model(*root, forms, project, Path("viewer.ini"), false);
    model.Show();
    ASSERT_EQ(model.Grids.size(), 1u);
    const TThumbnailGrid& grid = model.Grids[0].Grid;
    EXPECT_EQ((std::vector<bool>{grid.CheckMark(0), grid.CheckMark(1), grid.CheckMark(2)}), c.Kept)
        << "grid, key " << c.Key;
  }
}

TEST_F(PictureFiles, TheProjectTakesTheViewersShowValues) {
  // DirectX and ShowClock are in the file on purpose: the values after reading show that they are
  // passed over.
  Write("viewer.ini", "[Setting]\r\nImageMode=2\r\nSpeed=0\r\nImageSize=2\r\nDuration=7\r\n"
                      "Sound=0\r\nDirectX=1\r\nShowClock=1\r\n");
  TQvCSetting s;
  TakeViewerValues(s, Path("viewer.ini"));
  EXPECT_EQ(s.ShowImageMode, 2);
  // The stored speed is an index and not the speed itself: index 0 stands for 10.
  EXPECT_EQ(s.Speed, 10);
  // ImageSize 2 means stretched and in proportion; 0 further down switches stretching off.
  EXPECT_TRUE(s.Stretch);
  EXPECT_TRUE(s.Proportional);
  EXPECT_EQ(s.Duration, 7);
  EXPECT_FALSE(s.Sound);
  EXPECT_FALSE(s.DirectX); // not taken
  EXPECT_FALSE(s.ShowClock);
  Write("viewer.ini", "[Setting]\r\nSpeed=40\r\nImageSize=0\r\n");
  // The second reading goes into the same settings, so what it cannot take keeps the value of the
  // first.
  TakeViewerValues(s, Path("viewer.ini"));
  EXPECT_EQ(s.Speed, 10); // no entry for index 40: the speed stays
  EXPECT_FALSE(s.Stretch);
  TQvCSetting untouched;
  TakeViewerValues(untouched, ""); // not in use
  EXPECT_EQ(untouched.Speed, 100);
  EXPECT_TRUE(untouched.Stretch);
}

TEST(ConfigWindow, OpenUrlOpensOnlyWebAndMailAddresses) {
  const struct {
    const char* Target;
    bool Opened;
  } cases[] = {
      {"http://example.com/", true},   {"HTTPS://Example.com/x?y=1", true},
      {"mailto:info@example.com", true}, {"https://", false},
      {"C:\\Windows\\notepad.exe", false}, {"file:///C:/x.txt", false},
      {"cmd /c del x", false},          {"javascript:alert(1)", false},
      {" http://example.com/", false},  {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOpenableAddress(c.Target), c.Opened) << c.Target;
}

TEST_F(PictureFiles, AWindowOpenedFromAnotherStartsAtItsPictureAndLeadsItsPreview) {
  // The main window shows a preview; the thumbnail window it opens shows the grid.
  TQvCProject project = ThreePictures("Ocean");
  TQvForms forms;
  forms.AddForm("object MainWindow: TfmForm\r\n"
                "  object Preview: TQvPreview\r\n    Tag = 3\r\n    Width = 40\r\n"
                "    Height = 30\r\n  end\r\n"
                "  object btnNext: TLabel\r\n    Tag = 3\r\n  end\r\n"
                "end\r\n",
                "1\r\nbtnNext\r\n2\r\n \r\n \r\n ");
  forms.AddForm("object ThumbnailWindow: TfmForm\r\n"
                "  object Grid: TQvThumbnail2\r\n    Tag = 3\r\n    Width = 100\r\n  end\r\n"
                "end\r\n",
                "");
  Write("viewer.ini", "[Setting]\r\nIndex=0\r\n");
  // Makes a new tree on each call, because each model changes the one it is given.
  auto build = [&](const char* name) {
    return TQvForms::CreateFormFromText(TQvForms::PrepareFormText(forms.FindForm(name)));
  };
  std::unique_ptr<TControlDesc> mainTree = build("MainWindow"), thumbTree = build("ThumbnailWindow");
  TConfigWindowModel main(*mainTree, forms, project, Path("viewer.ini"), true);
  std::vector<int32_t> reported;
  // The list records what the window reports, so a report during Show() would be noticed.
  main.OnPictureChanged = [&](int32_t i) { reported.push_back(i); };
  main.Show();
  EXPECT_TRUE(reported.empty()); // the show itself reports nothing
  main.Click(*Named(*mainTree, "btnNext"));
  EXPECT_EQ(reported, std::vector<int32_t>{1});

  // "Show window": the grid opens on the picture the main window shows (the file still says 0).
  TConfigWindowModel thumbs(*thumbTree, forms, project, Path("viewer.ini"), true);
  // Has to be set before Show(), which picks the starting picture; it then takes precedence over
  // the index in the file.
  thumbs.StartPicture = main.CurrentIndex;
  // The callback holds a reference to `main`, so that window has to live at least as long as this
  // one.
  thumbs.OnPictureChanged = [&](int32_t i) { main.SelectPicture(i); };
  thumbs.Show();
  EXPECT_EQ(thumbs.CurrentIndex, 1);
  EXPECT_EQ(thumbs.Grids[0].Grid.Row, 1);
  // Choosing a thumbnail moves the preview of the window below.
  thumbs.ItemSelected(2);
  EXPECT_EQ(main.CurrentIndex, 2);
  EXPECT_EQ(main.Previews[0].State.ShownFile, Path("p2.bmp"));
  // A start picture outside the list is kept inside it.
  std::unique_ptr<TControlDesc> again = build("ThumbnailWindow");
  TConfigWindowModel far(*again, forms, project, Path("viewer.ini"), true);
  // 7 is past the last of three pictures and is cut back to 2.
  far.StartPicture = 7;
  far.Show();
  EXPECT_EQ(far.CurrentIndex, 2);
}

class ThumbnailLoading : public PictureFiles {};

TEST_F(ThumbnailLoading, TheGridIsUsableAtOnceAndTheCellsInViewComeFirst) {
  // 200 items of one 1200 x 900 picture: made on workers, the grid answers before they are.
  Write("photo.bmp", EncodeBmp(TBitmap32(1200, 900, Color32(30, 120, 200))));
  const std::vector<std::string> items(200, Path("photo.bmp"));
  // Atomic because the call can come from a worker thread. It is declared before the grid and so
  // destroyed after it, when the workers have been joined.
  std::atomic<int> told{0};
  TThumbnailGrid grid;
  grid.SetOnThumbnailReady([&] { ++told; });
  grid.SetItems(&items);
  EXPECT_EQ(grid.ItemCount(), 200);
  // Asked at once: the last item is still waiting, and reading its thumbnail gives an empty one
  // instead of blocking.
  EXPECT_TRUE(grid.ThumbnailPending(199));
  EXPECT_TRUE(grid.Thumbnail(199).Empty());
  EXPECT_EQ(grid.SelectItem(150), std::optional<int32_t>(150)); // usable while they are made
  // The cells in view are asked for: they are made before the items still waiting.
  grid.TakeThumbnails();
  int before = 0;
  for (int32_t i = 0; i < 150; ++i) before += !grid.ThumbnailPending(i);
  // Both ends belong to the range, which makes ten cells, 150 to 159.
  grid.RequestThumbnails(150, 159);
  // A limit of 30 seconds, so that a lost thumbnail makes the test fail instead of hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  auto viewDone = [&] {
    for (int32_t i = 150; i <= 159; ++i)
      if (grid.ThumbnailPending(i)) return false;
    return true;
  };
  while (!viewDone() && std::chrono::steady_clock::now() < deadline) {
    // Finished thumbnails reach the grid through this call, so without it in the loop the wait
    // would run into the time limit.
    grid.TakeThumbnails();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(viewDone());
  int others = 0;
  for (int32_t i = 0; i < 150; ++i) others += !grid.ThumbnailPending(i);
  // Those made before, those the workers had begun, and those begun while the last ones in
  // view were made.
  EXPECT_LE(others, before + 8) << "thumbnails made out of view first";
  EXPECT_GT(told.load(), 0);
  EXPECT_EQ(grid.Thumbnail(155).Width(), 80);
  EXPECT_EQ(grid.Thumbnail(155).Row(30)[40] & 0xFFFFFF, Color32(30, 120, 200) & 0xFFFFFF);
  grid.WaitForThumbnails();
  for (int32_t i = 0; i < 200; ++i) ASSERT_FALSE(grid.ThumbnailPending(i)) << i;
  EXPECT_EQ(grid.Title(0), "photo.bmp");
}

TEST_F(ThumbnailLoading, ANewSizeOrTheGridsEndGivesUpWhatIsStillBeingMade) {
  Write("a.bmp", EncodeBmp(TBitmap32(640, 480, Color32(200, 20, 10))));
  // The list stands outside both blocks, because SetItems() is given its address and the grids
  // work on it in the background.
  const std::vector<std::string> items(400, Path("a.bmp"));
  {
    TThumbnailGrid grid;
    grid.SetItems(&items);
    // Another size before the first ones are done: only thumbnails of the new size arrive.
    grid.SetPictureSize(40, 30);
    grid.WaitForThumbnails();
    // A single leftover of the first size would be 80 wide and fail here.
    for (int32_t i = 0; i < 400; ++i) ASSERT_EQ(grid.Thumbnail(i).Width(), 40) << i;
    grid.SetPictureSize(60, 45);
  } // freed while its workers make thumbnails: they stop and are joined
  TThumbnailGrid moved;
  {
    TThumbnailGrid first;
    first.SetItems(&items);
    // `first` is destroyed right after this with nothing left to do, while `moved` goes on and
    // finishes all 400.
    moved = std::move(first); // the work goes with it
  }
  moved.WaitForThumbnails();
  EXPECT_EQ(moved.Thumbnail(399).Width(), 80);
}

TEST_F(PictureFiles, AWindowScaledForAnotherScreenKeepsItsStateAtTheNewSizes) {
  TQvCProject project = ThreePictures("Saver");
  TQvForms forms;
  forms.AddForm("object MainWindow: TfmForm\r\n"
                "  object Preview: TQvPreview\r\n    Tag = 3\r\n    Width = 40\r\n"
                "    Height = 30\r\n  end\r\n"
                "  object Grid: TQvThumbnail2\r\n    Tag = 3\r\n    Width = 200\r\n"
                "    ShowCheckBox = True\r\n  end\r\n"
                "end\r\n",
                "");
  std::unique_ptr<TControlDesc> root =
      TQvForms::CreateFormFromText(TQvForms::PrepareFormText(forms.FindForm("MainWindow")));
  Write("viewer.ini", "[Setting]\r\nIndex=2\r\n[Files]\r\n1=\r\n");
  TConfigWindowModel model(*root, forms, project, Path("viewer.ini"), true);
  model.Show();
  // Taken once and read after both rescalings, so Rescaled() has to change the grid in place and
  // not put a new one there.
  TThumbnailGrid& grid = model.Grids[0].Grid;
  ASSERT_EQ(grid.ColCount, 2); // 200 pixels: two columns of 100
  EXPECT_EQ(grid.Col, 0);
  EXPECT_EQ(grid.Row, 1); // the third picture

  // Moved to a screen of 192 dpi: everything twice as large, the state as it was.
  ScaleForm(*root, FormScale(static_cast<TWindowDesc&>(*root), 192));
  model.Rescaled();
  EXPECT_EQ(grid.Width, 400);
  EXPECT_EQ(grid.PictureWidth, 160);
  // (80 + 20) * 2 = 200, so a width of 400 still holds two columns and the selected item keeps its
  // cell.
  EXPECT_EQ(grid.DefaultColWidth, 200); // the cell's own margin scales too
  grid.WaitForThumbnails();
  ASSERT_EQ(grid.Thumbnail(2).Width(), 160);
  EXPECT_EQ(grid.Thumbnail(2).Height(), 120);
  EXPECT_EQ(grid.ItemOfCell(grid.Col, grid.Row), 2);
  // The marks come from the viewer file read at Show() and must survive the new layout.
  EXPECT_TRUE(grid.CheckMark(0));
  EXPECT_FALSE(grid.CheckMark(1));
  EXPECT_EQ(model.CurrentIndex, 2);
  ASSERT_EQ(model.Previews[0].State.Picture.Width(), 80);
  EXPECT_EQ(model.Previews[0].State.Picture.Height(), 60);
  EXPECT_EQ(model.Previews[0].State.ShownFile, Path("p2.bmp"));

  // Back on a screen of 96 dpi.
  ScaleForm(*root, FormScale(static_cast<TWindowDesc&>(*root), 96));
  model.Rescaled();
  EXPECT_EQ(grid.PictureWidth, 80);
  EXPECT_EQ(grid.ColCount, 2);
  EXPECT_EQ(grid.ItemOfCell(grid.Col, grid.Row), 2);
  EXPECT_EQ(model.Previews[0].State.Picture.Width(), 40);
}
