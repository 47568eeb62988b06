#include "picture/objects/ObjectThread.h"

#include <chrono>

#include "picture/objects/AnimObject.h"

TObjectThread::TObjectThread(TAnimObject& object, TObjectClock clock, uint32_t origin)
    : FObject(object), FClock(std::move(clock)), FOrigin(origin), FThread([this] { Run(); }) {}

TObjectThread::~TObjectThread() {
  {
    std::lock_guard<std::mutex> hold(FLock);
    FTerminate = true;
  }
  FWake.notify_all();
  if (FThread.joinable()) FThread.join();
}

void TObjectThread::Run() {
  std::unique_lock<std::mutex> hold(FLock);
  while (!FTerminate) {
    hold.unlock();
    FObject.Tick(FClock() - FOrigin);
    hold.lock();
    FWake.wait_for(hold, std::chrono::milliseconds(TickMs), [this] { return FTerminate; });
  }
}
