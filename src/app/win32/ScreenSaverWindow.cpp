#include "app/win32/ScreenSaverWindow.h"

#include <windows.h>
#include <windowsx.h>

#include <mmsystem.h>

#include <exception>
#include <memory>

#include "app/win32/MonitorsPresenter.h"
#include "core/Text.h"
#include "core/TimeOfDay.h"
#include "platform/System.h"
#include "platform/Wallpaper.h"
#include "platform/win32/AppFrame.h"
#include "platform/win32/DirectDrawPresenter.h"
#include "platform/win32/GdiPresenter.h"
#include "platform/win32/ScreenSaverPassword.h"
#include "platform/win32/SoundOutput.h"
#include "player/ShowOptions.h"
#include "player/ShowProject.h"
#include "player/ShowSounds.h"
#include "player/ShowStart.h"
#include "player/VuzeScrSvr.h"
#include "project/QvCProject.h"
#include "project/SharedFolder.h"
#include "project/TempFolder.h"
#include "project/ViewerSettings.h"

namespace {
// The caption of the player's message boxes (the application title).
constexpr const char* BoxCaption = " ";
constexpr const char* WindowClassName = "TVuzeScrSvr";

// The window of the show: it maps its messages to the player's input handlers and gives the
// player its presenters.
class TScreenSaverWindow : public IShowHost {
public:
  // The window covers every monitor; the show's screen is the primary monitor.
  TScreenSaverWindow(TMonitorMode mode, TFrameFit fit)
      : FLayout(LayoutMonitors(SystemMonitors(), GetSystemMetrics(SM_CXSCREEN),
                               GetSystemMetrics(SM_CYSCREEN))),
        FMode(mode), FFit(fit) {}
  ~TScreenSaverWindow() override { Destroy(); }

  bool Create(const std::string& title) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA cls{};
    if (!GetClassInfoA(instance, WindowClassName, &cls)) {
      cls.lpfnWndProc = WindowProc;
      cls.hInstance = instance;
      cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
      cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
      cls.lpszClassName = WindowClassName;
      if (!RegisterClassA(&cls)) return false;
    }
    const TRect& w = FLayout.Window;
    // The system refuses a window whose title passes 32,766 characters: a longer saver name
    // is cut there, and should the window still not open, it opens without a title.
    constexpr size_t MaxTitle = 32766;
    for (const std::string& shown : {title.substr(0, MaxTitle), std::string()}) {
      FWindow = CreateWindowExA(WS_EX_TOPMOST, WindowClassName, shown.c_str(), WS_POPUP, w.Left,
                                w.Top, w.Right - w.Left, w.Bottom - w.Top, nullptr, nullptr,
                                instance, this);
      if (FWindow) break;
    }
    if (FWindow) FGdi = std::make_unique<TMonitorsPresenter>(FWindow, FLayout, FMode, FFit);
    return FWindow != nullptr;
  }

  // Input goes to `logic` from now on.
  void Attach(TVuzeScrSvr* logic) { FLogic = logic; }

  void Show() {
    ShowWindow(FWindow, SW_SHOW);
    SetForegroundWindow(FWindow);
    SetFocus(FWindow);
    UpdateWindow(FWindow);
  }

  void Destroy() {
    FLogic = nullptr;
    FDirectDraw.reset();
    if (FWindow) DestroyWindow(FWindow);
    FWindow = nullptr;
  }

  HWND Handle() const { return FWindow; }

  // The show's screen: the primary monitor.
  int32_t ScreenWidth() const { return FLayout.Primary.Right - FLayout.Primary.Left; }
  int32_t ScreenHeight() const { return FLayout.Primary.Bottom - FLayout.Primary.Top; }

  IPresenter* StartDirectDraw() override {
    // Exclusive mode owns the primary display alone; the other monitors would show the
    // desktop. With more than one monitor the show stays with GDI over all of them.
    if (!FLayout.Others.empty()) return nullptr;
    HDC dc = GetDC(FWindow);
    const int bits = Platform::ScreenColorDepth(dc);
    ReleaseDC(FWindow, dc);
    FDirectDraw =
        Platform::TDirectDrawPresenter::Start(FWindow, ScreenWidth(), ScreenHeight(), bits);
    return FDirectDraw.get();
  }
  IPresenter& GdiPresenter() override { return *FGdi; }

  void CoverScreen() override {
    // Only a real change moves the window: repositioning it under DirectDraw's exclusive
    // mode makes the system rebuild the window's surface.
    const TRect& w = FLayout.Window;
    RECT r;
    if (GetWindowRect(FWindow, &r) && r.left == w.Left && r.top == w.Top && r.right == w.Right &&
        r.bottom == w.Bottom)
      return;
    SetWindowPos(FWindow, HWND_TOPMOST, w.Left, w.Top, w.Right - w.Left, w.Bottom - w.Top,
                 SWP_NOACTIVATE);
  }

  void ShowCursor(bool show) override { ::ShowCursor(show ? TRUE : FALSE); }

