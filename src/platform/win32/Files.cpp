/*
 * Wraps the Win32 file calls in path helpers and a file object that owns its handle. Opening turns
 * a mode into access, sharing and creation flags and hands back an object that closes the handle
 * when it is destroyed. The two whole-file functions build on that, so their handle is released on
 * every return path. A failed system call comes back as false, null or 0.
 */
#include "platform/Files.h"

#include <windows.h>
// windows.h spells DeleteFile as a macro for DeleteFileA.
#undef DeleteFile

namespace Platform {
bool FileExists(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  // A missing path gives INVALID_FILE_ATTRIBUTES, which has every bit set and would pass the
  // directory test, so it is ruled out first.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateDir(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) != 0; }
bool RemoveDir(const std::string& path) { return RemoveDirectoryA(path.c_str()) != 0; }
bool DeleteFile(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

namespace {
class TWinFile final : public TFile {
public:
  explicit TWinFile(HANDLE h) : H(h) {}
  ~TWinFile() override { CloseHandle(H); }
  size_t Read(void* buffer, size_t count) override {
    DWORD n = 0;
    // A failed read gives 0, the same result as the end of the file.
    return ReadFile(H, buffer, DWORD(count), &n, nullptr) ? n : 0;
  }
  size_t Write(const void* buffer, size_t count) override {
    DWORD n = 0;
    return WriteFile(H, buffer, DWORD(count), &n, nullptr) ? n : 0;
  }
  bool Seek(int64_t position) override {
    LARGE_INTEGER li;
    li.QuadPart = position;
    return SetFilePointerEx(H, li, nullptr, FILE_BEGIN) != 0;
  }
  int64_t Position() const override {
    LARGE_INTEGER zero{}, pos{};
    // Moving by zero from the current position leaves the pointer in place and reports where it
    // is.
    return SetFilePointerEx(H, zero, &pos, FILE_CURRENT) ? pos.QuadPart : 0;
  }
  int64_t Size() const override {
    LARGE_INTEGER size{};
    return GetFileSizeEx(H, &size) ? size.QuadPart : 0;
  }

private:
  HANDLE H;
};
} // namespace

std::unique_ptr<TFile> TFile::Open(const std::string& path, TMode mode) {
  // Reading puts up with a writer that has the file open; the writing modes admit readers only.
  // CREATE_ALWAYS empties an existing file, while CREATE_NEW fails on one and so gives null.
  HANDLE h = mode == TMode::Read
                 ? CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                 : CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                               mode == TMode::Create ? CREATE_ALWAYS : CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<TWinFile>(h);
}

bool ReadWholeFile(const std::string& path, std::string& data) {
  // Cleared before the open, so a file that can't be opened leaves no old content behind.
  data.clear();
  auto f = TFile::Open(path, TFile::TMode::Read);
  if (!f) return false;
  // A file of 150000 bytes arrives as 65536, 65536 and 18928 bytes; the next read gives 0 and ends
  // the loop.
  char buffer[65536];
  size_t n;
  while ((n = f->Read(buffer, sizeof buffer)) > 0) data.append(buffer, n);
  return true;
}

bool WriteWholeFile(const std::string& path, const std::string& data) {
  auto f = TFile::Open(path, TFile::TMode::Create);
  return f && f->Write(data.data(), data.size()) == data.size();
}
} // namespace Platform
