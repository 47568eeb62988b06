#pragma once
// What the screen saver window's logic needs from the screen it runs on: the Windows window
// (GDI or DirectDraw) or the headless screen of the `lagoon` tool.
#include <cstdint>
#include <string>

#include "core/Bitmap32.h"

enum class TMessageKind { Information, Error };

class IPlayerScreen {
public:
  virtual ~IPlayerScreen() = default;

  virtual int32_t ScreenWidth() = 0;
  virtual int32_t ScreenHeight() = 0;
  // Bits per pixel of the window's device context.
  virtual int32_t ScreenColorDepth() = 0;

  // Starts full-screen exclusive DirectDraw at the given display mode. False on any failure;
  // the screen then stays in GDI mode.
  virtual bool StartDirectDraw(int32_t width, int32_t height, int32_t bitCount) = 0;
  // True while DirectDraw surfaces can be drawn (not lost, not minimised).
  virtual bool DirectDrawCanDraw() = 0;
  // Back surface size in DirectDraw mode.
  virtual void DirectDrawSurfaceSize(int32_t& width, int32_t& height) = 0;
  // The window covers the whole screen: (0, 0, screen width, screen height).
  virtual void CoverScreen() = 0;

  // GDI: the frame onto the window with its top-left corner at (x, y).
  virtual void DrawGdi(int32_t x, int32_t y, const TBitmap32& frame) = 0;
  // DirectDraw: the back surface takes the frame's size and content, then a flip stretches
  // and centres it on the screen.
  virtual void DrawDirectDraw(const TBitmap32& frame) = 0;
  // Fills the whole client area with black.
  virtual void FillBlack() = 0;
  // Copies what the screen shows into `image`, which already has the presentation size:
  // the window's client area, or the DirectDraw surface.
  virtual void CaptureScreen(TBitmap32& image, bool directDraw) = 0;
  // A transition frame has just been presented (the headless screen advances its clock).
  virtual void TransitionFrameShown() {}

  // Lets pending window messages run (input handlers may be called from here).
  virtual void ProcessMessages() = 0;
  virtual void Sleep(uint32_t ms) = 0;
  virtual void ShowMessage(const std::string& text, TMessageKind kind) = 0;

  // Windows 95, 98 and ME.
  virtual bool IsWindows9x() = 0;
  virtual void SetScreenSaverRunning(bool running) = 0;
  virtual void ShowCursor(bool show) = 0;
  // Windows 95, 98 and ME: the screen saver password check with the mouse cursor shown
  // while it runs. True when the run may end.
  virtual bool VerifyScreenSavePassword() = 0;
};
