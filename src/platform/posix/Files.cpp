/*
 * File access over POSIX calls, with the errno of a failure kept per thread so that callers can
 * ask for the reason afterwards. Plain files go through TFile::Open and an unbuffered descriptor.
 * Safe writes fill a temporary file beside the target, and Commit flushes it and renames it over
 * the target, so a reader finds either the old content or the new. A safe write that is not
 * committed removes its temporary file, and opening one first clears away those left by processes
 * that have ended.
 */
#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/System.h"

namespace Platform {
namespace {
// Kept apart from errno, which later calls such as close may overwrite. Success does not reset it,
// so it has meaning only right after a reported failure.
thread_local int LastError = 0;

// Returns false so that a caller can write "call succeeded || Failed()". It must run before any
// other system call changes errno.
bool Failed() {
  LastError = errno;
  return false;
}

// write(2) until all of `count` is written; false (with the reason kept) on a failure.
bool WriteAll(int fd, const void* data, size_t count) {
  const char* p = static_cast<const char*>(data);
  while (count > 0) {
    ssize_t n = write(fd, p, count);
    // A signal came before anything was written, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of nothing sets no errno, so a full disk is given as the reason.
      if (n == 0) errno = ENOSPC;
      return Failed();
    }
    p += n;
    count -= size_t(n);
  }
  return true;
}
} // namespace

TFileFailure LastFileFailure() {
  TFileFailure f;
  f.Reason = LastError ? std::strerror(LastError) : "unknown error";
  // Reasons that lie in the disk, the rights or the system are listed; others, such as a name that
  // is too long, count against the name.
  switch (LastError) {
  case ENOSPC: case EDQUOT: case EFBIG: case EACCES: case EPERM: case EROFS: case EIO:
  case ENOENT: case ENOTDIR: case EMFILE: case ENFILE: case ETXTBSY: case EBUSY:
    f.BadName = false;
    break;
  default:
    f.BadName = true;
  }
  return f;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDir(const std::string& path) { return mkdir(path.c_str(), 0777) == 0 || Failed(); }

bool RemoveDir(const std::string& path) {
  // Trailing slashes are dropped, so "/tmp/a//" becomes "/tmp/a", while "/" stays as it is.
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return rmdir(p.c_str()) == 0 || Failed();
}

// FileExists keeps folders out. For a symbolic link to a file, the link is removed and its target
// stays.
bool DeleteFile(const std::string& path) { return FileExists(path) && unlink(path.c_str()) == 0; }

bool ReadWholeFile(const std::string& path, std::string& data) {
  data.clear();
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return Failed();
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
  // The reason is taken before fclose can change errno. After a read error, data holds the part
  // that was read.
  bool ok = !ferror(f) || Failed();
  fclose(f);
  return ok;
}

bool WriteWholeFile(const std::string& path, const std::string& data) {
  auto f = TFile::Open(path, TFile::TMode::Create);
  if (!f) return false;
  bool ok = f->Write(data.data(), data.size()) == data.size();
  // Close stands first so that it runs even after a failed write; its own failure counts too.
  return f->Close() && ok;
}

std::vector<std::string> ListSubfolders(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    // Some file systems do not report the entry type, and only then is the folder asked for with
    // stat.
    if (e->d_type == DT_DIR || (e->d_type == DT_UNKNOWN && DirectoryExists(folder + "/" + name)))
      names.push_back(name);
  }
  closedir(dir);
  return names;
}

namespace {
// Unbuffered, so that a write that fails (a full disk, a file-size limit) says so at once.
class TPosixFile final : public TFile {
public:
  // Takes over the descriptor, which Close or the destructor closes.
  explicit TPosixFile(int fd) : Fd(fd) {}
  ~TPosixFile() override {
    if (Fd >= 0) close(Fd);
  }
  // As much of `count` as the file holds from here (a pipe or a signal may give less at once).
  size_t Read(void* buffer, size_t count) override {
    char* p = static_cast<char*>(buffer);
    size_t got = 0;
    while (got < count) {
      ssize_t n = read(Fd, p + got, count - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Failed();
      if (n <= 0) break;
      got += size_t(n);
    }
    return got;
  }
  size_t Write(const void* buffer, size_t count) override {
    if (!WriteAll(Fd, buffer, count)) {
      // The failure is remembered, so Close reports it even to a caller that did not check each
      // write. Some bytes may have reached the file although the result is 0.
      Broken = true;
      return 0;
    }
    return count;
  }
  bool Seek(int64_t position) override {
    return lseek(Fd, off_t(position), SEEK_SET) >= 0 || Failed();
  }
  int64_t Position() const override { return int64_t(lseek(Fd, 0, SEEK_CUR)); }
  int64_t Size() const override {
    struct stat st {};
    return fstat(Fd, &st) == 0 ? int64_t(st.st_size) : 0;
  }
  bool Close() override {
    if (Fd < 0) return !Broken;
    int fd = Fd;
    // Cleared before closing, so that neither a second Close nor the destructor closes a number
    // the system may have given out again.
    Fd = -1;
    if (close(fd) != 0) {
      Failed();
      Broken = true;
    }
    return !Broken;
  }

private:
  int Fd;
  bool Broken = false;
};
} // namespace

std::unique_ptr<TFile> TFile::Open(const std::string& path, TMode mode) {
  // Create empties an existing file; the remaining mode fails when the file exists.
  int flags = mode == TMode::Read     ? O_RDONLY
              : mode == TMode::Create ? O_WRONLY | O_CREAT | O_TRUNC
                                      : O_WRONLY | O_CREAT | O_EXCL;
  int fd = open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) {
    Failed();
    return nullptr;
  }
  return std::make_unique<TPosixFile>(fd);
}

