/* A stand-in for the Windows 98 password control panel: VerifyScreenSavePwd refuses the
   first call of a run and accepts every later one. The library is loaded for each call, so
   the calls are counted in a file beside it, one line each. */
#include <windows.h>

static char LogPath[MAX_PATH];

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH) {
    DWORD n = GetModuleFileNameA(instance, LogPath, MAX_PATH);
    while (n > 0 && LogPath[n - 1] != '\\') --n;
    lstrcpyA(LogPath + n, "password-calls.txt");
  }
  return TRUE;
}

__declspec(dllexport) BOOL WINAPI VerifyScreenSavePwd(HWND window) {
  HANDLE f = CreateFileA(LogPath, FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, NULL);
  DWORD size = 0, written = 0;
  if (f == INVALID_HANDLE_VALUE) return TRUE;
  size = GetFileSize(f, NULL);
  WriteFile(f, window ? "call\r\n" : "null\r\n", 6, &written, NULL);
  CloseHandle(f);
  return size > 0;
}
