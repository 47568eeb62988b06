// Forms on screens of another DPI: the scale of a form, the pixel values of a built tree
// multiplied by it, the thumbnail grid's own margins, and the form's pictures resized smoothly
// with their transparent colour kept clean.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "config/FormBuilder.h"
#include "config/FormScale.h"
#include "config/ThumbnailGrid.h"
#include "core/Arith.h"

namespace {
TWindowDesc& WindowOf(TControlDesc& root) {
  return dynamic_cast<TWindowDesc&>(root);
}

TControlDesc& Named(TControlDesc& root, const std::string& name) {
  for (TControlDesc* c : root.Components)
    if (c->Name == name) return *c;
  throw std::runtime_error("no control " + name);
}

// A form of every kind of pixel value the scaling touches.
const char* const FormText =
    "object MainWindow: TfmQvConfigWindow\n"
    "  Left = 200\n  Top = 120\n  ClientWidth = 560\n  ClientHeight = 400\n"
    "  Font.Height = -11\n  TextHeight = 13\n  BorderWidth = 3\n"
    "  Constraints.MinWidth = 300\n  Constraints.MaxHeight = 700\n"
    "  HorzScrollBar.Range = 800\n"
    "  object lbl: TLabel\n    Left = 18\n    Top = 12\n    Width = 420\n    Height = 26\n"
    "    Font.Height = -20\n    ParentFont = False\n  end\n"
    "  object big: TLabel\n    Font.Height = 16\n    ParentFont = False\n  end\n"
    "  object btn: TBitBtn\n    Left = 5\n    Top = 7\n    Width = 75\n    Height = 25\n"
    "    Spacing = 4\n  end\n"
    "  object btnMargin: TBitBtn\n    Margin = 2\n  end\n"
    "  object pnl: TPanel\n    Left = 10\n    Top = 10\n    Width = 100\n    Height = 50\n"
    "    BevelWidth = 2\n    BorderWidth = 1\n"
    "    object shp: TMyShape\n      Left = 1\n      Top = 2\n      Width = 30\n"
    "      Height = 30\n      Pen.Width = 3\n    end\n"
    "  end\n"
    "  object tabs: TPageControl\n    Width = 200\n    Height = 100\n    TabHeight = 20\n"
    "    TabWidth = 60\n  end\n"
    "  object grid: TQvThumbnail2\n    Left = 10\n    Top = 28\n    Width = 416\n"
    "    Height = 250\n    DefaultColWidth = 100\n    DefaultRowHeight = 80\n"
    "    ColWidths = (\n      100\n      51)\n    PictureWidth = 80\n    PictureHeight = 60\n"
    "  end\n"
    "  object tmr: TTimer\n    Left = 40\n    Top = 44\n  end\n"
    "end\n";

// Every pixel value of the tree, one line per control, to compare whole trees.
std::string Dump(TControlDesc& root) {
  std::ostringstream out;
  std::vector<TControlDesc*> all{&root};
  all.insert(all.end(), root.Components.begin(), root.Components.end());
  for (TControlDesc* c : all) {
    out << c->Name << ' ' << c->Left << ' ' << c->Top << ' ' << c->Width << ' ' << c->Height
        << ' ' << c->Font.Height << ' ' << c->Constraints.MinWidth << ' '
        << c->Constraints.MaxHeight;
    if (auto* w = dynamic_cast<TWindowDesc*>(c))
      out << ' ' << w->ClientWidth << ' ' << w->ClientHeight << ' ' << w->BorderWidth << ' '
          << w->TextHeight << ' ' << w->HorzScrollBar.Range << ' ' << w->PixelsPerInch;
    if (auto* b = dynamic_cast<TButtonDesc*>(c)) out << ' ' << b->Margin << ' ' << b->Spacing;
    if (auto* p = dynamic_cast<TPanelDesc*>(c)) out << ' ' << p->BevelWidth << ' ' << p->BorderWidth;
    if (auto* s = dynamic_cast<TShapeDesc*>(c)) out << ' ' << s->PenWidth;
    if (auto* t = dynamic_cast<TPageControlDesc*>(c)) out << ' ' << t->TabHeight << ' ' << t->TabWidth;
    if (auto* g = dynamic_cast<TThumbnailDesc*>(c)) {
      out << ' ' << g->DefaultColWidth << ' ' << g->DefaultRowHeight << ' ' << g->PictureWidth
          << ' ' << g->PictureHeight << ' ' << g->GridLineWidth;
      for (int32_t v : g->ColWidths) out << ' ' << v;
      out << ' ' << g->CellScale.Num << '/' << g->CellScale.Den;
    }
    out << '\n';
  }
  return out.str();
}

TBitmap32 Flat(int w, int h, TColor32 c) {
  return TBitmap32(w, h, c);
}
} // namespace

