/*
 * Computes which glyph a button shows and where glyph and caption go, from plain numbers and
 * without drawing. GlyphCount gives the count that ChooseGlyph checks a state against; PlaceGlyph
 * works separately on measured sizes.
 */
#include "config/BitBtnGlyph.h"

#include <algorithm>

int32_t GlyphCount(const TButtonDesc& button, int32_t bitmapWidth, int32_t bitmapHeight) {
  int32_t count = button.NumGlyphs;
  if (button.NumGlyphsFromGlyph && bitmapHeight > 0 && bitmapWidth % bitmapHeight == 0) {
    // A 64 x 16 bitmap gives 4 glyphs; 80 x 16 gives 5 and falls back to 1.
    count = bitmapWidth / bitmapHeight;
    if (count > 4) count = 1;
  }
  return std::clamp(count, 1, 4);
}

TGlyphChoice ChooseGlyph(TBitBtnState state, int32_t count) {
  int32_t index = int32_t(state);
  // With 2 glyphs, Down (2) shows glyph 0 ungrayed.
  if (index < count) return {index, false};
  return {0, state == TBitBtnState::Disabled};
}

TGlyphPlace PlaceGlyph(int32_t clientW, int32_t clientH, int32_t glyphW, int32_t glyphH,
                       int32_t textW, int32_t textH, TButtonLayout layout, int32_t margin,
                       int32_t spacing) {
  TGlyphPlace p;
  bool across = layout == blGlyphLeft || layout == blGlyphRight;
  if (across) {
    p.GlyphY = (clientH - glyphH + 1) / 2;
    p.TextY = (clientH - textH + 1) / 2;
  } else {
    p.GlyphX = (clientW - glyphW + 1) / 2;
    p.TextX = (clientW - textW + 1) / 2;
  }
  // Must come before the -1 tests, so that a lone glyph or caption is centred rather than placed
  // at a third.
  if (textW == 0 || glyphW == 0) spacing = 0;
  int32_t client = across ? clientW : clientH;
  int32_t glyph = across ? glyphW : glyphH;
  int32_t text = across ? textW : textH;
  if (margin == -1) {
    if (spacing == -1) {
      // Client 100, glyph 16 and text 40 leave 44, so margin and spacing are 14: with blGlyphLeft
      // the glyph starts at 14, the text at 44.
      margin = (client - glyph - text) / 3;
      spacing = margin;
    } else {
      margin = (client - glyph - spacing - text + 1) / 2;
    }
  } else if (spacing == -1) {
    spacing = (client - margin - glyph - text) / 2;
  }
  switch (layout) {
  case blGlyphLeft:
    p.GlyphX = margin;
    p.TextX = p.GlyphX + glyphW + spacing;
    break;
  case blGlyphRight:
    p.GlyphX = clientW - margin - glyphW;
    p.TextX = p.GlyphX - spacing - textW;
    break;
  case blGlyphTop:
    p.GlyphY = margin;
    p.TextY = p.GlyphY + glyphH + spacing;
    break;
  case blGlyphBottom:
    p.GlyphY = clientH - margin - glyphH;
    p.TextY = p.GlyphY - spacing - textH;
    break;
  }
  return p;
}
