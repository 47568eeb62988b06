/*
 * Shows 32-bit frames full screen through DirectDraw 7. Start takes over the display, and Stop
 * undoes it. A frame passes through Upload into an off-screen surface of its own size, then Blit
 * stretches that surface over the primary one. Callers either hand a finished frame to Present or
 * draw into the image from DrawTarget and then call PresentDrawn. FLast is the copy in ordinary
 * memory, and FLastShown tells Capture whether it matches the uploaded frame or must first be read
 * back from the surface.
 */
#include "platform/win32/DirectDrawPresenter.h"

#include <cstring>

#include "platform/win32/GdiPresenter.h"

namespace Platform {
namespace {
// The DirectDraw 7 interface, without linking the DirectX GUID library.
const GUID DirectDraw7Iid = {
    0x15e65ec0, 0x3b9c, 0x11d2, {0xb9, 0x2f, 0x00, 0x60, 0x97, 0x97, 0xea, 0x5b}};

// Nulling the pointer makes a second release harmless, so Stop can run by hand and again from the
// destructor.
template <class T> void Release(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

// A locked surface whose pixels are 32-bit 0x00RRGGBB and that holds `image`'s size.
bool HoldsPlain32(const DDSURFACEDESC2& desc, const TBitmap32& image) {
  const DDPIXELFORMAT& f = desc.ddpfPixelFormat;
  return f.dwRGBBitCount == 32 && f.dwRBitMask == 0xFF0000 && f.dwGBitMask == 0xFF00 &&
         f.dwBBitMask == 0xFF && int(desc.dwWidth) >= image.Width() &&
         int(desc.dwHeight) >= image.Height();
}

// Copies the frame row by row into a locked 32-bit surface of its size. False for any other
// pixel format (the caller then draws through the surface's device context).
bool CopyInto(IDirectDrawSurface7* surface, const TBitmap32& frame) {
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  if (FAILED(surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr)))
    return false;
  // The pixel format is known only once the surface is locked, so a mismatch still has to reach
  // Unlock; GetDC in the fallback needs the surface unlocked.
  const bool plain32 = HoldsPlain32(desc, frame);
  if (plain32) {
    auto* base = static_cast<uint8_t*>(desc.lpSurface);
    // The pitch can exceed the pixel bytes of a row: at 800 pixels a row holds 3200 bytes, yet the
    // next may start 3328 bytes on. One copy of the whole image would then skew it.
    for (int y = 0; y < frame.Height(); ++y)
      std::memcpy(base + size_t(y) * size_t(desc.lPitch), frame.Row(y),
                  size_t(frame.Width()) * sizeof(TColor32));
  }
  surface->Unlock(nullptr);
  return plain32;
}

// Copies a locked 32-bit surface of at least the image's size into it, opaque; false for any
// other pixel format.
bool CopyOut(IDirectDrawSurface7* surface, TBitmap32& image) {
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  if (FAILED(surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr))) return false;
  const bool plain32 = HoldsPlain32(desc, image);
  if (plain32) {
    const auto* base = static_cast<const uint8_t*>(desc.lpSurface);
    for (int y = 0; y < image.Height(); ++y) {
      const auto* from = reinterpret_cast<const TColor32*>(base + size_t(y) * size_t(desc.lPitch));
      TColor32* row = image.Row(y);
      // The surface's masks leave the top byte without meaning, so alpha is forced: 0x00112233
      // becomes 0xFF112233.
      for (int x = 0; x < image.Width(); ++x) row[x] = from[x] | 0xFF000000u;
    }
  }
  surface->Unlock(nullptr);
  return plain32;
}
} // namespace

// Null on any failure. Each early return destroys the half-built presenter, and its destructor
// calls Stop, which undoes just the steps that succeeded.
std::unique_ptr<TDirectDrawPresenter> TDirectDrawPresenter::Start(HWND window, int32_t width,
                                                                  int32_t height,
                                                                  int32_t bitCount) {
  std::unique_ptr<TDirectDrawPresenter> p(new TDirectDrawPresenter);
  p->FLibrary = TLibrary::Load("ddraw.dll");
  if (!p->FLibrary) return nullptr;
  using TCreateEx = HRESULT(WINAPI*)(GUID*, LPVOID*, REFIID, IUnknown*);
  auto create = p->FLibrary->Function<TCreateEx>("DirectDrawCreateEx");
  if (!create ||
      FAILED(create(nullptr, reinterpret_cast<LPVOID*>(&p->FDraw), DirectDraw7Iid, nullptr)))
    return nullptr;
  p->FWindow = window;
  p->FScreenW = width;
  p->FScreenH = height;
  // Exclusive access has to be gained before the display mode may be changed.
  if (FAILED(p->FDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN)) ||
      FAILED(p->FDraw->SetDisplayMode(DWORD(width), DWORD(height), DWORD(bitCount), 0, 0)))
    return nullptr;
  p->FModeSet = true;
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  if (FAILED(p->FDraw->CreateSurface(&desc, &p->FPrimary, nullptr))) return nullptr;
  return p;
}

