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
//   wintest dialog  [options] -- SAVER ARG...   a dialog (or a configuration window) of the
//                                               player with the caption given by --caption
//                                               appears; the --do steps run on it in order
//
// Options:
//   --text T          the message box text is T
//   --text-prefix T   the message box text begins with T
//   --text-has T      the message box text holds T (may be given once beside --text-prefix)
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
//   --caption T       dialog: the caption of the dialog to wait for
//   --do STEP         dialog: one step (below); steps run in the order given
//
// Dialog steps. A control is named by its caption ("Cancel") or by X,Y, the top left corner of
// its window in its parent's client area.
//   dump:FILE            write one line per control of the dialog to FILE (see DumpDialog)
//   shot:FILE            write the dialog's window, as on the screen once it stops changing,
//                        to FILE as a 24-bit BMP
//   page:N               show page N of the dialog's tab control
//   check:CONTROL=0|1    click a check box until it shows that mark
//   select:CONTROL=N     choose item N of a drop-down list
//   text:CONTROL=TEXT    set the text of an edit
//   track:CONTROL=N      move a track bar to N
//   row:N                select row N of the dialog's list view
//   click:CONTROL        click a button or a label and wait until the player has handled it
//   press:CONTROL        click a button without waiting (for one that opens a dialog)
//   open:PATH            in the file-open dialog of the player, pick PATH
//   close                the dialog's close box
//   msgbox:TEXT          a message box with TEXT appears (the dialog may have gone); press OK
//   enabled:CONTROL=0|1  the control is (1) or is not (0) enabled
//   pause:FILE           create FILE and wait until somebody else deletes it (a screenshot)
//   key:KEYS             press keys: names joined by "+" (tab, shift+tab, ctrl+tab, escape,
//                        return, space, alt, or one letter or digit: alt+g, x)
//   focused:CONTROL      the control has the keyboard focus
//   owned                the dialog is owned by the --owner window, which is disabled
//   ownerback            the dialog goes, and the --owner window is enabled and in the
//                        foreground again
//   clientshot:FILE      as shot, of the dialog's client area alone
//   mouse:X,Y            a left click at X,Y of the dialog's client area (real input)
//   hover:X,Y            the pointer moves to X,Y of the dialog's client area (real input)
//   tooltip:TEXT         a tooltip of the player appears showing TEXT
//   notooltip:TEXT       for two seconds no tooltip of the player shows TEXT
//   modal                the dialog is owned by the first one, which is disabled
//   switch:CAPTION       another window of the player with that caption appears; the steps
//                        after this one work on it
//   back                 the steps work on the first dialog again
//   fullscreen:FILE      a window of the player covering the screen appears; once the
//                        dialog's place looks other than before the last input step and the
//                        screen stops changing, it is written to FILE as in shot, then a key
//                        ends it
//   active               the dialog is enabled and in the foreground (waited for)
//   dpichange:N          the dialog is told that it is now on a screen of N dpi, as the
//                        system tells a window moved to another monitor (WM_DPICHANGED)
//
//   --owner           dialog: a window of this program is in the foreground when the player
//                     starts; after the run it must be enabled again
//
// Exits 0 when every check held; otherwise prints what failed, one line a failure
// ("wintest: WinTest.cpp:LINE: [step STEP: ]what"), and exits 1. A player that does not end
// in time is ended by its process handle.
#include <windows.h>

#include <commctrl.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr DWORD WaitMs = 30000;

struct TOptions {
  std::string Text;
  bool TextIsPrefix = false;
  std::string TextHas;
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
  std::string Caption;
  std::vector<std::string> Steps;
  bool Owner = false;
  std::vector<std::string> Command; // the saver, then its arguments
};

int Failures = 0;
// The dialog step being run, named in its failures.
std::string CurrentStep;

