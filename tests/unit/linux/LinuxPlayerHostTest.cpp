// The Linux player's host pieces that need no display: its command line, the run folders a
// killed run leaves, the edit of ~/.xscreensaver, the keys as the Windows window would receive
// them and what input ends a run in each mode. (Where the viewer settings live is
// ViewerSettingsPathFor's rule, tested with the project's viewer settings.)
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "../support/TestScratch.h"
#include "app/headless/HeadlessHost.h"
#include "app/linux/InputRules.h"
#include "app/linux/PlayerArgs.h"
#include "app/linux/RunFolder.h"
#include "app/linux/XScreenSaverFile.h"
#include "platform/System.h"
#include "player/VuzeScrSvr.h"
#include "project/QvCProject.h"

namespace fs = std::filesystem;

namespace {
// Splits at runs of blanks with no regard for quotes, so a command line in these tests cannot hold
// an argument with a space in it. An empty line gives no words at all, which is how the "no saver
// given" refusal is reached.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The parse of `line` as a short description, or "error: ..." for a refusal.
std::string Parsed(const std::string& line) {
  // A fresh TPlayerArgs for each line, so that what one case sets cannot show up in the next. The
  // description names an option only when the parse has set it, so an option set by mistake
  // changes the text and fails the case.
  TPlayerArgs a;
  std::string error;
  if (!ParsePlayerArgs(Words(line), a, error)) return "error: " + error;
  // Indexed by the number of the mode, so the names have to stand in the order of TPlayerMode's
  // enumerators. A mode added or moved there needs the same change here, or the descriptions name
  // the wrong mode.
  static const char* const modes[] = {"fullscreen", "window", "root",      "window-id",
                                      "help",       "version", "configure", "add"};
  std::string s = modes[int(a.Mode)];
  if (a.Mode == TPlayerMode::Window) s += " " + std::to_string(a.Width) + "x" + std::to_string(a.Height);
  // Zero stands for no window id. That loses nothing, because the parser refuses "--window-id 0",
  // as the table below checks.
  if (a.WindowId) s += " id=" + std::to_string(a.WindowId);
  // std::to_string writes six decimals, and four characters are kept of them: 2.5 becomes
  // "2.500000" and then "2.50".
  if (a.Seconds) s += " seconds=" + std::to_string(*a.Seconds).substr(0, 4);
  if (a.Fps) s += " fps";
  if (!a.Name.empty()) s += " name=" + a.Name;
  const TPlayerOverrides& o = a.Overrides;
  if (o.DurationSeconds) s += " duration=" + std::to_string(*o.DurationSeconds);
  if (o.SpeedPercent) s += " speed=" + std::to_string(*o.SpeedPercent);
  // Three states: not given, --clock and --no-clock. The first test asks whether the option was
  // given, the second which way, so an explicit --no-clock is told apart from silence.
  if (o.Clock) s += *o.Clock ? " clock" : " no-clock";
  if (o.NoSound) s += " no-sound";
  if (o.NoMusic) s += " no-music";
  if (o.NoTransitions) s += " no-transitions";
  if (!a.Saver.empty()) s += " " + a.Saver;
  return s;
}
} // namespace

