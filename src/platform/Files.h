#pragma once
// Files and folders. Paths are single-byte texts in the system's own form.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
bool CreateDir(const std::string& path);   // one level
bool RemoveDir(const std::string& path);   // only when empty
bool DeleteFile(const std::string& path);
bool ReadWholeFile(const std::string& path, std::string& data);
bool WriteWholeFile(const std::string& path, const std::string& data);

// Why the last file call of this thread failed, as the system words it ("No space left on
// device", "File too large", "Access is denied."), and whether it was the name itself that
// the system refused (too long, a device, a name it cannot hold): any failure but those of
// the machine (no space or quota, a file too large, no permission, a read-only or failing
// disk, a folder that is gone, a file in use).
struct TFileFailure {
  std::string Reason;
  bool BadName = false;
};
TFileFailure LastFileFailure();

// The names of the folders directly in `folder` (not "." and ".."), in no set order; empty
// when it cannot be read.
std::vector<std::string> ListSubfolders(const std::string& folder);

// A file opened for reading (others may read too) or created for writing (Create empties an
// existing file; CreateNew fails when the name exists, so that it claims the name).
class TFile {
public:
  enum class TMode { Read, Create, CreateNew };
  virtual ~TFile() = default;
  static std::unique_ptr<TFile> Open(const std::string& path, TMode mode);
  // Bytes read; 0 at the end or on an error.
  virtual size_t Read(void* buffer, size_t count) = 0;
  virtual size_t Write(const void* buffer, size_t count) = 0;
  virtual bool Seek(int64_t position) = 0;
  virtual int64_t Position() const = 0;
  virtual int64_t Size() const = 0;
  // Writes out what is buffered and closes the file; false (LastFileFailure tells why) when
  // some of the written data did not reach it. Destroying an open file closes it silently.
  virtual bool Close() = 0;
};

// A file written so that what `path` held cannot be lost: the data go into a new file in the
// same folder, "<name>.<process id>" + SafeWriteSuffix, which Commit flushes to the disk and
// renames over `path` only when all of it was written. A failed write or commit, or an object
// destroyed before Commit, removes the new file and leaves `path` as it was; a process killed
// while writing leaves only the new file, which the next SafeWrite of the same path removes
// (any such file of that name whose process is gone). The new file keeps the old one's
// permissions.
constexpr const char* SafeWriteSuffix = ".lagoon-part";
class TSafeWrite {
public:
  virtual ~TSafeWrite() = default;
  // Null, with `error` set ("cannot write <path>: <reason>"), when the new file cannot be made.
  static std::unique_ptr<TSafeWrite> Open(const std::string& path, std::string& error);
  // False when the data could not all be written; Error() then tells why, and Commit fails.
  virtual bool Write(const void* data, size_t count) = 0;
  // Flushes the new file to the disk and puts it in the place of `path`; false with Error()
  // set when that fails (the old file then stays as it was).
  virtual bool Commit() = 0;
  // "cannot write <path>: <the system's reason>" after a failure, otherwise empty.
  virtual const std::string& Error() const = 0;
};
// The whole of `data` as the file at `path`, through TSafeWrite. Empty on success, otherwise
// "cannot write <path>: <the system's reason>".
std::string WriteFileSafely(const std::string& path, const std::string& data);

// The temporary files that killed SafeWrites of `path` left beside it, whose process is gone;
// SafeWrite removes them itself (exposed for tests).
void RemoveStaleSafeWrites(const std::string& path);
} // namespace Platform
