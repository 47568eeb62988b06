#pragma once
// The transition runner: plays one effect of the effect table from what the screen shows to
// the next picture. The window keeps the three images and reaches the screen, the engine and
// the message queue through ITransitionHost, so the same runner serves the screen saver
// window and the headless tool.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Bitmap32.h"
#include "transitions/Effect.h"

// The window's transition images. They keep their size and content between transitions.
struct TTransitionImages {
  TBitmap32 OldImage;  // what the screen showed when the change began
  TBitmap32 NewImage;  // the next picture on black at its offset
  TBitmap32 WorkImage; // target of every frame
};

// What the runner needs from the window.
class ITransitionHost {
public:
  virtual ~ITransitionHost() = default;
  // The presentation size: the DirectDraw surface in DirectDraw mode, the screen otherwise.
  virtual void PresentationSize(int32_t& width, int32_t& height) = 0;
  // Copies what the screen shows now into `image`, which already has the presentation size.
  virtual void CaptureScreen(TBitmap32& image) = 0;
  // True for a plain still picture, false for a living picture.
  virtual bool IsStillPicture() = 0;
  // Living picture only: runs one engine Step.
  virtual void StepEngine() = 0;
  // Draws the next picture into `image` at its offset (the still picture, or the engine's
  // current output for a living picture). `image` has the presentation size; the runner
  // filled it with black before the first call.
  virtual void DrawNextPicture(TBitmap32& image) = 0;
  // Puts a frame on the screen at (0, 0) (DrawToScreen).
  virtual void Present(const TBitmap32& frame) = 0;
  // Lets pending window messages run. False when the run is ending (input asked the window
  // to close): the runner then stops at once.
  virtual bool ProcessMessages() = 0;
  // Millisecond tick count.
  virtual uint32_t Now() = 0;
};

// X and Y of a frame: X is P percent of W and Y is P percent of H, the longer side computed
// first and the other derived from it.
void TransitionXY(int32_t W, int32_t H, int32_t P, int32_t& X, int32_t& Y);

// Number of frames after the first: Duration div (first frame time + 1); 0 when negative.
int32_t TransitionFrameCount(int32_t duration, uint32_t firstFrameMs);

// Progress of frame i of count: 100 * i / count, rounded with halves to even.
int32_t TransitionProgress(int32_t i, int32_t count);

// The effect of an effect-list entry ("7" is "Slide in from left"), or nullptr when the entry
// is not an integer or names no effect: such an entry skips the transition.
const TEffect* EffectForEntry(const std::string& entry);

// Copies OldImage onto WorkImage and lets the effect draw the frame at P on it. Nothing is
// presented. All three images must have one size.
void ComposeTransitionFrame(TTransitionImages& images, TEffectProc effect, int32_t P);

// ComposeTransitionFrame, then presents WorkImage.
void DrawTransitionFrame(ITransitionHost& host, TTransitionImages& images, TEffectProc effect,
                         int32_t P);

// Plays one transition of about `duration` ms with an effect drawn at random from
// `transitionList` (an empty list plays "Fade"). Returns the effect number played, or 0 when
// the chosen entry named no effect (the picture then changes without one) or the run ended
// before the first frame. Frames are not paced; the first frame's time sets their count.
int32_t RunTransition(ITransitionHost& host, TTransitionImages& images,
                      const std::vector<std::string>& transitionList, int32_t duration);
