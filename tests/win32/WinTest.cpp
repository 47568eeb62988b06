// Drives the real player under Wine and looks at what it did: message boxes and their texts,
// pixels drawn into a window of this program, exit codes, the run's temporary folder.
//
//   wintest msgbox  [options] -- SAVER ARG...   a message box of the player appears; its text
//                                               is read, it is closed with OK
//   wintest run     [options] -- SAVER ARG...   the player ends by itself, showing no window
//   wintest preview [options] -- SAVER          /p into a visible window of this program; the
//                                               pixels are awaited, then the window is
//                                               destroyed and the player must end
//   wintest preview-gone -- SAVER               /p into a hidden window that is then destroyed
//
// Options:
//   --text T          the message box text is T
//   --text-prefix T   the message box text begins with T
//   --exit N          the player's exit code is N (default 0)
//   --temp-stem S     S names the player's temporary folders (TEMP\S<run number>)
//   --temp-during     msgbox: while the box is shown, such a folder exists
//   --temp-after X    after the end: "gone" (no such folder), "stays" (one exists), "never"
//                     (none existed at any check)
//   --list-temp FILE  msgbox: write the files of that folder, seen while the box is shown,
//                     one name a line, to FILE
//   --expect X,Y=RRGGBB  preview: the window pixel (X, Y) has about this colour
//   --size WxH        preview: the client size of the window (default 160x120)
//   --ends-alone      preview: the player ends by itself before the pixels are read
//   --resize WxH      preview: once the --expect pixels hold, the window takes this size...
//   --expect-resized X,Y=RRGGBB  ...and then the window pixel (X, Y) has about this colour
//
// Exits 0 when every check held; otherwise prints what failed and exits 1. A player that
// does not end in time is ended by its process handle.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr DWORD WaitMs = 30000;

struct TOptions {
  std::string Text;
  bool TextIsPrefix = false;
  bool HasText = false;
  DWORD Exit = 0;
  std::string TempStem;
  bool TempDuring = false;
  std::string TempAfter;
  std::string ListTemp;
  struct TExpect {
    int X, Y;
    COLORREF Colour;
  };
  std::vector<TExpect> Expect;
  int Width = 160, Height = 120;
  bool EndsAlone = false;
  int ResizeWidth = 0, ResizeHeight = 0;
  std::vector<TExpect> ExpectResized;
  std::vector<std::string> Command; // the saver, then its arguments
};

int Failures = 0;

void Fail(const char* format, const std::string& a = "", const std::string& b = "") {
  std::printf("wintest: ");
  std::printf(format, a.c_str(), b.c_str());
  std::printf("\n");
  std::fflush(stdout);
  ++Failures;
}

std::string Quote(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  return "\"" + arg + "\"";
}

class TPlayer {
public:
  explicit TPlayer(const std::vector<std::string>& command) {
    std::string line;
    for (const auto& a : command) line += (line.empty() ? "" : " ") + Quote(a);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    if (!CreateProcessA(command[0].c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &si, &Info)) {
      Fail("cannot start %s (error %s)", command[0], std::to_string(GetLastError()));
      Info = {};
    }
  }
  TPlayer(const TPlayer&) = delete;
  TPlayer& operator=(const TPlayer&) = delete;
  ~TPlayer() {
    if (Running(0)) {
      Fail("the player did not end; ending it");
      TerminateProcess(Info.hProcess, 99);
      WaitForSingleObject(Info.hProcess, 5000);
    }
    if (Info.hProcess) CloseHandle(Info.hProcess);
    if (Info.hThread) CloseHandle(Info.hThread);
  }
  bool Started() const { return Info.hProcess != nullptr; }
  DWORD Id() const { return Info.dwProcessId; }
  HANDLE Handle() const { return Info.hProcess; }
  bool Running(DWORD ms) const {
    return Info.hProcess && WaitForSingleObject(Info.hProcess, ms) == WAIT_TIMEOUT;
  }
  // Waits for the end, letting this thread's messages run; false when it did not end.
  bool WaitForEnd(DWORD ms) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
      DWORD r = MsgWaitForMultipleObjects(1, &Info.hProcess, FALSE, 100, QS_ALLINPUT);
      if (r == WAIT_OBJECT_0) return true;
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    return false;
  }
  DWORD ExitCode() const {
    DWORD code = 0;
    GetExitCodeProcess(Info.hProcess, &code);
    return code;
  }