// The accepted lines also fix some choices: a single dash serves as well as two, a value may
// follow "=" or a blank, the saver may come before the options, and a repeated option is no error.
// --window-id refines --root where other pairs of modes are refused, and help wins over a saver
// that is named as well. Numbers are tried at both ends of their range: 0x100000000 is one past 32
// bits, 16385 one past the largest side.
TEST(LinuxPlayerArgs, Table) {
  const struct {
    const char* line;
    // The parts come in the fixed order in which Parsed writes them, with the saver last, whatever
    // the order on the command line.
    const char* parsed;
  } cases[] = {
      {"Ocean.scr", "fullscreen Ocean.scr"},
      {"--fullscreen Ocean.scr", "fullscreen Ocean.scr"},
      {"--window 800x600 Ocean.scr", "window 800x600 Ocean.scr"},
      {"--window=1x1 Ocean.scr", "window 1x1 Ocean.scr"},
      {"Ocean.scr --window 16384x16384", "window 16384x16384 Ocean.scr"},
      {"--root Ocean.scr", "root Ocean.scr"},
      {"-root -fps Ocean.scr", "root fps Ocean.scr"},
      {"--window-id 0x1e00007 Ocean.scr", "window-id id=31457287 Ocean.scr"},
      {"--window-id 4711 Ocean.scr", "window-id id=4711 Ocean.scr"},
      {"--root --window-id 0X2A Ocean.scr", "window-id id=42 Ocean.scr"},
      {"--seconds 2.5 Ocean.scr", "fullscreen seconds=2.50 Ocean.scr"},
      {"--duration 12 --speed 240 --clock --no-sound --no-music --no-transitions Ocean.scr",
       "fullscreen duration=12 speed=240 clock no-sound no-music no-transitions Ocean.scr"},
      {"--no-clock --no-clock Ocean.scr", "fullscreen no-clock Ocean.scr"},
      {"--add-to-xscreensaver Ocean.scr --name Sea", "add name=Sea Ocean.scr"},
      {"--configure Ocean.scr", "configure Ocean.scr"},
      {"--help", "help"},
      {"-h Ocean.scr", "help"},
      {"--version", "version"},
      // Refusals.
      {"", "error: no saver given (lagoon-player --help shows the usage)"},
      {"A.scr B.scr", "error: one saver at a time, not 2"},
      {"--window 800 Ocean.scr", "error: --window needs WxH, each 1 to 16384 (for example 1024x768), not 800"},
      {"--window 0x600 Ocean.scr", "error: --window needs WxH, each 1 to 16384 (for example 1024x768), not 0x600"},
      {"--window 16385x10 Ocean.scr", "error: --window needs WxH, each 1 to 16384 (for example 1024x768), not 16385x10"},
      {"--window -8x10 Ocean.scr", "error: --window needs WxH, each 1 to 16384 (for example 1024x768), not -8x10"},
      {"--window", "error: --window needs a value"},
      {"--window-id 0 Ocean.scr", "error: --window-id needs a window number (decimal or 0x hex), not 0"},
      {"--window-id 0x100000000 Ocean.scr", "error: --window-id needs a window number (decimal or 0x hex), not 0x100000000"},
      {"--window-id 12ab Ocean.scr", "error: --window-id needs a window number (decimal or 0x hex), not 12ab"},
      {"--seconds 0 Ocean.scr", "error: --seconds needs a number of seconds above 0, at most 86400, not 0"},
      {"--seconds nan Ocean.scr", "error: --seconds needs a number of seconds above 0, at most 86400, not nan"},
      {"--seconds 1e9 Ocean.scr", "error: --seconds needs a number of seconds above 0, at most 86400, not 1e9"},
      {"--duration 0 Ocean.scr", "error: --duration needs whole seconds, 1 to 86400, not 0"},
      {"--duration 2.5 Ocean.scr", "error: --duration needs whole seconds, 1 to 86400, not 2.5"},
      {"--speed 9 Ocean.scr", "error: --speed needs a percentage, 10 to 500, not 9"},
      {"--speed 501 Ocean.scr", "error: --speed needs a percentage, 10 to 500, not 501"},
      {"--clock --no-clock Ocean.scr", "error: --clock and --no-clock exclude each other"},
      {"--fps=1 Ocean.scr", "error: --fps takes no value"},
      {"--colour Ocean.scr", "error: unknown option --colour"},
      {"--window 8x8 --root Ocean.scr", "error: choose one of --fullscreen, --window, --root (or --window-id), --configure and --add-to-xscreensaver"},
      {"--fullscreen --configure Ocean.scr", "error: choose one of --fullscreen, --window, --root (or --window-id), --configure and --add-to-xscreensaver"},
      {"--name Sea Ocean.scr", "error: --name goes with --add-to-xscreensaver"},
  };
  // The refusals are compared to the letter, so rewording a message in the parser means changing
  // it here too.
  for (const auto& c : cases) EXPECT_EQ(Parsed(c.line), c.parsed) << c.line;
}

