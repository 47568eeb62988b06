#pragma once
// Windows shown modally, the way dialogs are: over an owner that is disabled meanwhile, with a
// message loop of their own that runs until the window is done. The configuration windows and
// the native dialogs both run this loop.
#include <windows.h>

#include <functional>

namespace Platform {
// The window a saver's settings are modal to: the one in the foreground when they open, unless
// that is the desktop.
HWND ForegroundOwner();

// Disables `owner` while a modal window is shown over it. True when it did (the owner was
// enabled), and so the caller enables it again when the window is done.
bool DisableOwner(HWND owner);

enum class TModalEnd {
  Done,   // done() held
  Quit,   // a quit request came; it is posted again for the loops below
  Failed, // the thread's message queue failed
};

// Runs the thread's messages until `done()` holds. A message for `window` or one of its
// children goes first to `take` (true: it took the message), then to the dialog manager of
// `window` (Tab, arrows, mnemonics, Return and Escape); every other message is dispatched.
TModalEnd RunModalLoop(HWND window, const std::function<bool()>& done,
                       const std::function<bool(MSG&)>& take);
} // namespace Platform
