/*
 * Runs the screen saver in a full-screen topmost window. After the project is prepared, a modal
 * loop dispatches waiting messages first and asks the player logic for a frame when there are
 * none. The screen object stands between the two: it turns window messages into calls on the logic
 * and carries the logic's drawing calls to GDI or DirectDraw. A single-picture run builds a
 * temporary project and takes the same path. DirectDraw needs the window, so it starts after the
 * window is created and stops before it is destroyed.
 */
#include "platform/win32/ScreenSaverWindow.h"

#include <windows.h>
#include <windowsx.h>

#include <ddraw.h>
#include <mmsystem.h>

#include <cstring>
#include <exception>
#include <memory>

#include "platform/Library.h"
#include "platform/Registry.h"
#include "platform/System.h"
#include "platform/win32/Dib.h"
#include "player/ScreenSaver.h"
#include "player/VuzeScrSvr.h"
#include "project/QvCProject.h"

namespace {
// The caption of the player's message boxes (the application title).
constexpr const char* BoxCaption = " ";
constexpr const char* WindowClassName = "TVuzeScrSvr";
// The DirectDraw 7 interface, without linking the DirectX GUID library.
const GUID DirectDraw7Iid = {
    0x15e65ec0, 0x3b9c, 0x11d2, {0xb9, 0x2f, 0x00, 0x60, 0x97, 0x97, 0xea, 0x5b}};

bool RunningOnWindows9x() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionExA(&info)) return false;
  return info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

void DrawFrameOnDC(HDC dc, int x, int y, const TBitmap32& frame) {
  if (frame.Empty()) return;
  BITMAPINFO info = Platform::TopDownDibInfo(frame);
  SetDIBitsToDevice(dc, x, y, DWORD(frame.Width()), DWORD(frame.Height()), 0, 0, 0,
                    UINT(frame.Height()), frame.Bits(), &info, DIB_RGB_COLORS);
}

