#pragma once
// Files and folders. Paths are single-byte texts in the system's own form.
#include <cstdint>
#include <memory>
#include <string>

namespace Platform {
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
bool CreateDir(const std::string& path);   // one level
bool RemoveDir(const std::string& path);   // only when empty
bool DeleteFile(const std::string& path);
bool ReadWholeFile(const std::string& path, std::string& data);
bool WriteWholeFile(const std::string& path, const std::string& data);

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
};
} // namespace Platform
