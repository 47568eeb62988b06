#pragma once
// Names for what a test writes into the system temporary folder: a prefix, the test's name
// and this process's id, so that test runs at the same moment (the Linux builds side by side,
// other checkouts on the machine) never share a file or folder.
#include <gtest/gtest.h>

#include <string>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

inline std::string TestScratchName(const std::string& prefix) {
#ifdef _WIN32
  const int pid = _getpid();
#else
  const int pid = int(getpid());
#endif
  return prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
         std::to_string(pid);
}
