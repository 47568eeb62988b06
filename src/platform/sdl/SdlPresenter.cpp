/*
 * Puts 32-bit images on a window by writing them into its surface and then showing that surface.
 * Whole frames are clipped and copied, stretched ones are blitted, and both end in Update, which
 * lets the BeforeUpdate hook draw on top before the window changes. The surface is fetched afresh
 * in each step, as a resize replaces it, and without one the drawing calls do nothing. Capture
 * reads the same surface back, so it includes what the hook drew.
 */
#include "platform/sdl/SdlPresenter.h"

#include <algorithm>
#include <cstring>

namespace Platform {
namespace {
// Whether the surface holds pixels as TBitmap32 does (the alpha byte unused on screen).
bool SameLayout(const SDL_Surface* s) {
  return s->format->format == SDL_PIXELFORMAT_ARGB8888 ||
         s->format->format == SDL_PIXELFORMAT_RGB888;
}
} // namespace

void TSdlPresenter::Size(int32_t& width, int32_t& height) {
  int w = 0, h = 0;
  SDL_GetWindowSize(FWindow, &w, &h);
  width = w;
  height = h;
}

bool TSdlPresenter::CopyIn(const TBitmap32& frame, int32_t x, int32_t y, SDL_Rect& shown) {
  SDL_Surface* s = Surface();
  if (!s || frame.Empty()) return false;
  const int32_t x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int32_t x1 = std::min(x + frame.Width(), s->w), y1 = std::min(y + frame.Height(), s->h);
  if (x0 >= x1 || y0 >= y1) return false;
  shown = {x0, y0, x1 - x0, y1 - y0};
  // Skips what is cut off at the left and top: a frame 100 wide at x = -10 on a surface 50 wide
  // gives x0 = 0 and x1 = 50, read from the frame's column 10.
  const TColor32* src = frame.Row(y0 - y) + (x0 - x);
  auto* dst = static_cast<uint8_t*>(s->pixels) + size_t(y0) * size_t(s->pitch) + size_t(x0) * 4;
  if (SameLayout(s)) {
    const size_t bytes = size_t(x1 - x0) * 4;
    for (int32_t row = y0; row < y1; ++row) {
      std::memcpy(dst, src, bytes);
      src += frame.Width();
      dst += s->pitch;
    }
  } else {
    // The offset is worked out again because a pixel of another layout need not take 4 bytes.
    dst = static_cast<uint8_t*>(s->pixels) + size_t(y0) * size_t(s->pitch) +
          size_t(x0) * s->format->BytesPerPixel;
    SDL_ConvertPixels(x1 - x0, y1 - y0, SDL_PIXELFORMAT_ARGB8888, src, frame.Width() * 4,
                      s->format->format, dst, s->pitch);
  }
  return true;
}

void TSdlPresenter::Update(const SDL_Rect* rect) {
  SDL_Surface* s = Surface();
  if (!s) return;
  // The hook writes 32-bit pixels, so it runs only on a surface of that layout. It may draw
  // anywhere, hence the whole surface is shown instead of `rect`.
  if (BeforeUpdate && SameLayout(s)) {
    BeforeUpdate(static_cast<uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h);
    rect = nullptr;
  }
  if (rect)
    SDL_UpdateWindowSurfaceRects(FWindow, rect, 1);
  else
    SDL_UpdateWindowSurface(FWindow);
}

void TSdlPresenter::Present(const TBitmap32& frame, int32_t x, int32_t y) {
  SDL_Rect shown;
  if (CopyIn(frame, x, y, shown)) Update(&shown);
}

TBitmap32* TSdlPresenter::DrawTarget() {
  int32_t w, h;
  Size(w, h);
  // The image is resized only when the window's size has changed; the presenter keeps ownership of
  // it.
  if (FDrawn.Width() != w || FDrawn.Height() != h) FDrawn.SetSize(w, h);
  return &FDrawn;
}

void TSdlPresenter::PresentDrawn() {
  Present(FDrawn, 0, 0);
}

void TSdlPresenter::PresentStretched(const TBitmap32& frame, int32_t x, int32_t y,
                                     int32_t width, int32_t height) {
  SDL_Surface* s = Surface();
  if (!s || frame.Empty() || width <= 0 || height <= 0) return;
  // Wraps the frame's own pixels without copying them; the blit only reads them, and freeing the
  // wrapper leaves them alone.
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<TColor32*>(frame.Bits()), frame.Width(), frame.Height(), 32, frame.Width() * 4,
      SDL_PIXELFORMAT_ARGB8888);
  if (!from) return;
  // A surface with an alpha channel blends by default, which would mix the old picture into the
  // new one.
  SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_Rect to{x, y, width, height};
  SDL_BlitScaled(from, nullptr, s, &to);
  SDL_FreeSurface(from);
  Update(nullptr);
}

void TSdlPresenter::Capture(TBitmap32& image) {
  // Whatever the surface does not cover, or all of the image when there is no surface, stays
  // opaque black.
  image.Fill(0xFF000000u);
  SDL_Surface* s = Surface();
  if (!s) return;
  const int32_t w = std::min(image.Width(), s->w), h = std::min(image.Height(), s->h);
  if (w <= 0 || h <= 0) return;
  if (SameLayout(s)) {
    for (int32_t row = 0; row < h; ++row)
      std::memcpy(image.Row(row), static_cast<const uint8_t*>(s->pixels) + size_t(row) * s->pitch,
                  size_t(w) * 4);
  } else {
    SDL_ConvertPixels(w, h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888,
                      image.Bits(), image.Width() * 4);
  }
}

void TSdlPresenter::Clear() {
  SDL_Surface* s = Surface();
  if (!s) return;
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
  Update(nullptr);
}

void TSdlPresenter::Refresh() {
  Update(nullptr);
}
} // namespace Platform