// Prints "wintest: WinTest.cpp:LINE: " and the message (with the step, while one runs); Fail
// gives it the line of the check.
void FailAt(int line, const char* format, const std::string& a = "", const std::string& b = "") {
  std::printf("wintest: WinTest.cpp:%d: ", line);
  if (!CurrentStep.empty()) std::printf("step %s: ", CurrentStep.c_str());
  std::printf(format, a.c_str(), b.c_str());
  std::printf("\n");
  std::fflush(stdout);
  ++Failures;
}
#define Fail(...) FailAt(__LINE__, __VA_ARGS__)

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
  if (o.HasText || !o.TextHas.empty()) {
    bool ok = !o.HasText || (o.TextIsPrefix ? text.compare(0, o.Text.size(), o.Text) == 0
                                            : text == o.Text);
    ok = ok && text.find(o.TextHas) != std::string::npos;
    if (!ok) Fail("message text \"%s\", expected \"%s\"", text, o.Text + " ... " + o.TextHas);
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

// --- dialog -------------------------------------------------------------------------------

struct TFindDialog {
  DWORD Pid;
  std::string Caption; // empty: any
  HWND Except;
  HWND Found;
};

BOOL CALLBACK FindDialogOf(HWND hwnd, LPARAM lparam) {
  auto* f = reinterpret_cast<TFindDialog*>(lparam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char cls[64] = {}, title[256] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  GetWindowTextA(hwnd, title, sizeof title);
  if (pid == f->Pid && hwnd != f->Except && IsWindowVisible(hwnd) &&
      (std::string(cls) == "#32770" || std::string(cls) == "LagoonForm") &&
      (f->Caption.empty() || f->Caption == title)) {
    f->Found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// A visible dialog of the player with that caption (any when empty) other than `except`.
HWND WaitForDialogNamed(TPlayer& player, const std::string& caption, HWND except = nullptr) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < WaitMs && player.Running(0)) {
    TFindDialog f{player.Id(), caption, except, nullptr};
    EnumWindows(FindDialogOf, reinterpret_cast<LPARAM>(&f));
    if (f.Found) return f.Found;
    Sleep(50);
  }
  return nullptr;
}

bool WaitGone(HWND hwnd) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < WaitMs) {
    if (!IsWindow(hwnd) || !IsWindowVisible(hwnd)) return true;
    Sleep(50);
  }
  return false;
}

std::string ClassOf(HWND hwnd) {
  char cls[64] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  return cls;
}