TEST(FormScale, ValuesAreMultipliedAsMulDivRoundsAndKeptInsideThirtyTwoBits) {
  struct {
    int32_t value, num, den, result;
  } cases[] = {
      {10, 3, 2, 15},   {11, 3, 2, 17},   {-11, 3, 2, -17}, {1, 3, 2, 2},
      {0, 3, 2, 0},     {-1, 2, 1, -2},   {5, 1, 2, 3},     {-5, 1, 2, -3},
      {7, 4, 5, 6},     {13, 4, 5, 10},   {-20, 1, 1, -20},
      {INT32_MAX, 2, 1, INT32_MAX},       {INT32_MIN, 2, 1, INT32_MIN},
      {INT32_MAX, 1, 2, 1073741824},      {2000000000, 3, 2, INT32_MAX},
  };
  for (const auto& c : cases)
    EXPECT_EQ((TScaleRatio{c.num, c.den}.Apply(c.value)), c.result)
        << c.value << " x " << c.num << "/" << c.den;
  // Within 32 bits it is MulDiv itself.
  for (TScaleRatio r : {TScaleRatio{3, 2}, TScaleRatio{2, 1}, TScaleRatio{4, 5}, TScaleRatio{5, 4}})
    for (int32_t v = -1000; v <= 1000; ++v) ASSERT_EQ(r.Apply(v), MulDiv(v, r.Num, r.Den)) << v;
}