private:
  PROCESS_INFORMATION Info{};
};

void CheckExit(TPlayer& player, const TOptions& o) {
  if (!player.WaitForEnd(WaitMs)) return; // the destructor reports and ends it
  if (player.ExitCode() != o.Exit)
    Fail("exit code %s, expected %s", std::to_string(player.ExitCode()), std::to_string(o.Exit));
}

std::string TempPath() {
  char buffer[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH, buffer);
  return buffer;
}

// The folders TEMP\<stem><run number> that exist now.
std::vector<std::string> TempFolders(const std::string& stem) {
  std::vector<std::string> found;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((TempPath() + stem + "*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return found;
  do {
    std::string rest = std::string(fd.cFileName).substr(stem.size());
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || rest.empty()) continue;
    size_t i = rest[0] == '-' ? 1 : 0;
    if (i >= rest.size() || rest.find_first_not_of("0123456789", i) != std::string::npos) continue;
    found.push_back(TempPath() + fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return found;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    std::string n = fd.cFileName;
    if (n != "." && n != "..") names.push_back(n);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return names;
}

void CheckTempAfter(const TOptions& o, size_t before) {
  if (o.TempStem.empty() || o.TempAfter.empty()) return;
  size_t now = TempFolders(o.TempStem).size();
  if (o.TempAfter == "gone" && now > before)
    Fail("a temporary folder %s* is left after the run", o.TempStem);
  if (o.TempAfter == "stays" && now <= before)
    Fail("no temporary folder %s* after the run", o.TempStem);
  if (o.TempAfter == "never" && now > before)
    Fail("a temporary folder %s* was created", o.TempStem);
}

struct TFind {
  DWORD Pid;
  bool DialogsOnly; // only message boxes and dialogs (class "#32770")
  HWND Found;
};

BOOL CALLBACK FindWindowOf(HWND hwnd, LPARAM lparam) {
  auto* f = reinterpret_cast<TFind*>(lparam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char cls[64] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  if (pid == f->Pid && IsWindowVisible(hwnd) && (!f->DialogsOnly || std::string(cls) == "#32770")) {
    f->Found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// A visible top-level window of the player, or nullptr.
HWND WindowOf(const TPlayer& player, bool dialogsOnly) {
  TFind f{player.Id(), dialogsOnly, nullptr};
  EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&f));
  return f.Found;
}

HWND WaitForDialog(TPlayer& player) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < WaitMs && player.Running(0)) {
    if (HWND dialog = WindowOf(player, true)) return dialog;
    Sleep(50);
  }
  return nullptr;
}

// The message text of a message box: its static text control.
std::string MessageText(HWND dialog) {
  char text[4096] = {};
  if (GetDlgItemTextA(dialog, 0xFFFF, text, sizeof text) > 0) return text;
  std::string all;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[64] = {};
    GetClassNameA(c, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") != 0) continue;
    text[0] = '\0';
    GetWindowTextA(c, text, sizeof text);
    all += text;
  }
  return all;
}

int RunMsgBox(const TOptions& o) {
  size_t before = o.TempStem.empty() ? 0 : TempFolders(o.TempStem).size();
  TPlayer player(o.Command);
  if (!player.Started()) return 1;
  HWND dialog = WaitForDialog(player);
  if (!dialog) {
    Fail("no message box appeared%s", player.Running(0) ? "" : " (the player ended)");
    if (!player.Running(0)) std::printf("wintest: exit code %lu\n", player.ExitCode());
    return 1;
  }
  std::string text = MessageText(dialog);
  std::printf("wintest: message box text: %s\n", text.c_str());
  if (o.HasText) {
    bool ok = o.TextIsPrefix ? text.compare(0, o.Text.size(), o.Text) == 0 : text == o.Text;
    if (!ok) Fail("message text \"%s\", expected \"%s\"", text, o.Text);
  }
  if (o.TempDuring || !o.ListTemp.empty()) {
    auto folders = TempFolders(o.TempStem);
    if (folders.size() <= before) {
      Fail("no temporary folder %s* while the player runs", o.TempStem);
    } else if (!o.ListTemp.empty()) {
      FILE* f = std::fopen(o.ListTemp.c_str(), "w");
      if (f) {
        for (const auto& n : FilesIn(folders.back())) std::fprintf(f, "%s\n", n.c_str());
        std::fclose(f);
      }
    }
  }
  HWND ok = GetDlgItem(dialog, IDOK);
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
  CheckExit(player, o);
  CheckTempAfter(o, before);
  return Failures ? 1 : 0;
}

int RunPlain(const TOptions& o) {
  size_t before = o.TempStem.empty() ? 0 : TempFolders(o.TempStem).size();
  TPlayer player(o.Command);
  if (!player.Started()) return 1;
  DWORD start = GetTickCount();
  while (player.Running(50) && GetTickCount() - start < WaitMs) {
    if (HWND shown = WindowOf(player, false)) {
      char title[256] = {};
      GetWindowTextA(shown, title, sizeof title);
      Fail("the player showed a window \"%s\"", title);
      std::string text = MessageText(shown);
      if (!text.empty()) std::printf("wintest: its text: %s\n", text.c_str());
      break;
    }
  }
  CheckExit(player, o);
  CheckTempAfter(o, before);
  return Failures ? 1 : 0;
}

// Once the window has been painted white, it is never erased again: what the player draws
// into it stays on the screen to be read back.
bool KeepContents = false;

LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_ERASEBKGND && KeepContents) return 1;
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

HWND MakeWindow(int width, int height, bool visible) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = TestWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "LagoonPreviewTarget";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "preview target", WS_POPUP, 40, 40, width,
                              height, nullptr, nullptr, wc.hInstance, nullptr);
  if (visible) {
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd);
    KeepContents = true;
  }
  return hwnd;
}

