/*
 * Answers basic questions about a Linux system: time, processors, folders, paths and processes.
 * The functions keep no state and ask the kernel, the C library or the environment anew on each
 * call. A path that cannot be found comes back as an empty string.
 */
#include "platform/System.h"

#include <sched.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
uint32_t SystemTickCount() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // The cast keeps the low 32 bits, so the count wraps after 2^32 ms, about 49.7 days; unsigned
  // subtraction still gives the right span across one wrap.
  return uint32_t(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
}

void SleepMs(uint32_t ms) { usleep(useconds_t(ms) * 1000); }

int32_t UsableProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? int32_t(online) : 1;
}

char PathDelimiter() { return '/'; }

std::string TempPath() {
  const char* dir = getenv("TMPDIR");
  std::string path = dir && *dir ? dir : "/tmp";
  if (path.back() != '/') path += '/';
  return path;
}

std::string SystemFolder() { return "/usr/lib"; }

std::string ProgramFile() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::string(buffer, size_t(n));
}

std::string LongPathName(const std::string& path) {
  if (path.find("\\\\") != std::string::npos || path.find_first_of("*?") != std::string::npos)
    return {};
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0) return {};
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return {};
  std::string result = resolved;
  free(resolved);
  return result;
}
} // namespace Platform

#include <cerrno>
#include <csignal>

namespace Platform {
uint32_t CurrentProcessId() { return uint32_t(getpid()); }

bool IsProcessAlive(uint32_t processId) {
  // To kill, 0 and negative ids mean process groups, so 0 and values that would turn negative as
  // pid_t are refused first.
  if (processId == 0 || processId > uint32_t(INT_MAX)) return false;
  // A zombie has ended although its id is still taken.
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%u/stat", processId);
  if (FILE* f = std::fopen(path, "r")) {
    char state = 0;
    int read = std::fscanf(f, "%*d %*[^)]) %c", &state);
    std::fclose(f);
    if (read == 1) return state != 'Z' && state != 'X';
  }
  // Reached when the stat file cannot be opened or parsed. Signal 0 delivers nothing, and EPERM
  // means that the process exists but may not be signalled.
  return kill(pid_t(processId), 0) == 0 || errno == EPERM;
}
} // namespace Platform
