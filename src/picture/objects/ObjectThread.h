#pragma once
// The worker that drives one object on a real clock: it ticks the object about every 5 ms
// with the milliseconds since the workers were started, until it is asked to end. The host
// gives the clock; the object itself never reads one.
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

class TAnimObject;

using TObjectClock = std::function<uint32_t()>;

class TObjectThread {
public:
  static constexpr uint32_t TickMs = 5;
  // Starts ticking at once; `origin` is the clock value that counts as the object's 0 ms.
  TObjectThread(TAnimObject& object, TObjectClock clock, uint32_t origin);
  // Asks the loop to end before its next tick (it may be sleeping for up to one tick).
  void RequestStop();
  // Asks the loop to end and waits for it.
  ~TObjectThread();
  TObjectThread(const TObjectThread&) = delete;
  TObjectThread& operator=(const TObjectThread&) = delete;

private:
  void Run();
  TAnimObject& FObject;
  TObjectClock FClock;
  uint32_t FOrigin;
  std::atomic<bool> FTerminate{false};
  std::thread FThread;
};
