#pragma once
// Counts the allocations of a benchmark program: include it in the one source file of the
// program, and read Allocations() before and after the code under test.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> GAllocations{0};
uint64_t Allocations() {
  return GAllocations.load();
}
} // namespace

void* operator new(size_t size) {
  GAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Both halves of the pair are replaced, so free() meets only what malloc() gave.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop
