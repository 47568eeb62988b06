/*
 * Puts 32-bit frames on a window through GDI and reads the window back into a bitmap. Drawing and
 * capture describe their pixels with the same kind of top-down header. The presenter adds its
 * origin when it draws and starts from it when it captures, so callers work relative to the
 * presentation area. Window device contexts are fetched and released within each call.
 */
#include "platform/win32/GdiPresenter.h"

#include <cstring>

#include "platform/win32/Dib.h"

namespace Platform {
void DrawFrameOnDC(HDC dc, int x, int y, const TBitmap32& frame) {
  if (frame.Empty()) return;
  BITMAPINFO info = TopDownDibInfo(frame);
  SetDIBitsToDevice(dc, x, y, DWORD(frame.Width()), DWORD(frame.Height()), 0, 0, 0,
                    UINT(frame.Height()), frame.Bits(), &info, DIB_RGB_COLORS);
}

void StretchFrameOnDC(HDC dc, int x, int y, int width, int height, const TBitmap32& frame,
                      bool smooth) {
  if (frame.Empty() || width <= 0 || height <= 0) return;
  BITMAPINFO info = TopDownDibInfo(frame);
  SetStretchBltMode(dc, smooth ? HALFTONE : COLORONCOLOR);
  // GDI asks for the brush origin to be set again after HALFTONE is chosen, or the brush pattern
  // can be misaligned.
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchDIBits(dc, x, y, width, height, 0, 0, frame.Width(), frame.Height(), frame.Bits(), &info,
                DIB_RGB_COLORS, SRCCOPY);
}

void FillWindowBlack(HWND window, int32_t width, int32_t height) {
  HDC dc = GetDC(window);
  RECT r = {0, 0, width, height};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(window, dc);
}

void TGdiPresenter::Size(int32_t& width, int32_t& height) {
  width = FWidth;
  height = FHeight;
}

void TGdiPresenter::Present(const TBitmap32& frame, int32_t x, int32_t y) {
  HDC dc = GetDC(FWindow);
  DrawFrameOnDC(dc, FOriginX + x, FOriginY + y, frame);
  ReleaseDC(FWindow, dc);
}

void TGdiPresenter::Capture(TBitmap32& image) {
  if (image.Empty()) return;
  HDC windowDC = GetDC(FWindow);
  HDC memoryDC = CreateCompatibleDC(windowDC);
  BITMAPINFO info = TopDownDibInfo(image);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib && bits) {
    HGDIOBJ old = SelectObject(memoryDC, dib);
    BitBlt(memoryDC, 0, 0, image.Width(), image.Height(), windowDC, FOriginX, FOriginY, SRCCOPY);
    // GDI may batch the blit, so it is flushed before the section's memory is read directly.
    GdiFlush();
    std::memcpy(image.Bits(), bits, image.PixelCount() * sizeof(TColor32));
    // The blit brings no usable alpha, so each pixel is made opaque: 0x00123456 becomes
    // 0xFF123456.
    for (size_t i = 0; i < image.PixelCount(); ++i) image.Bits()[i] |= 0xFF000000u;
    // A bitmap can't be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(memoryDC, old);
  }
  if (dib) DeleteObject(dib);
  DeleteDC(memoryDC);
  ReleaseDC(FWindow, windowDC);
}

void TGdiPresenter::Clear() {
  RECT client{};
  GetClientRect(FWindow, &client);
  // A client rectangle starts at (0, 0), so right and bottom are its width and height. The whole
  // client area is cleared, whatever the origin.
  FillWindowBlack(FWindow, client.right, client.bottom);
}
} // namespace Platform
