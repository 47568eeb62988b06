#include "platform/System.h"

#include <windows.h>

namespace Platform {
uint32_t SystemTickCount() {
  return GetTickCount();
}

void SleepMs(uint32_t ms) {
  Sleep(ms);
}

int32_t UsableProcessorCount() {
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    int32_t n = 0;
    for (; process != 0; process &= process - 1) ++n;
    return n;
  }
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? int32_t(info.dwNumberOfProcessors) : 1;
}

char PathDelimiter() {
  return '\\';
}

std::string TempPath() {
  char buffer[MAX_PATH + 1] = {};
  DWORD n = GetTempPathA(sizeof buffer, buffer);
  std::string path(buffer, n < sizeof buffer ? n : 0);
  if (path.size() > 200) path.resize(200);
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

std::string SystemFolder() {
  char buffer[MAX_PATH + 1] = {};
  UINT n = GetSystemDirectoryA(buffer, sizeof buffer);
  return std::string(buffer, n < sizeof buffer ? n : 0);
}

std::string ProgramFile() {
  char buffer[MAX_PATH + 1] = {};
  DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  return std::string(buffer, n < sizeof buffer ? n : 0);
}

// Walks the path from its last component up, putting each component's long name (as the
// directory search reports it) in front, then the drive part.
std::string LongPathName(const std::string& path) {
  if (path.find("\\\\") != std::string::npos || path.find_first_of("*?") != std::string::npos)
    return {};
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return {};
  std::string result, p = path;
  do {
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA(p.c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) break;
    FindClose(h);
    result = "\\" + std::string(found.cFileName) + result;
    size_t slash = p.find_last_of('\\');
    p = slash == std::string::npos ? std::string() : p.substr(0, slash);
  } while (p.size() > 2);
  // The drive part: "C:" of a path that starts with a drive letter, nothing otherwise.
  std::string drive = p.size() >= 2 && p[1] == ':' ? p.substr(0, 2) : std::string();
  return drive + result;
}
} // namespace Platform

namespace Platform {
uint32_t CurrentProcessId() {
  return GetCurrentProcessId();
}

bool IsProcessAlive(uint32_t processId) {
  if (processId == 0) return false;
  HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId);
  if (!h) h = OpenProcess(SYNCHRONIZE, FALSE, processId);
  if (!h) return GetLastError() == ERROR_ACCESS_DENIED; // there, but not ours to open
  bool alive = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
  CloseHandle(h);
  return alive;
}
} // namespace Platform
