/*
 * Runs a form as a live window: it builds the controls from the description tree, paints the
 * windowless ones, routes messages and holds the modal loop. FControls is the shared state, with
 * one slot for each entry of the root's Components, and timer and hint ids are worked out from a
 * slot's index. The constructor and Rebuild both make the tips before the controls, because hints
 * are added while building. The form, its panels and its pages share FormProc, which leads to
 * Message and from there to the handlers. ShowModal loops until FDone is set, which Close does.
 */
#include "app/win32/FormWindow.h"

#include <commctrl.h>

#include <algorithm>

#include "app/win32/FormPaint.h"
#include "app/win32/FormWidgets.h"
#include "app/win32/ThumbnailControl.h"
#include "config/FormClasses.h"
#include "core/Error.h"
#include "platform/win32/Dib.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/ModalLoop.h"
#include "platform/win32/TabPages.h"

namespace {
const char FormClassName[] = "LagoonForm";
// A back buffer never exceeds this many pixels a side, whatever size the form text asks for.
constexpr int MaxBufferSide = 8192;

// The object pointer arrives with WM_NCCREATE and is kept in the window's user data. Messages sent
// before that, such as WM_GETMINMAXINFO, and those sent after the teardown has zeroed it go to
// DefWindowProcA.
LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* form = reinterpret_cast<TFormWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (form) return form->Message(hwnd, message, wparam, lparam);
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// The form's window class and that of its panels and pages, both with the form's procedure.
void RegisterOnce() {
  static bool registered = false;
  if (registered) return;
  INITCOMMONCONTROLSEX init{sizeof init, ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&init);
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = FormProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconA(wc.hInstance, MAKEINTRESOURCEA(1));
  wc.lpszClassName = FormClassName;
  RegisterClassA(&wc);
  wc.hIcon = nullptr;
  wc.lpszClassName = FormPanelClass;
  RegisterClassA(&wc);
  registered = true;
}

} // namespace

