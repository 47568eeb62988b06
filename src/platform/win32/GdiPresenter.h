#pragma once
// GDI presentation onto a window's device context.
#include <windows.h>

#include "platform/Presenter.h"

namespace Platform {
class TGdiPresenter : public IPresenter {
public:
  // The presentation size is the screen's; the presentation area's top-left corner lies at
  // (originX, originY) in the window (the primary monitor's place in a window over every
  // monitor).
  TGdiPresenter(HWND window, int32_t screenWidth, int32_t screenHeight, int32_t originX = 0,
                int32_t originY = 0)
      : FWindow(window), FWidth(screenWidth), FHeight(screenHeight), FOriginX(originX),
        FOriginY(originY) {}
  void Size(int32_t& width, int32_t& height) override;
  void Present(const TBitmap32& frame, int32_t x, int32_t y) override;
  void Capture(TBitmap32& image) override;
  void Clear() override;

private:
  HWND FWindow;
  int32_t FWidth, FHeight;
  int32_t FOriginX, FOriginY;
};

// Draws `frame` onto `dc` with its top-left corner at (x, y).
void DrawFrameOnDC(HDC dc, int x, int y, const TBitmap32& frame);
// Fills a window's client area of width x height with black.
void FillWindowBlack(HWND window, int32_t width, int32_t height);
// Stretches `frame` over the rectangle (x, y, width, height) of `dc`: smoothly (halftone), or
// fast (nearest pixels), as for frames of a running show.
void StretchFrameOnDC(HDC dc, int x, int y, int width, int height, const TBitmap32& frame,
                      bool smooth);
} // namespace Platform
