/*
 * Clipped row-by-row copies between images, and a stack of saved rectangles whose pixels share one
 * buffer.
 */
#include "core/Bitmap32.h"

#include <algorithm>

void TBitmap32::Draw(int dx, int dy, const TBitmap32& other) {
  // With dx = -3 the copy starts at column 0 here and at column 3 of the source.
  int x0 = std::max(0, dx), y0 = std::max(0, dy);
  int x1 = std::min(FWidth, dx + other.Width()), y1 = std::min(FHeight, dy + other.Height());
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y)
    std::memcpy(Row(y) + x0, other.Row(y - dy) + (x0 - dx), size_t(x1 - x0) * sizeof(TColor32));
}

void TCoveredPixels::Save(const TBitmap32& image, int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, image.Width());
  y1 = std::min(y1, image.Height());
  if (x0 >= x1 || y0 >= y1) return;
  // The offset is taken before the pixels are appended, so it marks where this block starts.
  FBlocks.push_back({image.Width(), image.Height(), x0, y0, x1, y1, FPixels.size()});
  for (int y = y0; y < y1; ++y) FPixels.insert(FPixels.end(), image.Row(y) + x0, image.Row(y) + x1);
}

void TCoveredPixels::Restore(TBitmap32& image) {
  // Where blocks overlap, the earliest save goes back last, so the oldest pixels win.
  for (auto b = FBlocks.rbegin(); b != FBlocks.rend(); ++b) {
    if (b->ImageWidth != image.Width() || b->ImageHeight != image.Height()) continue;
    const size_t width = size_t(b->X1 - b->X0);
    const TColor32* from = FPixels.data() + b->Offset;
    for (int y = b->Y0; y < b->Y1; ++y, from += width)
      std::memcpy(image.Row(y) + b->X0, from, width * sizeof(TColor32));
  }
  Clear();
}
