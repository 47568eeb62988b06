#pragma once
// The Windows 95, 98 and ME screen saver password: on those systems the running flag keeps
// the task switch keys away from a running saver, and the run ends only when the password
// check allows it. Later systems check the password themselves.
class IScreenSaverPassword {
public:
  virtual ~IScreenSaverPassword() = default;
  // True on Windows 95, 98 and ME.
  virtual bool Applies() = 0;
  virtual void SetScreenSaverRunning(bool running) = 0;
  // Asks for the password when the user's settings want one, with the mouse cursor shown
  // while it runs. True when the run may end.
  virtual bool Verify() = 0;
};