bool Near(COLORREF a, COLORREF b) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(GetRValue(a), GetRValue(b)) <= 48 && d(GetGValue(a), GetGValue(b)) <= 48 &&
         d(GetBValue(a), GetBValue(b)) <= 48;
}

std::string Hex(COLORREF c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return buffer;
}

// The window pixels that differ from what `expect` says, as one text; empty when all hold.
// Another process draws into the window, so this process's copy of the window's contents
// knows nothing of it; the screen shows what was drawn.
std::string PixelsAmiss(HWND target, const std::vector<TOptions::TExpect>& expect) {
  std::string amiss;
  HDC dc = GetDC(nullptr);
  for (const auto& e : expect) {
    POINT at{e.X, e.Y};
    ClientToScreen(target, &at);
    COLORREF c = GetPixel(dc, at.x, at.y);
    if (!Near(c, e.Colour))
      amiss += " " + std::to_string(e.X) + "," + std::to_string(e.Y) + " is " + Hex(c) +
               " (expected " + Hex(e.Colour) + ")";
  }
  ReleaseDC(nullptr, dc);
  return amiss;
}

// Waits, letting messages run, until the pixels hold; fails with those that do not.
bool AwaitPixels(HWND target, TPlayer& player, const std::vector<TOptions::TExpect>& expect,
                 const char* when) {
  DWORD start = GetTickCount();
  std::string amiss = PixelsAmiss(target, expect);
  while (!amiss.empty() && GetTickCount() - start < WaitMs) {
    player.WaitForEnd(50);
    amiss = PixelsAmiss(target, expect);
  }
  if (!amiss.empty()) Fail("%s, pixel%s", when, amiss);
  return amiss.empty();
}