std::string TextOf(HWND hwnd) {
  char text[4096] = {};
  SendMessageA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

// The window's rectangle in its parent's client area.
RECT PlaceOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

BOOL CALLBACK AddChild(HWND hwnd, LPARAM lparam) {
  reinterpret_cast<std::vector<HWND>*>(lparam)->push_back(hwnd);
  return TRUE;
}

std::vector<HWND> Descendants(HWND dialog) {
  std::vector<HWND> all;
  EnumChildWindows(dialog, AddChild, reinterpret_cast<LPARAM>(&all));
  return all;
}

HWND FindControl(HWND dialog, const std::string& name) {
  int x = 0, y = 0;
  char rest = 0;
  bool byPlace = std::sscanf(name.c_str(), "%d,%d%c", &x, &y, &rest) == 2;
  for (HWND c : Descendants(dialog)) {
    if (ClassOf(GetParent(c)) == "ComboBox") continue; // a combo box's own edit
    if (byPlace) {
      RECT r = PlaceOf(c);
      if (r.left == x && r.top == y) return c;
    } else if (TextOf(c) == name && ClassOf(c) != "Edit") {
      return c;
    }
  }
  Fail("no control %s in the dialog", name);
  return nullptr;
}

// Memory in the player's process, for the list view messages that carry a pointer.
class TRemoteMemory {
public:
  TRemoteMemory(HWND of, size_t size) : Size(size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(of, &pid);
    Process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (Process) At = VirtualAllocEx(Process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  }
  TRemoteMemory(const TRemoteMemory&) = delete;
  TRemoteMemory& operator=(const TRemoteMemory&) = delete;
  ~TRemoteMemory() {
    if (At) VirtualFreeEx(Process, At, 0, MEM_RELEASE);
    if (Process) CloseHandle(Process);
  }
  bool Ok() const { return At != nullptr; }
  char* Remote(size_t offset = 0) const { return static_cast<char*>(At) + offset; }
  void Put(size_t offset, const void* data, size_t n) {
    WriteProcessMemory(Process, Remote(offset), data, n, nullptr);
  }
  void Get(size_t offset, void* data, size_t n) {
    ReadProcessMemory(Process, Remote(offset), data, n, nullptr);
  }

private:
  HANDLE Process = nullptr;
  void* At = nullptr;
  size_t Size;
};

std::vector<std::string> ListRows(HWND list) {
  std::vector<std::string> rows;
  int count = int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  const size_t textSize = 4096;
  TRemoteMemory memory(list, sizeof(LVITEMA) + textSize);
  if (!memory.Ok()) return rows;
  for (int i = 0; i < count; ++i) {
    LVITEMA item{};
    item.iSubItem = 0;
    item.pszText = memory.Remote(sizeof item);
    item.cchTextMax = int(textSize);
    memory.Put(0, &item, sizeof item);
    SendMessageA(list, LVM_GETITEMTEXTA, WPARAM(i), reinterpret_cast<LPARAM>(memory.Remote()));
    std::vector<char> text(textSize + 1, '\0');
    memory.Get(sizeof item, text.data(), textSize);
    rows.emplace_back(text.data());
  }
  return rows;
}

// One line per control, in window order: class, place in the parent's client area, size,
// text, shown and enabled flags, and what the control shows. The first line is the dialog's
// caption and client size.
void DumpDialog(HWND dialog, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    Fail("cannot write %s", path);
    return;
  }
  RECT client{};
  GetClientRect(dialog, &client);
  std::fprintf(f, "Dialog \"%s\" client=%ldx%ld\n", TextOf(dialog).c_str(), client.right,
               client.bottom);
  for (HWND c : Descendants(dialog)) {
    std::string cls = ClassOf(c);
    if (cls == "Edit" && ClassOf(GetParent(c)) == "ComboBox") continue;
    RECT r = PlaceOf(c);
    std::fprintf(f, "%s %ld,%ld %ldx%ld \"%s\" shown=%d enabled=%d", cls.c_str(), r.left, r.top,
                 r.right - r.left, r.bottom - r.top, cls == "SysListView32" ? "" : TextOf(c).c_str(),
                 IsWindowVisible(c) ? 1 : 0, IsWindowEnabled(c) ? 1 : 0);
    LONG style = GetWindowLongA(c, GWL_STYLE);
    if (cls == "Button" && ((style & BS_TYPEMASK) == BS_AUTOCHECKBOX))
      std::fprintf(f, " check=%d", int(SendMessageA(c, BM_GETCHECK, 0, 0)));
    if (cls == "ComboBox") {
      int sel = int(SendMessageA(c, CB_GETCURSEL, 0, 0));
      std::fprintf(f, " sel=%d", sel);
      int n = int(SendMessageA(c, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        wchar_t item[512] = {};
        SendMessageW(c, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(item));
        char narrow[1024] = {};
        WideCharToMultiByte(CP_ACP, 0, item, -1, narrow, sizeof narrow, nullptr, nullptr);
        std::fprintf(f, " \"%s\"", narrow);
      }
    }
    if (cls == "msctls_trackbar32")
      std::fprintf(f, " pos=%d range=%d..%d", int(SendMessageA(c, TBM_GETPOS, 0, 0)),
                   int(SendMessageA(c, TBM_GETRANGEMIN, 0, 0)),
                   int(SendMessageA(c, TBM_GETRANGEMAX, 0, 0)));
    if (cls == "msctls_updown32") {
      LRESULT range = SendMessageA(c, UDM_GETRANGE, 0, 0);
      std::fprintf(f, " pos=%d range=%d..%d", int(SendMessageA(c, UDM_GETPOS32, 0, 0)),
                   int(short(HIWORD(range))), int(short(LOWORD(range))));
    }
    if (cls == "SysTabControl32") {
      std::fprintf(f, " sel=%d", int(SendMessageA(c, TCM_GETCURSEL, 0, 0)));
    }
    if (cls == "SysListView32") {
      std::fprintf(f, " rows=");
      for (const std::string& row : ListRows(c)) std::fprintf(f, "[%s]", row.c_str());
      std::fprintf(f, " selected=%d",
                   int(SendMessageA(c, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)));
    }
    std::fprintf(f, "\n");
  }
  std::fclose(f);
}

// The rectangle of the window (or of its client area) on the screen.
RECT ScreenRect(HWND hwnd, bool client) {
  RECT r{};
  if (!client) {
    GetWindowRect(hwnd, &r);
    return r;
  }
  GetClientRect(hwnd, &r);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The window's pixels on the screen, 24 bits a pixel, bottom-up rows.
std::vector<unsigned char> CaptureRect(const RECT& r, int& width, int& height) {
  width = r.right - r.left, height = r.bottom - r.top;
  std::vector<unsigned char> pixels;
  if (width <= 0 || height <= 0) return pixels;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    auto* p = static_cast<unsigned char*>(bits);
    pixels.assign(p, p + stride * size_t(height));
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

std::vector<unsigned char> Capture(HWND hwnd, int& width, int& height, bool client = false) {
  return CaptureRect(ScreenRect(hwnd, client), width, height);
}

void SaveShot(HWND hwnd, const std::string& path, bool client = false) {
  int width = 0, height = 0;
  std::vector<unsigned char> last = Capture(hwnd, width, height, client), now;
  DWORD start = GetTickCount();
  // The dialog is painted by its own process: wait until two captures agree.
  while (GetTickCount() - start < 5000) {
    Sleep(200);
    now = Capture(hwnd, width, height, client);
    if (now == last && !now.empty()) break;
    last = now;
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || now.empty()) {
    if (f) std::fclose(f);
    Fail("cannot take a picture of the dialog into %s", path);
    return;
  }
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = DWORD(file.bfOffBits + now.size());
  std::fwrite(&file, sizeof file, 1, f);
  std::fwrite(&info, sizeof info, 1, f);
  std::fwrite(now.data(), 1, now.size(), f);
  std::fclose(f);
}

// "NAME=VALUE" split at the last "=".
bool SplitStep(const std::string& arg, std::string& name, std::string& value) {
  size_t eq = arg.rfind('=');
  if (eq == std::string::npos) return false;
  name = arg.substr(0, eq);
  value = arg.substr(eq + 1);
  return true;
}

void Click(HWND control, bool wait) {
  int id = GetDlgCtrlID(control);
  WORD code = ClassOf(control) == "Static" ? WORD(STN_CLICKED) : WORD(BN_CLICKED);
  WPARAM w = MAKEWPARAM(id, code);
  auto l = reinterpret_cast<LPARAM>(control);
  if (wait)
    SendMessageA(GetParent(control), WM_COMMAND, w, l);
  else
    PostMessageA(GetParent(control), WM_COMMAND, w, l);
}

// A visible window in the foreground, served by a thread of its own: the player's dialog is
// modal to it and sends it messages (disabling it) while this program's main thread waits.
HWND OwnerWindow = nullptr;

DWORD WINAPI OwnerThread(LPVOID ready) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  wc.lpszClassName = "LagoonOwner";
  RegisterClassA(&wc);
  OwnerWindow = CreateWindowExA(0, wc.lpszClassName, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                20, 20, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
  SetForegroundWindow(OwnerWindow);
  SetEvent(static_cast<HANDLE>(ready));
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}

void StartOwner() {
  HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, OwnerThread, ready, 0, nullptr);
  WaitForSingleObject(ready, WaitMs);
  CloseHandle(ready);
  if (thread) CloseHandle(thread);
  DWORD start = GetTickCount();
  while (GetForegroundWindow() != OwnerWindow && GetTickCount() - start < 5000) Sleep(50);
  if (GetForegroundWindow() != OwnerWindow) Fail("the owner window is not in the foreground");
}

bool PressKeys(const std::string& keys) {
  std::vector<WORD> codes;
  size_t at = 0;
  while (at <= keys.size()) {
    size_t plus = keys.find('+', at);
    std::string name = keys.substr(at, plus == std::string::npos ? std::string::npos : plus - at);
    WORD vk = name == "tab"      ? VK_TAB
              : name == "shift"  ? VK_LSHIFT
              : name == "ctrl"   ? VK_LCONTROL
              : name == "escape" ? VK_ESCAPE
              : name == "return" ? VK_RETURN
              : name == "space"  ? VK_SPACE
              : name == "alt"    ? VK_LMENU
              : name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))
                  ? WORD(std::toupper(static_cast<unsigned char>(name[0])))
                  : 0;
    if (!vk) {
      Fail("unknown key %s", name);
      return false;
    }
    codes.push_back(vk);
    if (plus == std::string::npos) break;
    at = plus + 1;
  }
  std::vector<INPUT> inputs;
  for (WORD vk : codes) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = WORD(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    inputs.push_back(in);
  }
  for (size_t k = codes.size(); k-- > 0;) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = codes[k];
    in.ki.wScan = WORD(MapVirtualKeyA(codes[k], MAPVK_VK_TO_VSC));
    in.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(in);
  }
  SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
  return true;
}

