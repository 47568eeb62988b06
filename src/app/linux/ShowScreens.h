#pragma once
// The windows a show runs in, one class for the player's modes: an ordinary window the user
// may resize; full screen, one borderless window on each display (the show on the primary,
// the others black or showing the frame fitted, as the viewer's Monitors setting says); and
// a window another program made (XScreenSaver's, the root window, --window-id), whose size
// the show follows. It gives the show its presenter and tells the run loop what the window
// system did.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/linux/PlayerArgs.h"
#include "platform/sdl/SdlPresenter.h"
#include "player/MonitorLayout.h"
#include "player/ShowHost.h"

struct TScreenRequest {
  TPlayerMode Mode = TPlayerMode::FullScreen;
  int32_t Width = 0, Height = 0; // Window
  uint64_t Foreign = 0;          // Root and WindowId: the window to draw into
  std::string Title;
  TMonitorMode Monitors = TMonitorMode::PrimaryOnly;
  TFrameFit Fit = TFrameFit::OwnSize;
};

// What a window-system event means for the run.
enum class TScreenChange { Nothing, Resized, Closed };

class TShowScreens : public IShowHost {
public:
  // Opens the windows (SDL's video is started); throws EError with a one-line reason.
  explicit TShowScreens(const TScreenRequest& request);
  ~TShowScreens() override;
  TShowScreens(const TShowScreens&) = delete;
  TShowScreens& operator=(const TShowScreens&) = delete;

  // The show's screen: the window, or the primary display.
  int32_t Width() const;
  int32_t Height() const;
  // The window events: resizes, exposes, a closed or destroyed window.
  TScreenChange Handle(const SDL_Event& event);
  // Where an event's window lies on the desktop (mouse positions are made desktop-wide).
  void WindowOrigin(uint32_t windowId, int32_t& x, int32_t& y) const;
  // Drawn over every frame on the show's screen (the frame rate).
  Platform::TSdlPresenter& Primary() { return *FPrimary; }

  // IShowHost: no DirectDraw on Linux; the show's frames go onto the window surfaces.
  IPresenter* StartDirectDraw() override { return nullptr; }
  IPresenter& GdiPresenter() override { return FPresenter; }
  void CoverScreen() override {}
  void ShowCursor(bool show) override;
  void ShowMessage(const std::string& text, TMessageKind kind) override;

private:
  // The show's frames on the primary window, and in mode Every fitted to the others.
  class TPresenter : public IPresenter {
  public:
    explicit TPresenter(TShowScreens& screens) : FScreens(screens) {}
    void Size(int32_t& width, int32_t& height) override;
    void Present(const TBitmap32& frame, int32_t x, int32_t y) override;
    TBitmap32* DrawTarget() override;
    void PresentDrawn() override;
    void Capture(TBitmap32& image) override;
    void Clear() override;

  private:
    void Mirror(const TBitmap32& frame);
    TShowScreens& FScreens;
  };

  struct TOther {
    SDL_Window* Window;
    std::unique_ptr<Platform::TSdlPresenter> Presenter;
    TRect Monitor; // in the layout's window coordinates
  };

  void OpenWindow(const TScreenRequest& request);
  void OpenFullScreen(const TScreenRequest& request);
  void OpenForeign(const TScreenRequest& request);

  TPlayerMode FMode;
  TMonitorMode FMonitors = TMonitorMode::PrimaryOnly;
  TFrameFit FFit = TFrameFit::OwnSize;
  TMonitorLayout FLayout;
  SDL_Window* FWindow = nullptr; // the show's screen
  std::unique_ptr<Platform::TSdlPresenter> FPrimary;
  std::vector<TOther> FOthers;
  TPresenter FPresenter{*this};
  bool FForeignGone = false;
  uint64_t FForeign = 0;
};
