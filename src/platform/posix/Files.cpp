/*
 * Wraps the POSIX and stdio file calls so that a failure comes back in the return value. The path
 * functions are independent of each other, except that DeleteFile relies on FileExists.
 * TFile::Open puts a stdio stream into a TPosixFile, which then carries the reads, writes and
 * seeks and closes the stream when it is destroyed.
 */
#include "platform/Files.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDir(const std::string& path) { return mkdir(path.c_str(), 0777) == 0; }

bool RemoveDir(const std::string& path) {
  // Trailing slashes go before rmdir, but a lone "/" stays: "a//" becomes "a".
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return rmdir(p.c_str()) == 0;
}

bool DeleteFile(const std::string& path) { return FileExists(path) && unlink(path.c_str()) == 0; }

bool ReadWholeFile(const std::string& path, std::string& data) {
  data.clear();
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
  // fread returns 0 both at the end and on an error, so ferror decides; after an error `data`
  // keeps what was read.
  bool ok = !ferror(f);
  fclose(f);
  return ok;
}

bool WriteWholeFile(const std::string& path, const std::string& data) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(data.data(), 1, data.size(), f) == data.size();
  // fclose comes first so that it runs after a failed write too; it flushes the buffer, so a full
  // disk may show only here.
  ok = fclose(f) == 0 && ok;
  return ok;
}

namespace {
class TPosixFile final : public TFile {
public:
  explicit TPosixFile(FILE* f) : F(f) {}
  ~TPosixFile() override { fclose(F); }
  size_t Read(void* buffer, size_t count) override { return fread(buffer, 1, count, F); }
  size_t Write(const void* buffer, size_t count) override { return fwrite(buffer, 1, count, F); }
  bool Seek(int64_t position) override { return fseeko(F, off_t(position), SEEK_SET) == 0; }
  int64_t Position() const override { return int64_t(ftello(F)); }
  int64_t Size() const override {
    struct stat st {};
    return fstat(fileno(F), &st) == 0 ? int64_t(st.st_size) : 0;
  }

private:
  FILE* F;
};
} // namespace

std::unique_ptr<TFile> TFile::Open(const std::string& path, TMode mode) {
  // "wb" empties an existing file, while the "x" in "wbx" makes the open fail if there is one.
  FILE* f = fopen(path.c_str(), mode == TMode::Read     ? "rb"
                                : mode == TMode::Create ? "wb"
                                                        : "wbx");
  if (!f) return nullptr;
  return std::make_unique<TPosixFile>(f);
}
} // namespace Platform
