#pragma once
// Helpers of the embedded-project tests: a scratch folder of the test's own, and containers
// built byte by byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/System.h"
#include "project/Container.h"

namespace ProjectTest {
inline std::string Stored(std::string_view plain) {
  std::string s;
  for (char c : plain) s += char(uint8_t(c) + 1);
  return s;
}

inline std::string Int32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += char(uint8_t(uint32_t(v) >> (8 * i)));
  return s;
}

inline std::string ReadFile(const std::string& path) {
  std::string data;
  Platform::ReadWholeFile(path, data);
  return data;
}

// A fresh folder for one test, removed afterwards. Its subfolder "sys" is, on Linux, the system
// temporary path of the test (and of the tools it starts), so that the settings container's
// scratch files, which every run places under the same names, never meet those of tests that
// run at the same time.
class TScratch : public ::testing::Test {
protected:
  void SetUp() override {
    static int serial = 0;
    std::string base =
        Platform::TempPath() + "lagoon-unit-" + std::to_string(Platform::SystemTickCount()) + "-";
    for (int n = 0;; ++n) {
      Dir = base + std::to_string(++serial) + "-" + std::to_string(n);
      if (Platform::CreateDir(Dir)) break;
      ASSERT_LT(n, 1000);
    }
    Dir += Platform::PathDelimiter();
    Platform::CreateDir(Dir + "sys");
#ifndef _WIN32
    const char* old = std::getenv("TMPDIR");
    HadTmpDir = old != nullptr;
    if (old) OldTmpDir = old;
    setenv("TMPDIR", (Dir + "sys").c_str(), 1);
#endif
  }
  void TearDown() override {
#ifndef _WIN32
    if (HadTmpDir)
      setenv("TMPDIR", OldTmpDir.c_str(), 1);
    else
      unsetenv("TMPDIR");
#endif
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
  std::string Path(const std::string& name) const {
    return Dir + name;
  }
  void Write(const std::string& name, const std::string& data) const {
    ASSERT_TRUE(Platform::WriteWholeFile(Path(name), data)) << name;
  }
  // Every file and folder name in `folder` (a path ending with the delimiter), sorted.
  static std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string Dir;

private:
  bool HadTmpDir = false;
  std::string OldTmpDir;
};
} // namespace ProjectTest
