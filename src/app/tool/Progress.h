#pragma once
// Progress of long work on standard error, when it is a terminal: one line that is written
// over, at most ten times a second, with the elapsed time; finished with a newline. When
// standard error is no terminal nothing is written.
#include <chrono>
#include <string>

class TProgress {
public:
  explicit TProgress(const char* name);
  ~TProgress();
  TProgress(const TProgress&) = delete;
  TProgress& operator=(const TProgress&) = delete;

  // `state` (for example "frame 12 of 30"); shown when the last line is 100 ms old, or at once
  // with `now`.
  void Update(const std::string& state, bool now = false);
  // Shows the last state and ends the line.
  void Finish();

private:
  const char* FName;
  bool FOn;
  bool FShown = false;
  std::string FState;
  std::chrono::steady_clock::time_point FStart, FLast;
};
