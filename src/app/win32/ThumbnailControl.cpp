#include "app/win32/ThumbnailControl.h"

#include <algorithm>

#include "app/win32/FormResources.h"
#include "core/Error.h"
#include "platform/win32/Dib.h"

namespace {
const char ClassName[] = "LagoonThumbnails";

LRESULT CALLBACK GridProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* grid = reinterpret_cast<TThumbnailControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (grid && grid->Handle() == hwnd) return grid->Message(message, wparam, lparam);
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

void RegisterOnce() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA wc{};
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
  Rectangle(dc, r.Left, r.Top, r.Right, r.Bottom);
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
  if (FWindow) {
    SetWindowLongPtrA(FWindow, GWLP_USERDATA, 0);
    DestroyWindow(FWindow);
  }
}

void TThumbnailControl::Attach(TThumbnailGrid& grid) {
  FGrid = &grid;
  FFirst = 0;
  UpdateScrollBar();
  MoveTo(FGrid->Col, FGrid->Row);
  Repaint();
}

void TThumbnailControl::Repaint() {
  if (FWindow) InvalidateRect(FWindow, nullptr, FALSE);
}

// A new current cell: reported, framed and scrolled into view.
void TThumbnailControl::MoveTo(int32_t col, int32_t row) {
  col = std::clamp(col, 0, std::max(FGrid->ColCount - 1, 0));
  row = std::clamp(row, 0, std::max(FGrid->RowCount - 1, 0));
  if (col != FGrid->Col || row != FGrid->Row) {
    FGrid->Col = col, FGrid->Row = row;
    if (std::optional<int32_t> item = FGrid->SelectCell(col, row); item && OnSelectItem)
      OnSelectItem(*item);
  }
  RECT client{};
  GetClientRect(FWindow, &client);
  if (FGrid->MultiRows) {
    int32_t visible = std::max<int32_t>(client.bottom / std::max(FGrid->DefaultRowHeight, 1), 1);
    if (row < FFirst) ScrollTo(row);
    else if (row >= FFirst + visible) ScrollTo(row - visible + 1);
  } else {
    int32_t visible = std::max<int32_t>(client.right / std::max(FGrid->DefaultColWidth, 1), 1);
    if (col < FFirst) ScrollTo(col);
    else if (col >= FFirst + visible) ScrollTo(col - visible + 1);
  }
  Repaint();
}

void TThumbnailControl::ScrollTo(int32_t first) {
  int32_t count = FGrid->MultiRows ? FGrid->RowCount : FGrid->ColCount;
  FFirst = std::clamp(first, 0, std::max(count - 1, 0));
  UpdateScrollBar();
  Repaint();
}

void TThumbnailControl::UpdateScrollBar() {
  RECT client{};
  GetClientRect(FWindow, &client);
  bool rows = FGrid->MultiRows;
  int32_t count = rows ? FGrid->RowCount : FGrid->ColCount;
  int32_t extent = rows ? FGrid->DefaultRowHeight : FGrid->DefaultColWidth;
  int32_t visible = std::max<int32_t>((rows ? client.bottom : client.right) / std::max(extent, 1), 1);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = FGrid->Items() ? std::max(count - 1, 0) : 0;
  info.nPage = UINT(visible);
  info.nPos = FFirst;
  SetScrollInfo(FWindow, rows ? SB_VERT : SB_HORZ, &info, TRUE);
}

bool TThumbnailControl::CellAt(int x, int y, int32_t& col, int32_t& row, RECT& cell) const {
  int32_t cw = std::max(FGrid->DefaultColWidth, 1), rh = std::max(FGrid->DefaultRowHeight, 1);
  if (x < 0 || y < 0) return false;
  int64_t c = x / cw, r = y / rh;
  if (FGrid->MultiRows) r += FFirst; else c += FFirst;
  if (c >= FGrid->ColCount || r >= FGrid->RowCount) return false;
  col = int32_t(c), row = int32_t(r);
  int left = int((c - (FGrid->MultiRows ? 0 : FFirst)) * cw);
  int top = int((r - (FGrid->MultiRows ? FFirst : 0)) * rh);
  cell = {left, top, left + cw, top + rh};
  return true;
}

void TThumbnailControl::Paint(HDC dc, const RECT& area) {
  HBRUSH background = CreateSolidBrush(FColour);
  FillRect(dc, &area, background);
  DeleteObject(background);
  if (!FGrid->Items()) return;
  int32_t cw = std::max(FGrid->DefaultColWidth, 1), rh = std::max(FGrid->DefaultRowHeight, 1);
  bool rows = FGrid->MultiRows;
  int64_t firstCol = rows ? 0 : FFirst, firstRow = rows ? FFirst : 0;
  for (int64_t r = firstRow, top = 0; r < FGrid->RowCount && top < area.bottom; ++r, top += rh) {
    if (top + rh <= area.top) continue;
    for (int64_t c = firstCol, left = 0; c < FGrid->ColCount && left < area.right; ++c, left += cw) {
      if (left + cw <= area.left) continue;
      RECT cell{int(left), int(top), int(left + cw), int(top + rh)};
      PaintCell(dc, int32_t(c), int32_t(r), cell);
    }
  }
}

