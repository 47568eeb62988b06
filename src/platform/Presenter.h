#pragma once
// Puts frames on the screen: GDI onto the window, or DirectDraw in full-screen exclusive mode.
// The full-screen window chooses one presenter when it is shown and keeps it.
#include <cstdint>

#include "core/Bitmap32.h"

class IPresenter {
public:
  virtual ~IPresenter() = default;
  // The presentation size: the screen for GDI; for DirectDraw the back surface (the last
  // frame's size, the screen's before the first frame).
  virtual void Size(int32_t& width, int32_t& height) = 0;
  // GDI draws the frame with its top-left corner at (x, y). DirectDraw takes the frame as its
  // back surface and stretches it over the screen, when its surfaces can be drawn; x and y
  // are not used.
  virtual void Present(const TBitmap32& frame, int32_t x, int32_t y) = 0;
  // Present for a frame the caller draws anew before it is read again (a transition frame):
  // a presenter may take its pixels instead of copying them, leaving it with other pixels of
  // its size.
  virtual void PresentTaking(TBitmap32& frame, int32_t x, int32_t y) { Present(frame, x, y); }
  // The image the presenter shows from, of the presentation size, for a caller that draws a
  // whole frame at (0, 0) straight into it and then calls PresentDrawn; nullptr when the
  // presenter keeps no such image. Between DrawTarget and PresentDrawn the image holds no
  // frame, so nothing may Capture or Present in between.
  virtual TBitmap32* DrawTarget() { return nullptr; }
  // Shows what was drawn into DrawTarget.
  virtual void PresentDrawn() {}
  // Copies what is shown into `image`, which already has the presentation size.
  virtual void Capture(TBitmap32& image) = 0;
  // Fills the whole window with black.
  virtual void Clear() = 0;
};
