#include "picture/objects/ObjectThread.h"

#include "picture/objects/AnimObject.h"
#include "platform/System.h"

TObjectThread::TObjectThread(std::vector<TAnimObject*> objects, TObjectClock clock, uint32_t origin)
    : FObjects(std::move(objects)), FClock(std::move(clock)), FOrigin(origin),
      FThread([this] { Run(); }) {}

TObjectThread::~TObjectThread() {
  RequestStop();
  if (FThread.joinable()) FThread.join();
}

void TObjectThread::RequestStop() {
  FTerminate.store(true, std::memory_order_relaxed);
}

void TObjectThread::Run() {
  while (!FTerminate.load(std::memory_order_relaxed)) {
    // Every object of a round sees the same time; each Tick takes that object's own lock,
    // so the frame thread waits for one object at most, never for the whole round.
    const uint32_t now = FClock() - FOrigin;
    for (TAnimObject* object : FObjects) object->Tick(now);
    // The system's own sleep: it needs no waitable object (under Wine, no round trip to its
    // server on every tick).
    Platform::SleepMs(TickMs);
  }
}
