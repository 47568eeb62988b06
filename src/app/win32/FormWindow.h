#pragma once
// A form's control tree on the screen: a top-level window for the form; buttons, edits, check
// boxes, memos, the tab control with its pages, panels and the thumbnail grid as child
// windows; labels, images, previews, shapes, bevels and picture buttons as windowless controls
// that the window holding them paints, in text order, over its background; timers on the
// window's timer. The window routes the pointer to the windowless controls (clicks, the
// picture button's states, cursors, hints), runs its own modal loop, and builds its controls
// again when it is moved to a screen of another DPI. How each kind of control is made and
// painted is in FormWidgets; the pointer and the keys are handled in FormInput.cpp.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/win32/FormControl.h"
#include "app/win32/FormResources.h"
#include "config/ConfigWindow.h"
#include "config/ControlDesc.h"
#include "core/Bitmap32.h"

class TFormWindow {
public:
  // Builds every window of the tree, hidden, with the frame `fit` asks for. Throws EError when
  // Windows refuses the form's window.
  TFormWindow(TControlDesc& root, const TWindowFrame& fit);
  ~TFormWindow();
  TFormWindow(const TFormWindow&) = delete;
  TFormWindow& operator=(const TFormWindow&) = delete;

  HWND Handle() const { return FWindow; }
  TControlDesc& Root() const { return FRoot; }
  // One per object below the root, in creation order; null for one that stands nowhere (in a
  // control that paints on its parent).
  const std::vector<std::unique_ptr<TFormControl>>& Controls() const { return FControls; }

  // A click on a control (the release over it, a button's click, an accelerator).
  std::function<void(TFormControl&)> OnClick;
  // The window is asked to close (its close box, Alt+F4, Close()): runs once, then the modal
  // loop ends.
  std::function<void()> OnClose;
  // The window is now on a screen of another DPI (the system's WM_DPICHANGED): the DPI, and
  // the place the system proposes (empty when it proposes none).
  std::function<void(int dpi, const RECT& proposed)> OnDpiChanged;

  // Builds every control again from the tree, which was scaled meanwhile, and gives the
  // window its new size: at the proposed place, else around its old centre.
  void Rebuild(const RECT& proposed);

  void SetShown(TFormControl& c, bool shown);
  void SetText(TFormControl& c, const std::string& text);
  void SetReadOnly(TFormControl& c, bool readOnly);
  void SetPicture(TFormControl& c, TBitmap32 image);
  void Repaint(TFormControl& c);

  // Shows the window centred on the screen (maximized when the frame says so) over `owner`,
  // which is disabled meanwhile, and runs messages until Close().
  void ShowModal(HWND owner);
  void Close();
  bool Closing() const { return FClosing; }

  // The window procedure of the form and of its panels and pages.
  LRESULT Message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

private:
  // Timer ids on a window: a picture button's repeat on its host, a TTimer on the form's
  // window; each plus the control's index.
  static constexpr UINT_PTR ButtonTimerBase = 0x1000, FormTimerBase = 0x8000;

  // The tree (FormWindow.cpp).
  SIZE FrameSize() const;
  void CreateTips();
  void DestroyControls();
  void BuildControls();
  void Build(TControlDesc& desc, HWND host, int offsetX, int offsetY);
  void CreatePages(TFormControl& tabs);
  void ShowPage(TFormControl& tabs, int page);
  void AddHint(TFormControl& c);
  int IndexOf(const TFormControl& c) const;
  TFormControl* ControlOfWindow(HWND hwnd) const;
  COLORREF BackgroundOf(HWND host) const;
  void PaintHost(HWND hwnd);
  bool Activated(HWND hwnd, WPARAM wparam);
  bool Command(WPARAM wparam, LPARAM lparam);
  bool DrawItem(LPARAM lparam);
  void Notify(LPARAM lparam);
  HBRUSH ControlBrush(HWND hwnd, WPARAM wparam, LPARAM lparam);

  // The pointer and the keys (FormInput.cpp).
  void PointerMessage(HWND host, UINT message, LPARAM lparam);
  TFormControl* WindowlessAt(HWND host, POINT p) const;
  void PointerPressed(HWND host, POINT p);
  void PointerReleased(HWND host, POINT p);
  void PointerMoved(HWND host, POINT p);
  void PointerLeft(HWND host);
  bool Timer(WPARAM id);
  void ButtonTimer(TFormControl& c);
  void ScheduleRepeat(TFormControl& c);
  bool SetCursorOver(HWND hwnd, WPARAM wparam, LPARAM lparam);
  bool TakeKey(MSG& msg);
  bool Accelerator(char key);
  bool DialogKey(MSG& msg);

  TControlDesc& FRoot;
  TWindowFrame FFit;
  HWND FWindow = nullptr;
  HWND FTips = nullptr;
  TFormFonts FFonts;
  std::vector<std::unique_ptr<TFormControl>> FControls;
  TFormControl* FHover = nullptr;   // the windowless control under the pointer
  TFormControl* FPressed = nullptr; // the windowless control the left button went down on
  HWND FFocus = nullptr; // the control that gets the focus when the window is activated
  bool FClosing = false, FDone = false;
};