void TThumbnailControl::PaintCell(HDC dc, int32_t col, int32_t row, const RECT& cell) {
  bool selected = col == FGrid->Col && row == FGrid->Row;
  TCellPaint p = FGrid->PaintCell(col, row, {cell.left, cell.top, cell.right, cell.bottom},
                                 selected, FColour, GetSysColor(COLOR_HIGHLIGHT));
  Frame(dc, {cell.left, cell.top, cell.right, cell.bottom}, p.Background, 1, p.Background);
  if (!p.HasItem) return;
  Frame(dc, p.Frame, p.FramePen, p.FramePenWidth, p.FrameBrush);
  int32_t item = FGrid->ItemOfCell(col, row);
  if (const TBitmap32& t = FGrid->Thumbnail(item); !t.Empty()) {
    BITMAPINFO info = Platform::TopDownDibInfo(t);
    SetDIBitsToDevice(dc, p.Thumbnail.X, p.Thumbnail.Y, DWORD(t.Width()), DWORD(t.Height()), 0, 0,
                      0, UINT(t.Height()), t.Bits(), &info, DIB_RGB_COLORS);
  }
  if (p.CheckBox) {
    Frame(dc, p.CheckBoxRect, p.CheckPen, p.CheckBoxPenWidth, p.CheckBrush);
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
    for (int i = 0; i < dot && frame.right > frame.left && frame.bottom > frame.top; ++i) {
      FrameRect(dc, &frame, inner);
      InflateRect(&frame, -1, -1);
    }
    DeleteObject(inner);
  }
  if (p.Title) {
    const std::string& title = FGrid->Title(item);
    RECT r{p.TitleRect.Left, p.TitleRect.Top, p.TitleRect.Right, p.TitleRect.Bottom};
    HGDIOBJ old = SelectObject(dc, FFont);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, p.TitleHighlight ? GetSysColor(COLOR_HIGHLIGHT) : p.TitleBrush);
    SetTextColor(dc, p.TitleHighlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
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
      HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
      HGDIOBJ old = SelectObject(memory, bitmap);
      SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
      Paint(memory, area);
      SetViewportOrgEx(memory, 0, 0, nullptr);
      BitBlt(dc, area.left, area.top, w, h, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteObject(bitmap);
      DeleteDC(memory);
    }
    EndPaint(FWindow, &ps);
    return 0;
  }
  case WM_ERASEBKGND: return 1;
  case WM_SIZE:
    FGrid->SetSize(int32_t(LOWORD(lparam)), int32_t(HIWORD(lparam)));
    UpdateScrollBar();
    Repaint();
    return 0;
  case WM_SETCURSOR:
    if (LOWORD(lparam) == HTCLIENT && FHand) {
      SetCursor(LoadCursorA(nullptr, IDC_HAND));
      return TRUE;
    }
    break;
  case WM_MOUSEMOVE: {
    int x = short(LOWORD(lparam)), y = short(HIWORD(lparam));
    int32_t col = 0, row = 0;
    RECT cell{};
    FHand = FGrid->ShowCheckBox && CellAt(x, y, col, row, cell) &&
            FGrid->HandCursorAt(col, row, cell.left, cell.top, x, y);
    SetCursor(LoadCursorA(nullptr, FHand ? IDC_HAND : IDC_ARROW));
    return 0;
  }
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK: {
    SetFocus(FWindow);
    int x = short(LOWORD(lparam)), y = short(HIWORD(lparam));
    int32_t col = 0, row = 0;
    RECT cell{};
    if (!CellAt(x, y, col, row, cell)) return 0;
    if (FGrid->ShowCheckBox && FGrid->HandCursorAt(col, row, cell.left, cell.top, x, y) &&
        FGrid->ClickCheckBox(col, row))
      InvalidateRect(FWindow, &cell, FALSE);
    MoveTo(col, row);
    return 0;
  }
  case WM_GETDLGCODE: return DLGC_WANTARROWS;
  case WM_KEYDOWN:
    switch (wparam) {
    case VK_LEFT: MoveTo(FGrid->Col - 1, FGrid->Row); return 0;
    case VK_RIGHT: MoveTo(FGrid->Col + 1, FGrid->Row); return 0;
    case VK_UP: MoveTo(FGrid->Col, FGrid->Row - 1); return 0;
    case VK_DOWN: MoveTo(FGrid->Col, FGrid->Row + 1); return 0;
    case VK_SPACE:
      if (FGrid->ShowCheckBox && FGrid->ClickCheckBox(FGrid->Col, FGrid->Row)) Repaint();
      return 0;
    default: break;
    }
    break;
  case WM_SETFOCUS:
  case WM_KILLFOCUS: Repaint(); break;
  case WM_MOUSEWHEEL:
    ScrollTo(FFirst + (short(HIWORD(wparam)) > 0 ? -1 : 1));
    return 0;
  case WM_VSCROLL:
  case WM_HSCROLL: {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(FWindow, message == WM_VSCROLL ? SB_VERT : SB_HORZ, &info);
    int32_t first = FFirst;
    switch (LOWORD(wparam)) {
    case SB_LINEUP: --first; break;
    case SB_LINEDOWN: ++first; break;
    case SB_PAGEUP: first -= int32_t(std::max(info.nPage, 1u)); break;
    case SB_PAGEDOWN: first += int32_t(std::max(info.nPage, 1u)); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: first = info.nTrackPos; break;
    case SB_TOP: first = 0; break;
    case SB_BOTTOM: first = info.nMax; break;
    default: break;
    }
    int32_t count = FGrid->MultiRows ? FGrid->RowCount : FGrid->ColCount;
    first = std::min(first, std::max(count - int32_t(std::max(info.nPage, 1u)), 0));
    ScrollTo(first);
    return 0;
  }
  default: break;
  }
  return DefWindowProcA(FWindow, message, wparam, lparam);
}
