#pragma once
// A screen without a window system, for the `lagoon show` tool and the tests of the window
// logic: frames go into an image of the screen's size, time is a virtual clock, messages are
// recorded, and DirectDraw is available only when asked for.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Bitmap32.h"
#include "core/Clock.h"
#include "player/PlayerScreen.h"

class THeadlessScreen : public IPlayerScreen {
public:
  // Sleeping advances `clock`; every presented transition frame advances it by
  // `transitionFrameCost` milliseconds.
  THeadlessScreen(int32_t width, int32_t height, TVirtualClock& clock,
                  uint32_t transitionFrameCost = 20);

  // What the screen shows.
  TBitmap32 Screen;
  // Whether StartDirectDraw succeeds, and the display mode it was asked for.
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
  // Called when pending messages may run: tests deliver input from here.
  std::function<void()> OnProcessMessages;
  // Frames drawn through GDI and through DirectDraw, transition frames included.
  int32_t GdiFrames = 0;
  int32_t DirectDrawFrames = 0;
  int32_t TransitionFrames = 0;
  // The frame last drawn through DirectDraw (the back surface's content).
  TBitmap32 SurfaceFrame;

  int32_t ScreenWidth() override { return FWidth; }
  int32_t ScreenHeight() override { return FHeight; }
  int32_t ScreenColorDepth() override { return 32; }
  bool StartDirectDraw(int32_t width, int32_t height, int32_t bitCount) override;
  bool DirectDrawCanDraw() override { return FDirectDrawOn; }
  void DirectDrawSurfaceSize(int32_t& width, int32_t& height) override;
  void CoverScreen() override {}
  void DrawGdi(int32_t x, int32_t y, const TBitmap32& frame) override;
  void DrawDirectDraw(const TBitmap32& frame) override;
  void FillBlack() override;
  void CaptureScreen(TBitmap32& image, bool directDraw) override;
  void TransitionFrameShown() override;
  void ProcessMessages() override;
  void Sleep(uint32_t ms) override { FClock.Advance(ms); }
  void ShowMessage(const std::string& text, TMessageKind kind) override;
  bool IsWindows9x() override { return Windows9x; }
  void SetScreenSaverRunning(bool running) override { ScreenSaverRunning = running; }
  void ShowCursor(bool show) override { CursorCount += show ? 1 : -1; }
  bool VerifyScreenSavePassword() override;

private:
  int32_t FWidth;
  int32_t FHeight;
  TVirtualClock& FClock;
  uint32_t FTransitionFrameCost;
  bool FDirectDrawOn = false;
};
