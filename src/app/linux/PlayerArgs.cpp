/*
 * Turns the command line into a TPlayerArgs and lays its overrides over a saver's settings.
 * ParsePlayerArgs works in two stages: a loop reads the arguments, checks each value and notes
 * which options were seen, and then the checks that need the whole line choose the mode, so the
 * order of options does not affect that choice. The number helpers give back nothing rather than a
 * partly read value. The first problem found ends the parsing with a message in `error`.
 */
#include "app/linux/PlayerArgs.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

#include "project/QvCProject.h"

// The option names and ranges printed here are written out again in ParsePlayerArgs; a change to
// either place needs the other.
const char* const PlayerUsage =
    "usage: lagoon-player [--fullscreen | --window WxH | --root | --window-id ID] [OPTIONS] SAVER\n"
    "       lagoon-player --add-to-xscreensaver SAVER [--name TITLE]\n"
    "       lagoon-player --configure SAVER\n"
    "\n"
    "Plays the show of SAVER (a .scr screen saver with its project). Full screen (the default)\n"
    "it covers every display and ends on a key, a click or a mouse movement; in a window of\n"
    "WxH it runs until the window is closed or Escape is pressed; with --root it is an\n"
    "XScreenSaver hack that draws into $XSCREENSAVER_WINDOW (else the root window) and ends\n"
    "on SIGTERM or SIGINT; --window-id draws into the window ID (decimal or 0x hex) that\n"
    "another program made.\n"
    "\n"
    "Options for this run, over the saver's and the viewer's settings:\n"
    "  --duration SECONDS   how long each picture is shown\n"
    "  --speed PERCENT      the animation speed, 10 to 500\n"
    "  --no-sound           no picture sounds\n"
    "  --no-music           no background music\n"
    "  --clock, --no-clock  the clock drawn, or not\n"
    "  --no-transitions     pictures change without a transition\n"
    "  --fps                frames per second and pass time in a corner\n"
    "  --seconds T          ends the run after T seconds\n"
    "  --help, --version\n"
    "\n"
    "--configure shows the saver's configuration windows (lagoon-configure).\n"
    "--add-to-xscreensaver adds SAVER to the programs list of ~/.xscreensaver, titled with the\n"
    "saver's product name or TITLE. The viewer settings are read from the file beside the\n"
    "saver (Ocean.scr: Ocean.ini) when it exists there or that folder is writable, otherwise\n"
    "from $XDG_CONFIG_HOME/lagoon/Ocean.ini.\n";

namespace {
// The option name without its dashes and without "=value"; empty for a positional argument.
std::string OptionName(const std::string& arg, std::string& inlineValue, bool& hasInline) {
  hasInline = false;
  // A lone "-" counts as positional, and so does "--", whose name comes out empty below.
  if (arg.size() < 2 || arg[0] != '-') return {};
  // One dash or two make no difference: "-fps" and "--fps" give the same name.
  std::string name = arg.substr(arg[1] == '-' ? 2 : 1);
  // Splits at the first '=', so "--name=a=b" has the value "a=b". The value has to be copied
  // before resize cuts it off the name.
  if (const size_t eq = name.find('='); eq != std::string::npos) {
    inlineValue = name.substr(eq + 1);
    hasInline = true;
    name.resize(eq);
  }
  return name;
}

std::optional<int64_t> WholeNumber(const std::string& text, int base = 10) {
  // strtoull would accept these leading characters and turn "-1" into a huge positive number.
  if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return std::nullopt;
  // strtoull sets errno on overflow but does not clear it on success, so an old error would look
  // like a new one.
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text.c_str(), &end, base);
  // A character left at `end` means trailing text, as in "12s". The upper limit keeps the cast to
  // a signed number in range.
  if (errno || *end || v > uint64_t(INT64_MAX)) return std::nullopt;
  return int64_t(v);
}

std::optional<uint64_t> WindowIdOf(const std::string& text) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const auto v = WholeNumber(hex ? text.substr(2) : text, hex ? 16 : 10);
  // X11 window ids fit in 32 bits, and 0 stands for no window.
  if (!v || *v == 0 || *v > 0xFFFFFFFFll) return std::nullopt;
  return uint64_t(*v);
}

bool SizeOf(const std::string& text, int32_t& w, int32_t& h) {
  // "800x600" splits into 800 and 600. "800x" fails on its empty second half and "800x600x2" on
  // the text left after 600.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const auto a = WholeNumber(text.substr(0, x)), b = WholeNumber(text.substr(x + 1));
  if (!a || !b || *a < 1 || *b < 1 || *a > 16384 || *b > 16384) return false;
  // Written only once both halves have passed, so a refused size leaves the caller's values alone.
  w = int32_t(*a);
  h = int32_t(*b);
  return true;
}
} // namespace

