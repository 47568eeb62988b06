/*
 * Puts a Win32 child window around a TThumbnailView and the grid it looks at. GridProc hands the
 * window's messages to Message, which turns mouse, key, wheel and scroll bar input into calls on
 * the view; Changed then reports a new selection and refreshes the scroll bar and cells. Painting
 * takes the cells from the view and their geometry and colours from the grid, and draws them with
 * GDI. The grid's thumbnail callback does no more than post WM_THUMBNAILS, so finished thumbnails
 * are taken on the window's own thread.
 */
#include "app/win32/ThumbnailControl.h"

#include <algorithm>
#include <optional>

#include "app/win32/FormResources.h"
#include "core/Error.h"
#include "platform/win32/Dib.h"

namespace {
const char ClassName[] = "LagoonThumbnails";
// Posted by a worker of the grid when thumbnails are ready to take.
constexpr UINT WM_THUMBNAILS = WM_APP + 0x21;

LRESULT CALLBACK GridProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* grid = reinterpret_cast<TThumbnailControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  // FWindow is still null while CreateWindowExA runs, so messages sent during creation fail this
  // test and get default handling. Once the destructor has zeroed the user data, `grid` is null
  // and the same happens.
  if (grid && grid->Handle() == hwnd) return grid->Message(message, wparam, lparam);
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

void RegisterOnce() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA wc{};
  // With this style the second press of a quick pair arrives as WM_LBUTTONDBLCLK, which Message
  // therefore treats like a plain press.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = GridProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = ClassName;
  RegisterClassA(&wc);
  registered = true;
}

void Frame(HDC dc, const TGridRect& r, COLORREF pen, int penWidth, COLORREF brush) {
  HPEN p = CreatePen(PS_SOLID, penWidth, pen);
  HBRUSH b = CreateSolidBrush(brush);
  HGDIOBJ oldPen = SelectObject(dc, p), oldBrush = SelectObject(dc, b);
  // Rectangle leaves out the right and bottom edges: 0, 0, 10, 10 with a one pixel pen covers
  // pixels 0 to 9.
  Rectangle(dc, r.Left, r.Top, r.Right, r.Bottom);
  // GDI objects must be out of the DC before they are deleted, hence the old ones go back first.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(b);
  DeleteObject(p);
}

void Line(HDC dc, TGridPoint a, TGridPoint b) {
  MoveToEx(dc, a.X, a.Y, nullptr);
  LineTo(dc, b.X, b.Y);
}
} // namespace

TThumbnailControl::TThumbnailControl(const TThumbnailDesc& desc, HWND parent, const RECT& bounds,
                                     HFONT font)
    : FFont(font), FColour(ColourOf(desc.Color)), FOwn(desc) {
  RegisterOnce();
  // A WM_SIZE sent during creation does not reach Message, so the control's own grid gets its
  // first size here.
  FOwn.SetSize(bounds.right - bounds.left, bounds.bottom - bounds.top);
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (FOwn.MultiRows ? WS_VSCROLL : WS_HSCROLL);
  if (desc.TabStop) style |= WS_TABSTOP;
  DWORD exStyle = desc.BorderStyle == bsSingle ? WS_EX_CLIENTEDGE : 0;
  FWindow = CreateWindowExA(exStyle, ClassName, "", style, bounds.left, bounds.top,
                            bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                            nullptr, GetModuleHandleA(nullptr), this);
  if (!FWindow) throw EError("Cannot create the thumbnail grid");
}

TThumbnailControl::~TThumbnailControl() {
  // The callback goes first, so that the grid stops posting to a window about to be destroyed. An
  // attached grid must therefore still be alive when the control is destroyed.
  FView.Grid().SetOnThumbnailReady({});
  if (FWindow) {
    SetWindowLongPtrA(FWindow, GWLP_USERDATA, 0);
    DestroyWindow(FWindow);
  }
}

// The order matters: the callback is set before TakeThumbnails, so a thumbnail finished in between
// is either taken here or announced by a message. The client size is read before MoveTo, which
// needs it to bring the cell into view.
void TThumbnailControl::Attach(TThumbnailGrid& grid) {
  if (&FView.Grid() != &grid) FView.Grid().SetOnThumbnailReady({});
  FView.Attach(grid);
  HWND window = FWindow;
  // The lambda holds the window handle and not `this`, as it may run on a worker's thread.
  grid.SetOnThumbnailReady([window] { PostMessageA(window, WM_THUMBNAILS, 0, 0); });
  UpdateClient();
  FView.TakeThumbnails();
  Changed(FView.MoveTo(grid.Col, grid.Row));
}

void TThumbnailControl::Reveal() {
  UpdateClient();
  Changed(FView.MoveTo(FView.Grid().Col, FView.Grid().Row));
}

void TThumbnailControl::Repaint() {
  if (FWindow) InvalidateRect(FWindow, nullptr, FALSE);
}

