#pragma once
// The Windows 95, 98 and ME screen saver password: the check through PASSWORD.CPL when a
// full-screen run ends, and the change through MPR.DLL (the /A switch). Both libraries are
// loaded at run time from the system folder.
#include <windows.h>

#include "platform/ScreenSaverPassword.h"

namespace Platform {
class TScreenSaverPassword : public IScreenSaverPassword {
public:
  // `window` owns the password dialog.
  explicit TScreenSaverPassword(HWND window) : FWindow(window) {}
  bool Applies() override;
  void SetScreenSaverRunning(bool running) override;
  bool Verify() override;

private:
  HWND FWindow;
};

// Hands the password change to the system's password provider, when there is one.
void ChangeScreenSaverPassword(HWND parent);
} // namespace Platform
