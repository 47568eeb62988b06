// The thumbnail grid on the screen as every toolkit shows it, and the form helpers the hosts
// share: which cells a scrolled grid shows, what a press and the keys do, the scroll bar; the
// Return and Escape buttons; the background under a host's controls; hints; a picture's copy
// with its transparent colour left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/FormBuilder.h"
#include "config/FormControls.h"
#include "config/FormPicture.h"
#include "config/ThumbnailView.h"

namespace {
// Ten items in a grid of 416 x 250 pixels: cells of 100 x 80, 4 columns and 3 rows, of which
// the client area shows 3 whole rows, or 2 when it is 200 high.
struct TTen {
  std::vector<std::string> Items = std::vector<std::string>(10, "missing.jpg");
  TThumbnailGrid Grid;
  TThumbnailView View{Grid};
  explicit TTen(int height = 200) {
    Grid.Width = 416;
    Grid.ShowCheckBox = true;
    Grid.SetItems(&Items);
    View.ClientWidth = 416;
    View.ClientHeight = height;
  }
};
} // namespace

TEST(ThumbnailView, MovingScrollsTheCurrentCellIntoView) {
  TTen t;
  EXPECT_EQ(t.View.VisibleLines(), 2);
  // The cell of item 9 (column 1, row 2) is below the two rows shown: the view scrolls by one.
  TThumbnailView::TChange change = t.View.MoveTo(1, 2);
  EXPECT_EQ(change.Selected, 9);
  EXPECT_EQ(t.View.First, 1);
  // Moving to where the grid is already reports nothing; moving past its end stays inside it.
  EXPECT_FALSE(t.View.MoveTo(1, 2).Selected);
  EXPECT_EQ(t.View.MoveTo(7, 9).Selected, 9); // the empty cell after the last item: item 9
  EXPECT_EQ(t.Grid.Col, 3);
  EXPECT_EQ(t.Grid.Row, 2);
  t.View.MoveTo(0, 0);
  EXPECT_EQ(t.View.First, 0);
}

TEST(ThumbnailView, CellsUnderThePointerFollowTheScrolling) {
  TTen t;
  t.View.ScrollTo(1);
  int32_t col = -1, row = -1;
  TGridRect cell;
  ASSERT_TRUE(t.View.CellAt(150, 10, col, row, cell));
  EXPECT_EQ(col, 1);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(cell, (TGridRect{100, 0, 200, 80}));
  EXPECT_FALSE(t.View.CellAt(420, 10, col, row, cell)); // right of the fourth column
  EXPECT_FALSE(t.View.CellAt(10, 170, col, row, cell)); // below the last row
  // The check box of the cell shown at (100, 0): x 113..124, y 66..77.
  EXPECT_TRUE(t.View.HandAt(113, 66));
  EXPECT_FALSE(t.View.HandAt(120, 40));
  std::vector<std::pair<int32_t, int32_t>> cells;
  t.View.ForEachCell({0, 0, 416, 200}, [&](int32_t c, int32_t r, const TGridRect&) { cells.push_back({c, r}); });
  ASSERT_EQ(cells.size(), 8u); // rows 1 and 2, four columns each (empty cells too)
  EXPECT_EQ(cells.front(), (std::pair<int32_t, int32_t>{0, 1}));
  EXPECT_EQ(cells.back(), (std::pair<int32_t, int32_t>{3, 2}));
}

TEST(ThumbnailView, PressOnACheckBoxTogglesAndSelects) {
  TTen t;
  // On the check box of item 1: its mark toggles and it becomes current.
  TThumbnailView::TChange change = t.View.Press(113, 66);
  EXPECT_TRUE(change.MarkChanged);
  EXPECT_EQ(change.Selected, 1);
  EXPECT_TRUE(t.Grid.CheckMark(1));
  // On the thumbnail of item 2: no mark changes.
  change = t.View.Press(230, 30);
  EXPECT_FALSE(change.MarkChanged);
  EXPECT_EQ(change.Selected, 2);
  // The space bar toggles the current item's mark; the arrows move.
  EXPECT_TRUE(t.View.Key(TThumbnailView::TKey::Space).MarkChanged);
  EXPECT_TRUE(t.Grid.CheckMark(2));
  EXPECT_EQ(t.View.Key(TThumbnailView::TKey::Down).Selected, 6);
  EXPECT_EQ(t.View.Key(TThumbnailView::TKey::Left).Selected, 5);
}

