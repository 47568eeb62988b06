/*
 * Opens the SDL windows for the chosen mode, passes the show's frames to them and reduces window
 * events to Resized, Closed or Nothing. Frames arrive through the nested TPresenter, which
 * forwards them to the primary window's presenter and, in mode Every, also stretches them onto the
 * other displays. Each presenter is made after its window and must be destroyed before it. A
 * window made elsewhere is wrapped by SDL and needs its X events selected by hand.
 */
#include "app/linux/ShowScreens.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>

#include "core/Error.h"

namespace {
std::string SdlReason() {
  const char* e = SDL_GetError();
  return e && *e ? e : "unknown error";
}

std::string OneLine(std::string text) {
  // Pairs go first, so that a CR LF becomes one space and not two.
  for (size_t p; (p = text.find("\r\n")) != std::string::npos;) text.replace(p, 2, " ");
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}
} // namespace

TShowScreens::TShowScreens(const TScreenRequest& request)
    : FMode(request.Mode), FMonitors(request.Monitors), FFit(request.Fit),
      FForeign(request.Foreign) {
  switch (request.Mode) {
  case TPlayerMode::Window:
    OpenWindow(request);
    break;
  case TPlayerMode::Root:
  case TPlayerMode::WindowId:
    OpenForeign(request);
    break;
  default:
    OpenFullScreen(request);
    break;
  }
  // Each Open method either sets FWindow or throws, so the presenter has a window here.
  FPrimary = std::make_unique<Platform::TSdlPresenter>(FWindow);
  FPrimary->Clear();
  for (TOther& o : FOthers) o.Presenter->Clear();
}

TShowScreens::~TShowScreens() {
  // Presenters go before the windows they draw to.
  FPrimary.reset();
  for (TOther& o : FOthers) {
    o.Presenter.reset();
    SDL_DestroyWindow(o.Window);
  }
  FOthers.clear();
  Display* display = nullptr;
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the structure, so it must be set before the call. The
  // connection is fetched while the window still exists; outside X11 it stays null and the sync is
  // skipped.
  SDL_VERSION(&info.version);
  if (FWindow && SDL_GetWindowWMInfo(FWindow, &info) && info.subsystem == SDL_SYSWM_X11)
    display = info.info.x11.display;
  if (FWindow) SDL_DestroyWindow(FWindow);
  // The errors of requests made on a window that is gone come back now, to the player's
  // handler, not later when SDL closes the display with Xlib's handler (which exits).
  if (display) XSync(display, False);
}

void TShowScreens::OpenWindow(const TScreenRequest& request) {
  FWindow = SDL_CreateWindow(request.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             request.Width, request.Height, SDL_WINDOW_RESIZABLE);
  if (!FWindow) throw EError("cannot open a window: " + SdlReason());
}

void TShowScreens::OpenFullScreen(const TScreenRequest& request) {
  const int count = SDL_GetNumVideoDisplays();
  if (count < 1) throw EError("no display to show on: " + SdlReason());
  std::vector<TMonitor> monitors;
  std::vector<SDL_Rect> bounds;
  for (int i = 0; i < count; ++i) {
    SDL_Rect r{};
    // A display without usable bounds is left out of both lists, so the same index means the same
    // display in each.
    if (SDL_GetDisplayBounds(i, &r) != 0 || r.w <= 0 || r.h <= 0) continue;
    // SDL gives a size, the layout wants edges: a 1920x1080 display at 1920,0 becomes
    // 1920,0,3840,1080. The first usable display is marked as the primary.
    bounds.push_back(r);
    // SDL lists the primary display first.
    monitors.push_back({{r.x, r.y, r.x + r.w, r.y + r.h}, monitors.empty()});
  }
  if (bounds.empty()) throw EError("no display to show on: " + SdlReason());
  FLayout = LayoutMonitors(monitors, bounds[0].w, bounds[0].h);
  const uint32_t flags =
      SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP;
  for (size_t i = 0; i < bounds.size(); ++i) {
    const SDL_Rect& r = bounds[i];
    SDL_Window* w = SDL_CreateWindow(request.Title.c_str(), r.x, r.y, r.w, r.h, flags);
    if (!w) throw EError("cannot open a full-screen window: " + SdlReason());
    if (i == 0) {
      FWindow = w;
    } else {
      // Window 0 is the show's, so window i takes entry i - 1; this relies on the layout listing
      // the other monitors in the order they were given.
      const TRect& m = FLayout.Others[i - 1];
      FOthers.push_back({w, std::make_unique<Platform::TSdlPresenter>(w), m});
    }
  }
  // Raised last, since a window opened after it may have taken the top place or the focus.
  SDL_RaiseWindow(FWindow);
}

