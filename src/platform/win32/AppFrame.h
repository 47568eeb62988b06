#pragma once
// The player's application frame: one hidden top-level window that owns the process's
// windows and message boxes, and the pumping of pending messages.
#include <windows.h>

#include <cstdint>
#include <string>

namespace Platform {
// Creates the hidden application window with `title`. Called once at start, in every mode
// but the password change.
void InitApplication(const std::string& title);
// The hidden application window; nullptr before InitApplication.
HWND ApplicationWindow();
// The one message pump of the player's windows: dispatches every pending message of this
// thread. False when a quit request came; it is kept in the queue.
bool ProcessMessages();
// Waits until a message arrives or `ms` milliseconds have passed.
void WaitForMessages(uint32_t ms);
} // namespace Platform