namespace {
// Keeps the final slash, so a name can be appended: "a/b.txt" gives "a/", and "b.txt" gives "./".
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a write of `path` replaces: a symbolic link's target, so that the link stays.
std::string ReplacedFile(const std::string& path) {
  struct stat st {};
  // lstat looks at the link itself, where stat would follow it. A link whose target cannot be
  // resolved is treated as the file to replace.
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string target = resolved;
  free(resolved);
  return target;
}

std::string CannotWrite(const std::string& path) {
  return "cannot write " + path + ": " + LastFileFailure().Reason;
}

class TPosixSafeWrite final : public TSafeWrite {
public:
  TPosixSafeWrite(std::string path, std::string temp, int fd)
      : Path(std::move(path)), Temp(std::move(temp)), Fd(fd) {}
  ~TPosixSafeWrite() override { Abandon(); }
  bool Write(const void* data, size_t count) override {
    // The descriptor is gone after a failure or a commit, so later writes are refused.
    if (Fd < 0) return false;
    if (WriteAll(Fd, data, count)) return true;
    Fail();
    return false;
  }
  bool Commit() override {
    if (Fd < 0) return false;
    // The content must be on the disk before the rename; otherwise a crash could leave the
    // target's name on an incomplete file.
    if (fsync(Fd) != 0) return Fail();
    int fd = Fd;
    Fd = -1;
    if (close(fd) != 0) return Fail();
    if (rename(Temp.c_str(), Path.c_str()) != 0) return Fail();
    // The rename itself is kept once the folder is on the disk.
    int dir = open(FolderOf(Path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      fsync(dir);
      close(dir);
    }
    // With no name left, the destructor has nothing to delete.
    Temp.clear();
    return true;
  }
  const std::string& Error() const override { return Message; }

private:
  // The message is composed before Abandon, whose calls may change errno.
  bool Fail() {
    LastError = errno;
    Message = CannotWrite(Path);
    Abandon();
    return false;
  }
  void Abandon() {
    if (Fd >= 0) close(Fd);
    Fd = -1;
    if (!Temp.empty()) unlink(Temp.c_str());
    Temp.clear();
  }

  std::string Path, Temp;
  int Fd;
  std::string Message;
};
} // namespace

void RemoveStaleSafeWrites(const std::string& path) {
  const std::string folder = FolderOf(path), prefix = NameOf(path) + ".";
  const std::string suffix = SafeWriteSuffix;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    // The name must be the target's, a dot, a process id and the suffix, with at least one
    // character left for the id.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
      continue;
    std::string id = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Ten digits are enough for the largest 32-bit id, 4294967295.
    if (id.empty() || id.size() > 10 || id.find_first_not_of("0123456789") != std::string::npos)
      continue;
    uint32_t pid = uint32_t(std::strtoul(id.c_str(), nullptr, 10));
    // A living process may still be writing its file, so only those of ended processes are
    // removed.
    if (pid != CurrentProcessId() && !IsProcessAlive(pid)) unlink((folder + name).c_str());
  }
  closedir(dir);
}

std::unique_ptr<TSafeWrite> TSafeWrite::Open(const std::string& path, std::string& error) {
  const std::string target = ReplacedFile(path);
  RemoveStaleSafeWrites(target);
  // In the target's own folder, because rename cannot move a file between file systems.
  const std::string temp = target + "." + std::to_string(CurrentProcessId()) + SafeWriteSuffix;
  // A leftover under this process's own id is passed over by the clean-up, and O_EXCL below would
  // fail on it.
  unlink(temp.c_str());
  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  // The rename would put a plain file in place of a device such as /dev/null, so only regular
  // files are replaced.
  if (exists && !S_ISREG(old.st_mode)) {
    errno = EISDIR;
    Failed();
    error = CannotWrite(path);
    return nullptr;
  }
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    Failed();
    error = CannotWrite(path);
    return nullptr;
  }
  // The new file was created with default rights; it takes the old file's permission bits, without
  // the file type bits, before the rename.
  if (exists) fchmod(fd, old.st_mode & 07777);
  return std::make_unique<TPosixSafeWrite>(target, temp, fd);
}

// An empty result means success. On failure the text is copied out before f is destroyed.
std::string WriteFileSafely(const std::string& path, const std::string& data) {
  std::string error;
  auto f = TSafeWrite::Open(path, error);
  if (!f) return error;
  if (!f->Write(data.data(), data.size()) || !f->Commit()) return f->Error();
  return {};
}
} // namespace Platform