void TThumbnailControl::UpdateClient() {
  RECT client{};
  GetClientRect(FWindow, &client);
  // GetClientRect gives 0 for left and top, so right and bottom are the width and height.
  FView.ClientWidth = client.right;
  FView.ClientHeight = client.bottom;
}

void TThumbnailControl::Changed(const TThumbnailView::TChange& change) {
  // The handler runs before the scroll bar and the repaint, so they reflect whatever it changes in
  // the grid.
  if (change.Selected && OnSelectItem) OnSelectItem(*change.Selected);
  UpdateScrollBar();
  Repaint();
}

void TThumbnailControl::UpdateScrollBar() {
  UpdateClient();
  TThumbnailView::TScrollBar bar = FView.ScrollBar();
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // Without SIF_DISABLENOSCROLL Windows hides the bar when the page covers the range: nMax is
  // inclusive, so a maximum of 9 means 10 positions and a page of 10 hides it. Hiding or showing
  // it resizes the client area, which can bring a WM_SIZE back into Message during the call.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = bar.Max;
  info.nPage = UINT(bar.Page);
  info.nPos = bar.Position;
  SetScrollInfo(FWindow, bar.Vertical ? SB_VERT : SB_HORZ, &info, TRUE);
}

void TThumbnailControl::Paint(HDC dc, const RECT& area) {
  HBRUSH background = CreateSolidBrush(FColour);
  FillRect(dc, &area, background);
  DeleteObject(background);
  // The cells in view get their thumbnails first.
  FView.RequestThumbnailsInView();
  FView.ForEachCell({area.left, area.top, area.right, area.bottom},
                    [&](int32_t col, int32_t row, const TGridRect& cell) { PaintCell(dc, col, row, cell); });
}