TEST(LinuxPlayerArgs, OverridesChangeOnlyWhatTheyName) {
  TQvCSetting s;
  s.Duration = 30;
  s.Speed = 120;
  s.ShowClock = true;
  s.Sound = s.Music = s.Transition = true;
  // Copied before either call, to compare the fields that no override names with what they were at
  // the start.
  TQvCSetting unchanged = s;
  ApplyOverrides(TPlayerOverrides(), s);
  EXPECT_EQ(s.Duration, 30);
  EXPECT_EQ(s.Speed, 120);
  EXPECT_TRUE(s.ShowClock && s.Sound && s.Music && s.Transition);

  // Every override at once, each with a value other than the one in place, so that an override
  // that is not applied shows. Clock is given as false, which has to count as given and not as
  // absent.
  TPlayerOverrides o;
  o.DurationSeconds = 7;
  o.SpeedPercent = 45;
  o.Clock = false;
  o.NoSound = o.NoMusic = o.NoTransitions = true;
  ApplyOverrides(o, s);
  EXPECT_EQ(s.Duration, 7);
  EXPECT_EQ(s.Speed, 45);
  EXPECT_FALSE(s.ShowClock || s.Sound || s.Music || s.Transition);
  EXPECT_EQ(s.ProductName, unchanged.ProductName);
  EXPECT_EQ(s.TransitionTime, unchanged.TransitionTime);
}

// A run folder's name is the prefix, the process id and a tail of six characters, and 0 says that
// a name is not of that form. The refusals take one part away at a time: a tail of five, no
// number, a letter in the number, another prefix, no tail. The last has ten digits and is refused
// although 1234567890 would fit a 32-bit pid_t.
TEST(LinuxRunFolder, OwnerOfItsName) {
  const struct {
    const char* name;
    pid_t pid;
  } cases[] = {
      {"lagoon-player-4711-a1B2c3", 4711}, {"lagoon-player-1-XXXXXX", 1},
      {"lagoon-player-4711-a1B2c", 0},     {"lagoon-player--a1B2c3", 0},
      {"lagoon-player-47x1-a1B2c3", 0},    {"lagoon-show-4711-a1B2c3", 0},
      {"lagoon-player-4711", 0},           {"lagoon-player-1234567890-a1B2c3", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RunFolderOwner(c.name), c.pid) << c.name;
}

TEST(LinuxRunFolder, StaleFoldersGoAndLiveOnesStay) {
  // Ends in a slash because the folder names below are appended to it directly.
  const std::string base = Platform::TempPath() + TestScratchName("runfolders-") + "/";
  // Starts from an empty folder, because the list of removed names is compared exactly and a
  // leftover of an earlier run would add to it.
  fs::remove_all(base);
  fs::create_directories(base);
  for (const char* n : {"lagoon-player-100-aaaaaa", "lagoon-player-200-bbbbbb",
                        "lagoon-player-300-cccccc", "other-300-cccccc"})
    fs::create_directories(base + n);
  // A stale folder with what an unpacking leaves.
  std::ofstream(base + "lagoon-player-100-aaaaaa/QvC.res") << "x";
  std::ofstream(base + "lagoon-player-100-aaaaaa/Lake.qvp") << "x";
  // A file of that name is no folder of a run; a link to a folder elsewhere is not followed.
  std::ofstream(base + "lagoon-player-400-dddddd") << "x";
  fs::create_directories(base + "elsewhere");
  std::ofstream(base + "elsewhere/keep") << "x";
  // Processes 400 and 500 are not alive either, so the file and the link have names that call for
  // removal. Only what they are can spare them.
  fs::create_directory_symlink(base + "elsewhere", base + "lagoon-player-500-eeeeee");

  // Stands in for the system's process table, so the outcome does not depend on which process ids
  // happen to be in use on the machine.
  const std::set<pid_t> alive = {200};
  std::vector<std::string> removed =
      RemoveStaleRunFolders(base, [&](pid_t p) { return alive.count(p) != 0; });
  // The order in which a folder lists its entries is unspecified, so the names are sorted before
  // the comparison.
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{"lagoon-player-100-aaaaaa", "lagoon-player-300-cccccc"}));
  EXPECT_FALSE(fs::exists(base + "lagoon-player-100-aaaaaa"));
  EXPECT_TRUE(fs::exists(base + "lagoon-player-200-bbbbbb"));
  EXPECT_TRUE(fs::exists(base + "other-300-cccccc"));
  EXPECT_TRUE(fs::exists(base + "lagoon-player-400-dddddd"));
  EXPECT_TRUE(fs::exists(base + "elsewhere/keep"));
  fs::remove_all(base);
}

