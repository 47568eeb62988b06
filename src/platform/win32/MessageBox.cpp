/*
 * Shows a warning over the thread's active window under that window's title, or an empty title
 * without one.
 */
#include <windows.h>

#include "platform/Controls.h"

namespace Platform {
void ShowMessageBox(const std::string& text) {
  HWND owner = GetActiveWindow();
  char title[256] = {};
  if (owner) GetWindowTextA(owner, title, sizeof title);
  MessageBoxA(owner, text.c_str(), title, MB_OK | MB_ICONWARNING);
}
} // namespace Platform