TFormWindow::TFormWindow(TControlDesc& root, const TWindowFrame& fit) : FRoot(root), FFit(fit) {
  RegisterOnce();
  auto& window = static_cast<TWindowDesc&>(root);
  DWORD style = WS_CLIPCHILDREN;
  switch (fit.BorderStyle) {
  case fbsNone: style |= WS_POPUP; break;
  case fbsSizeable: style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME; break;
  default: style |= WS_OVERLAPPED | WS_CAPTION; break;
  }
  if (fit.BorderIcons & biSystemMenu) {
    style |= WS_SYSMENU;
    if (fit.BorderIcons & biMinimize) style |= WS_MINIMIZEBOX;
    if (fit.BorderIcons & biMaximize) style |= WS_MAXIMIZEBOX;
  }
  DWORD exStyle = WS_EX_CONTROLPARENT;
  FWindow = CreateWindowExA(exStyle, FormClassName, window.Caption.c_str(), style, 0, 0, 0, 0,
                            nullptr, nullptr, GetModuleHandleA(nullptr), this);
  if (!FWindow) throw EError("Cannot create the window " + window.Name);
  // The window is created with no size because FrameSize reads the styles back from the window
  // itself.
  SIZE size = FrameSize();
  SetWindowPos(FWindow, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  CreateTips();
  try {
    BuildControls();
  } catch (...) {
    // A constructor that throws gets no destructor call, so the teardown is done here. The
    // controls go first, so that messages sent during DestroyWindow find none of them; the fonts
    // go last, after the windows that used them.
    FControls.clear();
    DestroyWindow(FWindow);
    FFonts.Clear();
    throw;
  }
}

// The window's outer size for the tree's Width and Height, or for its client size where the
// text gives one.
SIZE TFormWindow::FrameSize() const {
  auto& window = static_cast<const TWindowDesc&>(FRoot);
  int width = std::clamp(window.Width, 0, 16384), height = std::clamp(window.Height, 0, 16384);
  // A negative client size means the text gives none. With ClientWidth 400 and ClientHeight -1 the
  // frame is added to 400 for the width, while the height stays the clamped Height.
  if (window.ClientWidth >= 0 || window.ClientHeight >= 0) {
    RECT r{0, 0, window.ClientWidth >= 0 ? std::min(window.ClientWidth, 16384) : width,
           window.ClientHeight >= 0 ? std::min(window.ClientHeight, 16384) : height};
    AdjustWindowRectEx(&r, DWORD(GetWindowLongA(FWindow, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongA(FWindow, GWL_EXSTYLE)));
    if (window.ClientWidth >= 0) width = r.right - r.left;
    if (window.ClientHeight >= 0) height = r.bottom - r.top;
  }
  return {width, height};
}

void TFormWindow::CreateTips() {
  FTips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, FWindow, nullptr, GetModuleHandleA(nullptr),
                          nullptr);
  if (FTips) SendMessageA(FTips, TTM_SETMAXTIPWIDTH, 0, 400);
}

// The form's font and every control of the tree, each shown as the tree says.
void TFormWindow::BuildControls() {
  FFonts.Start(FRoot.Font);
  Build(FRoot, FWindow, 0, 0);
  for (auto& c : FControls) {
    if (!c) continue;
    // A page's visibility belongs to ShowPage, and a timer has nothing to show.
    if (c->Kind == TControlKind::TabSheet || c->Kind == TControlKind::Timer) continue;
    SetShown(*c, c->Desc->Visible);
  }
}

// Every control, its windows, timers, brushes and fonts, and the hints; the form's window
// stays.
void TFormWindow::DestroyControls() {
  // Button timer ids are worked out from the slot index, so they are killed while FControls is
  // still filled.
  for (size_t i = 0; i < FControls.size(); ++i) {
    const auto& c = FControls[i];
    if (!c) continue;
    if (c->Timer) KillTimer(FWindow, c->Timer);
    if (c->Host) KillTimer(c->Host, ButtonTimerBase + i);
  }
  FHover = FPressed = nullptr;
  FFocus = nullptr;
  for (auto& c : FControls)
    if (c) c->Grid.reset();
  // With the user data zeroed, a panel or page no longer reaches Message while it is being
  // destroyed and the records are partly taken apart.
  for (auto& c : FControls)
    if (c && c->Window) SetWindowLongPtrA(c->Window, GWLP_USERDATA, 0);
  // The form's own children; each takes what it holds with it.
  std::vector<HWND> children;
  // Only direct children are destroyed by hand. A window nested in a panel goes with its parent,
  // and its handle would be stale by the time the loop came to it.
  for (auto& c : FControls)
    if (c && c->Window && GetParent(c->Window) == FWindow) children.push_back(c->Window);
  for (HWND child : children) DestroyWindow(child);
  if (FTips) DestroyWindow(FTips);
  FTips = nullptr;
  // Brushes and fonts are deleted only after the windows that draw with them.
  for (auto& c : FControls)
    if (c && c->Brush) DeleteObject(c->Brush);
  FFonts.Clear();
  FControls.clear();
}

void TFormWindow::Rebuild(const RECT& proposed) {
  // Asked before anything is destroyed, so that a form in the background doesn't take the focus at
  // the end.
  const bool focused = GetActiveWindow() == FWindow;
  DestroyControls();
  Platform::PlaceAfterDpiChange(FWindow, FrameSize(), proposed);
  CreateTips();
  BuildControls();
  // The old focus window went with the controls, so the first tab stop takes its place.
  FFocus = GetNextDlgTabItem(FWindow, nullptr, FALSE);
  if (focused) SetFocus(FFocus ? FFocus : FWindow);
  InvalidateRect(FWindow, nullptr, TRUE);
}

TFormWindow::~TFormWindow() {
  FDone = true;
  DestroyControls();
  SetWindowLongPtrA(FWindow, GWLP_USERDATA, 0);
  DestroyWindow(FWindow);
}

int TFormWindow::IndexOf(const TFormControl& c) const {
  for (size_t i = 0; i < FControls.size(); ++i)
    if (FControls[i].get() == &c) return int(i);
  return -1;
}

// Makes the controls nested in `desc`, in text order, inside `host` with their places moved
// by the offset, each as its kind's widget makes it; a control that paints on its parent holds
// no others.
void TFormWindow::Build(TControlDesc& desc, HWND host, int offsetX, int offsetY) {
  // Only the outermost call sizes the table; the nested calls fill in their own slots of it.
  if (&desc == &FRoot) FControls.resize(FRoot.Components.size());
  const TScaleRatio scale = static_cast<const TWindowDesc&>(FRoot).Scale;
  std::vector<TFormControl*> windowed;
  for (const auto& child : desc.Children) {
    TControlDesc& d = *child;
    auto at = std::find(FRoot.Components.begin(), FRoot.Components.end(), &d);
    // A child that isn't in Components has no slot, and it is skipped together with what it holds.
    if (at == FRoot.Components.end()) continue;
    const size_t index = size_t(at - FRoot.Components.begin());
    const TFormClassInfo& cls = FormClassOf(d.Class);
    auto made = std::make_unique<TFormControl>();
    TFormControl& c = *made;
    c.Desc = &d;
    c.Kind = cls.Kind;
    c.Host = host;
    c.Bounds = {offsetX + d.Left, offsetY + d.Top, offsetX + d.Left + std::max(d.Width, 0),
                offsetY + d.Top + std::max(d.Height, 0)};
    c.Shown = d.Visible;
    c.Font = FFonts.Of(EffectiveFont(d));
    // The record is stored before Make runs: AddHint looks up its index in FControls, and if Make
    // throws the record already has an owner. The reference c stays good, since only the pointer
    // moves.
    FControls[index] = std::move(made);

    const TWidget widget = WidgetOf(c.Kind);
    widget.Make({FWindow, host, scale, this, FormTimerBase + index}, c);
    if (c.Kind == TControlKind::Timer) continue;
    // Hints come after Make, because a label or picture with AutoSize may have changed its Bounds
    // by then.
    if (!cls.Windowed) {
      AddHint(c);
      continue;
    }
    if (c.Window) AddHint(c);
    windowed.push_back(&c);
    if (widget.Nested == TNesting::OnPages) CreatePages(c);
    else if (c.Window && widget.Nested == TNesting::InWindow) Build(d, c.Window, 0, 0);
  }
  // Keyboard order: the windows of one parent stand in the order of their TabOrder.
  SortByTabOrder(windowed, [](TFormControl* c) { return c->Desc; });
  // Each window goes to the bottom, under those before it, so the first one ends on top. Sorted as
  // A, B, C they stand A, B, C from the top, which is the order the Tab key walks.
  for (TFormControl* c : windowed)
    if (c->Window)
      SetWindowPos(c->Window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The tab sheets of a page control: one tab each and a page window over the display area,
// the active page (or the first) shown.
void TFormWindow::CreatePages(TFormControl& tabs) {
  std::vector<TFormControl*> pages;
  for (const auto& child : tabs.Desc->Children) {
    if (child->Class != TFormClass::TabSheet) continue;
    auto at = std::find(FRoot.Components.begin(), FRoot.Components.end(), child.get());
    if (at == FRoot.Components.end()) continue;
    auto made = std::make_unique<TFormControl>();
    TFormControl& page = *made;
    page.Desc = child.get();
    page.Kind = TControlKind::TabSheet;
    page.Host = tabs.Window;
    page.Font = tabs.Font;
    FControls[size_t(at - FRoot.Components.begin())] = std::move(made);
    Platform::AddTab(tabs.Window, page.Desc->Caption);
    pages.push_back(&page);
  }
  // The tabs are all added before the area is measured, because their number can change the rows
  // of tabs and so the room left for the pages.
  RECT area = Platform::TabDisplayArea(tabs.Window, tabs.Window);
  // Index 0 stands when ActivePage is null or isn't among the sheets.
  int active = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    TFormControl* page = pages[i];
    page->Bounds = area;
    page->Window = CreateWindowExA(WS_EX_CONTROLPARENT, FormPanelClass, "",
                                   WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, area.left,
                                   area.top, area.right - area.left, area.bottom - area.top,
                                   tabs.Window, nullptr, GetModuleHandleA(nullptr), this);
    if (!page->Window) throw EError("Cannot create the page " + page->Desc->Name);
    if (page->Desc == static_cast<TPageControlDesc&>(*tabs.Desc).ActivePage)
      active = int(i);
    Build(*page->Desc, page->Window, 0, 0);
  }
  ShowPage(tabs, active);
}

void TFormWindow::ShowPage(TFormControl& tabs, int page) {
  std::vector<HWND> pages;
  for (auto& c : FControls)
    if (c && c->Kind == TControlKind::TabSheet && c->Host == tabs.Window)
      pages.push_back(c->Window);
  Platform::ShowTabPage(tabs.Window, pages, page);
}

void TFormWindow::AddHint(TFormControl& c) {
  if (!FTips) return;
  std::string text = HintOf(*c.Desc);
  if (text.empty()) return;
  TOOLINFOA info{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_SUBCLASS;
  info.hwnd = c.Host;
  // A control with a window is a tool by its handle. One without is a rectangle on the host,
  // numbered from 1: the control in slot 0 gets id 1, and SetShown finds it again by the same sum.
  if (c.Window) {
    info.uFlags |= TTF_IDISHWND;
    info.uId = reinterpret_cast<UINT_PTR>(c.Window);
  } else {
    info.uId = UINT_PTR(IndexOf(c) + 1);
    info.rect = c.Bounds;
  }
  info.lpszText = text.data();
  SendMessageA(FTips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void TFormWindow::SetShown(TFormControl& c, bool shown) {
  c.Shown = shown;
  c.Desc->Visible = shown;
  if (c.Window) {
    if (c.Kind != TControlKind::TabSheet) ShowWindow(c.Window, shown ? SW_SHOWNA : SW_HIDE);
    return;
  }
  if (FTips && !c.Desc->Hint.empty()) {
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = c.Host;
    info.uId = UINT_PTR(IndexOf(c) + 1);
    // An empty rectangle takes the tool out of the mouse's reach, so a hidden control gives no
    // hint.
    info.rect = shown ? c.Bounds : RECT{0, 0, 0, 0};
    SendMessageA(FTips, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
  }
  Repaint(c);
}

void TFormWindow::SetText(TFormControl& c, const std::string& text) {
  c.Desc->Caption = text;
  if (c.Window) SetWindowTextA(c.Window, text.c_str());
  else Repaint(c);
}

void TFormWindow::SetReadOnly(TFormControl& c, bool readOnly) {
  if (c.Window && (c.Kind == TControlKind::Edit || c.Kind == TControlKind::Memo))
    SendMessageA(c.Window, EM_SETREADONLY, readOnly, 0);
}

void TFormWindow::SetPicture(TFormControl& c, TBitmap32 image) {
  c.Picture.Image = std::move(image);
  // The new image brings no key colour; left set, the old picture's key would still apply to it.
  c.Picture.HasKey = false;
  Repaint(c);
}

void TFormWindow::Repaint(TFormControl& c) {
  // Bounds are in the host's client coordinates, as InvalidateRect wants them. The host needs no
  // erase, since PaintHost fills the background itself.
  if (c.Window) InvalidateRect(c.Window, nullptr, TRUE);
  else if (c.Host) InvalidateRect(c.Host, &c.Bounds, FALSE);
}

TFormControl* TFormWindow::ControlOfWindow(HWND hwnd) const {
  // Windowless controls have a null Window, so a null handle would match the first of them.
  if (!hwnd) return nullptr;
  for (const auto& c : FControls)
    if (c && c->Window == hwnd) return c.get();
  return nullptr;
}

COLORREF TFormWindow::BackgroundOf(HWND host) const {
  const TControlDesc* d = &FRoot;
  if (host != FWindow)
    if (TFormControl* c = ControlOfWindow(host)) d = c->Desc;
  return ColourOf(BackgroundColorOf(*d), GetSysColor(COLOR_BTNFACE));
}

// A window of the form's own classes (the form, a panel, a page) paints its background, its
// own frame, and the windowless controls it holds in text order, through a back buffer.
void TFormWindow::PaintHost(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  RECT area{};
  IntersectRect(&area, &ps.rcPaint, &client);
  // What lies beyond the screen is never seen: the buffer is at most the screen's size.
  int maxWidth = std::clamp(GetSystemMetrics(SM_CXVIRTUALSCREEN), 1, MaxBufferSide);
  int maxHeight = std::clamp(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1, MaxBufferSide);
  area.right = std::min<LONG>(area.right, area.left + maxWidth);
  area.bottom = std::min<LONG>(area.bottom, area.top + maxHeight);
  int w = area.right - area.left, h = area.bottom - area.top;
  if (w <= 0 || h <= 0) {
    EndPaint(hwnd, &ps);
    return;
  }
  void* bits = nullptr;
  HBITMAP buffer = Platform::CreateTopDownDib(dc, w, h, &bits);
  if (!buffer) {
    EndPaint(hwnd, &ps);
    return;
  }
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, buffer);
  // Painters work in client coordinates while the buffer starts at the area's corner. With
  // area.left 100 and area.top 50, client point (120, 60) lands on buffer pixel (20, 10).
  SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
  TPaintTarget t{memory, static_cast<uint32_t*>(bits), w, h, int(area.left), int(area.top)};
  COLORREF background = BackgroundOf(hwnd);
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(memory, &area, brush);
  DeleteObject(brush);
  // A panel's frame goes first, so that the controls it holds are drawn over it. It gets the whole
  // client rectangle, not just the part being painted, so its edges fall in the same place at
  // every repaint.
  if (TFormControl* self = hwnd == FWindow ? nullptr : ControlOfWindow(hwnd))
    if (auto paint = WidgetOf(self->Kind).Paint) paint(t, *self, client, background);
  for (const auto& c : FControls) {
    if (!c || c->Window || c->Host != hwnd || !c->Shown || c->Kind == TControlKind::Timer)
      continue;
    RECT overlap{};
    if (!IntersectRect(&overlap, &c->Bounds, &area)) continue;
    auto paint = WidgetOf(c->Kind).Paint;
    if (!paint) continue;
    // Restoring the saved state undoes the clip to this control's bounds, and what its painter
    // selected or set, before the next one draws.
    SaveDC(memory);
    IntersectClipRect(memory, c->Bounds.left, c->Bounds.top, c->Bounds.right, c->Bounds.bottom);
    paint(t, *c, c->Bounds, background);
    RestoreDC(memory, -1);
  }
  SetViewportOrgEx(memory, 0, 0, nullptr);
  BitBlt(dc, area.left, area.top, w, h, memory, 0, 0, SRCCOPY);
  // A bitmap can't be deleted while it is selected into a DC, so the old one goes back in first.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(buffer);
  EndPaint(hwnd, &ps);
}

void TFormWindow::ShowModal(HWND owner) {
  // An owned window stays above its owner. Without an owner the form asks for its own taskbar
  // button; either is settled before the form is shown.
  if (owner) SetWindowLongPtrA(FWindow, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  else SetWindowLongA(FWindow, GWL_EXSTYLE, GetWindowLongA(FWindow, GWL_EXSTYLE) | WS_EX_APPWINDOW);
  RECT r{};
  GetWindowRect(FWindow, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  // Centred on the primary screen: a form 600 wide on a screen of 1920 starts at 660.
  SetWindowPos(FWindow, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  bool ownerDisabled = Platform::DisableOwner(owner);
  ShowWindow(FWindow, FFit.Maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
  // The focus at show; the activation gives it back later (see WM_ACTIVATE).
  HWND focus = nullptr;
  // This has to follow ShowWindow, as IsWindowVisible is false for a child while the form is
  // hidden. An active control that can't be seen, on a hidden page for example, gives way to the
  // first tab stop.
  if (auto* active = static_cast<TWindowDesc&>(FRoot).ActiveControl)
    for (auto& c : FControls)
      if (c && c->Desc == active && c->Window && IsWindowVisible(c->Window)) focus = c->Window;
  if (!focus) focus = GetNextDlgTabItem(FWindow, nullptr, FALSE);
  FFocus = focus;
  SetForegroundWindow(FWindow);
  SetFocus(focus ? focus : FWindow);

  auto take = [this](MSG& msg) { return TakeKey(msg); };
  // A quit request closes the window and stays for the loops below.
  if (Platform::RunModalLoop(FWindow, [this] { return FDone; }, take) == Platform::TModalEnd::Quit)
    Close();
  // The owner takes the activation back before the window goes.
  if (ownerDisabled) EnableWindow(owner, TRUE);
  if (owner) SetActiveWindow(owner);
  ShowWindow(FWindow, SW_HIDE);
}

void TFormWindow::Close() {
  // OnClose may lead back here, and the flag makes the second call return at once.
  if (FClosing) return;
  FClosing = true;
  if (OnClose) OnClose();
  FDone = true;
  // An empty message wakes a waiting message loop, which can then look at FDone.
  PostMessageA(FWindow, WM_NULL, 0, 0);
}

LRESULT TFormWindow::Message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
  case WM_PAINT: PaintHost(hwnd); return 0;
  // Says the background is erased, since PaintHost fills it in the back buffer; erasing here as
  // well would flicker.
  case WM_ERASEBKGND: return 1;
  case WM_ACTIVATE:
    if (Activated(hwnd, wparam)) return 0;
    break;
  case WM_CLOSE:
    if (hwnd == FWindow) {
      // Handled here because DefWindowProcA would destroy the window, which is left to the
      // destructor.
      Close();
      return 0;
    }
    break;
  case Platform::WmDpiChanged:
    if (hwnd != FWindow || !OnDpiChanged) break;
    {
      Platform::TDpiChange change = Platform::DpiChangeOf(wparam, lparam);
      OnDpiChanged(change.Dpi, change.Proposed);
    }
    return 0;
  case WM_MOUSEMOVE:
  case WM_MOUSELEAVE:
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
  case WM_LBUTTONUP:
  case WM_RBUTTONDOWN:
  case WM_MBUTTONDOWN:
  case WM_CAPTURECHANGED: PointerMessage(hwnd, message, lparam); return 0;
  case WM_TIMER:
    if (Timer(wparam)) return 0;
    break;
  case WM_SETCURSOR:
    if (SetCursorOver(hwnd, wparam, lparam)) return TRUE;
    break;
  case WM_COMMAND:
    if (Command(wparam, lparam)) return 0;
    break;
  case WM_DRAWITEM:
    if (DrawItem(lparam)) return TRUE;
    break;
  case WM_NOTIFY: Notify(lparam); break;
  case WM_CTLCOLOREDIT:
  // A read-only or disabled edit asks with WM_CTLCOLORSTATIC, not WM_CTLCOLOREDIT, so both go to
  // ControlBrush.
  case WM_CTLCOLORSTATIC:
  case WM_CTLCOLORBTN:
    if (HBRUSH brush = ControlBrush(hwnd, wparam, lparam)) return reinterpret_cast<LRESULT>(brush);
    break;
  default: break;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// As a dialog does: the control that had the focus gets it back with the activation. True when
// it did.
bool TFormWindow::Activated(HWND hwnd, WPARAM wparam) {
  if (hwnd != FWindow) return false;
  if (LOWORD(wparam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    // Only a child of the form is remembered; a focus elsewhere leaves the last one in place.
    if (focus && IsChild(FWindow, focus)) FFocus = focus;
    return false;
  }
  // The control may have been destroyed, hidden or disabled in the meantime. Returning true keeps
  // the message from DefWindowProcA, which would put the focus on the form itself.
  if (FFocus && IsWindow(FFocus) && IsChild(FWindow, FFocus) && IsWindowVisible(FFocus) &&
      IsWindowEnabled(FFocus)) {
    SetFocus(FFocus);
    return true;
  }
  return false;
}

// A button's click.
bool TFormWindow::Command(WPARAM wparam, LPARAM lparam) {
  // A menu or accelerator command has no window in lparam. Check boxes send BN_CLICKED too, so
  // OnClick hears of them as well as of buttons.
  if (!lparam || HIWORD(wparam) != BN_CLICKED) return false;
  TFormControl* c = ControlOfWindow(reinterpret_cast<HWND>(lparam));
  if (!c || !OnClick) return false;
  OnClick(*c);
  return true;
}

// A button with a glyph draws itself.
bool TFormWindow::DrawItem(LPARAM lparam) {
  auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
  TFormControl* c = item->CtlType == ODT_BUTTON ? ControlOfWindow(item->hwndItem) : nullptr;
  if (!c || c->Kind != TControlKind::Button) return false;
  PaintBitBtn(*item, *c, ColourOf(EffectiveFont(*c->Desc).Color, RGB(0, 0, 0)));
  return true;
}

// Another tab chosen.
void TFormWindow::Notify(LPARAM lparam) {
  auto* header = reinterpret_cast<NMHDR*>(lparam);
  // The tab control has already changed its selection when this arrives, so SelectedTab gives the
  // new page.
  if (header->code == TCN_SELCHANGE)
    if (TFormControl* tabs = ControlOfWindow(header->hwndFrom))
      ShowPage(*tabs, Platform::SelectedTab(header->hwndFrom));
}

// The colours of an edit's or a check box's text and background; null for the system's.
HBRUSH TFormWindow::ControlBrush(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  // The window that received the message is hwnd; the control asking for its colours is in lparam.
  TFormControl* c = ControlOfWindow(reinterpret_cast<HWND>(lparam));
  if (!c) return nullptr;
  auto dc = reinterpret_cast<HDC>(wparam);
  SetTextColor(dc, ColourOf(EffectiveFont(*c->Desc).Color, RGB(0, 0, 0)));
  if (c->Brush) {
    SetBkColor(dc, ColourOf(c->Desc->Color));
    return c->Brush;
  }
  if (c->Kind == TControlKind::CheckBox) {
    c->Brush = CreateSolidBrush(BackgroundOf(hwnd));
    SetBkColor(dc, BackgroundOf(hwnd));
    return c->Brush;
  }
  return nullptr;
}