void TShowScreens::OpenForeign(const TScreenRequest& request) {
  // Zero means that no window was named. The root window's id belongs to the X server, not to this
  // connection, so it remains valid after the connection is closed.
  if (!FForeign) {
    // The root window of the display.
    Display* display = XOpenDisplay(nullptr);
    if (!display) throw EError("cannot open the X display");
    FForeign = uint64_t(DefaultRootWindow(display));
    XCloseDisplay(display);
  }
  FWindow = SDL_CreateWindowFrom(reinterpret_cast<const void*>(uintptr_t(FForeign)));
  if (!FWindow)
    throw EError("cannot draw into window " + std::to_string(FForeign) + ": " + SdlReason());
  // SDL selects no events on a window it did not make: without these it never hears that
  // the window changed size, was exposed or destroyed. Input stays with its owner.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(FWindow, &info) && info.subsystem == SDL_SYSWM_X11) {
    XSelectInput(info.info.x11.display, Window(FForeign), StructureNotifyMask | ExposureMask);
    // Sends the buffered request at once; otherwise it could wait in Xlib's queue while events are
    // missed.
    XFlush(info.info.x11.display);
  }
  // SDL leaves these events off by default, and Handle learns from them that the foreign window
  // was destroyed.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

int32_t TShowScreens::Width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(FWindow, &w, &h);
  return w;
}

int32_t TShowScreens::Height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(FWindow, &w, &h);
  return h;
}

void TShowScreens::WindowOrigin(uint32_t windowId, int32_t& x, int32_t& y) const {
  // A window id that SDL does not know leaves the origin at 0,0.
  x = y = 0;
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) SDL_GetWindowPosition(w, &x, &y);
}

TScreenChange TShowScreens::Handle(const SDL_Event& event) {
  if (event.type == SDL_SYSWMEVENT) {
    const SDL_SysWMmsg* msg = event.syswm.msg;
    // Only the destruction of the foreign window ends the run; for windows SDL made itself
    // FForeign is 0 and does not match.
    if (msg && msg->subsystem == SDL_SYSWM_X11 && msg->msg.x11.event.type == DestroyNotify &&
        uint64_t(msg->msg.x11.event.xdestroywindow.window) == FForeign) {
      FForeignGone = true;
      return TScreenChange::Closed;
    }
    return TScreenChange::Nothing;
  }
  if (event.type != SDL_WINDOWEVENT) return TScreenChange::Nothing;
  const bool primary = event.window.windowID == SDL_GetWindowID(FWindow);
  switch (event.window.event) {
  case SDL_WINDOWEVENT_SIZE_CHANGED:
    // The show's size follows the primary window alone, so size changes on the other displays are
    // dropped.
    return primary ? TScreenChange::Resized : TScreenChange::Nothing;
  case SDL_WINDOWEVENT_EXPOSED:
    if (primary) {
      // Exposure is dealt with here by the presenter of the window concerned, so the run loop has
      // nothing to do.
      FPrimary->Refresh();
    } else {
      for (TOther& o : FOthers)
        if (SDL_GetWindowID(o.Window) == event.window.windowID) o.Presenter->Refresh();
    }
    return TScreenChange::Nothing;
  case SDL_WINDOWEVENT_CLOSE:
    // A close request on any of the windows ends the run, not just one on the primary.
    return TScreenChange::Closed;
  default:
    return TScreenChange::Nothing;
  }
}

void TShowScreens::ShowCursor(bool show) {
  // Outside full screen the pointer is left as it is, because the user or the window's owner still
  // works with it.
  if (FMode == TPlayerMode::FullScreen) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void TShowScreens::ShowMessage(const std::string& text, TMessageKind) {
  std::fprintf(stderr, "lagoon-player: %s\n", OneLine(text).c_str());
}

void TShowScreens::TPresenter::Size(int32_t& width, int32_t& height) {
  FScreens.FPrimary->Size(width, height);
}

// Each other display is laid out as if it were the only one, so its targets go to its own
// presenter. Targets are in layout coordinates and the monitor's corner is subtracted: a target at
// 2000 on a monitor starting at 1920 is drawn at 80.
void TShowScreens::TPresenter::Mirror(const TBitmap32& frame) {
  if (FScreens.FMonitors != TMonitorMode::Every || frame.Empty()) return;
  for (TOther& o : FScreens.FOthers) {
    const TMonitorLayout one{FScreens.FLayout.Window, FScreens.FLayout.Primary, {o.Monitor}};
    for (const TRect& t :
         OtherTargets(one, FScreens.FMonitors, FScreens.FFit, frame.Width(), frame.Height()))
      o.Presenter->PresentStretched(frame, t.Left - o.Monitor.Left, t.Top - o.Monitor.Top,
                                    t.Right - t.Left, t.Bottom - t.Top);
  }
}

void TShowScreens::TPresenter::Present(const TBitmap32& frame, int32_t x, int32_t y) {
  Mirror(frame);
  FScreens.FPrimary->Present(frame, x, y);
}

TBitmap32* TShowScreens::TPresenter::DrawTarget() {
  return FScreens.FPrimary->DrawTarget();
}

void TShowScreens::TPresenter::PresentDrawn() {
  // A frame drawn straight into the primary's target does not pass through Present, so it is
  // mirrored from here; with no target there is nothing to mirror.
  if (TBitmap32* drawn = FScreens.FPrimary->DrawTarget()) Mirror(*drawn);
  FScreens.FPrimary->PresentDrawn();
}

void TShowScreens::TPresenter::Capture(TBitmap32& image) {
  FScreens.FPrimary->Capture(image);
}

void TShowScreens::TPresenter::Clear() {
  FScreens.FPrimary->Clear();
  for (TOther& o : FScreens.FOthers) o.Presenter->Clear();
}
