#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/WorkerPool.h"

TEST(WorkerPool, TasksRunOnWorkersAndWaitingRethrows) {
  TWorkerPool pool(2);
  std::atomic<int> ran{0};
  std::vector<TWorkerPool::TTask> tasks;
  for (int i = 0; i < 20; ++i) tasks.push_back(pool.Post([&] { ++ran; }));
  for (auto& t : tasks) t.Wait();
  EXPECT_EQ(ran.load(), 20);

  TWorkerPool::TTask failing = pool.Post([] { throw std::runtime_error("task"); });
  EXPECT_THROW(failing.Wait(), std::runtime_error);
  EXPECT_FALSE(failing.Valid());
  failing.Wait(); // waited once: nothing more
}

// A task that no worker has taken runs on the thread that waits for it, so waiting never
// depends on a free worker: with no threads, and with the only worker busy.
TEST(WorkerPool, AnUntakenTaskRunsWhereItIsWaitedFor) {
  TWorkerPool none(0);
  std::thread::id ranOn;
  TWorkerPool::TTask t = none.Post([&] { ranOn = std::this_thread::get_id(); });
  t.Wait();
  EXPECT_EQ(ranOn, std::this_thread::get_id());

  TWorkerPool one(1);
  std::atomic<bool> release{false}, started{false};
  TWorkerPool::TTask busy = one.Post([&] {
    started = true;
    while (!release) std::this_thread::yield();
  });
  while (!started) std::this_thread::yield();
  TWorkerPool::TTask queued = one.Post([&] { ranOn = std::this_thread::get_id(); });
  queued.Wait();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  release = true;
  busy.Wait();
}

TEST(WorkerPool, WhatWasPostedRunsBeforeThePoolGoes) {
  std::atomic<int> ran{0};
  {
    TWorkerPool none(0);
    none.Post([&] { ++ran; });
    TWorkerPool two(2);
    for (int i = 0; i < 10; ++i) two.Post([&] { ++ran; });
  }
  EXPECT_EQ(ran.load(), 11);
}

// Settling waits for the task (running it here when untaken) and leaves what it threw to the
// Wait that follows, which is the one that takes the result.
TEST(WorkerPool, SettlingKeepsTheTaskAndItsErrorForWait) {
  TWorkerPool none(0);
  int ran = 0;
  TWorkerPool::TTask failing = none.Post([&] {
    ++ran;
    throw std::runtime_error("task");
  });
  failing.Settle();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(failing.Valid());
  failing.Settle(); // settled: it does not run again
  EXPECT_EQ(ran, 1);
  EXPECT_THROW(failing.Wait(), std::runtime_error);
  EXPECT_FALSE(failing.Valid());

  TWorkerPool two(2);
  std::atomic<bool> done{false};
  TWorkerPool::TTask t = two.Post([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    done = true;
  });
  t.Settle();
  EXPECT_TRUE(done.load());
  t.Wait();
}