TDirectDrawPresenter::~TDirectDrawPresenter() {
  Stop();
}

// Surfaces go before the DirectDraw object that made them, and the library goes last because the
// code behind those interfaces lives in it.
void TDirectDrawPresenter::Stop() {
  Release(FFrame);
  Release(FPrimary);
  if (FDraw) {
    if (FModeSet) FDraw->RestoreDisplayMode();
    FDraw->SetCooperativeLevel(FWindow, DDSCL_NORMAL);
  }
  Release(FDraw);
  FModeSet = false;
  FLibrary.reset();
}

bool TDirectDrawPresenter::CanDraw() {
  if (!FPrimary) return false;
  if (FPrimary->IsLost() == DDERR_SURFACELOST && FAILED(FPrimary->Restore())) return false;
  return true;
}

// The uploaded frame's size, or the screen's before there is one: a 640x480 frame on a 1920x1080
// screen gives 640x480.
void TDirectDrawPresenter::Size(int32_t& width, int32_t& height) {
  width = FFrame ? FFrameW : FScreenW;
  height = FFrame ? FFrameH : FScreenH;
}

void TDirectDrawPresenter::Present(const TBitmap32& frame, int32_t, int32_t) {
  if (!Upload(frame)) return;
  // A frame copied into the back surface is read back from there when it is captured; one
  // drawn through its device context is kept here.
  FLastShown = !FCopied;
  if (FLastShown) FLast = frame;
  Blit();
}

TBitmap32* TDirectDrawPresenter::DrawTarget() {
  int32_t width, height;
  Size(width, height);
  if (FLast.Width() != width || FLast.Height() != height) FLast.SetSize(width, height);
  // The caller is about to change FLast, so it no longer counts as the shown picture until
  // PresentDrawn.
  FLastShown = false;
  return &FLast;
}

void TDirectDrawPresenter::PresentDrawn() {
  if (!Upload(FLast)) return;
  FLastShown = true;
  Blit();
}

bool TDirectDrawPresenter::Upload(const TBitmap32& frame) {
  if (!CanDraw() || frame.Empty()) return false;
  if (!FFrame || FFrameW != frame.Width() || FFrameH != frame.Height()) {
    Release(FFrame);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    // With no pixel format requested, the surface takes the display's, so a 16-bit mode leads to
    // the device context path below.
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    desc.dwWidth = DWORD(frame.Width());
    desc.dwHeight = DWORD(frame.Height());
    if (FAILED(FDraw->CreateSurface(&desc, &FFrame, nullptr))) return false;
    FFrameW = frame.Width();
    FFrameH = frame.Height();
  }
  if (FFrame->IsLost() == DDERR_SURFACELOST) FFrame->Restore();
  FCopied = CopyInto(FFrame, frame);
  if (!FCopied) {
    HDC dc;
    if (FAILED(FFrame->GetDC(&dc))) return false;
    DrawFrameOnDC(dc, 0, 0, frame);
    FFrame->ReleaseDC(dc);
  }
  return true;
}

void TDirectDrawPresenter::Blit() {
  RECT target = {0, 0, FScreenW, FScreenH};
  FPrimary->Blt(&target, FFrame, nullptr, DDBLT_WAIT, nullptr);
}

void TDirectDrawPresenter::Capture(TBitmap32& image) {
  if (image.Empty()) return;
  image.Fill(Color32(0, 0, 0));
  if (!FLastShown && FFrame) {
    // CopyOut checks the surface against the size of FLast, so that is set first.
    FLast.SetSize(FFrameW, FFrameH);
    if (!CopyOut(FFrame, FLast)) FLast.Fill(Color32(0, 0, 0));
    FLastShown = true;
  }
  image.Draw(0, 0, FLast);
}

void TDirectDrawPresenter::Clear() {
  FillWindowBlack(FWindow, FScreenW, FScreenH);
}
} // namespace Platform
