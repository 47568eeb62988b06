// Entry point of the player lagoon.scr.
#include <windows.h>

#include <objbase.h>

#include <exception>
#include <new>

#include "app/win32/ErrorReport.h"
#include "app/win32/Startup.h"

// Runs the player within a COM apartment and turns a standard exception that leaves it into an
// error report and exit code 1.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  uint32_t startTick = GetTickCount();
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int exitCode = 0;
  try {
    TStartup startup(GetCommandLineA(), startTick);
    startup.Run();
  } catch (const std::bad_alloc&) {
    ShowErrorReport("Out of memory");
    exitCode = 1;
  } catch (const std::exception& e) {
    ShowErrorReport(e.what());
    exitCode = 1;
  }
  // The startup object is already destroyed here; S_FALSE from CoInitializeEx also succeeds and
  // needs this balancing call.
  if (SUCCEEDED(com)) CoUninitialize();
  return exitCode;
}
