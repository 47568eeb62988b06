#pragma once
// What the fuzz targets share: a check that aborts (so that the fuzzer records the input),
// and a folder of this process for the files a target writes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#define FUZZ_CHECK(condition)                                                                  \
  do {                                                                                         \
    if (!(condition)) {                                                                        \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);      \
      std::abort();                                                                            \
    }                                                                                          \
  } while (0)

namespace Fuzz {
// TMPDIR (or /tmp) + "lagoon-fuzz-<target>-<pid>/", created on first use, removed at exit.
inline const std::filesystem::path& ProcessFolder(const char* target) {
  static const std::filesystem::path folder = [target] {
    const char* tmp = std::getenv("TMPDIR");
    std::filesystem::path p = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
                              ("lagoon-fuzz-" + std::string(target) + "-" +
                               std::to_string(getpid()));
    std::filesystem::create_directories(p);
    static struct TRemover {
      std::filesystem::path Path;
      ~TRemover() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
      }
    } remover{p};
    return p;
  }();
  return folder;
}

inline void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(f != nullptr);
  FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, f) == size);
  FUZZ_CHECK(std::fclose(f) == 0);
}
} // namespace Fuzz