TEST(LinuxRunFolder, PrivateAndRemovedWithWhatWasUnpacked) {
  const std::string base = Platform::TempPath() + TestScratchName("runfolder-") + "/";
  fs::remove_all(base);
  fs::create_directories(base);
  // Declared outside the block, because the path is needed after the folder object has gone.
  std::string path;
  {
    // The constructor makes the folder and the destructor removes it, files and all. The block
    // ends its life before the check that the path is gone.
    TRunFolder folder(base);
    path = folder.Path();
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // Access for the owner alone. The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The path ends in a slash, and filename() of such a path is empty. The last character is
    // therefore cut off before the name is taken and its owner read.
    EXPECT_EQ(RunFolderOwner(fs::path(path.substr(0, path.size() - 1)).filename().string()), getpid());
    std::ofstream(path + "QvFilenames.res") << "Lake.qvp\r\n";
    std::ofstream(path + "Lake.qvp") << "x";
    // This process's own folder is never taken for a stale one.
    EXPECT_TRUE(RemoveStaleRunFolders(base, [](pid_t) { return false; }).empty());
  }
  EXPECT_FALSE(fs::exists(path));
  fs::remove_all(base);
}

TEST(LinuxRunFolder, BaseIsTheRuntimeFolderElseTmpdirElseTmp) {
  const std::string dir = Platform::TempPath() + TestScratchName("base-");
  fs::create_directories(dir);
  // getenv gives null for a variable that is not set, which is not the same as one set to nothing.
  // The pointers are kept for that distinction alone; the values are copied, since a later setenv
  // may invalidate what getenv returned.
  const char* oldRuntime = getenv("XDG_RUNTIME_DIR");
  const char* oldTmp = getenv("TMPDIR");
  const std::string keepRuntime = oldRuntime ? oldRuntime : "", keepTmp = oldTmp ? oldTmp : "";
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  // The value set has no slash at its end and the result has one, so callers can append a name
  // directly.
  EXPECT_EQ(RunFolderBase(), dir + "/");
  // A runtime folder that does not exist is passed over for TMPDIR, although the variable is set.
  setenv("XDG_RUNTIME_DIR", (dir + "/missing").c_str(), 1);
  setenv("TMPDIR", dir.c_str(), 1);
  EXPECT_EQ(RunFolderBase(), dir + "/");
  unsetenv("XDG_RUNTIME_DIR");
  // With no runtime folder and a TMPDIR that is not an absolute path, /tmp is what remains.
  setenv("TMPDIR", "relative", 1);
  EXPECT_EQ(RunFolderBase(), "/tmp/");
  // The environment belongs to the whole test process, so each variable goes back to its value, or
  // to being unset. The checks above are EXPECT and not ASSERT, so a failure still gets here.
  oldRuntime ? setenv("XDG_RUNTIME_DIR", keepRuntime.c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");
  oldTmp ? setenv("TMPDIR", keepTmp.c_str(), 1) : unsetenv("TMPDIR");
  fs::remove_all(dir);
}

namespace {
// The command an entry is recognised by: adding it again under another title changes nothing,
// while another saver's path makes another entry.
const char* const Command = "/usr/bin/lagoon-player --root /srv/Ocean.scr";
const std::string Entry = ProgramEntry("Ocean", Command);

// The programs list of a file as xscreensaver reads it: the value of "programs:" with the
// line continuations joined, split at its "\n".
std::vector<std::string> ProgramsOf(const std::string& text) {
  std::istringstream in(text);
  std::string line, value;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!inside) {
      const size_t p = line.find("programs:");
      // The name has to be the first thing on its line apart from blanks, so a comment such as "#
      // programs:" does not start the list.
      if (p == std::string::npos || line.find_first_not_of(" \t") != p) continue;
      inside = true;
      // 9 is the length of "programs:". What follows it on the same line already belongs to the
      // value.
      line = line.substr(p + 9);
    }
    const bool more = !line.empty() && line.back() == '\\';
    value += more ? line.substr(0, line.size() - 1) : line;
    // The first line without a continuation ends the value. In the usual file that is the empty
    // line after the last program, so the settings after it are never taken for programs.
    if (!more) break;
  }
  std::vector<std::string> programs;
  size_t start = 0;
  // Looks for a backslash followed by the letter n, two characters and not a line feed, hence the
  // step of 2.
  for (size_t p; (p = value.find("\\n", start)) != std::string::npos; start = p + 2)
    programs.push_back(value.substr(start, p - start));
  programs.push_back(value.substr(start));
  for (std::string& p : programs) {
    // For a piece of nothing but blanks the search gives npos, and the erase empties it. The
    // second search then gives npos too, which plus one is 0, so the next erase is harmless.
    p.erase(0, p.find_first_not_of(" \t"));
    p.erase(p.find_last_not_of(" \t") + 1);
  }
  // A separator after the last program leaves an empty piece at the end, and a list without
  // programs is one empty piece. Neither is a program.
  programs.erase(std::remove(programs.begin(), programs.end(), std::string()), programs.end());
  return programs;
}
} // namespace

