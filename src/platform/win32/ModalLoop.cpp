/*
 * Picks and disables the owner of a modal window and runs the messages until the caller's test
 * holds.
 */
#include "platform/win32/ModalLoop.h"

namespace Platform {
HWND ForegroundOwner() {
  HWND owner = GetForegroundWindow();
  if (!owner || owner == GetDesktopWindow() || owner == GetShellWindow()) return nullptr;
  return owner;
}

bool DisableOwner(HWND owner) {
  bool enabled = owner && IsWindowEnabled(owner);
  if (enabled) EnableWindow(owner, FALSE);
  return enabled;
}

TModalEnd RunModalLoop(HWND window, const std::function<bool()>& done,
                       const std::function<bool(MSG&)>& take) {
  MSG msg;
  // Tested only between messages, so a change made elsewhere is noticed after the next one.
  while (!done()) {
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      // GetMessage has removed the quit request; posting it again passes the same exit code to the
      // outer loops.
      PostQuitMessage(int(msg.wParam));
      return TModalEnd::Quit;
    }
    if (got == -1) return TModalEnd::Failed;
    bool ours = msg.hwnd == window || IsChild(window, msg.hwnd);
    if (ours && take && take(msg)) continue;
    if (ours && IsDialogMessageA(window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return TModalEnd::Done;
}
} // namespace Platform