// The window that has the keyboard focus in the dialog's thread.
HWND FocusOf(HWND dialog) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
  return info.hwndFocus;
}

// Real pointer input at a point of the window's client area: a move there (twice, a pixel
// apart, so that a tooltip sees the pointer rest), and a left click when `click`.
bool PointerAt(HWND hwnd, const std::string& where, bool click) {
  POINT p{};
  char rest = 0;
  if (std::sscanf(where.c_str(), "%ld,%ld%c", &p.x, &p.y, &rest) != 2) {
    Fail("not a point: %s", where);
    return false;
  }
  ClientToScreen(hwnd, &p);
  int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  auto move = [&](LONG x, LONG y) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = LONG((int64_t(x) * 65536 + w / 2) / w);
    in.mi.dy = LONG((int64_t(y) * 65536 + h / 2) / h);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
  };
  move(p.x - 1, p.y);
  Sleep(50);
  move(p.x, p.y);
  if (click) {
    Sleep(50);
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
  }
  return true;
}

struct TFindTip {
  DWORD Pid;
  std::string Text; // the last text seen
  bool Found;
  std::string Want;
};

BOOL CALLBACK FindTipOf(HWND hwnd, LPARAM lparam) {
  auto* f = reinterpret_cast<TFindTip*>(lparam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != f->Pid || !IsWindowVisible(hwnd) || ClassOf(hwnd) != TOOLTIPS_CLASSA) return TRUE;
  f->Text = TextOf(hwnd);
  f->Found = f->Text == f->Want;
  return f->Found ? FALSE : TRUE;
}

