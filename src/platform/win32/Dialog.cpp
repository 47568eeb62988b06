// Forms described as data shown as native dialogs: a dialog frame of the system's dialog
// class, one common control per described control, the pages of a tab control as panels over
// its display area, and a modal loop that disables the owner.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "core/Error.h"
#include "platform/Controls.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/ModalLoop.h"
#include "platform/win32/TabPages.h"

namespace Platform {
namespace {
constexpr int FirstControlId = 1000;
const char PageClassName[] = "LagoonFormPage";

struct TShownForm {
  const TFormSpec* Spec = nullptr;
  TDialogState* State = nullptr;
  TDialogEvents* Events = nullptr;
  HWND Dialog = nullptr;
  std::vector<HWND> Windows; // one per control; a TabSheet's is its page panel
  std::vector<HFONT> Fonts;  // fonts made for this form
  HFONT FormFont = nullptr;
  std::vector<HFONT> ControlFonts; // one per control
  TModalResult Result = TModalResult::None;
  bool Done = false;
  // An error of a click handler: it may not pass through the system's window procedures, so
  // it ends the form and is raised again once the form is gone.
  std::exception_ptr Error;
  int Dpi = 96; // the form's pixels are those of a 96-dpi screen

  int Scaled(int pixels) const { return MulDiv(pixels, Dpi, 96); }

  const TControlSpec& Control(size_t i) const { return Spec->Controls[i]; }
  int IndexOf(HWND hwnd) const {
    for (size_t i = 0; i < Windows.size(); ++i)
      if (Windows[i] && Windows[i] == hwnd) return int(i);
    return -1;
  }
  int IndexOf(const std::string& name) const {
    for (size_t i = 0; i < Spec->Controls.size(); ++i)
      if (Spec->Controls[i].Name == name) return int(i);
    return -1;
  }
};

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(size_t(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide.data(), n);
  return wide;
}

std::string WindowText(HWND hwnd) {
  int n = GetWindowTextLengthA(hwnd);
  std::string text(size_t(n) + 1, '\0');
  text.resize(size_t(GetWindowTextA(hwnd, text.data(), n + 1)));
  return text;
}

HFONT MakeFont(const std::string& name, int height, bool underline) {
  return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, underline, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, name.c_str());
}

// Where a control with the given parent name lives: the window it is a child of and the
// offset of its parent's client origin in that window. A group box holds no windows of its
// own: what it holds are its host's children, placed over it. The pages of a tab control are
// its siblings, placed over its display area, so that what their controls report reaches the
// dialog through them.
void HostOf(const TShownForm& f, const std::string& parent, HWND& host, POINT& origin) {
  host = f.Dialog;
  origin = {0, 0};
  std::string name = parent;
  for (size_t depth = 0; !name.empty() && depth <= f.Spec->Controls.size(); ++depth) {
    int p = f.IndexOf(name);
    if (p < 0) return;
    const TControlSpec& c = f.Control(size_t(p));
    if (c.Class != TControlClass::GroupBox && c.Class != TControlClass::PageControl) {
      host = f.Windows[size_t(p)] ? f.Windows[size_t(p)] : f.Dialog;
      return;
    }
    origin.x += c.Left;
    origin.y += c.Top;
    name = c.Parent;
  }
}

// The page panel of a TabSheet covers the display area of its tab control.
void PlacePage(TShownForm& f, size_t sheet) {
  int tabIndex = f.IndexOf(f.Control(sheet).Parent);
  if (tabIndex < 0 || !f.Windows[size_t(tabIndex)]) return;
  HWND tab = f.Windows[size_t(tabIndex)];
  RECT area = TabDisplayArea(tab, GetParent(tab));
  SetWindowPos(f.Windows[sheet], HWND_TOP, area.left, area.top, area.right - area.left,
               area.bottom - area.top, SWP_NOACTIVATE);
}

// The pages of the PageControl at `tabIndex`, in page order.
std::vector<size_t> PagesOf(const TShownForm& f, size_t tabIndex) {
  std::vector<size_t> pages;
  for (int i : TabTraversal(*f.Spec))
    if (f.Control(size_t(i)).Class == TControlClass::TabSheet &&
        f.Control(size_t(i)).Parent == f.Control(tabIndex).Name)
      pages.push_back(size_t(i));
  return pages;
}

void ShowPage(TShownForm& f, size_t tabIndex, int page) {
  std::vector<size_t> pages = PagesOf(f, tabIndex);
  if (page < 0 || size_t(page) >= pages.size()) page = 0;
  HWND focus = GetFocus();
  bool focusLost = false;
  std::vector<HWND> panels;
  for (size_t k = 0; k < pages.size(); ++k) {
    panels.push_back(f.Windows[pages[k]]);
    if (int(k) != page && focus && IsChild(panels.back(), focus)) focusLost = true;
  }
  ShowTabPage(f.Windows[tabIndex], panels, page);
  (*f.State).All()[tabIndex].ItemIndex = page;
  if (focusLost) SendMessageA(f.Dialog, WM_NEXTDLGCTL, WPARAM(f.Windows[tabIndex]), TRUE);
}

std::vector<std::string> ListRows(HWND list) {
  std::vector<std::string> rows;
  int count = int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  std::vector<char> buffer(32768);
  for (int i = 0; i < count; ++i) {
    LVITEMA item{};
    item.iSubItem = 0;
    item.pszText = buffer.data();
    item.cchTextMax = int(buffer.size());
    buffer[0] = '\0';
    SendMessageA(list, LVM_GETITEMTEXTA, WPARAM(i), reinterpret_cast<LPARAM>(&item));
    rows.emplace_back(buffer.data());
  }
  return rows;
}

void SetListRows(HWND list, const TControlState& s) {
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  for (size_t i = 0; i < s.Rows.size(); ++i) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = int(i);
    item.pszText = const_cast<char*>(s.Rows[i].c_str());
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  if (s.SelectedRow >= 0 && size_t(s.SelectedRow) < s.Rows.size()) {
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, WPARAM(s.SelectedRow), reinterpret_cast<LPARAM>(&item));
  }
  // The one column fills the width that the rows leave.
  SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
}