TEST(ThumbnailView, ScrollBarKeepsTheLastPageFull) {
  TTen t;
  TThumbnailView::TScrollBar bar = t.View.ScrollBar();
  EXPECT_TRUE(bar.Vertical);
  EXPECT_EQ(bar.Max, 2);
  EXPECT_EQ(bar.Page, 2);
  t.View.ScrollBarMoved(2); // the last page shows rows 1 and 2
  EXPECT_EQ(t.View.First, 1);
  t.View.Wheel(false);
  EXPECT_EQ(t.View.First, 2); // the wheel goes one row on, up to the last row
  t.View.Wheel(false);
  EXPECT_EQ(t.View.First, 2);
  t.Grid.SetMultiRows(false); // all items in one row: the bar runs along the columns
  EXPECT_FALSE(t.View.ScrollBar().Vertical);
  EXPECT_EQ(t.View.ScrollBar().Max, 9);
}

TEST(FormControls, ReturnAndEscapeButtons) {
  TButtonDesc plain(TFormClass::Button), ok(TFormClass::Button), cancel(TFormClass::BitBtn);
  ok.Default = true;
  cancel.Cancel = true;
  std::vector<TDialogButton> buttons = {{&plain, true}, {&ok, true}, {&cancel, true}};
  EXPECT_EQ(DialogKeyButton(false, buttons, -1), 1); // Return: the Default button
  EXPECT_EQ(DialogKeyButton(false, buttons, 0), 0);  // ... unless a button has the focus
  EXPECT_EQ(DialogKeyButton(true, buttons, 0), 2);   // Escape: the Cancel button
  buttons[1].Usable = buttons[2].Usable = false;     // hidden or disabled ones take no key
  EXPECT_EQ(DialogKeyButton(false, buttons, -1), -1);
  EXPECT_EQ(DialogKeyButton(true, buttons, -1), -1);
}

TEST(FormControls, BackgroundHintAndFontComeFromTheTree) {
  auto root = CreateFormFromText("object F: TForm\n  Color = clBlack\n  ShowHint = True\n"
                                 "  Font.Name = 'Verdana'\n"
                                 "  object P: TPanel\n    Color = clRed\n    ParentColor = False\n"
                                 "    object L: TLabel\n      Hint = 'Next|the next picture'\n    end\n"
                                 "  end\n"
                                 "  object Q: TPanel\n  end\n"
                                 "  object T: TPageControl\n    object S: TTabSheet\n    end\n  end\n"
                                 "end\n");
  ASSERT_EQ(root->Components.size(), 5u);
  TControlDesc& p = *root->Components[0];
  TControlDesc& l = *root->Components[1];
  TControlDesc& q = *root->Components[2];
  TControlDesc& s = *root->Components[4];
  EXPECT_EQ(BackgroundColorOf(*root), clBlack);
  EXPECT_EQ(BackgroundColorOf(p), 0x0000FF); // a panel of its own colour
  EXPECT_EQ(BackgroundColorOf(q), clBlack);  // a panel of its parent's
  EXPECT_EQ(BackgroundColorOf(s), clBtnFace); // a tab sheet
  EXPECT_EQ(HintOf(l), "Next"); // the short part, shown as the form says
  EXPECT_EQ(EffectiveFont(l).Name, "Verdana");
  l.ParentShowHint = false;
  EXPECT_EQ(HintOf(l), "");
}

TEST(FormPicture, CopyLeavesTheKeyColourOutAndStretches) {
  TFormPicture picture;
  picture.Image.SetSize(2, 2, 0xFF112233);
  picture.Image.Pixel(1, 1) = 0xFFFF00FF;
  picture.HasKey = true;
  picture.Key = 0xFFFF00FF;
  std::vector<uint32_t> pixels(8 * 4, 0xFF000000);
  TPixelTarget t{pixels.data(), 8, 4, 10, 20, 8};
  // Stretched to 4 x 4 at (12, 20) of the host, whose pixels start at (10, 20).
  DrawFormPicture(t, picture, {12, 20, 16, 24}, {0, 0, 100, 100}, true);
  EXPECT_EQ(pixels[2], 0xFF112233u);
  EXPECT_EQ(pixels[5], 0xFF112233u);
  EXPECT_EQ(pixels[2 * 8 + 4], 0xFF000000u); // the key colour's quarter is left out
  EXPECT_EQ(pixels[0], 0xFF000000u);         // outside the picture
  DrawFormPicture(t, picture, {12, 20, 16, 24}, {0, 0, 100, 100}, false);
  EXPECT_EQ(pixels[2 * 8 + 4], 0xFFFF00FFu); // drawn when the control is not transparent
  // A clip leaves the rest alone.
  std::fill(pixels.begin(), pixels.end(), 0xFF000000);
  DrawFormPicture(t, picture, {12, 20, 16, 24}, {12, 20, 13, 21}, false);
  EXPECT_EQ(pixels[2], 0xFF112233u);
  EXPECT_EQ(pixels[3], 0xFF000000u);
}
