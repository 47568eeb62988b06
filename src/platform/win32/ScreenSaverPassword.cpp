/*
 * Checks the Windows 9x screen saver password and starts its change, both through functions looked
 * up at run time in system libraries. The check answers true unless the user's setting turns the
 * password on and the library's function returns zero.
 */
#include "platform/win32/ScreenSaverPassword.h"

#include "platform/Library.h"
#include "platform/Registry.h"
#include "platform/System.h"

namespace Platform {
bool TScreenSaverPassword::Applies() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionExA(&info)) return false;
  return info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

void TScreenSaverPassword::SetScreenSaverRunning(bool running) {
  BOOL old = FALSE;
  // On Windows 9x this setting also holds back Ctrl+Alt+Del and task switching, so a call with
  // true needs a later one with false.
  SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, running ? 1 : 0, &old, 0);
}

bool TScreenSaverPassword::Verify() {
  const char* const desktop = "Control Panel\\Desktop";
  if (!RegistryKeyExists(TRegistryRoot::CurrentUser, desktop)) return true;
  // ShowCursor keeps a counter, so the call that shows the cursor for the dialog is balanced by
  // the one before the return.
  bool canClose = true;
  ::ShowCursor(TRUE);
  const auto use = RegistryReadInteger(TRegistryRoot::CurrentUser, desktop, "ScreenSaveUsePassword");
  if (use && *use != 0) {
    if (auto library = TLibrary::Load(SystemFolderFile("PASSWORD.CPL"))) {
      using TVerify = BOOL(WINAPI*)(HWND);
      if (auto verify = library->Function<TVerify>("VerifyScreenSavePwd"))
        canClose = verify(FWindow) != 0;
    }
  }
  ::ShowCursor(FALSE);
  return canClose;
}

void ChangeScreenSaverPassword(HWND parent) {
  auto library = TLibrary::Load(SystemFolderFile("MPR.DLL"));
  if (!library) return;
  using TPwdChangePassword = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, DWORD);
  if (auto change = library->Function<TPwdChangePassword>("PwdChangePasswordA"))
    change("SCRSAVE", parent, 0, 0);
}
} // namespace Platform
