#pragma once
// The transition runner: plays one effect of the effect table from what the screen shows to
// the next picture. The window keeps the three images; a frame needs only the presenter that
// shows it, the next picture drawn at the frame's time, and that time, so the same runner
// serves every host.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Bitmap32.h"
#include "core/WorkerPool.h"
#include "platform/Presenter.h"
#include "transitions/Effect.h"

// The window's transition images. Begin sizes OldImage and NewImage, unless they were made
// ready ahead (MakeReady, on any thread); the window frees them between transitions.
struct TTransitionImages {
  TBitmap32 OldImage;  // what the screen showed when the change began
  TBitmap32 NewImage;  // the next picture on black at its offset
  // Target of every frame when the presenter has no image of its own to draw frames into
  // (see IPresenter::DrawTarget); empty otherwise.
  TBitmap32 WorkImage;
  // Set by MakeReady: the three images have one size and NewImage is black. Begin takes them
  // as they are when they have the presentation size, and clears it.
  bool Ready = false;
  // Allocates the three images at `width` x `height`, black, ahead of a transition.
  void MakeReady(int32_t width, int32_t height);
};

// The picture a transition goes to.
struct TNextPicture {
  // Draws the picture as it is at `now` into `image`, which has the presentation size and
  // was filled with black before the first call; a living picture moves on to `now` first.
  std::function<void(TBitmap32& image, uint32_t now)> Draw;
  // A still picture is drawn once, when the transition begins.
  bool Still = false;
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

// The frame at P drawn and presented: into the presenter's DrawTarget when it has one of the
// images' size, else composed on WorkImage and presented with PresentTaking (every frame
// draws it anew).
void DrawTransitionFrame(IPresenter& presenter, TTransitionImages& images, TEffectProc effect,
                         int32_t P);

// One transition of about `duration` ms from what the screen shows to the next picture, with
// an effect drawn at random from the transition list (an empty list plays "Fade"). It draws
// one frame per pass of the caller's loop and never waits: the time the first frame took
// sets how many follow, and once the time is up the next frame is the last.
class TTransitionRun {
public:
  // Captures what `presenter` shows, draws the first frame at `now` and presents it. The
  // presenter, the next picture, the images and the workers are kept for the frames that
  // follow and must outlive the run. The copy of the old picture that each frame into a
  // living picture starts with runs on `workers` beside the drawing of the next picture
  // (here when there are none). False when the chosen entry names no effect, or drawing
  // failed: the picture then changes without a transition, and Effect() is 0.
  bool Begin(IPresenter& presenter, TNextPicture next, TTransitionImages& images,
             const std::vector<std::string>& transitionList, int32_t duration, uint32_t now,
             TWorkerPool* workers = nullptr);
  // Draws and presents the next frame at `now`. False when the run has ended (its last frame
  // was drawn before, or drawing failed); a failure also makes Effect() 0.
  bool Frame(uint32_t now);
  // Stops the run where it is (input ends the show): no more frames.
  void Stop() { FRunning = false; }

  bool Running() const { return FRunning; }
  // The effect number played; 0 for none.
  int32_t Effect() const { return FEffectNumber; }

private:
  IPresenter* FPresenter = nullptr;
  TNextPicture FNext;
  TTransitionImages* FImages = nullptr;
  TWorkerPool* FWorkers = nullptr;
  const TEffect* FEffect = nullptr;
  int32_t FEffectNumber = 0;
  int32_t FDuration = 0;
  uint32_t FStart = 0;
  int32_t FCount = -1; // frames after the first; known from the second pass on
  int32_t FIndex = 0;  // the last frame drawn
  bool FRunning = false;
};
