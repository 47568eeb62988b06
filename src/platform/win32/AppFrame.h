#pragma once
// The player's application frame: one hidden top-level window that owns the process's
// windows and message boxes, and the pumping of pending messages.
#include <windows.h>

#include <string>

namespace Platform {
// Creates the hidden application window with `title`. Called once at start, in every mode
// but the password change.
void InitApplication(const std::string& title);
// The hidden application window; nullptr before InitApplication.
HWND ApplicationWindow();
// Dispatches every pending message of this thread. A quit request is kept in the queue.
void ProcessMessages();
} // namespace Platform