// Clearing the pointer makes a second call do nothing, which lets Stop run after a start that
// failed at any stage.
template <class T> void Release(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

// DirectDraw 7 in full-screen exclusive mode, loaded at run time: an off-screen surface of
// the frame's size, stretched over the whole primary surface by one blit. (A flip chain's
// flip crashed Wine's DirectDraw within seconds; the single blit shows the same frame.)
class TDirectDraw {
public:
  ~TDirectDraw() { Stop(); }

  // The steps depend on each other: exclusive mode comes before the display mode change, and the
  // primary surface is made in the new mode. A failure on the way goes through Stop, so no
  // interface, changed mode or library is left behind.
  bool Start(HWND window, int width, int height, int bitCount) {
    FLibrary = Platform::TLibrary::Load("ddraw.dll");
    if (!FLibrary) return false;
    using TCreateEx = HRESULT(WINAPI*)(GUID*, LPVOID*, REFIID, IUnknown*);
    auto create = FLibrary->Function<TCreateEx>("DirectDrawCreateEx");
    if (!create ||
        FAILED(create(nullptr, reinterpret_cast<LPVOID*>(&FDraw), DirectDraw7Iid, nullptr))) {
      Stop();
      return false;
    }
    FWindow = window;
    FScreenW = width;
    FScreenH = height;
    if (FAILED(FDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN)) ||
        FAILED(FDraw->SetDisplayMode(DWORD(width), DWORD(height), DWORD(bitCount), 0, 0))) {
      Stop();
      return false;
    }
    // Set only once the mode change has worked, so Stop doesn't restore a mode that was never
    // changed.
    FModeSet = true;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (FAILED(FDraw->CreateSurface(&desc, &FPrimary, nullptr))) {
      Stop();
      return false;
    }
    return true;
  }

  // Surfaces go before the object that made them, and the display mode is restored while exclusive
  // mode still holds. The library goes last, because releasing the interfaces runs code inside it.
  // Afterwards the pointers are null, so a repeated call, as from the destructor, has nothing left
  // to release.
  void Stop() {
    Release(FFrame);
    Release(FPrimary);
    if (FDraw) {
      if (FModeSet) FDraw->RestoreDisplayMode();
      FDraw->SetCooperativeLevel(FWindow, DDSCL_NORMAL);
    }
    Release(FDraw);
    FModeSet = false;
    FLibrary.reset();
  }

  bool Started() const { return FPrimary != nullptr; }

  bool CanDraw() {
    if (!FPrimary) return false;
    // The system can take a surface's memory away, for example when another program changes the
    // display mode. Restore brings back the memory but not the picture; false means that nothing
    // can be drawn for now.
    if (FPrimary->IsLost() == DDERR_SURFACELOST && FAILED(FPrimary->Restore())) return false;
    return true;
  }

  void Draw(const TBitmap32& frame) {
    if (frame.Empty() || !FPrimary) return;
    // The off-screen surface is kept from frame to frame and rebuilt only when the frame's size
    // changes. If creating it fails, the pointer stays null and the next frame tries again.
    if (!FFrame || FFrameW != frame.Width() || FFrameH != frame.Height()) {
      Release(FFrame);
      DDSURFACEDESC2 desc{};
      desc.dwSize = sizeof desc;
      desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
      desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
      desc.dwWidth = DWORD(frame.Width());
      desc.dwHeight = DWORD(frame.Height());
      if (FAILED(FDraw->CreateSurface(&desc, &FFrame, nullptr))) return;
      FFrameW = frame.Width();
      FFrameH = frame.Height();
    }
    // A restored surface has undefined contents, which doesn't matter here because the whole frame
    // is written next.
    if (FFrame->IsLost() == DDERR_SURFACELOST) FFrame->Restore();
    // The direct copy is tried first; for other pixel formats GDI does the conversion.
    if (!CopyInto(FFrame, frame)) {
      HDC dc;
      if (FAILED(FFrame->GetDC(&dc))) return;
      DrawFrameOnDC(dc, 0, 0, frame);
      FFrame->ReleaseDC(dc);
    }
    // CaptureScreen takes its picture from this copy when DirectDraw is in use.
    FLast = frame;
    // The blit stretches to the full screen without keeping proportions: an 800 x 600 frame on a
    // 1600 x 1200 screen is doubled both ways.
    RECT target = {0, 0, FScreenW, FScreenH};
    FPrimary->Blt(&target, FFrame, nullptr, DDBLT_WAIT, nullptr);
  }

  // Copies the frame row by row into a locked 32-bit surface of its size. False for any
  // other pixel format (the caller then draws through the surface's device context).
  static bool CopyInto(IDirectDrawSurface7* surface, const TBitmap32& frame) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (FAILED(surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr)))
      return false;
    // The rows are copied without conversion, so the surface must hold red in bits 16 to 23, green
    // in 8 to 15 and blue in 0 to 7, as the frame does, and be at least as large.
    const bool plain32 =
        desc.ddpfPixelFormat.dwRGBBitCount == 32 && desc.ddpfPixelFormat.dwRBitMask == 0xFF0000 &&
        desc.ddpfPixelFormat.dwGBitMask == 0xFF00 && desc.ddpfPixelFormat.dwBBitMask == 0xFF &&
        int(desc.dwWidth) >= frame.Width() && int(desc.dwHeight) >= frame.Height();
    if (plain32) {
      // Rows are placed by the surface's pitch, which can exceed the row's own bytes: with 100
      // pixels a row has 400 bytes, but at a pitch of 512 row 2 starts at byte 1024.
      auto* base = static_cast<uint8_t*>(desc.lpSurface);
      for (int y = 0; y < frame.Height(); ++y)
        std::memcpy(base + size_t(y) * size_t(desc.lPitch), frame.Row(y),
                    size_t(frame.Width()) * sizeof(TColor32));
    }
    // Unlocked for either outcome, because the caller's GetDC fails on a surface that is still
    // locked.
    surface->Unlock(nullptr);
    return plain32;
  }

  // The back surface's size: that of the last frame, the screen before the first.
  void SurfaceSize(int32_t& width, int32_t& height) const {
    width = FFrame ? FFrameW : FScreenW;
    height = FFrame ? FFrameH : FScreenH;
  }
  const TBitmap32& LastFrame() const { return FLast; }

private:
  // Holds the code behind the interface pointers below, so it must stay loaded until they are
  // released.
  std::unique_ptr<Platform::TLibrary> FLibrary;
  HWND FWindow = nullptr;
  IDirectDraw7* FDraw = nullptr;
  IDirectDrawSurface7* FPrimary = nullptr;
  IDirectDrawSurface7* FFrame = nullptr;
  int FScreenW = 0, FScreenH = 0, FFrameW = 0, FFrameH = 0;
  bool FModeSet = false;
  TBitmap32 FLast;
};

class TWin32Screen : public IPlayerScreen {
public:
  TWin32Screen() {
    // Taken once, at construction. The window, CoverScreen and FillBlack keep to this size even
    // after DirectDraw has changed the display mode.
    FScreenW = GetSystemMetrics(SM_CXSCREEN);
    FScreenH = GetSystemMetrics(SM_CYSCREEN);
  }
  ~TWin32Screen() override { Destroy(); }

