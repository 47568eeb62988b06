#include "app/win32/Preview.h"

#include "platform/win32/AppFrame.h"
#include "platform/win32/Dib.h"

namespace {
// How often the picture is drawn again at the window's size. The settings page
// resizes its preview without telling the process that draws into it, and paints its own
// background over the picture when it does. (A child window of our own inside it would
// repaint itself, but under Wine the painting of a child of another process's window does not
// reliably reach the screen.)
constexpr DWORD RepaintMs = 100;

void Draw(HWND parent, const TBitmap32& picture, const RECT& client) {
  HDC dc = GetDC(parent);
  if (!dc) return;
  BITMAPINFO info = Platform::TopDownDibInfo(picture);
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchDIBits(dc, 0, 0, client.right - client.left, client.bottom - client.top, 0, 0,
                picture.Width(), picture.Height(), picture.Bits(), &info, DIB_RGB_COLORS, SRCCOPY);
  GdiFlush();
  ReleaseDC(parent, dc);
}
} // namespace

void ShowPreview(HWND parent, const TBitmap32& picture) {
  while (IsWindow(parent)) {
    RECT client{};
    GetClientRect(parent, &client);
    if (IsWindowVisible(parent)) Draw(parent, picture, client);
    Platform::ProcessMessages();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, RepaintMs, QS_ALLINPUT);
  }
}