TEST(LinuxXScreenSaverFile, AddsOnceAndKeepsTheRest) {
  const std::string usual = "# XScreenSaver Preferences File\n"
                            "timeout:\t0:10:00\n"
                            "programs:\t\t\t\t\t\t\t\t      \\\n"
                            "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
                            "- GL:\t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
                            "\t\t\t\tattraction --root\t\t\t    \\n\\\n"
                            "\n"
                            "\n"
                            "pointerHysteresis:\t10\n";
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> programs;
  } cases[] = {
      {"the usual file", usual,
       {"maze --root", "- GL:\t\t\t\tsuperquadrics --root", "attraction --root",
        std::string("\"Ocean\"  ") + Command}},
      {"no file", "", {std::string("\"Ocean\"  ") + Command}},
      {"no list", "timeout:\t0:10:00\n", {std::string("\"Ocean\"  ") + Command}},
      {"a list on one line", "programs: maze --root\nlock: False\n",
       {"maze --root", std::string("\"Ocean\"  ") + Command}},
      {"an empty list", "programs:\nlock: False\n", {std::string("\"Ocean\"  ") + Command}},
      {"a list that ends the file", "programs:\t\\\n\tmaze --root \\n\\",
       {"maze --root", std::string("\"Ocean\"  ") + Command}},
  };
  for (const auto& c : cases) {
    // The result is the whole new text, or nothing when the command is already in the list.
    const auto once = AddProgram(c.text, "Ocean", Command);
    ASSERT_TRUE(once) << c.what;
    EXPECT_EQ(ProgramsOf(*once), c.programs) << c.what << "\n" << *once;
    // Every line of the old text is still there, in its order.
    std::istringstream oldLines(c.text), newLines(*once);
    std::string want, got;
    // newLines is read on and never started again, so an old line has to turn up after the one
    // before it. A match at the start of a line is enough, because a line of the list may gain
    // something at its end when a program is added behind it.
    while (std::getline(oldLines, want)) {
      bool found = false;
      while (!found && std::getline(newLines, got)) found = got == want || got.rfind(want, 0) == 0;
      EXPECT_TRUE(found) << c.what << ": lost line " << want;
    }
    EXPECT_FALSE(AddProgram(*once, "Ocean", Command)) << c.what << ": added twice";
    // The title plays no part in finding an entry, only the command does.
    EXPECT_FALSE(AddProgram(*once, "Another title", Command)) << c.what;
    // Another saver is another entry.
    const auto other = AddProgram(*once, "River", "/usr/bin/lagoon-player --root /srv/River.scr");
    ASSERT_TRUE(other);
    EXPECT_EQ(ProgramsOf(*other).size(), c.programs.size() + 1) << c.what;
  }
  // A command that only starts like ours is not ours.
  const auto longer = AddProgram(usual, "Ocean", "/usr/bin/lagoon-player --root /srv/Ocean.scr.bak");
  ASSERT_TRUE(longer);
  EXPECT_TRUE(AddProgram(*longer, "Ocean", Command));
  // The pane's file starts with the usual rest: the tail after the list is kept as it was.
  EXPECT_NE(AddProgram(usual, "Ocean", Command)->find("\n\n\npointerHysteresis:\t10\n"),
            std::string::npos);
}

