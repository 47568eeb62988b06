// Writing a file over an existing one without losing it (Platform::TSafeWrite), on both
// builds.
#include <gtest/gtest.h>

#include "../support/ProjectTestSupport.h"
#include "platform/Files.h"
#include "platform/System.h"

using namespace ProjectTest;

namespace {
class SafeWrite : public TScratch {};

// A process id that no process has on either system.
constexpr uint32_t GoneProcess = 4000000000u;

TEST_F(SafeWrite, ReplacesTheFileWholeAndLeavesNothingBeside) {
  Write("a.ini", "old");
  EXPECT_EQ(Platform::WriteFileSafely(Path("a.ini"), "new text"), "");
  EXPECT_EQ(ReadFile(Path("a.ini")), "new text");
  EXPECT_EQ(Platform::WriteFileSafely(Path("b.ini"), std::string(200000, 'x')), "");
  EXPECT_EQ(ReadFile(Path("b.ini")).size(), 200000u);
  EXPECT_EQ(Listing(Dir), (std::vector<std::string>{"a.ini", "b.ini", "sys"}));
}

TEST_F(SafeWrite, AnUnfinishedWriteLeavesTheOldFileAsItWas) {
  Write("saver.scr", "the old saver");
  std::string error;
  {
    auto f = Platform::TSafeWrite::Open(Path("saver.scr"), error);
    ASSERT_TRUE(f) << error;
    ASSERT_TRUE(f->Write("half of a new one", 17));
    // Dropped before Commit, as after a failure further on.
  }
  EXPECT_EQ(ReadFile(Path("saver.scr")), "the old saver");
  EXPECT_EQ(Listing(Dir), (std::vector<std::string>{"saver.scr", "sys"}));
}

TEST_F(SafeWrite, AFolderInTheWayOrAMissingFolderIsAnErrorNamingThePath) {
  Platform::CreateDir(Path("folder"));
  const std::string inFolder = Platform::WriteFileSafely(Path("folder"), "x");
  EXPECT_EQ(inFolder.rfind("cannot write " + Path("folder") + ": ", 0), 0u) << inFolder;
  const std::string missing = Path("no-such") + Platform::PathDelimiter() + "a.ini";
  const std::string error = Platform::WriteFileSafely(missing, "x");
  EXPECT_EQ(error.rfind("cannot write " + missing + ": ", 0), 0u) << error;
  EXPECT_GT(error.size(), ("cannot write " + missing + ": ").size()) << "the system's reason";
}

TEST_F(SafeWrite, WhatAKilledWriterLeftIsRemovedAtTheNextWrite) {
  Write("v.ini", "old");
  const std::string leftover = Path("v.ini.") + std::to_string(GoneProcess) + std::string(Platform::SafeWriteSuffix);
  Write("v.ini." + std::to_string(GoneProcess) + std::string(Platform::SafeWriteSuffix), "half");
  // Another file's leftover, and a name that only looks alike, stay.
  Write("w.ini." + std::to_string(GoneProcess) + std::string(Platform::SafeWriteSuffix), "other");
  Write("v.ini.notanumber" + std::string(Platform::SafeWriteSuffix), "mine");
  EXPECT_EQ(Platform::WriteFileSafely(Path("v.ini"), "new"), "");
  EXPECT_FALSE(Platform::FileExists(leftover));
  EXPECT_EQ(ReadFile(Path("v.ini")), "new");
  EXPECT_EQ(Listing(Dir).size(), 4u); // sys, v.ini, the other file's and the look-alike
}

TEST(ProcessAlive, ThisProcessIsAliveAndAnIdOfNoneIsNot) {
  EXPECT_TRUE(Platform::IsProcessAlive(Platform::CurrentProcessId()));
  EXPECT_FALSE(Platform::IsProcessAlive(GoneProcess));
  EXPECT_FALSE(Platform::IsProcessAlive(0));
}
} // namespace