int RunPreview(TOptions o) {
  HWND target = MakeWindow(o.Width, o.Height, true);
  o.Command.insert(o.Command.begin() + 1,
                   {"/p", std::to_string(reinterpret_cast<UINT_PTR>(target))});
  {
    TPlayer player(o.Command);
    if (!player.Started()) return 1;
    if (o.EndsAlone) {
      CheckExit(player, o);
      AwaitPixels(target, player, o.Expect, "after the end");
    } else if (AwaitPixels(target, player, o.Expect, "at first") && o.ResizeWidth > 0) {
      SetWindowPos(target, nullptr, 0, 0, o.ResizeWidth, o.ResizeHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      AwaitPixels(target, player, o.ExpectResized,
                  ("resized to " + std::to_string(o.ResizeWidth) + "x" +
                   std::to_string(o.ResizeHeight)).c_str());
    }
    // The display settings close the preview by destroying its window; the player ends.
    DestroyWindow(target);
    CheckExit(player, o);
  }
  return Failures ? 1 : 0;
}

// The player waits while its window is hidden, and gives up once the window is gone.
int RunPreviewGone(TOptions o) {
  HWND target = MakeWindow(o.Width, o.Height, false);
  o.Command.insert(o.Command.begin() + 1,
                   {"/p", std::to_string(reinterpret_cast<UINT_PTR>(target))});
  TPlayer player(o.Command);
  if (!player.Started()) return 1;
  WaitForInputIdle(player.Handle(), WaitMs);
  // Give the player time to reach its wait; it must still be running then.
  DWORD start = GetTickCount();
  while (GetTickCount() - start < 1000) player.WaitForEnd(100);
  if (!player.Running(0)) {
    Fail("the player ended while its window was hidden (exit code %s)",
         std::to_string(player.ExitCode()));
    return 1;
  }
  DestroyWindow(target);
  CheckExit(player, o);
  return Failures ? 1 : 0;
}

bool ParseExpect(const std::string& s, TOptions::TExpect& e) {
  unsigned rgb = 0;
  if (std::sscanf(s.c_str(), "%d,%d=%x", &e.X, &e.Y, &rgb) != 3) return false;
  e.Colour = RGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
  return true;
}

int Usage() {
  std::printf("usage: wintest msgbox|run|preview|preview-gone [options] -- SAVER ARG...\n");
  return 2;
}
} // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string mode = argv[1];
  TOptions o;
  int i = 2;
  for (; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--") {
      ++i;
      break;
    } else if (a == "--text") {
      o.Text = next(), o.HasText = true;
    } else if (a == "--text-prefix") {
      o.Text = next(), o.HasText = true, o.TextIsPrefix = true;
    } else if (a == "--exit") {
      o.Exit = DWORD(std::strtoul(next().c_str(), nullptr, 10));
    } else if (a == "--temp-stem") {
      o.TempStem = next();
    } else if (a == "--temp-during") {
      o.TempDuring = true;
    } else if (a == "--temp-after") {
      o.TempAfter = next();
    } else if (a == "--list-temp") {
      o.ListTemp = next();
    } else if (a == "--expect") {
      TOptions::TExpect e{};
      if (!ParseExpect(next(), e)) return Usage();
      o.Expect.push_back(e);
    } else if (a == "--expect-resized") {
      TOptions::TExpect e{};
      if (!ParseExpect(next(), e)) return Usage();
      o.ExpectResized.push_back(e);
    } else if (a == "--ends-alone") {
      o.EndsAlone = true;
    } else if (a == "--resize") {
      if (std::sscanf(next().c_str(), "%dx%d", &o.ResizeWidth, &o.ResizeHeight) != 2)
        return Usage();
    } else if (a == "--size") {
      if (std::sscanf(next().c_str(), "%dx%d", &o.Width, &o.Height) != 2) return Usage();
    } else {
      return Usage();
    }
  }
  for (; i < argc; ++i) o.Command.push_back(argv[i]);
  if (o.Command.empty()) return Usage();
  if (mode == "msgbox") return RunMsgBox(o);
  if (mode == "run") return RunPlain(o);
  if (mode == "preview") return RunPreview(o);
  if (mode == "preview-gone") return RunPreviewGone(o);
  return Usage();
}
