// The pointer and the keys on a form window: the windowless controls under the pointer take
// its clicks, hover and cursor; a picture button held down repeats; accelerators and Return
// and Escape click buttons.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "config/FormControls.h"

#include "app/win32/FormWindow.h"

namespace {
POINT PointOf(LPARAM lparam) {
  return {short(LOWORD(lparam)), short(HIWORD(lparam))};
}
} // namespace

void TFormWindow::PointerMessage(HWND hwnd, UINT message, LPARAM lparam) {
  switch (message) {
  case WM_MOUSEMOVE: PointerMoved(hwnd, PointOf(lparam)); return;
  case WM_MOUSELEAVE: PointerLeft(hwnd); return;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK: PointerPressed(hwnd, PointOf(lparam)); return;
  case WM_LBUTTONUP: PointerReleased(hwnd, PointOf(lparam)); return;
  case WM_RBUTTONDOWN:
  case WM_MBUTTONDOWN:
    if (TFormControl* c = WindowlessAt(hwnd, PointOf(lparam)); c && c->Button) {
      c->Button->MouseDown(false, GetTickCount());
      Repaint(*c);
    }
    return;
  case WM_CAPTURECHANGED:
    if (FPressed && reinterpret_cast<HWND>(lparam) != hwnd) {
      TFormControl* c = FPressed;
      FPressed = nullptr;
      if (c->Button) {
        c->Button->MouseUp(true);
        ScheduleRepeat(*c);
        Repaint(*c);
      }
    }
    return;
  default: return;
  }
}

// The left button goes down on the windowless control under it, which keeps the pointer until
// the button is released.
void TFormWindow::PointerPressed(HWND host, POINT p) {
  TFormControl* c = WindowlessAt(host, p);
  if (!c) return;
  FPressed = c;
  SetCapture(host);
  if (c->Button) {
    c->Button->MouseDown(true, GetTickCount());
    ScheduleRepeat(*c);
    Repaint(*c);
  }
}

// Released over the control it went down on: a click.
void TFormWindow::PointerReleased(HWND host, POINT p) {
  TFormControl* c = FPressed;
  if (!c) return;
  FPressed = nullptr;
  ReleaseCapture();
  bool click = PtInRect(&c->Bounds, p) && c->Host == host;
  if (c->Button) {
    click = c->Button->MouseUp(true) && click;
    ScheduleRepeat(*c);
    Repaint(*c);
  }
  if (click && OnClick) OnClick(*c);
}

// The topmost shown, enabled windowless control of `host` under the point.
TFormControl* TFormWindow::WindowlessAt(HWND host, POINT p) const {
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TFormControl* c = it->get();
    if (!c || c->Window || c->Host != host || !c->Shown || !c->Desc->Enabled) continue;
    if (c->Kind == TControlKind::Timer) continue;
    if (PtInRect(&c->Bounds, p)) return c;
  }
  return nullptr;
}

void TFormWindow::PointerMoved(HWND host, POINT p) {
  if (FPressed) {
    if (FPressed->Button && FPressed->Host == host) {
      bool inside = PtInRect(&FPressed->Bounds, p) != FALSE;
      if (inside != FPressed->Button->MouseInControl) {
        if (inside) FPressed->Button->MouseEnter(GetTickCount());
        else FPressed->Button->MouseLeave();
        ScheduleRepeat(*FPressed);
        Repaint(*FPressed);
      }
    }
    return;
  }
  TFormControl* under = WindowlessAt(host, p);
  if (under == FHover) return;
  if (FHover && FHover->Button) {
    FHover->Button->MouseLeave();
    Repaint(*FHover);
  }
  FHover = under;
  if (FHover && FHover->Button) {
    FHover->Button->MouseEnter(GetTickCount());
    Repaint(*FHover);
  }
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, host, 0};
  TrackMouseEvent(&track);
}

void TFormWindow::PointerLeft(HWND host) {
  if (FPressed || !FHover || FHover->Host != host) return;
  if (FHover->Button) {
    FHover->Button->MouseLeave();
    Repaint(*FHover);
  }
  FHover = nullptr;
}

