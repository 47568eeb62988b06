/*
 * Creates, names and sweeps away the private folders that runs unpack into. The process number in
 * a folder's name ties the steps together: the constructor writes it, and a later start reads it
 * back through RunFolderOwner to tell leftovers from folders in use. Base paths must end with a
 * slash, because names are appended without a separator.
 */
#include "app/linux/RunFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/Error.h"
#include "project/Unpack.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* Prefix = "lagoon-player-";

bool UsableBase(const char* dir) {
  if (!dir || dir[0] != '/') return false;
  struct stat st {};
  return stat(dir, &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

std::string RunFolderBase() {
  std::string base = "/tmp";
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"})
    if (const char* dir = std::getenv(name); UsableBase(dir)) {
      base = dir;
      break;
    }
  if (base.back() != '/') base += '/';
  return base;
}

// For "lagoon-player-1234-Ab3dEf" the prefix takes 14 characters, the dash is at 18, six
// characters follow it, and the result is 1234.
pid_t RunFolderOwner(const std::string& name) {
  const std::string prefix = Prefix;
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  const size_t start = prefix.size(), dash = name.find('-', start);
  // At most nine digits, so the number cannot overflow a 32-bit pid_t; six is the length of
  // mkdtemp's suffix.
  if (dash == std::string::npos || dash == start || dash - start > 9 ||
      name.size() - dash - 1 != 6)
    return 0;
  pid_t pid = 0;
  for (size_t i = start; i < dash; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

bool ProcessAlive(pid_t pid) {
  // Signal 0 only tests for the process. EPERM means it exists but belongs to another user, so it
  // counts as alive.
  return kill(pid, 0) == 0 || errno == EPERM;
}

std::vector<std::string> RemoveStaleRunFolders(const std::string& base,
                                               const std::function<bool(pid_t)>& alive) {
  std::vector<std::string> removed;
  DIR* dir = opendir(base.c_str());
  if (!dir) return removed;
  // The names are collected first, so that nothing is deleted while readdir walks the folder.
  std::vector<std::string> names;
  while (dirent* e = readdir(dir)) names.emplace_back(e->d_name);
  closedir(dir);
  for (const std::string& name : names) {
    const pid_t pid = RunFolderOwner(name);
    // If the number has been reused by a running process, the folder stays until a later start.
    if (pid <= 0 || pid == getpid() || alive(pid)) continue;
    const std::string path = base + name;
    struct stat st {};
    // Only this user's folders, and never through a link.
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) continue;
    RemoveRunFolder(path + "/");
    removed.push_back(name);
  }
  return removed;
}

void RemoveRunFolder(const std::string& path) {
  RemoveUnpackedFilesFrom(path);
  // With an error_code a failed removal does not throw; the TRunFolder destructor also comes
  // through here.
  std::error_code ec;
  fs::remove_all(path, ec);
}

TRunFolder::TRunFolder(const std::string& base) {
  std::string pattern = base + Prefix + std::to_string(getpid()) + "-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp makes the folder 0700.
  if (!mkdtemp(buffer.data())) throw EError("cannot create a temporary folder in " + base);
  FPath = std::string(buffer.data()) + "/";
}

void TRunFolder::Remove() {
  if (FPath.empty()) return;
  RemoveRunFolder(FPath);
  // The empty path marks the folder as removed, so the destructor does nothing after an explicit
  // call.
  FPath.clear();
}