struct TFindFull {
  DWORD Pid;
  HWND Found;
};

BOOL CALLBACK FindFullOf(HWND hwnd, LPARAM lparam) {
  auto* f = reinterpret_cast<TFindFull*>(lparam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  RECT r{};
  GetWindowRect(hwnd, &r);
  if (pid == f->Pid && IsWindowVisible(hwnd) && r.left <= 0 && r.top <= 0 &&
      r.right >= GetSystemMetrics(SM_CXSCREEN) && r.bottom >= GetSystemMetrics(SM_CYSCREEN)) {
    f->Found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// A visible window of the player that covers the whole screen.
HWND FullScreenOf(const TPlayer& player) {
  TFindFull f{player.Id(), nullptr};
  EnumWindows(FindFullOf, reinterpret_cast<LPARAM>(&f));
  return f.Found;
}

// The dialog the steps began with.
HWND FirstDialog = nullptr;
// The screen where the dialog is, as it was before the last step that gave input.
struct TBeforeInput {
  RECT Place{};
  std::vector<unsigned char> Pixels;
} BeforeInput;

bool RunStep(TPlayer& player, HWND& dialog, const std::string& step) {
  size_t colon = step.find(':');
  std::string verb = step.substr(0, colon);
  std::string arg = colon == std::string::npos ? "" : step.substr(colon + 1);
  std::string name, value;
  if (verb == "mouse" || verb == "press" || verb == "click" || verb == "key") {
    int w = 0, h = 0;
    BeforeInput.Place = ScreenRect(dialog, false);
    BeforeInput.Pixels = CaptureRect(BeforeInput.Place, w, h);
  }
  if (verb == "dump") {
    DumpDialog(dialog, arg);
  } else if (verb == "shot") {
    SaveShot(dialog, arg);
  } else if (verb == "page") {
    for (HWND c : Descendants(dialog))
      if (ClassOf(c) == "SysTabControl32") SendMessageA(c, TCM_SETCURFOCUS, WPARAM(std::atoi(arg.c_str())), 0);
  } else if (verb == "check" && SplitStep(arg, name, value)) {
    HWND c = FindControl(dialog, name);
    if (!c) return false;
    int want = std::atoi(value.c_str());
    for (int i = 0; i < 2 && int(SendMessageA(c, BM_GETCHECK, 0, 0)) != want; ++i)
      SendMessageA(c, BM_CLICK, 0, 0);
    if (int(SendMessageA(c, BM_GETCHECK, 0, 0)) != want) Fail("%s does not take its mark", name);
  } else if (verb == "select" && SplitStep(arg, name, value)) {
    HWND c = FindControl(dialog, name);
    if (!c) return false;
    SendMessageA(c, CB_SETCURSEL, WPARAM(std::atoi(value.c_str())), 0);
  } else if (verb == "text" && SplitStep(arg, name, value)) {
    HWND c = FindControl(dialog, name);
    if (!c) return false;
    SendMessageA(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.c_str()));
  } else if (verb == "track" && SplitStep(arg, name, value)) {
    HWND c = FindControl(dialog, name);
    if (!c) return false;
    SendMessageA(c, TBM_SETPOS, TRUE, std::atoi(value.c_str()));
  } else if (verb == "row") {
    for (HWND c : Descendants(dialog)) {
      if (ClassOf(c) != "SysListView32") continue;
      TRemoteMemory memory(c, sizeof(LVITEMA));
      LVITEMA item{};
      item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      item.state = LVIS_SELECTED | LVIS_FOCUSED;
      memory.Put(0, &item, sizeof item);
      SendMessageA(c, LVM_SETITEMSTATE, WPARAM(std::atoi(arg.c_str())),
                   reinterpret_cast<LPARAM>(memory.Remote()));
    }
  } else if (verb == "click" || verb == "press") {
    HWND c = FindControl(dialog, arg);
    if (!c) return false;
    Click(c, verb == "click");
  } else if (verb == "open") {
    HWND open = WaitForDialogNamed(player, "", dialog);
    if (!open) {
      Fail("no file-open dialog appeared");
      return false;
    }
    HWND nameBox = GetDlgItem(open, 0x47C); // the file name box
    if (!nameBox) nameBox = GetDlgItem(open, 0x480);
    if (!nameBox) {
      Fail("the file-open dialog has no file name box");
      return false;
    }
    SendMessageA(nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(arg.c_str()));
    PostMessageA(open, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(open, IDOK)));
    if (!WaitGone(open)) {
      Fail("the file-open dialog did not take %s", arg);
      return false;
    }
  } else if (verb == "close") {
    PostMessageA(dialog, WM_CLOSE, 0, 0);
  } else if (verb == "dpichange") {
    // The system proposes a place with the message; from another process none comes across.
    RECT proposed{};
    WORD dpi = WORD(std::atoi(arg.c_str()));
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(dialog, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi),
                             reinterpret_cast<LPARAM>(&proposed), SMTO_NORMAL, WaitMs, &result))
      Fail("the dialog did not take the DPI change");
  } else if (verb == "msgbox") {
    HWND box = WaitForDialogNamed(player, "", dialog);
    if (!box) {
      Fail("no message box appeared");
      return false;
    }
    std::string text = MessageText(box);
    if (text != arg) Fail("message text \"%s\", expected \"%s\"", text, arg);
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    WaitGone(box);
  } else if (verb == "pause") {
    FILE* f = std::fopen(arg.c_str(), "w");
    if (!f) {
      Fail("cannot write %s", arg);
      return false;
    }
    std::fclose(f);
    DWORD start = GetTickCount();
    while (GetFileAttributesA(arg.c_str()) != INVALID_FILE_ATTRIBUTES) {
      if (GetTickCount() - start > WaitMs) {
        Fail("nobody deleted %s", arg);
        DeleteFileA(arg.c_str());
        return false;
      }
      Sleep(50);
    }
  } else if (verb == "key") {
    if (!PressKeys(arg)) return false;
  } else if (verb == "focused") {
    HWND c = FindControl(dialog, arg);
    if (!c) return false;
    // The keys were queued for the player: give it until the deadline to handle them.
    DWORD start = GetTickCount();
    while (FocusOf(dialog) != c && GetTickCount() - start < 5000) Sleep(20);
    if (FocusOf(dialog) != c) {
      HWND f = FocusOf(dialog);
      Fail("the focus is on \"%s\", not on %s", f ? TextOf(f) + " (" + ClassOf(f) + ")" : "nothing",
           arg);
    }
  } else if (verb == "owned") {
    if (!OwnerWindow || GetWindow(dialog, GW_OWNER) != OwnerWindow)
      Fail("the dialog is not owned by the window that was in the foreground");
    else if (IsWindowEnabled(OwnerWindow))
      Fail("the owner window is enabled while the dialog is shown");
  } else if (verb == "ownerback") {
    if (!WaitGone(dialog)) {
      Fail("the dialog stays");
      return false;
    }
    DWORD start = GetTickCount();
    while ((!IsWindowEnabled(OwnerWindow) || GetForegroundWindow() != OwnerWindow) &&
           GetTickCount() - start < 5000)
      Sleep(50);
    if (!IsWindowEnabled(OwnerWindow)) Fail("the owner window is still disabled");
    else if (GetForegroundWindow() != OwnerWindow)
      Fail("the owner window is not in the foreground again (the foreground is \"%s\")",
           TextOf(GetForegroundWindow()));
  } else if (verb == "clientshot") {
    SaveShot(dialog, arg, true);
  } else if (verb == "mouse" || verb == "hover") {
    if (!PointerAt(dialog, arg, verb == "mouse")) return false;
  } else if (verb == "tooltip" || verb == "notooltip") {
    TFindTip f{player.Id(), "", false, arg};
    bool want = verb == "tooltip";
    DWORD start = GetTickCount(), limit = want ? 10000 : 2000;
    while (!f.Found && GetTickCount() - start < limit) {
      EnumWindows(FindTipOf, reinterpret_cast<LPARAM>(&f));
      if (!f.Found) Sleep(50);
    }
    if (want && !f.Found) Fail("no tooltip \"%s\" appeared (last seen: \"%s\")", arg, f.Text);
    if (!want && f.Found) Fail("a tooltip shows \"%s\"", arg);
  } else if (verb == "modal") {
    if (GetWindow(dialog, GW_OWNER) != FirstDialog)
      Fail("\"%s\" is not owned by the first dialog", TextOf(dialog));
    else if (IsWindowEnabled(FirstDialog))
      Fail("the first dialog is enabled while \"%s\" is shown", TextOf(dialog));
  } else if (verb == "switch") {
    HWND other = WaitForDialogNamed(player, arg, dialog);
    if (!other) {
      Fail("no window \"%s\" appeared", arg);
      return false;
    }
    dialog = other;
  } else if (verb == "back") {
    dialog = FirstDialog;
  } else if (verb == "fullscreen") {
    HWND full = nullptr;
    DWORD start = GetTickCount();
    while (!(full = FullScreenOf(player)) && GetTickCount() - start < WaitMs && player.Running(0))
      Sleep(50);
    if (!full) {
      Fail("no full-screen window appeared");
      return false;
    }
    // Drawn once the place of the dialog shows something else than before the input that
    // started it.
    int w = 0, h = 0;
    while (CaptureRect(BeforeInput.Place, w, h) == BeforeInput.Pixels &&
           GetTickCount() - start < WaitMs)
      Sleep(50);
    SaveShot(full, arg);
    PressKeys("space");
    if (!WaitGone(full)) {
      Fail("the full-screen window stays after a key");
      return false;
    }
  } else if (verb == "active") {
    DWORD start = GetTickCount();
    while ((!IsWindowEnabled(dialog) || GetForegroundWindow() != dialog) &&
           GetTickCount() - start < 5000)
      Sleep(50);
    if (!IsWindowEnabled(dialog)) Fail("\"%s\" is disabled", TextOf(dialog));
    else if (GetForegroundWindow() != dialog)
      Fail("\"%s\" is not in the foreground (the foreground is \"%s\")", TextOf(dialog),
           TextOf(GetForegroundWindow()));
  } else if (verb == "enabled" && SplitStep(arg, name, value)) {
    HWND c = FindControl(dialog, name);
    if (!c) return false;
    if ((IsWindowEnabled(c) ? 1 : 0) != std::atoi(value.c_str()))
      Fail("%s is %s", name, IsWindowEnabled(c) ? "enabled" : "disabled");
  } else {
    Fail("unknown step %s", step);
    return false;
  }
  return true;
}

