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

// The window's transition images. Begin sizes OldImage and NewImage; the window frees them
// between transitions.
struct TTransitionImages {
  TBitmap32 OldImage;  // what the screen showed when the change began
  TBitmap32 NewImage;  // the next picture on black at its offset
  // Target of every frame when the host has no image of its own to draw frames into (see
  // ITransitionHost::FrameTarget); empty otherwise.
  TBitmap32 WorkImage;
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
  // Living picture only: runs one engine Step at `now`.
  virtual void StepEngine(uint32_t now) = 0;
  // Draws the next picture into `image` at its offset (the still picture, or the engine's
  // current output for a living picture). `image` has the presentation size; the runner
  // filled it with black before the first call.
  virtual void DrawNextPicture(TBitmap32& image) = 0;
  // Puts a frame on the screen at (0, 0) (DrawToScreen).
  virtual void Present(const TBitmap32& frame) = 0;
  // Present of a frame drawn anew before it is read again: the host may take its pixels,
  // leaving other pixels of its size.
  virtual void PresentTaking(TBitmap32& frame) { Present(frame); }
  // An image of the presentation size that the screen shows from, for frames drawn straight
  // into it and shown with PresentTarget; nullptr when there is none (frames are then drawn
  // into WorkImage and presented with PresentTaking).
  virtual TBitmap32* FrameTarget() { return nullptr; }
  virtual void PresentTarget() {}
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

// The frame at P drawn and presented: into the host's FrameTarget when it has one of the
// images' size, else composed on WorkImage and presented with PresentTaking (every frame
// draws it anew).
void DrawTransitionFrame(ITransitionHost& host, TTransitionImages& images, TEffectProc effect,
                         int32_t P);

// One transition of about `duration` ms from what the screen shows to the next picture, with
// an effect drawn at random from the transition list (an empty list plays "Fade"). It draws
// one frame per pass of the caller's loop and never waits: the time the first frame took
// sets how many follow, and once the time is up the next frame is the last.
class TTransitionRun {
public:
  // Captures the screen, draws the first frame at `now` and presents it. False when the
  // chosen entry names no effect, or the host failed: the picture then changes without a
  // transition, and Effect() is 0.
  bool Begin(ITransitionHost& host, TTransitionImages& images,
             const std::vector<std::string>& transitionList, int32_t duration, uint32_t now);
  // Draws and presents the next frame at `now`. False when the run has ended (its last frame
  // was drawn before, or the host failed); a host failure also makes Effect() 0.
  bool Frame(ITransitionHost& host, TTransitionImages& images, uint32_t now);
  // Stops the run where it is (input ends the show): no more frames.
  void Stop() { FRunning = false; }

  bool Running() const { return FRunning; }
  // The effect number played; 0 for none.
  int32_t Effect() const { return FEffectNumber; }

private:
  const TEffect* FEffect = nullptr;
  int32_t FEffectNumber = 0;
  int32_t FDuration = 0;
  uint32_t FStart = 0;
  int32_t FCount = -1; // frames after the first; known from the second pass on
  int32_t FIndex = 0;  // the last frame drawn
  bool FStill = false;
  bool FRunning = false;
};