TEST(FormScale, TheScaleIsTheScreensDpiOverTheFormsPixelsPerInch) {
  struct {
    const char* props; // of the form
    int32_t screen;
    TScaleRatio scale;
  } cases[] = {
      {"PixelsPerInch = 96", 144, {3, 2}},
      {"PixelsPerInch = 96", 192, {2, 1}},
      {"PixelsPerInch = 96", 96, {1, 1}},
      {"PixelsPerInch = 96", 120, {5, 4}},
      {"PixelsPerInch = 120", 96, {4, 5}},
      {"PixelsPerInch = 144", 144, {1, 1}},
      {"PixelsPerInch = 120", 144, {6, 5}},
      {"", 144, {3, 2}},                        // missing: 96
      {"PixelsPerInch = 0", 144, {3, 2}},       // 0 and absurd values: 96
      {"PixelsPerInch = -96", 192, {2, 1}},
      {"PixelsPerInch = 100000", 192, {2, 1}},
      {"PixelsPerInch = 12", 192, {2, 1}},
      {"PixelsPerInch = 96\n  Scaled = False", 192, {1, 1}}, // the form asks not to scale
      {"PixelsPerInch = 96", 0, {1, 1}},         // a screen DPI no system gives: 96
      {"PixelsPerInch = 96", 100000, {1, 1}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TControlDesc> root =
        CreateFormFromText(std::string("object W: TForm\n  ") + c.props + "\nend\n");
    EXPECT_EQ(FormScale(WindowOf(*root), c.screen), c.scale) << c.props << " at " << c.screen;
  }
}

TEST(FormScale, EveryPixelValueOfTheTreeIsScaled) {
  std::unique_ptr<TControlDesc> root = CreateFormFromText(FormText);
  ScaleForm(*root, {3, 2});
  TWindowDesc& w = WindowOf(*root);
  // The form: its client size, font and pixel values; its place on the screen stays.
  EXPECT_EQ(w.Left, 200);
  EXPECT_EQ(w.Top, 120);
  EXPECT_EQ(w.ClientWidth, 840);
  EXPECT_EQ(w.ClientHeight, 600);
  EXPECT_EQ(w.Font.Height, -17);
  EXPECT_EQ(w.TextHeight, 20);
  EXPECT_EQ(w.BorderWidth, 5);
  EXPECT_EQ(w.Constraints.MinWidth, 450);
  EXPECT_EQ(w.Constraints.MaxHeight, 1050);
  EXPECT_EQ(w.Constraints.MaxWidth, 0); // 0: no constraint, still none
  EXPECT_EQ(w.HorzScrollBar.Range, 1200);
  EXPECT_EQ(w.PixelsPerInch, 144);
  EXPECT_EQ(w.Scale, (TScaleRatio{3, 2}));

  TControlDesc& lbl = Named(*root, "lbl");
  EXPECT_EQ(lbl.Left, 27);
  EXPECT_EQ(lbl.Top, 18);
  EXPECT_EQ(lbl.Width, 630);
  EXPECT_EQ(lbl.Height, 39);
  EXPECT_EQ(lbl.Font.Height, -30);
  EXPECT_EQ(Named(*root, "big").Font.Height, 24); // a cell height stays positive

  auto& btn = dynamic_cast<TButtonDesc&>(Named(*root, "btn"));
  EXPECT_EQ(btn.Left, 8); // 7.5 rounds away from zero
  EXPECT_EQ(btn.Top, 11);
  EXPECT_EQ(btn.Width, 113);
  EXPECT_EQ(btn.Height, 38);
  EXPECT_EQ(btn.Margin, -1); // -1: centred, not a pixel value
  EXPECT_EQ(btn.Spacing, 6);
  EXPECT_EQ(dynamic_cast<TButtonDesc&>(Named(*root, "btnMargin")).Margin, 3);

  auto& pnl = dynamic_cast<TPanelDesc&>(Named(*root, "pnl"));
  EXPECT_EQ(pnl.BevelWidth, 3);
  EXPECT_EQ(pnl.BorderWidth, 2);
  auto& shp = dynamic_cast<TShapeDesc&>(Named(*root, "shp"));
  EXPECT_EQ(shp.Left, 2); // inside the panel, in the panel's pixels
  EXPECT_EQ(shp.Top, 3);
  EXPECT_EQ(shp.Width, 45);
  EXPECT_EQ(shp.PenWidth, 5);
  auto& tabs = dynamic_cast<TPageControlDesc&>(Named(*root, "tabs"));
  EXPECT_EQ(tabs.TabHeight, 30);
  EXPECT_EQ(tabs.TabWidth, 90);

  auto& grid = dynamic_cast<TThumbnailDesc&>(Named(*root, "grid"));
  EXPECT_EQ(grid.Width, 624);
  EXPECT_EQ(grid.PictureWidth, 120);
  EXPECT_EQ(grid.PictureHeight, 90);
  EXPECT_EQ(grid.DefaultColWidth, 150);
  EXPECT_EQ(grid.DefaultRowHeight, 120);
  EXPECT_EQ(grid.ColWidths, (std::vector<int32_t>{150, 77}));
  EXPECT_EQ(grid.GridLineWidth, 2);
  EXPECT_EQ(grid.CellScale, (TScaleRatio{3, 2}));

  // A timer is no control on the screen.
  TControlDesc& tmr = Named(*root, "tmr");
  EXPECT_EQ(tmr.Left, 40);
  EXPECT_EQ(tmr.Top, 44);
}

TEST(FormScale, NothingChangesAtAScaleOfOne) {
  std::unique_ptr<TControlDesc> plain = CreateFormFromText(FormText);
  for (TScaleRatio one : {TScaleRatio{1, 1}, FormScale(WindowOf(*plain), 96)}) {
    std::unique_ptr<TControlDesc> root = CreateFormFromText(FormText);
    ScaleForm(*root, one);
    EXPECT_EQ(Dump(*root), Dump(*plain));
    EXPECT_EQ(WindowOf(*root).Scale, (TScaleRatio{1, 1}));
  }
}

TEST(FormScale, UnsetSizesStayUnsetAndHugeValuesStayInsideThirtyTwoBits) {
  std::unique_ptr<TControlDesc> root = CreateFormFromText(
      "object W: TForm\n  Width = 300\n  Height = 200\n"
      "  object pv: TQvPreview\n    Left = -2000000000\n    Width = 2000000000\n"
      "    Height = 1000000\n  end\nend\n");
  ScaleForm(*root, {2, 1});
  TWindowDesc& w = WindowOf(*root);
  EXPECT_EQ(w.ClientWidth, -1);
  EXPECT_EQ(w.ClientHeight, -1);
  EXPECT_EQ(w.Width, 600);
  EXPECT_EQ(w.Height, 400);
  TControlDesc& pv = Named(*root, "pv");
  EXPECT_EQ(pv.Left, INT32_MIN);
  EXPECT_EQ(pv.Width, INT32_MAX);
  EXPECT_EQ(pv.Height, 2000000);
}

TEST(FormScale, TheGridsCellsScaleWithTheirPictures) {
  std::unique_ptr<TControlDesc> plainRoot = CreateFormFromText(FormText);
  std::unique_ptr<TControlDesc> scaledRoot = CreateFormFromText(FormText);
  ScaleForm(*scaledRoot, {2, 1});
  std::vector<std::string> items(10, "missing.jpg");
  TThumbnailGrid plain(dynamic_cast<TThumbnailDesc&>(Named(*plainRoot, "grid")));
  TThumbnailGrid scaled(dynamic_cast<TThumbnailDesc&>(Named(*scaledRoot, "grid")));
  for (TThumbnailGrid* g : {&plain, &scaled}) {
    g->ShowCheckBox = true;
    g->SetItems(&items);
    g->SetCheckMark(0, true);
  }
  // Twice the pictures, twice the cells: the same columns and rows.
  EXPECT_EQ(plain.DefaultColWidth, 100);
  EXPECT_EQ(scaled.DefaultColWidth, 200);
  EXPECT_EQ(scaled.DefaultRowHeight, 2 * plain.DefaultRowHeight);
  EXPECT_EQ(scaled.ColCount, plain.ColCount);
  EXPECT_EQ(scaled.RowCount, plain.RowCount);
  // Every place of a drawn cell is twice its place at the plain scale.
  auto twice = [](TGridRect r) { return TGridRect{2 * r.Left, 2 * r.Top, 2 * r.Right, 2 * r.Bottom}; };
  auto twiceP = [](TGridPoint p) { return TGridPoint{2 * p.X, 2 * p.Y}; };
  for (bool selected : {false, true})
    for (bool title : {false, true}) {
      plain.SetShowTitle(title);
      scaled.SetShowTitle(title);
      TGridRect cell{100, 80, 200, 80 + plain.DefaultRowHeight};
      TCellPaint a = plain.PaintCell(1, 1, cell, selected, 0xFFFFFF, 0xFF0000);
      TCellPaint b = scaled.PaintCell(1, 1, twice(cell), selected, 0xFFFFFF, 0xFF0000);
      EXPECT_EQ(b.Frame, twice(a.Frame));
      EXPECT_EQ(b.FramePenWidth, 2 * a.FramePenWidth);
      EXPECT_EQ(b.Thumbnail, twiceP(a.Thumbnail));
      EXPECT_EQ(b.CheckBoxRect, twice(a.CheckBoxRect));
      EXPECT_EQ(b.CheckInnerFrame, twice(a.CheckInnerFrame));
      EXPECT_EQ(b.CheckBoxPenWidth, 2);
      EXPECT_EQ(b.CheckLinePenWidth, 4);
      for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(b.CheckPixels[i], twiceP(a.CheckPixels[i]));
        for (int j = 0; j < 2; ++j) EXPECT_EQ(b.CheckLines[i][j], twiceP(a.CheckLines[i][j]));
      }
      if (title) {
        EXPECT_EQ(b.TitleRect, twice(a.TitleRect));
      }
    }
  // The check-box area follows: x from 26 to 48, y from PictureHeight + 12 to + 34.
  EXPECT_TRUE(scaled.InCheckBox(0, 0, 26, 120 + 12));
  EXPECT_TRUE(scaled.InCheckBox(0, 0, 48, 120 + 34));
  EXPECT_FALSE(scaled.InCheckBox(0, 0, 25, 120 + 20));
  EXPECT_FALSE(scaled.InCheckBox(0, 0, 30, 120 + 35));
}

TEST(FormScale, PicturesAreResizedSmoothly) {
  // A flat picture stays flat at its scaled size.
  TBitmap32 flat = ScaleFormImage(Flat(10, 6, Color32(10, 120, 200)), {3, 2}, nullptr);
  ASSERT_EQ(flat.Width(), 15);
  ASSERT_EQ(flat.Height(), 9);
  for (size_t i = 0; i < flat.PixelCount(); ++i) ASSERT_EQ(flat.Bits()[i], Color32(10, 120, 200));
  // An edge is blended, not doubled: between black and white lie greys.
  TBitmap32 edge(2, 1);
  edge.Pixel(0, 0) = Color32(0, 0, 0);
  edge.Pixel(1, 0) = Color32(255, 255, 255);
  TBitmap32 wide = ScaleFormImage(edge, {2, 1}, nullptr);
  ASSERT_EQ(wide.Width(), 4);
  EXPECT_EQ(wide.Pixel(0, 0), Color32(0, 0, 0));
  EXPECT_GT(RedOf(wide.Pixel(1, 0)), 0);
  EXPECT_LT(RedOf(wide.Pixel(1, 0)), RedOf(wide.Pixel(2, 0)));
  EXPECT_LT(RedOf(wide.Pixel(2, 0)), 255);
  EXPECT_EQ(wide.Pixel(3, 0), Color32(255, 255, 255));
  // Smaller too, and never below a pixel a side.
  EXPECT_EQ(ScaleFormImage(Flat(10, 6, 0), {4, 5}, nullptr).Width(), 8);
  EXPECT_EQ(ScaledPictureSide(1, {1, 3}), 1);
  EXPECT_EQ(ScaledPictureSide(0, {2, 1}), 0);
  // At a scale of 1 the picture is the same; an empty one stays empty.
  TBitmap32 same = ScaleFormImage(edge, {1, 1}, nullptr);
  EXPECT_EQ(same, edge);
  EXPECT_TRUE(ScaleFormImage(TBitmap32(), {2, 1}, nullptr).Empty());
  // A picture that would grow beyond the limit stays as it is.
  EXPECT_EQ(ScaleFormImage(Flat(5000, 1, 0), {2, 1}, nullptr).Width(), 5000);
}