// Reads what control i shows into the form's state.
void ReadControl(TShownForm& f, size_t i) {
  HWND w = f.Windows[i];
  if (!w) return;
  TControlState& s = f.State->All()[i];
  s.Enabled = IsWindowEnabled(w) != FALSE;
  switch (f.Control(i).Class) {
  case TControlClass::CheckBox:
    s.Checked = SendMessageA(w, BM_GETCHECK, 0, 0) == BST_CHECKED;
    break;
  case TControlClass::ComboList:
    s.ItemIndex = int(SendMessageA(w, CB_GETCURSEL, 0, 0));
    if (s.ItemIndex < 0) s.ItemIndex = -1;
    break;
  case TControlClass::Edit:
    s.Text = WindowText(w);
    break;
  case TControlClass::UpDown: {
    BOOL error = FALSE;
    int position = int(SendMessageA(w, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)));
    if (!error) s.Position = position;
    break;
  }
  case TControlClass::TrackBar:
    s.Position = int(SendMessageA(w, TBM_GETPOS, 0, 0));
    break;
  case TControlClass::ListView:
    s.Rows = ListRows(w);
    s.SelectedRow = int(SendMessageA(w, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
    break;
  case TControlClass::PageControl:
    s.ItemIndex = SelectedTab(w);
    break;
  default:
    break;
  }
}

void ReadState(TShownForm& f) {
  for (size_t i = 0; i < f.Windows.size(); ++i) ReadControl(f, i);
}

// Shows the parts of `s` that differ from `was` (all of them when `all`) in control i.
void ApplyControl(TShownForm& f, size_t i, const TControlState& s, const TControlState& was,
                  bool all) {
  HWND w = f.Windows[i];
  if (!w) return;
  if (all || s.Enabled != was.Enabled) EnableWindow(w, s.Enabled);
  switch (f.Control(i).Class) {
  case TControlClass::CheckBox:
    if (all || s.Checked != was.Checked)
      SendMessageA(w, BM_SETCHECK, s.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
    break;
  case TControlClass::ComboList:
    if (all || s.ItemIndex != was.ItemIndex) SendMessageA(w, CB_SETCURSEL, WPARAM(s.ItemIndex), 0);
    break;
  case TControlClass::Edit:
    if (all || s.Text != was.Text) SetWindowTextA(w, s.Text.c_str());
    break;
  case TControlClass::UpDown:
    if (all || s.Position != was.Position) SendMessageA(w, UDM_SETPOS32, 0, s.Position);
    break;
  case TControlClass::TrackBar:
    if (all || s.Position != was.Position) SendMessageA(w, TBM_SETPOS, TRUE, s.Position);
    break;
  case TControlClass::ListView:
    if (all || s.Rows != was.Rows || s.SelectedRow != was.SelectedRow) SetListRows(w, s);
    break;
  case TControlClass::PageControl:
    if (all || s.ItemIndex != was.ItemIndex) ShowPage(f, i, s.ItemIndex);
    break;
  default:
    break;
  }
}

// The width of a text in a font, and the font's character height.
SIZE TextExtent(HWND window, HFONT font, const std::string& text) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &extent);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  extent.cy = metrics.tmHeight;
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return extent;
}

