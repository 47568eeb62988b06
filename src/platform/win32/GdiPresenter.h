#pragma once
// GDI presentation onto a window's device context.
#include <windows.h>

#include "platform/Presenter.h"

namespace Platform {
class TGdiPresenter : public IPresenter {
public:
  // The presentation size is the screen's.
  TGdiPresenter(HWND window, int32_t screenWidth, int32_t screenHeight)
      : FWindow(window), FWidth(screenWidth), FHeight(screenHeight) {}
  TPresenterKind Kind() const override { return TPresenterKind::Gdi; }
  void Size(int32_t& width, int32_t& height) override;
  void Present(const TBitmap32& frame, int32_t x, int32_t y) override;
  void Capture(TBitmap32& image) override;
  void Clear() override;

private:
  HWND FWindow;
  int32_t FWidth, FHeight;
};

// Draws `frame` onto `dc` with its top-left corner at (x, y).
void DrawFrameOnDC(HDC dc, int x, int y, const TBitmap32& frame);
// Fills a window's client area of width x height with black.
void FillWindowBlack(HWND window, int32_t width, int32_t height);
} // namespace Platform