void TThumbnailControl::PaintCell(HDC dc, int32_t col, int32_t row, const TGridRect& cell) {
  const TThumbnailGrid& grid = FView.Grid();
  bool selected = col == grid.Col && row == grid.Row;
  TCellPaint p = grid.PaintCell(col, row, cell, selected, FColour, GetSysColor(COLOR_HIGHLIGHT));
  // Pen and brush share one colour, so this wipes the whole cell; a cell without an item ends
  // here.
  Frame(dc, cell, p.Background, 1, p.Background);
  if (!p.HasItem) return;
  Frame(dc, p.Frame, p.FramePen, p.FramePenWidth, p.FrameBrush);
  int32_t item = grid.ItemOfCell(col, row);
  // Until its thumbnail is made, an item shows just its frame, check box and title.
  if (const TBitmap32& t = grid.Thumbnail(item); !t.Empty()) {
    BITMAPINFO info = Platform::TopDownDibInfo(t);
    SetDIBitsToDevice(dc, p.Thumbnail.X, p.Thumbnail.Y, DWORD(t.Width()), DWORD(t.Height()), 0, 0,
                      0, UINT(t.Height()), t.Bits(), &info, DIB_RGB_COLORS);
  }
  if (p.CheckBox) {
    Frame(dc, p.CheckBoxRect, p.CheckPen, p.CheckBoxPenWidth, p.CheckBrush);
    // A GDI pen of width 0 still draws one pixel, so the squares and the inner frame below are at
    // least one pixel thick too.
    const int dot = std::max(p.CheckBoxPenWidth, 1);
    HBRUSH inner = CreateSolidBrush(p.CheckBrush);
    if (p.Checked) {
      HPEN pen = CreatePen(PS_SOLID, p.CheckLinePenWidth, p.CheckPen);
      HGDIOBJ old = SelectObject(dc, pen);
      Line(dc, p.CheckLines[0][0], p.CheckLines[0][1]);
      Line(dc, p.CheckLines[1][0], p.CheckLines[1][1]);
      SelectObject(dc, old);
      DeleteObject(pen);
      for (const TGridPoint& px : p.CheckPixels) {
        RECT square{px.X, px.Y, px.X + dot, px.Y + dot};
        FillRect(dc, &square, inner);
      }
    }
    RECT frame{p.CheckInnerFrame.Left, p.CheckInnerFrame.Top, p.CheckInnerFrame.Right,
               p.CheckInnerFrame.Bottom};
    // Draws a band `dot` pixels thick as nested one pixel frames, over the ends of check lines
    // that reach into it. The size test stops it early: a 3 x 3 frame with `dot` 3 is drawn at 3
    // and at 1, then has a negative size.
    for (int i = 0; i < dot && frame.right > frame.left && frame.bottom > frame.top; ++i) {
      FrameRect(dc, &frame, inner);
      InflateRect(&frame, -1, -1);
    }
    DeleteObject(inner);
  }
  if (p.Title) {
    const std::string& title = grid.Title(item);
    RECT r{p.TitleRect.Left, p.TitleRect.Top, p.TitleRect.Right, p.TitleRect.Bottom};
    HGDIOBJ old = SelectObject(dc, FFont);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, p.TitleHighlight ? GetSysColor(COLOR_HIGHLIGHT) : p.TitleBrush);
    SetTextColor(dc, p.TitleHighlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
    // DT_NOPREFIX keeps an ampersand in a title as a character instead of underlining the next
    // one.
    DrawTextA(dc, title.c_str(), int(title.size()), &r, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
  }
}

LRESULT TThumbnailControl::Message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(FWindow, &ps);
    RECT area = ps.rcPaint;
    int w = area.right - area.left, h = area.bottom - area.top;
    if (w > 0 && h > 0) {
      // Drawn off the screen first, so that a repaint does not flicker.
      HDC memory = CreateCompatibleDC(dc);
      // The bitmap is only as large as the update area. For an area from 100, 50 to 300, 150 it is
      // 200 x 100, and the shifted origin maps client point 100, 50 to bitmap point 0, 0, so Paint
      // can work in client coordinates.
      HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
      HGDIOBJ old = SelectObject(memory, bitmap);
      SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
      Paint(memory, area);
      // BitBlt's source point goes through this origin as well, so it must be back at 0, 0 before
      // the copy.
      SetViewportOrgEx(memory, 0, 0, nullptr);
      BitBlt(dc, area.left, area.top, w, h, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteObject(bitmap);
      DeleteDC(memory);
    }
    // BeginPaint and EndPaint run even for an empty area, since they validate the window;
    // otherwise WM_PAINT would keep coming.
    EndPaint(FWindow, &ps);
    return 0;
  }
  // Claims the background as erased, because Paint fills the entire area itself.
  case WM_ERASEBKGND: return 1;
  case WM_THUMBNAILS:
    UpdateClient();
    // Several posts may be waiting when the first one takes all that is ready; the later ones then
    // cause no repaint.
    if (FView.TakeThumbnails()) Repaint();
    return 0;
  case WM_SIZE:
    FView.Grid().SetSize(int32_t(LOWORD(lparam)), int32_t(HIWORD(lparam)));
    UpdateScrollBar();
    Repaint();
    return 0;
  case WM_SETCURSOR:
    // Returning TRUE keeps DefWindowProcA from putting the class's arrow back over the hand.
    if (LOWORD(lparam) == HTCLIENT && FHand) {
      SetCursor(LoadCursorA(nullptr, IDC_HAND));
      return TRUE;
    }
    break;
  case WM_MOUSEMOVE:
    // The casts to short keep the sign: a low word of 0xFFFF is -1, not 65535.
    FHand = FView.HandAt(short(LOWORD(lparam)), short(HIWORD(lparam)));
    SetCursor(LoadCursorA(nullptr, FHand ? IDC_HAND : IDC_ARROW));
    return 0;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    SetFocus(FWindow);
    Changed(FView.Press(short(LOWORD(lparam)), short(HIWORD(lparam))));
    return 0;
  // Keeps a dialog's keyboard handling from using the arrow keys to move the focus, so they reach
  // WM_KEYDOWN.
  case WM_GETDLGCODE: return DLGC_WANTARROWS;
  case WM_KEYDOWN: {
    using K = TThumbnailView::TKey;
    std::optional<K> key;
    switch (wparam) {
    case VK_LEFT: key = K::Left; break;
    case VK_RIGHT: key = K::Right; break;
    case VK_UP: key = K::Up; break;
    case VK_DOWN: key = K::Down; break;
    case VK_SPACE: key = K::Space; break;
    default: break;
    }
    if (!key) break;
    Changed(FView.Key(*key));
    return 0;
  }
  case WM_SETFOCUS:
  case WM_KILLFOCUS: Repaint(); break;
  case WM_MOUSEWHEEL:
    // Only the direction counts: a delta of 120 and one of 240 make the same call.
    FView.Wheel(short(HIWORD(wparam)) > 0);
    Changed({});
    return 0;
  case WM_VSCROLL:
  case WM_HSCROLL: {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(FWindow, message == WM_VSCROLL ? SB_VERT : SB_HORZ, &info);
    int32_t first = FView.First;
    switch (LOWORD(wparam)) {
    case SB_LINEUP: --first; break;
    case SB_LINEDOWN: ++first; break;
    // A page of 0 still moves by one. With `first` 12 and a page of 4, this gives 8.
    case SB_PAGEUP: first -= int32_t(std::max(info.nPage, 1u)); break;
    case SB_PAGEDOWN: first += int32_t(std::max(info.nPage, 1u)); break;
    case SB_THUMBTRACK:
    // nTrackPos holds the full 32-bit position, while the message itself carries just 16 bits of
    // it.
    case SB_THUMBPOSITION: first = info.nTrackPos; break;
    case SB_TOP: first = 0; break;
    case SB_BOTTOM: first = info.nMax; break;
    default: break;
    }
    // `first` is not limited here: a line up from 0 passes -1 on.
    FView.ScrollBarMoved(first);
    Changed({});
    return 0;
  }
  default: break;
  }
  return DefWindowProcA(FWindow, message, wparam, lparam);
}
