#pragma once
// DirectDraw 7 presentation in full-screen exclusive mode, loaded at run time so that a
// system without it takes the GDI path.
#include <windows.h>

#include <ddraw.h>

#include <memory>

#include "platform/Library.h"
#include "platform/Presenter.h"

namespace Platform {
// An off-screen surface of the frame's size, stretched over the whole primary surface by one
// blit. (A flip chain's flip crashed Wine's DirectDraw within seconds; the single blit shows
// the same frame.)
class TDirectDrawPresenter : public IPresenter {
public:
  // Full-screen exclusive mode for `window` at width x height and `bitCount`; nullptr on any
  // failure.
  static std::unique_ptr<TDirectDrawPresenter> Start(HWND window, int32_t width, int32_t height,
                                                     int32_t bitCount);
  ~TDirectDrawPresenter() override;
  TDirectDrawPresenter(const TDirectDrawPresenter&) = delete;
  TDirectDrawPresenter& operator=(const TDirectDrawPresenter&) = delete;

  // The back surface's size: that of the last frame, the screen before the first.
  void Size(int32_t& width, int32_t& height) override;
  void Present(const TBitmap32& frame, int32_t x, int32_t y) override;
  // An image of the back surface's size, which PresentDrawn copies into it.
  TBitmap32* DrawTarget() override;
  void PresentDrawn() override;
  // The last frame presented (what the back surface holds, read back from it when it was
  // copied there).
  void Capture(TBitmap32& image) override;
  void Clear() override;

private:
  TDirectDrawPresenter() = default;
  void Stop();
  // True while the surfaces can be drawn (not lost, not minimised).
  bool CanDraw();
  // Puts `frame` on the back surface (made at its size); false when it cannot be drawn.
  bool Upload(const TBitmap32& frame);
  // Stretches the back surface over the screen.
  void Blit();

  std::unique_ptr<TLibrary> FLibrary;
  HWND FWindow = nullptr;
  IDirectDraw7* FDraw = nullptr;
  IDirectDrawSurface7* FPrimary = nullptr;
  IDirectDrawSurface7* FFrame = nullptr;
  int FScreenW = 0, FScreenH = 0, FFrameW = 0, FFrameH = 0;
  bool FModeSet = false;
  bool FCopied = false; // the last upload copied into the locked back surface
  // The image DrawTarget gives; the last frame presented, when FLastShown.
  TBitmap32 FLast;
  bool FLastShown = false;
};
} // namespace Platform
