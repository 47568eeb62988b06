// A stand-in for the system's MPR.DLL: PwdChangePasswordA writes its arguments as one line
// "provider|window|reserved1|reserved2" to the file that LAGOON_MPR_RECORD names.
#include <windows.h>

#include <cstdio>

extern "C" __declspec(dllexport) DWORD WINAPI
    PwdChangePasswordA(LPCSTR provider, HWND window, DWORD reserved1, DWORD reserved2) {
  char path[MAX_PATH] = {};
  if (GetEnvironmentVariableA("LAGOON_MPR_RECORD", path, sizeof path) == 0) return 0;
  if (FILE* f = std::fopen(path, "w")) {
    std::fprintf(f, "%s|%lu|%lu|%lu\n", provider ? provider : "(null)",
                 static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)),
                 static_cast<unsigned long>(reserved1), static_cast<unsigned long>(reserved2));
    std::fclose(f);
  }
  return 0;
}
