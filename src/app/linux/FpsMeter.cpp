/*
 * Averages the frame rate and the pass time over stretches of at least a second and paints the
 * result as bitmap text into the caller's pixels. Pass gathers the sums and rewrites the text when
 * a stretch ends; Draw only reads that text, so it changes nothing in the measurement.
 */
#include "app/linux/FpsMeter.h"

#include <cstdio>
#include <cstring>

namespace {
// 5x7 glyphs, one byte a row, the top bit of the five the left pixel.
struct TGlyph {
  char C;
  uint8_t Rows[7];
};
constexpr TGlyph Glyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {' ', {0, 0, 0, 0, 0, 0, 0}},
};
constexpr int Scale = 2;
// Five glyph columns and one blank, doubled: 12 pixels a character.
constexpr int Advance = 6 * Scale;
constexpr int Margin = 6;
} // namespace

void TFpsMeter::Pass(uint32_t tick, double passMs) {
  if (!FStarted) {
    FStarted = true;
    FSince = tick;
  }
  ++FFrames;
  FPassMs += passMs;
  // Unsigned subtraction stays right when the tick wraps: from 0xFFFFFF00 to 0x000002E8 is 1000
  // ms.
  const uint32_t elapsed = tick - FSince;
  if (elapsed < 1000) return;
  char text[64];
  // Divides by the real length of the stretch, not by a flat second: 60 frames in 1200 ms give
  // 50.0. FFrames is at least 1 here, since this pass was just counted.
  std::snprintf(text, sizeof text, "FPS %.1f  PASS %.1f MS", FFrames * 1000.0 / elapsed,
                FPassMs / FFrames);
  FText = text;
  FSince = tick;
  FFrames = 0;
  FPassMs = 0;
}

void TFpsMeter::Draw(uint32_t* pixels, int32_t pitch, int32_t width, int32_t height) const {
  const int32_t boxW = int32_t(FText.size()) * Advance + 2 * Margin, boxH = 7 * Scale + 2 * Margin;
  const int32_t left = 0, top = height - boxH;
  // A box that does not fit is left out entirely, which keeps the loops below inside the image.
  // "FPS -" needs 5 * 12 + 12 = 72 by 14 + 12 = 26 pixels.
  if (top < 0 || boxW > width) return;
  for (int32_t y = top; y < height; ++y)
    for (int32_t x = left; x < left + boxW; ++x) pixels[size_t(y) * size_t(pitch) + size_t(x)] = 0xFF000000u;
  int32_t x0 = left + Margin;
  for (char c : FText) {
    for (const TGlyph& g : Glyphs) {
      if (g.C != c) continue;
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col) {
          if (!(g.Rows[row] & (0x10 >> col))) continue;
          for (int dy = 0; dy < Scale; ++dy)
            for (int dx = 0; dx < Scale; ++dx) {
              const int32_t px = x0 + col * Scale + dx, py = top + Margin + row * Scale + dy;
              pixels[size_t(py) * size_t(pitch) + size_t(px)] = 0xFFFFFF00u;
            }
        }
    }
    // A character without a glyph draws nothing but still takes its place.
    x0 += Advance;
  }
}
