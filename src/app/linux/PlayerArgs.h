#pragma once
// The command line of lagoon-player: what to do, the saver, the screen to show it on and the
// options that override the viewer settings for this run.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TQvCSetting;

enum class TPlayerMode {
  FullScreen,        // every display, as a screen saver runs (the default)
  Window,            // an ordinary window the user may resize and close
  Root,              // the XScreenSaver hack: $XSCREENSAVER_WINDOW or the root window
  WindowId,          // a window another program made
  Help,
  Version,
  Configure,         // the saver's configuration windows
  AddToXScreenSaver, // the saver joins ~/.xscreensaver's programs list
};

// The options that take the place of the viewer's settings for one run; unset ones keep them.
struct TPlayerOverrides {
  std::optional<int32_t> DurationSeconds;
  std::optional<int32_t> SpeedPercent;
  std::optional<bool> Clock;
  bool NoSound = false;
  bool NoMusic = false;
  bool NoTransitions = false;
};

struct TPlayerArgs {
  TPlayerMode Mode = TPlayerMode::FullScreen;
  std::string Saver;
  int32_t Width = 0, Height = 0; // --window WxH
  uint64_t WindowId = 0;         // --window-id
  std::optional<double> Seconds; // --seconds: the run ends after this time
  bool Fps = false;              // frames per second and pass time in a corner
  std::string Name;              // --name for --add-to-xscreensaver
  TPlayerOverrides Overrides;
};

// Parses the arguments after the program name. Long options take one or two dashes (the
// XScreenSaver convention is one: -root, -fps) and a value either as the next argument or
// after "=". Returns false with a one-line reason for anything it cannot take. --window-id
// wins over --root; the saver is required except for --help and --version.
bool ParsePlayerArgs(const std::vector<std::string>& args, TPlayerArgs& result,
                     std::string& error);

// Writes the overrides over the project settings (after the viewer settings were applied).
void ApplyOverrides(const TPlayerOverrides& overrides, TQvCSetting& setting);

extern const char* const PlayerUsage;
