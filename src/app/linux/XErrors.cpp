/*
 * Counts protocol errors, and turns a lost X connection into an immediate exit.
 */
#include "app/linux/XErrors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

#include "app/linux/RunFolder.h"

namespace {
std::atomic<int> Errors{0};
const std::string* Folder = nullptr;

int OnError(Display*, XErrorEvent*) {
  ++Errors;
  return 0;
}

int OnIoError(Display*) {
  if (Folder) RemoveRunFolder(*Folder);
  static const char text[] = "lagoon-player: lost the connection to the X display\n";
  (void)!write(2, text, sizeof text - 1);
  // Xlib exits by itself if this handler returns; _exit also skips atexit handlers and destructors
  // that could use the dead display.
  _exit(1);
}
} // namespace

void InstallXErrorHandlers(const std::string* runFolder) {
  Folder = runFolder;
  XSetErrorHandler(OnError);
  XSetIOErrorHandler(OnIoError);
}

int XErrorCount() {
  return Errors;
}
