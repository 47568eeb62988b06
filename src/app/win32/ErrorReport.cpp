#include "app/win32/ErrorReport.h"

#include <windows.h>

#include "platform/win32/AppFrame.h"

void ShowApplicationError(const std::string& message) {
  HWND app = Platform::ApplicationWindow();
  char title[256] = {};
  if (app) GetWindowTextA(app, title, sizeof title);
  MessageBoxA(app, message.c_str(), title, MB_OK | MB_ICONERROR);
}

void ShowErrorReport(const std::string& message) {
  MessageBoxA(Platform::ApplicationWindow(), message.c_str(), "Application Error",
              MB_OK | MB_ICONERROR | MB_TASKMODAL);
}
