#pragma once
// The bit button's glyph and caption (TBitBtn) without a window: which of the glyphs a state
// shows, how many glyphs a Glyph bitmap holds, and where glyph and caption stand in the button.
#include <cstdint>

#include "config/ControlDesc.h"

// The states whose glyphs a Glyph bitmap holds side by side, in this order.
enum class TBitBtnState { Up, Disabled, Down, Exclusive };

// How many glyphs a button draws from a Glyph bitmap of that size: NumGlyphs as the form text
// gave it after the glyph; otherwise, when the width is a multiple of the height, that
// multiple (1 beyond 4), else NumGlyphs. Always 1 to 4.
int32_t GlyphCount(const TButtonDesc& button, int32_t bitmapWidth, int32_t bitmapHeight);

struct TGlyphChoice {
  int32_t Index = 0;     // which glyph of the bitmap, from 0
  bool Grayed = false;   // a disabled button without a glyph of its own: drawn grayed
};
TGlyphChoice ChooseGlyph(TBitBtnState state, int32_t count);

struct TGlyphPlace {
  int32_t GlyphX = 0, GlyphY = 0;
  int32_t TextX = 0, TextY = 0;
};
// Where the glyph (glyphW x glyphH, 0 x 0 when none) and the caption (textW x textH, 0 x 0
// when empty) go in a client area of clientW x clientH: centred across the layout's direction;
// along it Margin from the edge the glyph is on and Spacing between them, each -1 meaning
// "centred" (both -1: the free room split in three equal parts).
TGlyphPlace PlaceGlyph(int32_t clientW, int32_t clientH, int32_t glyphW, int32_t glyphH,
                       int32_t textW, int32_t textH, TButtonLayout layout, int32_t margin,
                       int32_t spacing);
