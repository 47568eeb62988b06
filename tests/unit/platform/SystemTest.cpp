// What the platform layer reports of the processors: the ones the process may run on, not
// all the machine has.
#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sched.h>
#endif

#include "platform/System.h"

#if defined(_WIN32)
TEST(System, UsableProcessorsFollowTheAffinity) {
  DWORD_PTR process = 0, system = 0;
  ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
  ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), process & (~process + 1)));
  EXPECT_EQ(Platform::UsableProcessorCount(), 1);
  SetProcessAffinityMask(GetCurrentProcess(), process);
  EXPECT_GE(Platform::UsableProcessorCount(), 1);
}
#else
TEST(System, UsableProcessorsFollowTheAffinity) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  const int count = CPU_COUNT(&all);
  EXPECT_EQ(Platform::UsableProcessorCount(), count);
  if (count < 2) GTEST_SKIP() << "one processor only";
  // Two of them: the count follows, whatever the machine has.
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &two);
      ++taken;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
  EXPECT_EQ(Platform::UsableProcessorCount(), 2);
  sched_setaffinity(0, sizeof all, &all);
}
#endif
