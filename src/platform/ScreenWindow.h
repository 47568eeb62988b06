#pragma once
// What the full-screen player needs of its window besides presentation: the screen's size,
// covering it, the cursor, message boxes and the presenter.
#include <cstdint>
#include <string>

#include "platform/Presenter.h"

enum class TMessageKind { Information, Error };

class IScreenWindow {
public:
  virtual ~IScreenWindow() = default;
  virtual int32_t ScreenWidth() = 0;
  virtual int32_t ScreenHeight() = 0;
  // DirectDraw in full-screen exclusive mode at the screen's size and the bit count of the
  // window's device context; nullptr when it cannot start. The window owns the presenter.
  virtual IPresenter* StartDirectDraw() = 0;
  // GDI onto the window.
  virtual IPresenter& GdiPresenter() = 0;
  // The window's bounds become (0, 0, screen width, screen height).
  virtual void CoverScreen() = 0;
  virtual void ShowCursor(bool show) = 0;
  virtual void ShowMessage(const std::string& text, TMessageKind kind) = 0;
};