  bool Create(TVuzeScrSvr& logic, const std::string& title) {
    // Set before the window is made, because CreateWindowExA already sends messages to WindowProc.
    FLogic = &logic;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA cls{};
    // The class stays registered after the window is gone, so a later run in the same process
    // finds it and skips the registration.
    if (!GetClassInfoA(instance, WindowClassName, &cls)) {
      cls.lpfnWndProc = WindowProc;
      cls.hInstance = instance;
      cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
      cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
      cls.lpszClassName = WindowClassName;
      if (!RegisterClassA(&cls)) return false;
    }
    // The last argument reaches WindowProc with WM_NCCREATE and ties the window to this object.
    FWindow = CreateWindowExA(WS_EX_TOPMOST, WindowClassName, title.c_str(), WS_POPUP, 0, 0,
                              FScreenW, FScreenH, nullptr, nullptr, instance, this);
    return FWindow != nullptr;
  }

  void Show() {
    ShowWindow(FWindow, SW_SHOW);
    SetForegroundWindow(FWindow);
    SetFocus(FWindow);
    UpdateWindow(FWindow);
  }

  void Destroy() {
    // Exclusive mode is bound to the window, so DirectDraw lets go of it first. The null handle
    // afterwards keeps the destructor from destroying the window twice.
    FDirectDraw.Stop();
    if (FWindow) DestroyWindow(FWindow);
    FWindow = nullptr;
  }

  HWND Window() const { return FWindow; }

  int32_t ScreenWidth() override { return FScreenW; }
  int32_t ScreenHeight() override { return FScreenH; }
  int32_t ScreenColorDepth() override {
    HDC dc = GetDC(FWindow);
    // A display may spread a pixel over planes: 32 bits in 1 plane give 32, and 1 bit in each of 4
    // planes gives 4.
    int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
    ReleaseDC(FWindow, dc);
    return bits;
  }

  bool StartDirectDraw(int32_t width, int32_t height, int32_t bitCount) override {
    return FDirectDraw.Start(FWindow, width, height, bitCount);
  }
  bool DirectDrawCanDraw() override { return FDirectDraw.CanDraw(); }
  void DirectDrawSurfaceSize(int32_t& width, int32_t& height) override {
    FDirectDraw.SurfaceSize(width, height);
  }
  void CoverScreen() override {
    // Only a real change moves the window: repositioning it under DirectDraw's exclusive
    // mode makes the system rebuild the window's surface.
    RECT r;
    if (GetWindowRect(FWindow, &r) && r.left == 0 && r.top == 0 && r.right == FScreenW &&
        r.bottom == FScreenH)
      return;
    SetWindowPos(FWindow, HWND_TOPMOST, 0, 0, FScreenW, FScreenH, SWP_NOACTIVATE);
  }

  void DrawGdi(int32_t x, int32_t y, const TBitmap32& frame) override {
    HDC dc = GetDC(FWindow);
    DrawFrameOnDC(dc, x, y, frame);
    ReleaseDC(FWindow, dc);
  }
  void DrawDirectDraw(const TBitmap32& frame) override { FDirectDraw.Draw(frame); }
  void FillBlack() override {
    HDC dc = GetDC(FWindow);
    RECT r = {0, 0, FScreenW, FScreenH};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(FWindow, dc);
  }

