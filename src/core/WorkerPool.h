#pragma once
// Worker threads for side work that runs beside the caller: a task is posted, runs on a
// worker, and is waited for where its result is needed. A task that no worker has taken
// yet when it is waited for runs on the waiting thread instead, so a pool of no threads
// works too and waiting never depends on a free worker. The pool ends and joins its
// threads when it goes, after running what was posted.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TWorkerPool {
  struct TJob;

public:
  explicit TWorkerPool(int threads);
  ~TWorkerPool();
  TWorkerPool(const TWorkerPool&) = delete;
  TWorkerPool& operator=(const TWorkerPool&) = delete;

  // A posted task. Wait() returns when it has run, rethrowing what it threw; a handle that
  // is dropped unwaited still runs.
  class TTask {
  public:
    TTask() = default;
    bool Valid() const { return FJob != nullptr; }
    void Wait();
    // Returns when it has run (running it here when no worker has taken it yet), and keeps
    // the task and what it threw for Wait().
    void Settle();
    // Waits like Wait and lets go of the task and what it threw: for a result nobody takes.
    void Discard() {
      Settle();
      FJob.reset();
    }

  private:
    friend class TWorkerPool;
    TTask(TWorkerPool* pool, std::shared_ptr<TJob> job) : FPool(pool), FJob(std::move(job)) {}
    TWorkerPool* FPool = nullptr;
    std::shared_ptr<TJob> FJob;
  };

  TTask Post(std::function<void()> work);
  int Size() const { return int(FThreads.size()); }

private:
  enum class TState { Queued, Running, Done };
  struct TJob {
    std::function<void()> Work;
    TState State = TState::Queued;
    std::exception_ptr Error;
  };
  void Run(TJob& job, std::unique_lock<std::mutex>& lock);
  void Work();

  std::mutex FMutex;
  std::condition_variable FWake, FDone;
  std::deque<std::shared_ptr<TJob>> FQueue;
  bool FStop = false;
  std::vector<std::thread> FThreads;
};
