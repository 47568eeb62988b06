#include "core/WorkerPool.h"

TWorkerPool::TWorkerPool(int threads) {
  for (int i = 0; i < threads; ++i) FThreads.emplace_back([this] { Work(); });
}

TWorkerPool::~TWorkerPool() {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FStop = true;
  }
  FWake.notify_all();
  for (std::thread& t : FThreads) t.join();
  // Without threads, what was posted and never waited for runs now.
  std::unique_lock<std::mutex> lock(FMutex);
  while (!FQueue.empty()) {
    std::shared_ptr<TJob> job = FQueue.front();
    FQueue.pop_front();
    if (job->State == TState::Queued) Run(*job, lock);
  }
}

TWorkerPool::TTask TWorkerPool::Post(std::function<void()> work) {
  auto job = std::make_shared<TJob>();
  job->Work = std::move(work);
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FQueue.push_back(job);
  }
  FWake.notify_one();
  return TTask(this, job);
}

// Runs a queued job with the lock held on entry and on return.
void TWorkerPool::Run(TJob& job, std::unique_lock<std::mutex>& lock) {
  job.State = TState::Running;
  lock.unlock();
  try {
    job.Work();
  } catch (...) {
    job.Error = std::current_exception();
  }
  lock.lock();
  job.State = TState::Done;
  job.Work = nullptr;
  FDone.notify_all();
}

void TWorkerPool::TTask::Settle() {
  if (!FJob) return;
  std::unique_lock<std::mutex> lock(FPool->FMutex);
  if (FJob->State == TState::Queued) {
    // Not taken yet: it runs here. The worker that finds it later skips it.
    FPool->Run(*FJob, lock);
  } else {
    FPool->FDone.wait(lock, [&] { return FJob->State == TState::Done; });
  }
}

void TWorkerPool::TTask::Wait() {
  Settle();
  if (!FJob) return;
  std::shared_ptr<TJob> job = std::move(FJob);
  if (job->Error) std::rethrow_exception(job->Error);
}

void TWorkerPool::Work() {
  std::unique_lock<std::mutex> lock(FMutex);
  for (;;) {
    FWake.wait(lock, [this] { return FStop || !FQueue.empty(); });
    if (FQueue.empty()) return; // stopping, nothing left
    std::shared_ptr<TJob> job = FQueue.front();
    FQueue.pop_front();
    if (job->State == TState::Queued) Run(*job, lock);
  }
}