  void CaptureScreen(TBitmap32& image, bool directDraw) override {
    if (image.Empty()) return;
    if (directDraw) {
      // Under DirectDraw the last frame is drawn at (0, 0) over black, at the frame's own size and
      // not as stretched on the screen.
      image.Fill(Color32(0, 0, 0));
      image.Draw(0, 0, FDirectDraw.LastFrame());
      return;
    }
    HDC windowDC = GetDC(FWindow);
    HDC memoryDC = CreateCompatibleDC(windowDC);
    BITMAPINFO info = Platform::TopDownDibInfo(image);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib && bits) {
      HGDIOBJ old = SelectObject(memoryDC, dib);
      BitBlt(memoryDC, 0, 0, image.Width(), image.Height(), windowDC, 0, 0, SRCCOPY);
      // The blit must have finished before its pixels are read through the pointer.
      GdiFlush();
      std::memcpy(image.Bits(), bits, image.PixelCount() * sizeof(TColor32));
      // The screen's pixels carry no alpha, so the top byte is set to make the image opaque.
      for (size_t i = 0; i < image.PixelCount(); ++i) image.Bits()[i] |= 0xFF000000u;
      SelectObject(memoryDC, old);
    }
    if (dib) DeleteObject(dib);
    DeleteDC(memoryDC);
    ReleaseDC(FWindow, windowDC);
  }

  // Lets the logic handle input in the middle of its own work. The handlers run before this
  // returns, so the logic's state, including an accepted close, may have changed afterwards.
  void ProcessMessages() override {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // This inner loop has taken the quit message off the queue, so it is posted again for the
        // outer loop, and FQuit records it as well.
        PostQuitMessage(int(msg.wParam));
        FQuit = true;
        return;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  void Sleep(uint32_t ms) override { Platform::SleepMs(ms); }
  void ShowMessage(const std::string& text, TMessageKind kind) override {
    MessageBoxA(FWindow, text.c_str(), BoxCaption,
                MB_OK | (kind == TMessageKind::Error ? MB_ICONERROR : MB_ICONINFORMATION));
  }

  bool IsWindows9x() override { return RunningOnWindows9x(); }
  void SetScreenSaverRunning(bool running) override {
    BOOL old = FALSE;
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, running ? 1 : 0, &old, 0);
  }
  void ShowCursor(bool show) override { ::ShowCursor(show ? TRUE : FALSE); }

  bool VerifyScreenSavePassword() override {
    const char* const desktop = "Control Panel\\Desktop";
    if (!Platform::RegistryKeyExists(Platform::TRegistryRoot::CurrentUser, desktop)) return true;
    // Stays true unless the password is switched on and the library's function returns zero.
    bool canClose = true;
    ::ShowCursor(TRUE);
    const auto use = Platform::RegistryReadInteger(Platform::TRegistryRoot::CurrentUser, desktop,
                                                   "ScreenSaveUsePassword");
    if (use && *use != 0) {
      std::string path = Platform::SystemFolder();
      // The separator is added only when it is missing, so a folder that already ends in a
      // backslash doesn't get two.
      if (path.empty() || path.back() != '\\') path += '\\';
      if (auto library = Platform::TLibrary::Load(path + "PASSWORD.CPL")) {
        using TVerify = BOOL(WINAPI*)(HWND);
        if (auto verify = library->Function<TVerify>("VerifyScreenSavePwd"))
          canClose = verify(FWindow) != 0;
      }
    }
    ::ShowCursor(FALSE);
    return canClose;
  }

  bool Quit() const { return FQuit; }

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    // The object's pointer arrives with this message and is stored in the window. Messages sent
    // earlier find null and get the default handling. WM_NCCREATE itself also goes on to
    // DefWindowProcA, whose nonzero result lets the creation continue.
    if (message == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTA*>(l);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TWin32Screen*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && self->FLogic) {
      // An exception must not unwind through the system code that called this function, so it ends
      // here and the message counts as handled.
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
      // These macros keep the sign, so a point left of or above the window's corner stays
      // negative.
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
    // The system uses the low four bits of the command itself, so they are masked off: 0xF142
    // still matches SC_SCREENSAVE, 0xF140. Other commands get the default handling.
    case WM_SYSCOMMAND:
      // A screen saver that is running is not started again.
      return (w & 0xFFF0) == SC_SCREENSAVE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The empty pair marks the window as painted. Without it WM_PAINT would keep coming, and the
      // loop in RunWindow would not get round to drawing frames.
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
  int FScreenW = 0, FScreenH = 0;
  bool FQuit = false;
  TDirectDraw FDirectDraw;
};

// The modal showing: the frame loop runs whenever no message is waiting.
void RunWindow(TQvCProject& project) {
  TWin32Screen screen;
  TNoShowSounds sounds;
  // Declared after the screen and the sounds it is given, so it is destroyed before them.
  TVuzeScrSvr logic(screen, sounds);
  logic.SaverProject = &project;
  // Animated objects tick on their own workers, on the system's clock.
  logic.ObjectClock = [] { return Platform::SystemTickCount(); };
  if (!screen.Create(logic, project.Setting.ProductName)) return;
  // Asks for a timer resolution of 1 ms, so that short waits between frames come out close to
  // their length. The request holds until timeEndPeriod is called with the same value.
  timeBeginPeriod(1);
  // The logic is set up while the window is still hidden; FormShow follows once it is visible and
  // has been given the focus.
  logic.FormCreate();
  screen.Show();
  logic.FormShow();
  while (!logic.CloseAccepted() && !screen.Quit()) {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      // Goes back for the next message, so input is dealt with before another frame is drawn.
      continue;
    }
    if (logic.IdleHandlerInstalled()) {
      // The value is not read afterwards: whether another frame follows depends on the loop's own
      // conditions.
      bool done = false;
      logic.FrameLoop(done);
    } else {
      // With no idle handler there is no frame to make, so the thread sleeps until a message
      // arrives instead of spinning.
      WaitMessage();
    }
  }
  // The logic closes down while the window and DirectDraw still exist.
  logic.FormClose();
  screen.Destroy();
  timeEndPeriod(1);
}
} // namespace

void ShowScreenSaver(TQvCProject& project) {
  auto inform = [](const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), BoxCaption, MB_OK | MB_ICONINFORMATION);
  };
  // On false the run ends before a window is made. Messages from the preparation have no owner
  // window for the same reason.
  if (!PrepareScreenSaverProject(project, inform)) return;
  RunWindow(project);
}

void RunSinglePicture(TQvCProject& project, const std::string& path) {
  // A local project is enough, because ShowScreenSaver returns only after the show has ended.
  TQvCProject single;
  MakeSinglePictureProject(project, path, single);
  ShowScreenSaver(single);
}
