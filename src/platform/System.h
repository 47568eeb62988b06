#pragma once
// What the core asks of the operating system besides files: ticks, folders, the program file.
#include <cstdint>
#include <string>

namespace Platform {
// The system's millisecond tick count (wraps after 2^32 ms).
uint32_t SystemTickCount();
void SleepMs(uint32_t ms);
// The number of processors this process may run on (its affinity), at least 1.
int32_t UsableProcessorCount();
// The path separator of this system: '\' on Windows, '/' elsewhere.
char PathDelimiter();
// The system temporary folder, ending with the path separator.
std::string TempPath();
// The system folder (where MPR.DLL and PASSWORD.CPL live), as the system reports it.
std::string SystemFolder();
// A file of the system folder: the folder, a separator unless it ends with one, and `name`.
inline std::string SystemFolderFile(const std::string& name) {
  std::string path = SystemFolder();
  if (path.empty() || path.back() != PathDelimiter()) path += PathDelimiter();
  return path + name;
}
// The path of the running program file.
std::string ProgramFile();
// This process's id, and whether the process of an id is still running (false for an id of
// no process, or of one that has ended).
uint32_t CurrentProcessId();
bool IsProcessAlive(uint32_t processId);
// The long form of a path: every component spelt as the directory holds it. Empty for a path
// that holds "\\", "*" or "?", or that names no existing file.
std::string LongPathName(const std::string& path);
} // namespace Platform
