#pragma once
// Frames put on an SDL window through its window surface: the frame's pixels are copied once
// into the surface (32-bit BGRA is the surface's own layout on X11), and the surface is shown
// with SDL_UpdateWindowSurface (on X11 a shared-memory image, copied by the server).
#include <SDL.h>

#include <cstdint>
#include <functional>

#include "platform/Presenter.h"

namespace Platform {
class TSdlPresenter : public IPresenter {
public:
  explicit TSdlPresenter(SDL_Window* window) : FWindow(window) {}

  // Shows the surface again as it is (the window was exposed).
  void Refresh();
  // Stretches `frame` over the rectangle (x, y, width, height) of the window, nearest pixels.
  void PresentStretched(const TBitmap32& frame, int32_t x, int32_t y, int32_t width,
                        int32_t height);

  // Called with the surface's pixels before every update, for drawing over the frame.
  std::function<void(uint32_t* pixels, int32_t pitchPixels, int32_t width, int32_t height)>
      BeforeUpdate;

  // The window's size.
  void Size(int32_t& width, int32_t& height) override;
  void Present(const TBitmap32& frame, int32_t x, int32_t y) override;
  // An image of the window's size; PresentDrawn copies it into the surface.
  TBitmap32* DrawTarget() override;
  void PresentDrawn() override;
  void Capture(TBitmap32& image) override;
  void Clear() override;

private:
  // The window's surface, made anew by SDL after the window changed size.
  SDL_Surface* Surface() { return SDL_GetWindowSurface(FWindow); }
  // Copies the rectangle of `frame` at (x, y) into the surface, clipped; false when nothing
  // of it lies on the surface.
  bool CopyIn(const TBitmap32& frame, int32_t x, int32_t y, SDL_Rect& shown);
  void Update(const SDL_Rect* rect);

  SDL_Window* FWindow;
  TBitmap32 FDrawn;
};
} // namespace Platform
