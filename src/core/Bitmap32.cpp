#include "core/Bitmap32.h"

#include <algorithm>

void TBitmap32::Draw(int dx, int dy, const TBitmap32& other) {
  int x0 = std::max(0, dx), y0 = std::max(0, dy);
  int x1 = std::min(FWidth, dx + other.Width()), y1 = std::min(FHeight, dy + other.Height());
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y)
    std::memcpy(Row(y) + x0, other.Row(y - dy) + (x0 - dx), size_t(x1 - x0) * sizeof(TColor32));
}
