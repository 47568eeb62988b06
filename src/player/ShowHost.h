#pragma once
// The player's port to its host: what the full-screen show needs of the window it runs in
// besides the frames themselves. Each host (the Windows window, the headless screen, the
// Linux window) implements it; the screen's size is not asked for here but pushed to the
// show by TVuzeScrSvr::Reshape.
#include <string>

#include "platform/Presenter.h"

enum class TMessageKind { Information, Error };

class IShowHost {
public:
  virtual ~IShowHost() = default;
  // DirectDraw in full-screen exclusive mode at the screen's size; nullptr when the host has
  // none or it cannot start. The host owns the presenter.
  virtual IPresenter* StartDirectDraw() = 0;
  // Frames drawn onto the window at a place (GDI on Windows).
  virtual IPresenter& GdiPresenter() = 0;
  // The window covers the whole screen.
  virtual void CoverScreen() = 0;
  virtual void ShowCursor(bool show) = 0;
  virtual void ShowMessage(const std::string& text, TMessageKind kind) = 0;
};
