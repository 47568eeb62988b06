#pragma once
// The preview control's logic (TQvPreview) without a window: the picture it shows for a file.
#include <cstdint>
#include <string>

#include "core/Bitmap32.h"

class TQvPreviewState {
public:
  // A larger control gets an empty picture: 4096 x 4096 pixels are 64 MiB, a fair share of a
  // 32-bit process.
  static constexpr int32_t MaxSide = 4096;

  std::string ShownFile; // the path last shown
  bool Stretch = false;
  TBitmap32 Picture; // what the control draws, at the control's size

  // ShownFile = path, stretching on; the source is a living picture's full picture (Load) or a
  // JPEG, BMP or GIF at its own size; it is resized smoothly into a bitmap of the control's
  // size, which becomes the picture. Another extension gives no source and an empty bitmap.
  // A file that does not load throws EError with the reason, and the picture stays.
  void ShowFile(const std::string& path, int32_t width, int32_t height);
};