TEST(LinuxXScreenSaverFile, WrittenByRenameKeepingItsMode) {
  const std::string dir = Platform::TempPath() + TestScratchName("xss-");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = dir + "/.xscreensaver";
  std::ofstream(file) << "timeout:\t0:10:00\n";
  // Narrower than what a new file gets under a usual umask, so a replacement that did not take
  // over the old mode would show.
  chmod(file.c_str(), 0600);
  struct stat before {};
  stat(file.c_str(), &before);
  std::string error;
  // The entry puts the title in double quotes, so quotes within the title would end it early. They
  // are left out: Ocean "Deep" is written as "Ocean Deep".
  EXPECT_EQ(AddProgramToFile(file, "Ocean \"Deep\"", Command, error), TAddResult::Added) << error;
  struct stat after {};
  stat(file.c_str(), &after);
  EXPECT_NE(before.st_ino, after.st_ino); // a new file, renamed over the old
  EXPECT_EQ(after.st_mode & 0777, 0600u);
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(ProgramsOf(text), (std::vector<std::string>{std::string("\"Ocean Deep\"  ") + Command}));
  EXPECT_EQ(AddProgramToFile(file, "Ocean", Command, error), TAddResult::AlreadyThere);
  // One entry in the folder, the file itself: no temporary file is left behind, neither by the
  // write nor by the call that had nothing to add.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  // A folder that takes no files: the old file stays as it was.
  chmod(dir.c_str(), 0500);
  // The mode does not hold back a process running as root, which could still write here. The check
  // is made only where the folder really refuses.
  if (access(dir.c_str(), W_OK) != 0) {
    EXPECT_EQ(AddProgramToFile(file, "River", "/x --root /srv/River.scr", error), TAddResult::Failed);
    EXPECT_NE(error.find(".xscreensaver"), std::string::npos);
  }
  // Without write permission on the folder the file in it could not be deleted, so the mode is
  // given back first.
  chmod(dir.c_str(), 0700);
  fs::remove_all(dir);
}

// A word of harmless characters stays bare and others go in single quotes, where the shell expands
// nothing, neither $HOME nor the semicolon. A single quote cannot stand inside such quotes, so it
// closes them, follows as \' and opens them again: it's becomes 'it'\''s'. An empty word needs its
// quotes, or the shell would drop the argument.
TEST(LinuxXScreenSaverFile, ShellWords) {
  EXPECT_EQ(ShellWord("/usr/bin/lagoon-player"), "/usr/bin/lagoon-player");
  EXPECT_EQ(ShellWord("/srv/My Savers/Ocean.scr"), "'/srv/My Savers/Ocean.scr'");
  EXPECT_EQ(ShellWord("/srv/it's.scr"), "'/srv/it'\\''s.scr'");
  EXPECT_EQ(ShellWord("/srv/$HOME;rm"), "'/srv/$HOME;rm'");
  EXPECT_EQ(ShellWord(""), "''");
}

// The virtual key and the character are separate answers. Letters give the capital's code with the
// small character, Shift and the arrows have a key and no character, and the comma has a character
// and key 0. Function keys are numbered in a row, so F5 is KeyF1 + 4, and the keypad's 3 is 0x60 +
// 3.
TEST(LinuxInputRules, KeysAsTheWindowsWindowReceivesThem) {
  const struct {
    SDL_Keycode key;
    int32_t vk;
    int ch; // -1: no character
  } cases[] = {
      {SDLK_a, 'A', 'a'},          {SDLK_z, 'Z', 'z'},        {SDLK_5, '5', '5'},
      {SDLK_SPACE, 0x20, ' '},     {SDLK_RETURN, 0x0D, '\r'}, {SDLK_ESCAPE, 0x1B, 0x1B},
      {SDLK_F1, KeyF1, -1},        {SDLK_F5, KeyF1 + 4, -1},  {SDLK_LSHIFT, 0x10, -1},
      {SDLK_LEFT, 0x25, -1},       {SDLK_KP_3, 0x63, '3'},    {SDLK_COMMA, 0, ','},
  };
  for (const auto& c : cases) {
    const TWindowsKey k = WindowsKeyOf(c.key);
    EXPECT_EQ(k.VirtualKey, c.vk) << SDL_GetKeyName(c.key);
    // Goes through unsigned char so that a character above 127 cannot come out negative and be
    // mistaken for the -1 that stands for none.
    EXPECT_EQ(k.Char ? int(static_cast<unsigned char>(*k.Char)) : -1, c.ch) << c.key;
  }
}