// A picture button's repeat; a TTimer's tick does nothing. False for a timer not the form's.
bool TFormWindow::Timer(WPARAM id) {
  if (id >= ButtonTimerBase && id < FormTimerBase) {
    size_t i = id - ButtonTimerBase;
    if (i < FControls.size() && FControls[i]) ButtonTimer(*FControls[i]);
    return true;
  }
  return id >= FormTimerBase;
}

void TFormWindow::ScheduleRepeat(TFormControl& c) {
  UINT_PTR id = ButtonTimerBase + UINT_PTR(IndexOf(c));
  std::optional<uint32_t> next = c.Button ? c.Button->NextRepeat(GetTickCount()) : std::nullopt;
  if (next) SetTimer(c.Host, id, std::max<UINT>(*next, USER_TIMER_MINIMUM), nullptr);
  else KillTimer(c.Host, id);
}

void TFormWindow::ButtonTimer(TFormControl& c) {
  if (!c.Button) return;
  c.Button->Tick(GetTickCount());
  ScheduleRepeat(c);
}

// The cursor of the windowless control under the pointer, else of the window's own control,
// else of the form; true when it set one.
bool TFormWindow::SetCursorOver(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  if (LOWORD(lparam) != HTCLIENT) return false;
  HWND target = reinterpret_cast<HWND>(wparam);
  int32_t cursor = crDefault;
  if (target == hwnd) {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(hwnd, &p);
    if (TFormControl* c = WindowlessAt(hwnd, p)) cursor = c->Desc->Cursor;
    else if (TFormControl* self = ControlOfWindow(hwnd)) cursor = self->Desc->Cursor;
    else if (hwnd == FWindow) cursor = FRoot.Cursor;
  } else if (TFormControl* c = ControlOfWindow(target);
             c && c->Kind != TControlKind::Panel && c->Kind != TControlKind::TabSheet && !c->Grid) {
    cursor = c->Desc->Cursor;
  }
  HCURSOR h = CursorOf(cursor);
  if (!h) return false;
  SetCursor(h);
  return true;
}

// The keys the form takes before the dialog manager: accelerators of picture buttons (not
// while an edit is typed into), Return and Escape.
bool TFormWindow::TakeKey(MSG& msg) {
  if (msg.message == WM_SYSCHAR || msg.message == WM_CHAR) {
    char cls[16] = {};
    GetClassNameA(GetFocus(), cls, sizeof cls);
    bool typing = msg.message == WM_CHAR && lstrcmpiA(cls, "Edit") == 0;
    if (!typing && Accelerator(char(msg.wParam))) return true;
  }
  return msg.message == WM_KEYDOWN && DialogKey(msg);
}

bool TFormWindow::Accelerator(char key) {
  for (auto& c : FControls) {
    if (!c || !c->Button) continue;
    const std::string& caption = c->Desc->Caption;
    if (!IsAccelerator(key, caption, c->Button->Enabled, c->Shown, IsWindowVisible(c->Host) != FALSE))
      continue;
    if (OnClick) OnClick(*c);
    return true;
  }
  return false;
}

// Return clicks the focused button, or else the Default one; Escape clicks the Cancel one;
// neither when the focused control takes the key itself (a memo that wants returns).
bool TFormWindow::DialogKey(MSG& msg) {
  if (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE) return false;
  HWND focus = GetFocus();
  if (focus && (SendMessageA(focus, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)) &
                DLGC_WANTALLKEYS))
    return false;
  auto usable = [](const TFormControl* c) {
    return c && c->Window && c->Kind == TControlKind::Button && IsWindowVisible(c->Window) &&
           IsWindowEnabled(c->Window);
  };
  std::vector<TDialogButton> buttons;
  std::vector<TFormControl*> controls;
  int32_t focused = -1;
  for (const auto& c : FControls) {
    if (!c || c->Kind != TControlKind::Button) continue;
    if (c->Window && c->Window == focus) focused = int32_t(buttons.size());
    buttons.push_back({static_cast<const TButtonDesc*>(c->Desc), usable(c.get())});
    controls.push_back(c.get());
  }
  const int32_t chosen = DialogKeyButton(msg.wParam == VK_ESCAPE, buttons, focused);
  TFormControl* target = chosen >= 0 ? controls[size_t(chosen)] : nullptr;
  if (!target) return false;
  if (OnClick) OnClick(*target);
  return true;
}
