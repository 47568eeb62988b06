#pragma once
// The player's start: reads the command line, prepares the project and runs one mode.
#include <cstdint>
#include <string>

#include "config/QvForms.h"
#include "project/QvCProject.h"

class TStartup {
public:
  // `commandLine` is the whole command line, program name first; `startTick` the tick count
  // at program start (it fixes the run number of the temporary folder).
  TStartup(const std::string& commandLine, uint32_t startTick);

  // Runs the mode of the switch. Errors that no mode handles pass to the caller.
  void Run();

  // Process-wide values, set once at start.
  std::string FirstArgument; // upper-cased, whole
  std::string Switch;
  std::string SecondArgument;
  TQvCProject Project;
  TQvForms Forms;
  std::string PreviewPath;
  std::string ExeLongPath;

private:
  void PrepareProject();
  void RunFullScreen();
  void RunConfigure();
  void RunSettingWindow();
  void RunPreview();
  void ChangePassword();
};