  void ShowMessage(const std::string& text, TMessageKind kind) override {
    MessageBoxA(FWindow, text.c_str(), BoxCaption,
                MB_OK | (kind == TMessageKind::Error ? MB_ICONERROR : MB_ICONINFORMATION));
  }

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTA*>(l);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TScreenSaverWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && self->FLogic) {
      try {
        if (self->Handle(message, w, l)) return 0;
      } catch (const std::exception&) {
        return 0;
      }
    }
    return DefWindowProcA(window, message, w, l);
  }

  // True when the message was handled.
  bool Handle(UINT message, WPARAM w, LPARAM l) {
    TVuzeScrSvr& logic = *FLogic;
    switch (message) {
    case WM_MOUSEMOVE:
      logic.FormMouseMove(GET_X_LPARAM(l), GET_Y_LPARAM(l));
      return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
      logic.FormMouseDown();
      return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      logic.FormMouseUp();
      return true;
    case WM_KEYDOWN:
      logic.FormKeyDown(int32_t(w));
      return true;
    case WM_CHAR:
      logic.FormKeyPress(char(w));
      return true;
    case WM_CLOSE:
      logic.Close();
      return true;
    case MM_MCINOTIFY:
      logic.MediaPlayerNotify();
      return true;
    case WM_SYSCOMMAND:
      // A screen saver that is running is not started again.
      return (w & 0xFFF0) == SC_SCREENSAVE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(FWindow, &ps);
      EndPaint(FWindow, &ps);
      return true;
    }
    default:
      return false;
    }
  }

  HWND FWindow = nullptr;
  TVuzeScrSvr* FLogic = nullptr;
  TMonitorLayout FLayout;
  TMonitorMode FMode;
  TFrameFit FFit;
  std::unique_ptr<TMonitorsPresenter> FGdi;
  std::unique_ptr<Platform::TDirectDrawPresenter> FDirectDraw;
};

// Waits until the system tick count reaches `due`, handling input as it comes. False when
// the run is to end (a quit request, or input that closed the window).
bool WaitUntil(uint32_t due, const TVuzeScrSvr& logic) {
  for (;;) {
    const int32_t left = int32_t(due - Platform::SystemTickCount());
    if (left <= 0) return true;
    Platform::WaitForMessages(uint32_t(left));
    if (!Platform::ProcessMessages() || logic.CloseAccepted()) return false;
  }
}

// The modal showing. This loop is the one place that reads the clock, pumps messages and
// waits: each pass gets the time, and the wait it asks for runs while input is handled.
void RunWindow(TQvCProject& project) {
  const std::string program = Platform::LongPathName(Platform::ProgramFile());
  TShowStart start = MakeShowStart(project, {program, TempFolder(), ViewerSettingsPath(), 0});
  TScreenSaverWindow window(start.Monitors, start.Fit);
  if (!window.Create(project.Setting.ProductName)) return;
  Platform::TScreenSaverPassword password(window.Handle());
  // The sound outputs need the window: DirectSound's focus and the music's notification.
  auto effects = Platform::CreateSoundOutput(window.Handle());
  auto music = Platform::CreateMusicOutput(window.Handle());
  TShowSounds sounds(*effects, *music, start.SoundFolders);
  TVuzeScrSvr logic(window, password, sounds);
  // Animated objects tick on their own workers, on the system's clock.
  logic.ObjectClock = [] { return Platform::SystemTickCount(); };
  logic.Clock = [] { return Platform::SystemTickCount(); };
  window.Attach(&logic);
  timeBeginPeriod(1);
  window.Show();
  // The clock shows the local time, read here once and moved on by the ticks.
  SYSTEMTIME local;
  GetLocalTime(&local);
  const uint32_t shown = Platform::SystemTickCount();
  start.TimeOfDayMs = TimeOfDay(local.wHour, local.wMinute, local.wSecond, local.wMilliseconds);
  logic.Reshape(window.ScreenWidth(), window.ScreenHeight());
  logic.FormShow(project, start, shown);
  while (!logic.CloseAccepted()) {
    if (!Platform::ProcessMessages() || logic.CloseAccepted()) break;
    if (!logic.IdleHandlerInstalled()) {
      WaitMessage();
      continue;
    }
    const uint32_t now = Platform::SystemTickCount();
    const TFramePass pass = logic.FrameLoop(now);
    if (!WaitUntil(now + pass.WaitMs, logic)) break;
  }
  logic.FormClose();
  window.Destroy();
  timeEndPeriod(1);
}
} // namespace

void ShowScreenSaver(TQvCProject& project) {
  auto inform = [](const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), BoxCaption, MB_OK | MB_ICONINFORMATION);
  };
  if (!PrepareScreenSaverProject(project, inform)) return;
  RunWindow(project);
}

void RunSinglePicture(TQvCProject& project, const std::string& path) {
  TQvCProject single;
  MakeSinglePictureProject(project, path, single);
  ShowScreenSaver(single);
}