int RunDialog(const TOptions& o) {
  size_t before = o.TempStem.empty() ? 0 : TempFolders(o.TempStem).size();
  if (o.Owner) StartOwner();
  TPlayer player(o.Command);
  if (!player.Started()) return 1;
  HWND dialog = WaitForDialogNamed(player, o.Caption);
  if (!dialog) {
    Fail("no dialog \"%s\" appeared%s", o.Caption, player.Running(0) ? "" : " (the player ended)");
    return 1;
  }
  FirstDialog = dialog;
  for (const std::string& step : o.Steps) {
    CurrentStep = step;
    const bool ok = RunStep(player, dialog, step);
    CurrentStep.clear();
    if (!ok) break;
  }
  CheckExit(player, o);
  CheckTempAfter(o, before);
  if (OwnerWindow && !IsWindowEnabled(OwnerWindow))
    Fail("the owner window is still disabled after the run");
  return Failures ? 1 : 0;
}

bool ParseExpect(const std::string& s, TOptions::TExpect& e) {
  unsigned rgb = 0;
  if (std::sscanf(s.c_str(), "%d,%d=%x", &e.X, &e.Y, &rgb) != 3) return false;
  e.Colour = RGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
  return true;
}

int Usage() {
  std::printf("usage: wintest msgbox|run|preview|preview-gone|dialog [options] -- SAVER ARG...\n");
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
    } else if (a == "--text-has") {
      o.TextHas = next();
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
    } else if (a == "--caption") {
      o.Caption = next();
    } else if (a == "--do") {
      o.Steps.push_back(next());
    } else if (a == "--owner") {
      o.Owner = true;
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
  if (mode == "dialog") return RunDialog(o);
  return Usage();
}