bool ParsePlayerArgs(const std::vector<std::string>& args, TPlayerArgs& result,
                     std::string& error) {
  // Starts from the defaults, so nothing is carried over from an earlier use. When parsing fails,
  // `result` may already hold the options read before the error.
  result = TPlayerArgs();
  // These options take a value, from after '=' or from the next argument; those in `flags` refuse
  // one. A new option needs its name in one of the two sets, or it is reported as unknown.
  static const std::set<std::string> valued = {"window", "window-id", "seconds", "duration",
                                                "speed", "name"};
  static const std::set<std::string> flags = {
      "fullscreen", "root",     "no-sound", "no-music",  "clock", "no-clock", "no-transitions",
      "fps",        "help",     "h",        "version",   "configure", "add-to-xscreensaver"};
  std::vector<std::string> positional;
  std::set<std::string> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    bool hasInline;
    const std::string name = OptionName(arg, value, hasInline);
    if (name.empty()) {
      positional.push_back(arg);
      continue;
    }
    if (valued.count(name)) {
      if (!hasInline) {
        if (i + 1 >= args.size()) {
          error = "--" + name + " needs a value";
          return false;
        }
        // Takes the next argument whatever it looks like and steps over it: "--name --fps" sets
        // the title "--fps" and does not turn on the meter.
        value = args[++i];
      }
    } else if (!flags.count(name)) {
      error = "unknown option " + arg;
      return false;
    } else if (hasInline) {
      error = "--" + name + " takes no value";
      return false;
    }
    // A set, so a repeated option counts once in the mode checks below. Its last value wins:
    // "--speed 50 --speed 80" leaves 80.
    seen.insert(name);
    TPlayerOverrides& o = result.Overrides;
    if (name == "window") {
      if (!SizeOf(value, result.Width, result.Height)) {
        error = "--window needs WxH, each 1 to 16384 (for example 1024x768), not " + value;
        return false;
      }
    } else if (name == "window-id") {
      const auto id = WindowIdOf(value);
      if (!id) {
        error = "--window-id needs a window number (decimal or 0x hex), not " + value;
        return false;
      }
      result.WindowId = *id;
    } else if (name == "seconds") {
      char* end = nullptr;
      errno = 0;
      // With an empty value strtod is not called and `end` stays null, which the next line
      // refuses.
      const double s = value.empty() ? NAN : std::strtod(value.c_str(), &end);
      // Written as !(s > 0) so that "nan" is refused too, since every comparison with it is false;
      // "inf" falls to the upper limit.
      if (errno || !end || *end || !(s > 0) || s > 86400) {
        error = "--seconds needs a number of seconds above 0, at most 86400, not " + value;
        return false;
      }
      result.Seconds = s;
    } else if (name == "duration") {
      const auto d = WholeNumber(value);
      if (!d || *d < 1 || *d > 86400) {
        error = "--duration needs whole seconds, 1 to 86400, not " + value;
        return false;
      }
      o.DurationSeconds = int32_t(*d);
    } else if (name == "speed") {
      const auto p = WholeNumber(value);
      if (!p || *p < 10 || *p > 500) {
        error = "--speed needs a percentage, 10 to 500, not " + value;
        return false;
      }
      o.SpeedPercent = int32_t(*p);
    } else if (name == "name") {
      result.Name = value;
    } else if (name == "no-sound") {
      o.NoSound = true;
    } else if (name == "no-music") {
      o.NoMusic = true;
    } else if (name == "clock" || name == "no-clock") {
      // Clock is empty until one of the pair is given, so repeating the same option is fine and
      // only its opposite is an error.
      if (o.Clock && *o.Clock != (name == "clock")) {
        error = "--clock and --no-clock exclude each other";
        return false;
      }
      o.Clock = name == "clock";
    } else if (name == "no-transitions") {
      o.NoTransitions = true;
    } else if (name == "fps") {
      result.Fps = true;
    }
  }

  // Help and version need no saver and win over clashing modes, but errors from the loop above
  // still come first: "--help --speed 5" fails.
  if (seen.count("help") || seen.count("h")) {
    result.Mode = TPlayerMode::Help;
    return true;
  }
  if (seen.count("version")) {
    result.Mode = TPlayerMode::Version;
    return true;
  }
  // --root and --window-id count as one choice and may be given together; the mode chain below
  // then picks the window id.
  const int screens = int(seen.count("fullscreen")) + int(seen.count("window")) +
                      int(seen.count("root") || seen.count("window-id"));
  const int tasks = int(seen.count("configure")) + int(seen.count("add-to-xscreensaver"));
  if (screens > 1 || tasks > 1 || (tasks && screens)) {
    error = "choose one of --fullscreen, --window, --root (or --window-id), --configure and "
            "--add-to-xscreensaver";
    return false;
  }
  if (seen.count("name") && !seen.count("add-to-xscreensaver")) {
    error = "--name goes with --add-to-xscreensaver";
    return false;
  }
  // Without any of these options, or with --fullscreen, Mode keeps the value a fresh TPlayerArgs
  // has.
  if (seen.count("add-to-xscreensaver"))
    result.Mode = TPlayerMode::AddToXScreenSaver;
  else if (seen.count("configure"))
    result.Mode = TPlayerMode::Configure;
  else if (seen.count("window-id"))
    result.Mode = TPlayerMode::WindowId;
  else if (seen.count("root"))
    result.Mode = TPlayerMode::Root;
  else if (seen.count("window"))
    result.Mode = TPlayerMode::Window;
  // Each mode from here on needs exactly one saver, the tasks included.
  if (positional.size() != 1) {
    error = positional.empty() ? "no saver given (lagoon-player --help shows the usage)"
                               : "one saver at a time, not " + std::to_string(positional.size());
    return false;
  }
  result.Saver = positional[0];
  return true;
}

void ApplyOverrides(const TPlayerOverrides& o, TQvCSetting& s) {
  // Only options that were given change a setting. Clock works both ways, while the No... switches
  // can only turn something off: a saver whose Sound is already false stays silent with or without
  // --no-sound.
  if (o.DurationSeconds) s.Duration = *o.DurationSeconds;
  if (o.SpeedPercent) s.Speed = *o.SpeedPercent;
  if (o.Clock) s.ShowClock = *o.Clock;
  if (o.NoSound) s.Sound = false;
  if (o.NoMusic) s.Music = false;
  if (o.NoTransitions) s.Transition = false;
}
