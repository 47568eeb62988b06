/*
 * Runs one object's Tick in a loop on its own thread until the stop flag is seen; the object must
 * outlive this thread.
 */
#include "picture/objects/ObjectThread.h"

#include <chrono>

#include "picture/objects/AnimObject.h"

// FThread is declared last, so the flag and clock that Run uses exist before it starts.
TObjectThread::TObjectThread(TAnimObject& object, TObjectClock clock, uint32_t origin)
    : FObject(object), FClock(std::move(clock)), FOrigin(origin), FThread([this] { Run(); }) {}

TObjectThread::~TObjectThread() {
  RequestStop();
  if (FThread.joinable()) FThread.join();
}

void TObjectThread::RequestStop() {
  FTerminate.store(true, std::memory_order_relaxed);
}

void TObjectThread::Run() {
  while (!FTerminate.load(std::memory_order_relaxed)) {
    // Unsigned subtraction stays right when the clock wraps past zero.
    FObject.Tick(FClock() - FOrigin);
    std::this_thread::sleep_for(std::chrono::milliseconds(TickMs));
  }
}
