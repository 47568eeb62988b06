/*
 * Rewrites one status line in place; the newest state is kept even when the time limit holds it
 * back, so Finish can print it.
 */
#include "app/tool/Progress.h"

#include <unistd.h>

#include <cstdio>

TProgress::TProgress(const char* name)
    : FName(name), FOn(isatty(STDERR_FILENO) == 1), FStart(std::chrono::steady_clock::now()),
      FLast(FStart) {}

TProgress::~TProgress() {
  Finish();
}

void TProgress::Update(const std::string& state, bool now) {
  if (!FOn) return;
  FState = state;
  const auto t = std::chrono::steady_clock::now();
  if (!now && FShown && t - FLast < std::chrono::milliseconds(100)) return;
  FLast = t;
  FShown = true;
  const double elapsed = std::chrono::duration<double>(t - FStart).count();
  // The closing escape clears what a longer earlier line left behind.
  std::fprintf(stderr, "\r%s: %s, %.1f s elapsed\033[K", FName, FState.c_str(), elapsed);
  std::fflush(stderr);
}

void TProgress::Finish() {
  if (!FOn || !FShown) return;
  Update(FState, true);
  std::fputc('\n', stderr);
  // Makes a second Finish, such as the destructor's, do nothing.
  FShown = false;
}