TEST(FormScale, TheTransparentColourStaysCleanInAScaledPicture) {
  // 24 x 24: magenta corners of 6 x 6 (the transparent colour) around a blue body.
  const TColor32 key = Color32(255, 0, 255), body = Color32(200, 40, 20);
  TBitmap32 button(24, 24, body);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      if ((x < 6 || x >= 18) && (y < 6 || y >= 18)) button.Pixel(x, y) = key;
  struct {
    TScaleRatio scale;
    int side, corner;
  } cases[] = {{{3, 2}, 36, 9}, {{2, 1}, 48, 12}, {{5, 4}, 30, 7}};
  for (const auto& c : cases) {
    TBitmap32 scaled = ScaleFormImage(button, c.scale, &key);
    ASSERT_EQ(scaled.Width(), c.side);
    ASSERT_EQ(scaled.Height(), c.side);
    // Every pixel is the key or the body exactly: no magenta fringe, no washed-out key.
    int keyed = 0;
    for (size_t i = 0; i < scaled.PixelCount(); ++i) {
      TColor32 p = scaled.Bits()[i];
      ASSERT_TRUE(p == key || p == body) << std::hex << p;
      keyed += p == key;
    }
    // The corners scale with the picture (a 5/4 corner of 7.5 pixels takes 7).
    EXPECT_EQ(keyed, 4 * c.corner * c.corner) << c.side;
    EXPECT_EQ(scaled.Pixel(0, 0), key);
    EXPECT_EQ(scaled.Pixel(c.side / 2, c.side / 2), body);
    EXPECT_EQ(scaled.Pixel(c.side - 1, 0), key);
  }
  // A mix of two opaque colours that comes out as the key is moved off it.
  TBitmap32 two(2, 1);
  two.Pixel(0, 0) = Color32(0, 0, 0);
  two.Pixel(1, 0) = Color32(0, 0, 8);
  const TColor32 nearKey = Color32(0, 0, 2);
  TBitmap32 wide = ScaleFormImage(two, {2, 1}, &nearKey);
  EXPECT_EQ(wide.Pixel(1, 0), Color32(0, 0, 3));
  EXPECT_EQ(wide.Pixel(2, 0), Color32(0, 0, 6));
}