void CreateControl(TShownForm& f, size_t i) {
  const TControlSpec& c = f.Control(i);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND host;
  POINT origin;
  HostOf(f, c.Parent, host, origin);
  DWORD style = WS_CHILD | WS_VISIBLE | (c.TabStop ? WS_TABSTOP : 0);
  DWORD exStyle = 0;
  const char* cls = "STATIC";
  int width = f.Scaled(c.Width), height = f.Scaled(c.Height);
  HFONT font = f.FormFont;
  if (!c.FontName.empty() || c.Underline) {
    font = MakeFont(c.FontName.empty() ? f.Spec->FontName : c.FontName,
                    f.Scaled(f.Spec->FontHeight),
                    c.Underline);
    f.Fonts.push_back(font);
  }
  f.ControlFonts[i] = font;
  switch (c.Class) {
  case TControlClass::Button:
    cls = "BUTTON";
    style |= BS_PUSHBUTTON;
    break;
  case TControlClass::CheckBox: {
    cls = "BUTTON";
    style |= BS_AUTOCHECKBOX;
    // Where the system's font is wider than the one the form was laid out with, a check box
    // grows to the right so that its caption is not cut.
    SIZE extent = TextExtent(f.Dialog, font, c.Caption);
    width = std::max(width, int(extent.cx) + GetSystemMetrics(SM_CXMENUCHECK) + 6);
    break;
  }
  case TControlClass::Label: {
    style |= SS_LEFT | SS_NOPREFIX | (c.OnClick || c.HandCursor ? SS_NOTIFY : 0);
    SIZE extent = TextExtent(f.Dialog, font, c.Caption);
    if (width <= 0) width = extent.cx;
    if (height <= 0) height = extent.cy;
    break;
  }
  case TControlClass::GroupBox:
    cls = "BUTTON";
    style |= BS_GROUPBOX | WS_CLIPSIBLINGS;
    break;
  case TControlClass::PageControl:
    cls = WC_TABCONTROLA;
    style |= WS_CLIPSIBLINGS;
    break;
  case TControlClass::TabSheet:
    cls = PageClassName;
    style = WS_CHILD | WS_CLIPSIBLINGS;
    exStyle = WS_EX_CONTROLPARENT;
    break;
  case TControlClass::ComboList:
    cls = WC_COMBOBOXA;
    style |= CBS_DROPDOWNLIST | WS_VSCROLL;
    // The height of a drop-down list's window is that of its open list; the closed box takes
    // the height of its font.
    height += f.Scaled(18 * int(c.Items.empty() ? 1 : c.Items.size()) + 4);
    break;
  case TControlClass::Edit:
    cls = WC_EDITA;
    style |= ES_AUTOHSCROLL;
    exStyle = WS_EX_CLIENTEDGE;
    break;
  case TControlClass::UpDown:
    cls = UPDOWN_CLASSA;
    style |= UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
    break;
  case TControlClass::TrackBar:
    cls = TRACKBAR_CLASSA;
    style |= TBS_HORZ | (c.NoTicks ? TBS_NOTICKS : 0) | (c.ThumbLength > 0 ? TBS_FIXEDLENGTH : 0);
    break;
  case TControlClass::ListView:
    cls = WC_LISTVIEWA;
    style |= LVS_REPORT | LVS_SINGLESEL;
    exStyle = WS_EX_CLIENTEDGE;
    break;
  }
  const char* caption = c.Class == TControlClass::ListView ? "" : c.Caption.c_str();
  HWND w = CreateWindowExA(exStyle, cls, caption, style, f.Scaled(origin.x + c.Left),
                           f.Scaled(origin.y + c.Top),
                           width, height, host,
                           reinterpret_cast<HMENU>(INT_PTR(FirstControlId + int(i))), instance,
                           nullptr);
  if (!w) throw EError("Cannot create the control " + c.Name);
  f.Windows[i] = w;
  SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  switch (c.Class) {
  case TControlClass::TabSheet: {
    int tabIndex = f.IndexOf(c.Parent);
    if (tabIndex >= 0 && f.Windows[size_t(tabIndex)])
      AddTab(f.Windows[size_t(tabIndex)], c.Caption);
    break;
  }
  case TControlClass::Edit:
    if (c.MaxLength > 0) SendMessageA(w, EM_LIMITTEXT, WPARAM(c.MaxLength), 0);
    break;
  case TControlClass::UpDown: {
    int buddy = f.IndexOf(c.Associate);
    if (buddy >= 0 && f.Windows[size_t(buddy)])
      SendMessageA(w, UDM_SETBUDDY, reinterpret_cast<WPARAM>(f.Windows[size_t(buddy)]), 0);
    SendMessageA(w, UDM_SETRANGE32, WPARAM(c.Min), LPARAM(c.Max));
    break;
  }
  case TControlClass::TrackBar:
    SendMessageA(w, TBM_SETRANGE, TRUE, MAKELPARAM(c.Min, c.Max));
    if (c.ThumbLength > 0) SendMessageA(w, TBM_SETTHUMBLENGTH, WPARAM(f.Scaled(c.ThumbLength)), 0);
    break;
  case TControlClass::ListView: {
    DWORD ex = (c.GridLines ? LVS_EX_GRIDLINES : 0) | (c.RowSelect ? LVS_EX_FULLROWSELECT : 0) |
               (c.FlatScrollBars ? LVS_EX_FLATSB : 0);
    SendMessageA(w, LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
    RECT client{};
    GetClientRect(w, &client);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<char*>(c.Caption.c_str());
    column.cx = client.right - client.left;
    SendMessageA(w, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    break;
  }
  case TControlClass::ComboList:
    for (const std::string& item : c.Items)
      SendMessageA(w, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    break;
  default:
    break;
  }
}

void BuildControls(TShownForm& f) {
  const size_t n = f.Spec->Controls.size();
  f.Windows.assign(n, nullptr);
  f.ControlFonts.assign(n, nullptr);
  for (size_t i = 0; i < n; ++i) CreateControl(f, i);
  // Pages and what a group box holds lie over their tab control and group box.
  for (size_t i = 0; i < n; ++i) {
    if (f.Control(i).Class == TControlClass::TabSheet) PlacePage(f, i);
    int p = f.IndexOf(f.Control(i).Parent);
    if (p >= 0 && f.Control(size_t(p)).Class == TControlClass::GroupBox)
      SetWindowPos(f.Windows[i], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  TControlState none;
  for (size_t i = 0; i < n; ++i) ApplyControl(f, i, f.State->All()[i], none, true);
  // The first page of every tab control opens first.
  for (size_t i = 0; i < n; ++i)
    if (f.Control(i).Class == TControlClass::PageControl) ShowPage(f, i, 0);
}

// The dialog's outer size for its client size at its DPI.
SIZE FrameSizeOf(const TShownForm& f) {
  RECT r{0, 0, f.Scaled(f.Spec->ClientWidth), f.Scaled(f.Spec->ClientHeight)};
  AdjustWindowRectEx(&r, DWORD(GetWindowLongA(f.Dialog, GWL_STYLE)), FALSE,
                     DWORD(GetWindowLongA(f.Dialog, GWL_EXSTYLE)));
  return {r.right - r.left, r.bottom - r.top};
}

// On a screen of another DPI: the controls made again at that DPI with the values they held
// and the pages they showed, the dialog at its new size (at the place the system proposes,
// else around its old centre).
void Rescale(TShownForm& f, int dpi, const RECT& proposed) {
  dpi = std::max(96, dpi);
  if (dpi == f.Dpi) return;
  ReadState(f);
  std::vector<int> pages(f.Windows.size(), -1);
  for (size_t i = 0; i < f.Windows.size(); ++i)
    if (f.Control(i).Class == TControlClass::PageControl && f.Windows[i])
      pages[i] = SelectedTab(f.Windows[i]);
  for (HWND w : f.Windows)
    if (w && GetParent(w) == f.Dialog) DestroyWindow(w);
  for (HFONT font : f.Fonts) DeleteObject(font);
  f.Fonts.clear();
  f.Dpi = dpi;
  f.FormFont = MakeFont(f.Spec->FontName, f.Scaled(f.Spec->FontHeight), false);
  f.Fonts.push_back(f.FormFont);
  SendMessageA(f.Dialog, WM_SETFONT, reinterpret_cast<WPARAM>(f.FormFont), FALSE);
  BuildControls(f);
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i] > 0) ShowPage(f, i, pages[i]);
  PlaceAfterDpiChange(f.Dialog, FrameSizeOf(f), proposed);
  InvalidateRect(f.Dialog, nullptr, TRUE);
}

// The controls the Tab key visits now, in keyboard order.
std::vector<HWND> FocusOrder(const TShownForm& f) {
  std::vector<HWND> order;
  for (int i : TabTraversal(*f.Spec)) {
    HWND w = f.Windows[size_t(i)];
    if (f.Control(size_t(i)).TabStop && w && IsWindowVisible(w) && IsWindowEnabled(w))
      order.push_back(w);
  }
  return order;
}

void FocusControl(const TShownForm& f, HWND w) {
  SendMessageA(f.Dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(w), TRUE);
}

void MoveFocus(const TShownForm& f, bool backward) {
  std::vector<HWND> order = FocusOrder(f);
  if (order.empty()) return;
  HWND focus = GetFocus();
  int at = -1;
  for (size_t k = 0; k < order.size(); ++k)
    if (order[k] == focus || IsChild(order[k], focus)) at = int(k);
  int n = int(order.size());
  int next = at < 0 ? (backward ? n - 1 : 0) : (at + (backward ? n - 1 : 1)) % n;
  FocusControl(f, order[size_t(next)]);
}

// Ctrl+Tab turns the pages of the tab control that holds the focus.
void TurnPage(TShownForm& f, bool backward) {
  HWND focus = GetFocus();
  for (size_t i = 0; i < f.Windows.size(); ++i) {
    if (f.Control(i).Class != TControlClass::PageControl) continue;
    std::vector<size_t> pages = PagesOf(f, i);
    bool inside = focus == f.Windows[i];
    for (size_t p : pages) inside = inside || IsChild(f.Windows[p], focus);
    if (!inside || pages.empty()) continue;
    int n = int(pages.size());
    int page = SelectedTab(f.Windows[i]);
    page = (page + (backward ? n - 1 : 1)) % n;
    bool focusInPage = focus != f.Windows[i];
    ShowPage(f, i, page);
    if (focusInPage) {
      for (HWND w : FocusOrder(f))
        if (IsChild(f.Windows[pages[size_t(page)]], w)) {
          FocusControl(f, w);
          break;
        }
    }
    return;
  }
}

// Ends the modal loop with `result`. The loop may be waiting for a message: one is posted.
void Finish(TShownForm& f, TModalResult result) {
  if (f.Done) return;
  ReadState(f);
  f.Result = result;
  f.Done = true;
  PostMessageA(f.Dialog, WM_NULL, 0, 0);
}

void Click(TShownForm& f, size_t i) {
  const TControlSpec& c = f.Control(i);
  if (!IsWindowEnabled(f.Windows[i])) return;
  if (c.OnClick) {
    ReadState(f);
    std::vector<TControlState> before = f.State->All();
    try {
      f.Events->Click(c.Name, *f.State);
    } catch (...) {
      f.Error = std::current_exception();
      Finish(f, TModalResult::Cancel);
      return;
    }
    for (size_t k = 0; k < f.Windows.size(); ++k)
      ApplyControl(f, k, f.State->All()[k], before[k], false);
  }
  if (c.ModalResult != TModalResult::None) Finish(f, c.ModalResult);
}

bool HandCursorOver(const TShownForm& f, HWND w) {
  int i = f.IndexOf(w);
  return i >= 0 && f.Control(size_t(i)).HandCursor;
}

INT_PTR Answer(HWND dialog, LRESULT result) {
  SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
  return TRUE;
}

INT_PTR CALLBACK FormProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* f = reinterpret_cast<TShownForm*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (message == WM_INITDIALOG) {
    f = reinterpret_cast<TShownForm*>(lparam);
    SetWindowLongPtrA(dialog, DWLP_USER, lparam);
    f->Dialog = dialog;
    return FALSE;
  }
  if (!f) return FALSE;
  switch (message) {
  case WmDpiChanged: {
    TDpiChange change = DpiChangeOf(wparam, lparam);
    Rescale(*f, change.Dpi, change.Proposed);
    return TRUE;
  }
  case WM_COMMAND: {
    int id = LOWORD(wparam);
    if (id == IDCANCEL) {
      Finish(*f, TModalResult::Cancel);
      return TRUE;
    }
    int i = id - FirstControlId;
    if (i < 0 || size_t(i) >= f->Windows.size()) return FALSE;
    WORD code = HIWORD(wparam);
    TControlClass cls = f->Control(size_t(i)).Class;
    if ((cls == TControlClass::Button && code == BN_CLICKED) ||
        (cls == TControlClass::Label && code == STN_CLICKED))
      Click(*f, size_t(i));
    return TRUE;
  }
  case WM_NOTIFY: {
    auto* header = reinterpret_cast<NMHDR*>(lparam);
    int i = f->IndexOf(header->hwndFrom);
    if (i >= 0 && header->code == TCN_SELCHANGE &&
        f->Control(size_t(i)).Class == TControlClass::PageControl)
      ShowPage(*f, size_t(i), SelectedTab(header->hwndFrom));
    return FALSE;
  }
  case WM_SETCURSOR:
    if (HandCursorOver(*f, reinterpret_cast<HWND>(wparam))) {
      SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
      return Answer(dialog, TRUE);
    }
    return FALSE;
  case WM_CTLCOLORSTATIC: {
    int i = f->IndexOf(reinterpret_cast<HWND>(lparam));
    if (i < 0 || f->Control(size_t(i)).Colour == DefaultColour) return FALSE;
    auto dc = reinterpret_cast<HDC>(wparam);
    int32_t rgb = f->Control(size_t(i)).Colour;
    SetTextColor(dc, RGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
  }
  default:
    return FALSE;
  }
}

// A page panel hands what its controls report to the dialog.
LRESULT CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
  case WM_COMMAND:
  case WM_NOTIFY:
  case WM_HSCROLL:
  case WM_VSCROLL:
  case WM_CTLCOLORSTATIC:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORLISTBOX:
    return SendMessageA(GetParent(hwnd), message, wparam, lparam);
  case WM_SETCURSOR:
    if (reinterpret_cast<HWND>(wparam) != hwnd) {
      auto* f = reinterpret_cast<TShownForm*>(GetWindowLongPtrA(GetParent(hwnd), DWLP_USER));
      if (f && HandCursorOver(*f, reinterpret_cast<HWND>(wparam))) {
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
        return TRUE;
      }
    }
    break;
  default:
    break;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

void RegisterOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  INITCOMMONCONTROLSEX icc{};
  icc.dwSize = sizeof icc;
  icc.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS |
              ICC_LISTVIEW_CLASSES;
  InitCommonControlsEx(&icc);
  WNDCLASSA wc{};
  wc.lpfnWndProc = PageProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = PageClassName;
  RegisterClassA(&wc);
}

// An empty dialog template: the frame and caption; the controls are made afterwards.
std::vector<WORD> FrameTemplate(const std::string& caption, DWORD style, DWORD exStyle) {
  std::vector<WORD> t(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
  auto* header = reinterpret_cast<DLGTEMPLATE*>(t.data());
  header->style = style;
  header->dwExtendedStyle = exStyle;
  t.push_back(0); // no menu
  t.push_back(0); // the system's dialog class
  for (wchar_t ch : Wide(caption)) t.push_back(WORD(ch));
  t.push_back(0);
  return t;
}
} // namespace

TModalResult ShowModalForm(const TFormSpec& form, TDialogState& state, TDialogEvents& events) {
  if (state.All().size() != form.Controls.size())
    throw EError("The form " + form.Caption + " has no state for every control");
  RegisterOnce();
  TShownForm f;
  f.Spec = &form;
  f.State = &state;
  f.Events = &events;
  HWND owner = ForegroundOwner();

  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  DWORD exStyle = owner ? 0 : WS_EX_APPWINDOW;
  // The template begins with a DLGTEMPLATE and needs DWORD alignment; a vector of WORD gives
  // the allocator's alignment, which is at least that.
  std::vector<WORD> frame = FrameTemplate(form.Caption, style, exStyle);
  HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                           reinterpret_cast<DLGTEMPLATE*>(frame.data()), owner,
                                           FormProc, reinterpret_cast<LPARAM>(&f));
  if (!dialog) throw EError("Cannot create the window " + form.Caption);

  f.Dpi = std::max(96, PrimaryMonitorDpi());
  f.FormFont = MakeFont(form.FontName, f.Scaled(form.FontHeight), false);
  f.Fonts.push_back(f.FormFont);
  SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(f.FormFont), FALSE);
  try {
    BuildControls(f);
  } catch (...) {
    DestroyWindow(dialog);
    for (HFONT font : f.Fonts) DeleteObject(font);
    throw;
  }

  SIZE frameSize = FrameSizeOf(f);
  int width = frameSize.cx, height = frameSize.cy;
  int left = 0, top = 0;
  if (form.CenterOnScreen) {
    left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  }
  SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);

  bool ownerDisabled = DisableOwner(owner);
  ShowWindow(dialog, SW_SHOW);
  SetForegroundWindow(dialog);
  std::vector<HWND> order = FocusOrder(f);
  if (!order.empty()) FocusControl(f, order.front());

  // Tab and Shift+Tab go along the keyboard order; with Ctrl they turn the pages.
  auto tabKey = [&f](MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) return false;
    bool backward = GetKeyState(VK_SHIFT) < 0;
    if (GetKeyState(VK_CONTROL) < 0)
      TurnPage(f, backward);
    else
      MoveFocus(f, backward);
    return true;
  };
  if (RunModalLoop(dialog, [&f] { return f.Done; }, tabKey) == TModalEnd::Quit) {
    // A quit request ends the form as its close box does and stays for the caller.
    ReadState(f);
    f.Result = TModalResult::Cancel;
  }
  if (f.Result == TModalResult::None) f.Result = TModalResult::Cancel;
  // The owner takes the activation back before the form goes.
  if (ownerDisabled) EnableWindow(owner, TRUE);
  DestroyWindow(dialog);
  for (HFONT font : f.Fonts) DeleteObject(font);
  if (f.Error) std::rethrow_exception(f.Error);
  return f.Result;
}

} // namespace Platform
