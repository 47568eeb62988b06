#pragma once
// --fps: the frames a second and the time a pass takes, drawn in the bottom-left corner of
// the show's screen as XScreenSaver's hacks draw theirs.
#include <cstdint>
#include <string>

class TFpsMeter {
public:
  // One pass at `tick` that took `passMs` outside its wait.
  void Pass(uint32_t tick, double passMs);
  // The text shown: "FPS 29.9  PASS 3.2 MS" (over the last whole second).
  const std::string& Text() const { return FText; }
  // Draws the text onto a 32-bit image of `width` x `height` whose rows are `pitch` pixels.
  void Draw(uint32_t* pixels, int32_t pitch, int32_t width, int32_t height) const;

private:
  uint32_t FSince = 0;
  bool FStarted = false;
  int32_t FFrames = 0;
  double FPassMs = 0;
  std::string FText = "FPS -";
};