TEST(FormScale, AnImageControlsPictureIsResizedOnceToTheSizeItIsDrawnAt) {
  struct {
    bool stretch, proportional;
    int32_t pw, ph, bw, bh, dw, dh;
  } sizes[] = {
      {false, false, 40, 30, 100, 100, 40, 30},   // its own size
      {true, false, 40, 30, 100, 50, 100, 50},    // over the control
      {true, true, 40, 30, 100, 100, 100, 75},    // fitted, keeping proportions
      {true, true, 30, 40, 100, 100, 75, 100},
      {false, true, 40, 30, 100, 100, 40, 30},    // proportional alone never enlarges
      {false, true, 400, 300, 100, 100, 100, 75}, // but it shrinks
  };
  for (const auto& c : sizes) {
    TImageDesc image(TFormClass::Image);
    image.Stretch = c.stretch;
    image.Proportional = c.proportional;
    int32_t dw = 0, dh = 0;
    ImageDrawSize(image, c.pw, c.ph, c.bw, c.bh, dw, dh);
    EXPECT_EQ(dw, c.dw) << c.stretch << c.proportional << " " << c.pw << "x" << c.ph;
    EXPECT_EQ(dh, c.dh) << c.stretch << c.proportional << " " << c.pw << "x" << c.ph;
  }

  const TBitmap32 picture = Flat(10, 10, Color32(1, 2, 3));
  struct {
    bool stretch, proportional, autoSize;
    int32_t width, height; // the control's, scaled
    TScaleRatio scale;
    int32_t w, h;
  } cases[] = {
      {true, false, false, 100, 50, {2, 1}, 100, 50},  // to the control's size
      {true, true, false, 100, 50, {2, 1}, 50, 50},    // to the fitted size
      {false, false, false, 100, 50, {2, 1}, 20, 20},  // to its scaled size
      {true, false, true, 100, 50, {2, 1}, 20, 20},    // AutoSize: the control takes it
      {true, false, false, 100000, 50, {2, 1}, 20, 20}, // beyond the limits: its scaled size
      {true, false, false, 100, 50, {1, 1}, 10, 10},   // scale 1: as it stands
  };
  for (const auto& c : cases) {
    TImageDesc image(TFormClass::Image);
    image.Stretch = c.stretch;
    image.Proportional = c.proportional;
    image.AutoSize = c.autoSize;
    image.Width = c.width;
    image.Height = c.height;
    TBitmap32 scaled = ScaleImageControlPicture(picture, image, c.scale, nullptr);
    EXPECT_EQ(scaled.Width(), c.w) << c.width << " " << c.stretch << c.proportional << c.autoSize;
    EXPECT_EQ(scaled.Height(), c.h) << c.width << " " << c.stretch << c.proportional << c.autoSize;
    EXPECT_EQ(scaled.Pixel(scaled.Width() - 1, scaled.Height() - 1), Color32(1, 2, 3));
  }
}
