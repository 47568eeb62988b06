#pragma once
// The animated objects of a living picture. The list keeps the object text of its picture;
// the objects themselves are built from that text by the object subsystem, which also
// provides their starting and drawing. Until then the list holds no objects.
#include <string>

#include "core/Bitmap32.h"

class TAnimObjects {
public:
  void LoadFromText(const std::string& text) { FText = text; }
  void Clear() { FText.clear(); }
  const std::string& Text() const { return FText; }
  int Count() const { return 0; }

  // Gives every object the display size and the design size (the picture as loaded) and
  // restarts it.
  void Restart(int displayWidth, int displayHeight, int designWidth, int designHeight) {}
  // Draws every visible object onto `target`, in list order.
  void DrawVisible(TBitmap32& target) {}

private:
  std::string FText;
};
