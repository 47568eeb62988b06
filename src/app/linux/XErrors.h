#pragma once
// X errors never end the player from inside Xlib. A protocol error (a window that went away
// while SDL still drew into it) is counted and the run goes on to its normal end; a lost
// connection to the X server removes the run folder and ends the process with status 1.
#include <string>

// Installs both handlers (after SDL's video has started, which sets handlers of its own).
// `runFolder` is removed when the connection is lost; it must outlive the run.
void InstallXErrorHandlers(const std::string* runFolder);
// The protocol errors seen so far.
int XErrorCount();
