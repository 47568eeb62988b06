#include "platform/win32/AppFrame.h"

namespace Platform {
namespace {
HWND AppWindow = nullptr;
const char AppClassName[] = "LagoonApplication";

LRESULT CALLBACK AppWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(hwnd, message, wparam, lparam);
}
} // namespace

void InitApplication(const std::string& title) {
  if (AppWindow) return;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA wc{};
  wc.lpfnWndProc = AppWindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
  wc.lpszClassName = AppClassName;
  RegisterClassA(&wc);
  // Never shown: the frame's windows and message boxes hang below it, so the process has one
  // entry on the task bar only while a window of its own is visible.
  AppWindow = CreateWindowExA(0, AppClassName, title.c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                              nullptr, nullptr, instance, nullptr);
}

HWND ApplicationWindow() {
  return AppWindow;
}

bool ProcessMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

void WaitForMessages(uint32_t ms) {
  MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
}
} // namespace Platform
