/*
 * Implements file and folder access over the Win32 calls, with two ways to write a file. A plain
 * file writes straight to its path, while a safe write fills a temporary file beside the target
 * and moves it over the target at commit, so that a failed write leaves the old content in place.
 * Failing steps of both put their error code in one per-thread variable, from which the reason
 * given to callers is made.
 */
#include "platform/Files.h"

#include <windows.h>
// windows.h spells DeleteFile as a macro for DeleteFileA.
#undef DeleteFile

#include <string>

#include "platform/System.h"

namespace Platform {
namespace {
thread_local DWORD LastError = 0;

// Must run straight after the failing call, before another system call replaces the code. It
// returns false so that callers can end with "|| Failed()".
bool Failed() {
  LastError = GetLastError();
  return false;
}

std::string SystemMessage(DWORD code) {
  char* text = nullptr;
  DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  // Without a system text for the code the number stands in, as in "error 1234".
  std::string message = n && text ? std::string(text, n) : "error " + std::to_string(code);
  if (text) LocalFree(text);
  // System messages end in a line break, which would split the text they are built into.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' '))
    message.pop_back();
  return message;
}

// WriteFile takes a 32-bit count, so the data goes out in chunks of at most 1 GiB: 2.5 GiB takes
// at least three calls. A short write just moves the pointer on by what was written.
bool WriteAll(HANDLE h, const void* data, size_t count) {
  const char* p = static_cast<const char*>(data);
  while (count > 0) {
    DWORD chunk = DWORD(count < (size_t(1) << 30) ? count : (size_t(1) << 30)), n = 0;
    if (!WriteFile(h, p, chunk, &n, nullptr)) return Failed();
    // Success with nothing written would repeat this loop forever, so it counts as a full disk.
    if (n == 0) {
      LastError = ERROR_DISK_FULL;
      return false;
    }
    p += n;
    count -= n;
  }
  return true;
}
} // namespace

TFileFailure LastFileFailure() {
  TFileFailure f;
  f.Reason = SystemMessage(LastError);
  // The listed codes tell of the disk, access rights or the state of the system; any other code is
  // put down to the name.
  switch (LastError) {
  case ERROR_DISK_FULL: case ERROR_HANDLE_DISK_FULL: case ERROR_FILE_TOO_LARGE:
  case ERROR_NOT_ENOUGH_QUOTA: case ERROR_ACCESS_DENIED: case ERROR_WRITE_PROTECT:
  case ERROR_WRITE_FAULT: case ERROR_PATH_NOT_FOUND: case ERROR_SHARING_VIOLATION:
  case ERROR_LOCK_VIOLATION: case ERROR_TOO_MANY_OPEN_FILES: case ERROR_NOT_READY:
    f.BadName = false;
    break;
  default:
    f.BadName = true;
  }
  return f;
}

bool FileExists(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  // The failure value has all its bits set, the directory bit too, so without the first test a
  // missing path would pass as a folder.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateDir(const std::string& path) {
  return CreateDirectoryA(path.c_str(), nullptr) != 0 || Failed();
}
bool RemoveDir(const std::string& path) { return RemoveDirectoryA(path.c_str()) != 0 || Failed(); }
bool DeleteFile(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

std::vector<std::string> ListSubfolders(const std::string& folder) {
  std::vector<std::string> names;
  std::string pattern = folder;
  // An empty folder gets no separator, so the search runs in the current folder and not in the
  // drive's root.
  if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((pattern + "*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
      names.push_back(name);
  } while (FindNextFileA(h, &found));
  FindClose(h);
  return names;
}

namespace {
// Owns the handle. A failed write or close sets Broken for good, so a caller may ignore single
// writes and learn of the failure from Close.
class TWinFile final : public TFile {
public:
  explicit TWinFile(HANDLE h) : H(h) {}
  ~TWinFile() override {
    if (H != INVALID_HANDLE_VALUE) CloseHandle(H);
  }
  // Returns 0 both at the end of the file and on failure; only a failure stores an error code.
  size_t Read(void* buffer, size_t count) override {
    DWORD n = 0;
    if (!ReadFile(H, buffer, DWORD(count), &n, nullptr)) {
      Failed();
      return 0;
    }
    return n;
  }
  size_t Write(const void* buffer, size_t count) override {
    if (WriteAll(H, buffer, count)) return count;
    Broken = true;
    return 0;
  }
  bool Seek(int64_t position) override {
    LARGE_INTEGER li;
    li.QuadPart = position;
    return SetFilePointerEx(H, li, nullptr, FILE_BEGIN) != 0 || Failed();
  }
  int64_t Position() const override {
    LARGE_INTEGER zero{}, pos{};
    return SetFilePointerEx(H, zero, &pos, FILE_CURRENT) ? pos.QuadPart : 0;
  }
  int64_t Size() const override {
    LARGE_INTEGER size{};
    return GetFileSizeEx(H, &size) ? size.QuadPart : 0;
  }
  bool Close() override {
    if (H == INVALID_HANDLE_VALUE) return !Broken;
    HANDLE h = H;
    // Cleared before closing, so that neither a second Close nor the destructor closes the handle
    // again.
    H = INVALID_HANDLE_VALUE;
    if (!CloseHandle(h)) {
      Failed();
      Broken = true;
    }
    return !Broken;
  }

private:
  HANDLE H;
  bool Broken = false;
};
} // namespace

std::unique_ptr<TFile> TFile::Open(const std::string& path, TMode mode) {
  // Reading tolerates another program that has the file open for writing. Create empties an
  // existing file, and the remaining mode fails on one.
  HANDLE h = mode == TMode::Read
                 ? CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                 : CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                               mode == TMode::Create ? CREATE_ALWAYS : CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    Failed();
    return nullptr;
  }
  return std::make_unique<TWinFile>(h);
}

bool ReadWholeFile(const std::string& path, std::string& data) {
  data.clear();
  auto f = TFile::Open(path, TFile::TMode::Read);
  if (!f) return false;
  char buffer[65536];
  size_t n;
  while ((n = f->Read(buffer, sizeof buffer)) > 0) data.append(buffer, n);
  return true;
}

bool WriteWholeFile(const std::string& path, const std::string& data) {
  auto f = TFile::Open(path, TFile::TMode::Create);
  if (!f) return false;
  bool ok = f->Write(data.data(), data.size()) == data.size();
  // Close comes first in the condition so that its result counts even after a failed write.
  return f->Close() && ok;
}

namespace {
// Index of the first character after the folder part: 5 for "C:\a\b.txt", 0 for a bare name.
size_t NameStart(const std::string& path) {
  size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? 0 : slash + 1;
}

std::string CannotWrite(const std::string& path) {
  return "cannot write " + path + ": " + LastFileFailure().Reason;
}

// H is valid while data can be written, and Temp is non-empty while there is a temporary file to
// delete. Destroying the object without a successful Commit discards the data.
class TWinSafeWrite final : public TSafeWrite {
public:
  TWinSafeWrite(std::string path, std::string temp, HANDLE h)
      : Path(std::move(path)), Temp(std::move(temp)), H(h) {}
  ~TWinSafeWrite() override { Abandon(); }
  bool Write(const void* data, size_t count) override {
    if (H == INVALID_HANDLE_VALUE) return false;
    if (WriteAll(H, data, count)) return true;
    return Fail(LastError);
  }
  bool Commit() override {
    if (H == INVALID_HANDLE_VALUE) return false;
    // The data is flushed before the move, so the target's name does not come to stand for content
    // still held in the cache.
    if (!FlushFileBuffers(H)) return Fail(GetLastError());
    HANDLE h = H;
    H = INVALID_HANDLE_VALUE;
    if (!CloseHandle(h)) return Fail(GetLastError());
    if (!MoveFileExA(Temp.c_str(), Path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return Fail(GetLastError());
    // The temporary name no longer exists; emptying it leaves Abandon nothing to delete.
    Temp.clear();
    return true;
  }
  const std::string& Error() const override { return Message; }

private:
  // The code is stored first because the message is built from it, and the message is built before
  // the clean-up. Later writes and commits then return false and keep this message.
  bool Fail(DWORD code) {
    LastError = code;
    Message = CannotWrite(Path);
    Abandon();
    return false;
  }
  void Abandon() {
    if (H != INVALID_HANDLE_VALUE) CloseHandle(H);
    H = INVALID_HANDLE_VALUE;
    if (!Temp.empty()) DeleteFileA(Temp.c_str());
    Temp.clear();
  }

  std::string Path, Temp;
  HANDLE H;
  std::string Message;
};
} // namespace

void RemoveStaleSafeWrites(const std::string& path) {
  const std::string folder = path.substr(0, NameStart(path));
  const std::string prefix = path.substr(NameStart(path)) + ".", suffix = SafeWriteSuffix;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((path + ".*" + suffix).c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    std::string name = found.cFileName;
    // The search pattern can also match short names, so the long name is checked again for the
    // exact prefix, some text between, and the suffix.
    if (name.size() <= prefix.size() + suffix.size() ||
        _strnicmp(name.c_str(), prefix.c_str(), prefix.size()) != 0 ||
        _stricmp(name.c_str() + name.size() - suffix.size(), suffix.c_str()) != 0)
      continue;
    // For the target "a.txt", a name made of "a.txt.", "1234" and the suffix gives "1234", the
    // writing process's id.
    std::string id = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (id.empty() || id.size() > 10 || id.find_first_not_of("0123456789") != std::string::npos)
      continue;
    uint32_t pid = uint32_t(std::stoul(id));
    // A running process may still be writing its file. The search reports bare names, so the
    // folder is put back in front.
    if (pid != CurrentProcessId() && !IsProcessAlive(pid)) DeleteFileA((folder + name).c_str());
  } while (FindNextFileA(h, &found));
  FindClose(h);
}

std::unique_ptr<TSafeWrite> TSafeWrite::Open(const std::string& path, std::string& error) {
  RemoveStaleSafeWrites(path);
  // Beside the target, so the final move stays within one folder; the process id keeps two
  // programs' files apart.
  const std::string temp = path + "." + std::to_string(CurrentProcessId()) + SafeWriteSuffix;
  DeleteFileA(temp.c_str());
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    // The attribute query succeeded, so there is no system error to fetch and a fitting one is set
    // by hand.
    LastError = ERROR_ACCESS_DENIED;
    error = "cannot write " + path + ": it is a folder";
    return nullptr;
  }
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    LastError = ERROR_ACCESS_DENIED;
    error = CannotWrite(path);
    return nullptr;
  }
  // CREATE_NEW fails if the name is still taken, as when this process already has a safe write of
  // the same path open.
  HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    Failed();
    error = CannotWrite(path);
    return nullptr;
  }
  return std::make_unique<TWinSafeWrite>(path, temp, h);
}

// Returns an empty text on success, else the reason.
std::string WriteFileSafely(const std::string& path, const std::string& data) {
  std::string error;
  auto f = TSafeWrite::Open(path, error);
  if (!f) return error;
  if (!f->Write(data.data(), data.size()) || !f->Commit()) return f->Error();
  return {};
}
} // namespace Platform
