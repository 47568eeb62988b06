#pragma once
// The full-screen screen saver window on Windows: a borderless topmost window over the whole
// screen, and the loop that runs the show in it.
#include <string>

class TQvCProject;

// Full-screen mode: shows the project's pictures until input ends the run (with the password
// check on Windows 95, 98 and ME). A project without pictures only gets the message "This
// screensaver does not contain any image.".
void ShowScreenSaver(TQvCProject& project);

// Shows one picture file full screen with the fitting, DirectDraw, clock and speed settings
// of `project` (the configuration window's "Preview selected file").
void RunSinglePicture(TQvCProject& project, const std::string& path);