namespace {
SDL_Event KeyEvent(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}
// The position is relative to a window, as SDL reports it. Where that window lies on the desktop
// is handed to DeliverInput separately.
SDL_Event MotionEvent(int32_t x, int32_t y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// For events whose type alone decides here: clicks, releases and the quit.
SDL_Event TypedEvent(uint32_t type) {
  SDL_Event e{};
  e.type = type;
  return e;
}
} // namespace

TEST(LinuxInputRules, WhatEndsTheRunInEachMode) {
  const struct {
    const char* what;
    std::vector<SDL_Event> events;
    // A full-screen run ends on nearly any input, a window only on Escape or a quit, and the two
    // modes that draw into a window of somebody else only on a quit.
    bool fullScreen, window, root, windowId; // the run ends
  } cases[] = {
      {"a letter", {KeyEvent(SDLK_q)}, true, false, false, false},
      {"Escape", {KeyEvent(SDLK_ESCAPE)}, true, true, false, false},
      {"Shift", {KeyEvent(SDLK_LSHIFT)}, false, false, false, false},
      {"F1", {KeyEvent(SDLK_F1)}, false, false, false, false},
      {"a click", {TypedEvent(SDL_MOUSEBUTTONDOWN)}, true, false, false, false},
      {"a release", {TypedEvent(SDL_MOUSEBUTTONUP)}, false, false, false, false},
      {"a quit (a signal, the last window closed)", {TypedEvent(SDL_QUIT)}, true, true, true, true},
      // The first five moves are skipped; the sixth is the reference; past 2 pixels it ends.
      {"moves within the tolerance",
       {MotionEvent(0, 0), MotionEvent(50, 0), MotionEvent(99, 9), MotionEvent(7, 70),
        MotionEvent(3, 3), MotionEvent(100, 100), MotionEvent(102, 98), MotionEvent(100, 100)},
       false, false, false, false},
      {"a move past it",
       {MotionEvent(0, 0), MotionEvent(50, 0), MotionEvent(99, 9), MotionEvent(7, 70),
        MotionEvent(3, 3), MotionEvent(100, 100), MotionEvent(103, 100)},
       true, false, false, false},
  };
  const TPlayerMode modes[] = {TPlayerMode::FullScreen, TPlayerMode::Window, TPlayerMode::Root,
                               TPlayerMode::WindowId};
  for (const auto& c : cases)
    for (TPlayerMode mode : modes) {
      // A new host for each pair of case and mode, so a close accepted in one run cannot count for
      // the next.
      THeadlessHost host(64, 48, 0);
      // The count is static and outlives the host, so it has to be set again for each run.
      // Otherwise a later case would find fewer moves to skip and take its reference from the
      // wrong one.
      TVuzeScrSvr::MouseSkipCount = 5; // as at the program's start
      for (const SDL_Event& e : c.events) DeliverInput(e, mode, host.Window, 0, 0);
      const bool ends = mode == TPlayerMode::FullScreen ? c.fullScreen
                        : mode == TPlayerMode::Window   ? c.window
                        : mode == TPlayerMode::Root     ? c.root
                                                        : c.windowId;
      EXPECT_EQ(host.Window.CloseAccepted(), ends) << c.what << " in mode " << int(mode);
    }
  // Leaves the starting value for whatever test runs next in this process.
  TVuzeScrSvr::MouseSkipCount = 5;
}

TEST(LinuxInputRules, MovesAreDesktopWide) {
  // The same place in two windows side by side is a move of the width between them.
  THeadlessHost host(64, 48, 0);
  // Nothing is skipped, so the first move is the reference. With the usual 5, all three moves
  // would be skipped and the run would not end.
  TVuzeScrSvr::MouseSkipCount = 0;
  DeliverInput(MotionEvent(10, 10), TPlayerMode::FullScreen, host.Window, 800, 0);
  DeliverInput(MotionEvent(10, 10), TPlayerMode::FullScreen, host.Window, 800, 0);
  EXPECT_FALSE(host.Window.CloseAccepted());
  // The move goes from 800 + 10 = 810 to 0 + 10 = 10 on the desktop, far past the 2 pixels
  // allowed, although the position within the window is the same.
  DeliverInput(MotionEvent(10, 10), TPlayerMode::FullScreen, host.Window, 0, 0);
  EXPECT_TRUE(host.Window.CloseAccepted());
  TVuzeScrSvr::MouseSkipCount = 5;
}
