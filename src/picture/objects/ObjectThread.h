#pragma once
// The worker that drives the objects of one picture on a real clock: about every 5 ms it
// ticks every object, in list order, with the milliseconds since the worker was started,
// until it is asked to end. One thread serves all the objects, so that a picture with many
// of them wakes the processor no more often than one with a single object. The host gives the
// clock; the objects themselves never read one.
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

class TAnimObject;

using TObjectClock = std::function<uint32_t()>;

class TObjectThread {
public:
  static constexpr uint32_t TickMs = 5;
  // Starts ticking at once; `origin` is the clock value that counts as the objects' 0 ms.
  // The objects must outlive the thread.
  TObjectThread(std::vector<TAnimObject*> objects, TObjectClock clock, uint32_t origin);
  // Asks the loop to end before its next round of ticks (it may be sleeping for up to one
  // tick).
  void RequestStop();
  // Asks the loop to end and waits for it.
  ~TObjectThread();
  TObjectThread(const TObjectThread&) = delete;
  TObjectThread& operator=(const TObjectThread&) = delete;

private:
  void Run();
  std::vector<TAnimObject*> FObjects;
  TObjectClock FClock;
  uint32_t FOrigin;
  std::atomic<bool> FTerminate{false};
  std::thread FThread;
};
