// The bit button's glyphs: how many a Glyph bitmap holds, which one a state shows, and where
// glyph and caption stand in the button.
#include <gtest/gtest.h>

#include "config/BitBtnGlyph.h"
#include "config/FormBuilder.h"

namespace {
TButtonDesc& BitBtnOf(TControlDesc& root) { return dynamic_cast<TButtonDesc&>(*root.Children.at(0)); }

std::unique_ptr<TControlDesc> WithBitBtn(const std::string& props) {
  return CreateFormFromText("object MainWindow: TfmQvConfigWindow\n  object b: TBitBtn\n" + props +
                            "\n  end\nend\n");
}
} // namespace

TEST(BitBtnGlyph, TheCountComesFromTheBitmapUntilNumGlyphsIsGiven) {
  const std::string glyph = "Glyph.Data = {04000000424D0000}";
  struct {
    std::string props;
    int32_t width, height, count;
  } cases[] = {
      {"", 32, 16, 1},                           // no glyph read: NumGlyphs, 1
      {glyph, 32, 16, 2},                        // twice as wide as high
      {glyph, 64, 16, 4},
      {glyph, 80, 16, 1},                        // five: more than four gives one
      {glyph, 30, 16, 1},                        // no multiple: NumGlyphs stays
      {glyph + "\nNumGlyphs = 3", 32, 16, 3},    // written after the glyph, NumGlyphs holds
      {"NumGlyphs = 3\n" + glyph, 32, 16, 2},    // written before it, the glyph decides
      {"NumGlyphs = 3\n" + glyph, 30, 16, 3},
      {glyph + "\nNumGlyphs = 9", 32, 16, 4},    // beyond four gives four
      {glyph + "\nNumGlyphs = -2", 32, 16, 1},   // below zero gives one
      {"NumGlyphs = 2\nNumGlyphs = 0", 32, 16, 2}, // zero changes nothing
  };
  for (const auto& c : cases) {
    auto root = WithBitBtn(c.props);
    EXPECT_EQ(GlyphCount(BitBtnOf(*root), c.width, c.height), c.count) << c.props;
  }
}

TEST(BitBtnGlyph, EachStateShowsItsGlyphOrTheFirst) {
  using S = TBitBtnState;
  struct {
    S state;
    int32_t count, index;
    bool grayed;
  } cases[] = {
      {S::Up, 1, 0, false},       {S::Disabled, 1, 0, true}, {S::Down, 1, 0, false},
      {S::Disabled, 2, 1, false}, {S::Down, 2, 0, false},    {S::Down, 3, 2, false},
      {S::Exclusive, 3, 0, false}, {S::Exclusive, 4, 3, false},
  };
  for (const auto& c : cases) {
    TGlyphChoice choice = ChooseGlyph(c.state, c.count);
    EXPECT_EQ(choice.Index, c.index) << int(c.state) << " of " << c.count;
    EXPECT_EQ(choice.Grayed, c.grayed) << int(c.state) << " of " << c.count;
  }
}

TEST(BitBtnGlyph, GlyphAndCaptionPlaces) {
  struct {
    TButtonLayout layout;
    int32_t margin, spacing;
    int32_t glyphW, textW;
    TGlyphPlace want;
  } cases[] = {
      // A 120 x 40 button, a 16 x 16 glyph, a 28 x 13 caption: the pair centred, 4 apart.
      {blGlyphLeft, -1, 4, 16, 28, {36, 12, 56, 14}},
      {blGlyphRight, -1, 4, 16, 28, {68, 12, 36, 14}},
      // Both -1: the free room in three parts.
      {blGlyphLeft, -1, -1, 16, 28, {25, 12, 66, 14}},
      // A margin and a centred caption in the rest.
      {blGlyphLeft, 5, -1, 16, 28, {5, 12, 56, 14}},
      {blGlyphLeft, 5, 4, 16, 28, {5, 12, 25, 14}},
      // No caption or no glyph: no spacing.
      {blGlyphLeft, -1, 4, 16, 0, {52, 12, 68, 20}},
      {blGlyphLeft, -1, 4, 0, 28, {46, 20, 46, 14}},
  };
  for (const auto& c : cases) {
    int32_t glyphH = c.glyphW ? 16 : 0, textH = c.textW ? 13 : 0;
    TGlyphPlace p = PlaceGlyph(120, 40, c.glyphW, glyphH, c.textW, textH, c.layout, c.margin,
                               c.spacing);
    EXPECT_EQ(p.GlyphX, c.want.GlyphX) << c.layout << " " << c.margin << " " << c.spacing;
    EXPECT_EQ(p.GlyphY, c.want.GlyphY) << c.layout << " " << c.margin << " " << c.spacing;
    EXPECT_EQ(p.TextX, c.want.TextX) << c.layout << " " << c.margin << " " << c.spacing;
    EXPECT_EQ(p.TextY, c.want.TextY) << c.layout << " " << c.margin << " " << c.spacing;
  }
  // Above and below: centred across, along the height.
  TGlyphPlace top = PlaceGlyph(120, 60, 16, 16, 28, 13, blGlyphTop, -1, 4);
  EXPECT_EQ(top.GlyphX, 52);
  EXPECT_EQ(top.TextX, 46);
  EXPECT_EQ(top.GlyphY, 14); // (60 - 33 + 1) div 2
  EXPECT_EQ(top.TextY, 34);
  TGlyphPlace bottom = PlaceGlyph(120, 60, 16, 16, 28, 13, blGlyphBottom, -1, 4);
  EXPECT_EQ(bottom.GlyphY, 30);
  EXPECT_EQ(bottom.TextY, 13);
}
