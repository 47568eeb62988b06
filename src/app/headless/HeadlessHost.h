#pragma once
// A host without a window system, for the `lagoon show` tool, the tests and the benchmarks:
// frames go into an image of the screen's size, time is a virtual clock that moves by each
// pass's wait, message boxes are recorded, and DirectDraw is available only when asked for.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Bitmap32.h"
#include "core/Clock.h"
#include "platform/ScreenSaverPassword.h"
#include "player/ShowHost.h"
#include "player/ShowSounds.h"
#include "player/ShowStart.h"
#include "player/VuzeScrSvr.h"

class TQvCProject;

// The screen, its two presenters and the password check.
class THeadlessScreen : public IShowHost, public IScreenSaverPassword {
public:
  THeadlessScreen(int32_t width, int32_t height);

  // What the screen shows.
  TBitmap32 Screen;
  // Whether StartDirectDraw succeeds, and the bit count it asked for.
  bool DirectDrawAvailable = false;
  int32_t DirectDrawBitCount = 0;
  // Windows 95, 98 and ME behaviour, and the answers of the password check in turn (true
  // once they are used up).
  bool Windows9x = false;
  std::vector<bool> PasswordAnswers;
  int32_t PasswordChecks = 0;
  // Display-count of the cursor (0 shown, below 0 hidden) and the running flag.
  int32_t CursorCount = 0;
  bool ScreenSaverRunning = false;
  // Message boxes shown, in order.
  std::vector<std::pair<TMessageKind, std::string>> Messages;
  // Frames presented through GDI and through DirectDraw, transition frames included.
  int32_t GdiFrames = 0;
  int32_t DirectDrawFrames = 0;
  // The frame last presented through DirectDraw (the back surface's content).
  TBitmap32 SurfaceFrame;

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  // The screen takes another size (black); the show must be told (THeadlessHost::Reshape).
  void Resize(int32_t width, int32_t height);

  // IShowHost
  IPresenter* StartDirectDraw() override;
  IPresenter& GdiPresenter() override { return FGdi; }
  void CoverScreen() override {}
  void ShowCursor(bool show) override { CursorCount += show ? 1 : -1; }
  void ShowMessage(const std::string& text, TMessageKind kind) override;

  // IScreenSaverPassword
  bool Applies() override { return Windows9x; }
  void SetScreenSaverRunning(bool running) override { ScreenSaverRunning = running; }
  bool Verify() override;

private:
  class TGdi : public IPresenter {
  public:
    explicit TGdi(THeadlessScreen& screen) : FScreen(screen) {}
    void Size(int32_t& width, int32_t& height) override;
    void Present(const TBitmap32& frame, int32_t x, int32_t y) override;
    // A frame of the screen's size at (0, 0) becomes the screen; the screen's old pixels go
    // to the caller.
    void PresentTaking(TBitmap32& frame, int32_t x, int32_t y) override;
    // The screen itself.
    TBitmap32* DrawTarget() override { return &FScreen.Screen; }
    void PresentDrawn() override { ++FScreen.GdiFrames; }
    void Capture(TBitmap32& image) override;
    void Clear() override;

  private:
    THeadlessScreen& FScreen;
  };
  class TDirectDraw : public TGdi {
  public:
    explicit TDirectDraw(THeadlessScreen& screen) : TGdi(screen), FScreen(screen) {}
    void Size(int32_t& width, int32_t& height) override;
    void Present(const TBitmap32& frame, int32_t x, int32_t y) override;
    // The frame becomes the back surface; the surface's old pixels go to the caller.
    void PresentTaking(TBitmap32& frame, int32_t x, int32_t y) override;
    // The back surface, of the screen's size before the first frame.
    TBitmap32* DrawTarget() override;
    void PresentDrawn() override;
    void Capture(TBitmap32& image) override;

  private:
    THeadlessScreen& FScreen;
  };

  int32_t FWidth;
  int32_t FHeight;
  TGdi FGdi{*this};
  TDirectDraw FDirectDraw{*this};
};

// The loop of a headless show: between passes it delivers input (OnProcessMessages), and it
// moves the clock by each pass's wait and by the cost of every transition frame.
class THeadlessHost {
public:
  // The clock starts at `start`; a presented transition frame costs `transitionFrameCost`
  // ms. `sounds` plays the show's sounds (none when nullptr).
  THeadlessHost(int32_t width, int32_t height, uint32_t start, IShowSounds* sounds = nullptr,
                uint32_t transitionFrameCost = 20);

  // Shows the project: with the start every host makes, or with one made from the project's
  // settings alone (no viewer settings file, no sound folders, the clock at midnight).
  void Show(TQvCProject& project, const TShowStart& start);
  void Show(TQvCProject& project);
  // The screen and the show take another size.
  void Reshape(int32_t width, int32_t height);
  // One pass of the frame loop at the clock's time, after the pending input. False, with
  // nothing run, when the run has ended or the window draws no frames.
  bool Pass(TFramePass* result = nullptr);

  TVirtualClock Clock;
  THeadlessScreen Screen;
  // Called before every pass: tests deliver input from here.
  std::function<void()> OnProcessMessages;
  // Transition frames presented.
  int32_t TransitionFrames = 0;

private:
  TNoShowSounds FSilence;
  uint32_t FTransitionFrameCost;

public:
  TVuzeScrSvr Window;
};
