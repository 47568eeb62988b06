#pragma once
// A form's control tree on the screen: a top-level window for the form; buttons, edits, check
// boxes, memos, the tab control with its pages, panels and the thumbnail grid as child
// windows; labels, images, previews, shapes, bevels and picture buttons as windowless controls
// that the window holding them paints, in text order, over its background; timers on the
// window's timer. The window routes the pointer to the windowless controls (clicks, the
// picture button's states, cursors, hints) and runs its own modal loop.
#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigWindow.h"
#include "config/ControlDesc.h"
#include "config/MyButtonState.h"
#include "core/Bitmap32.h"

class TThumbnailControl;

// A picture of a form text, decoded and at the form's scale. A TBitmap is drawn transparent
// with the colour of its bottom-left pixel as the transparent one; a JPEG has no transparent
// colour.
struct TFormPicture {
  TBitmap32 Image;
  bool HasKey = false;
  TColor32 Key = 0;
  bool Empty() const { return Image.Empty(); }
};
// Decodes the picture of a form text and resizes it smoothly by `scale` (its transparent
// colour kept clean); an empty or undecodable picture gives an empty one.
TFormPicture DecodeFormPicture(const TPictureDesc& picture, TScaleRatio scale = {});

struct TFormControl {
  TControlDesc* Desc = nullptr;
  HWND Window = nullptr; // a windowed control's own window (a tab sheet's page)
  HWND Host = nullptr;   // the window it stands in: a windowless control is painted by it
  RECT Bounds{};         // in the host's client area
  bool Shown = true;     // the control's own Visible
  TFormPicture Picture;  // TImage, TQvPreview; a TBitBtn's glyphs, side by side
  int32_t Glyphs = 1;    // TBitBtn: how many glyphs Picture holds
  std::array<TFormPicture, 4> Faces; // TMyButton: up, down, over, disabled
  std::unique_ptr<TMyButtonState> Button;
  std::unique_ptr<TThumbnailControl> Grid;
  HFONT Font = nullptr;
  HBRUSH Brush = nullptr; // the background of a windowed control
  UINT_PTR Timer = 0;

  bool Windowless() const { return !Window; }
};

class TFormWindow {
public:
  // Builds every window of the tree, hidden, with the frame `fit` asks for. Throws EError when
  // Windows refuses the form's window.
  TFormWindow(TControlDesc& root, const TFrameFit& fit);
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
  SIZE FrameSize() const;
  void CreateTips();
  void DestroyControls();
  void BuildControls();
  void Build(TControlDesc& desc, HWND host, int offsetX, int offsetY);
  void CreateWindowed(TFormControl& c, HWND host);
  void CreatePages(TFormControl& tabs);
  void ShowPage(TFormControl& tabs, int page);
  void AddHint(TFormControl& c);
  void PaintHost(HWND hwnd);
  TFormControl* ControlOfWindow(HWND hwnd) const;
  TFormControl* WindowlessAt(HWND host, POINT p) const;
  bool EffectivelyShown(const TFormControl& c) const;
  void PointerMoved(HWND host, POINT p);
  void PointerLeft(HWND host);
  void ButtonTimer(TFormControl& c);
  void ScheduleRepeat(TFormControl& c);
  bool Accelerator(char key);
  bool DialogKey(MSG& msg);
  int IndexOf(const TFormControl& c) const;
  COLORREF BackgroundOf(HWND host) const;

  TControlDesc& FRoot;
  TFrameFit FFit;
  HWND FWindow = nullptr;
  HWND FTips = nullptr;
  HFONT FFormFont = nullptr;
  std::vector<HFONT> FFonts; // every font the form made, the form's own first
  std::vector<TFontDesc> FFontDescs; // what FFonts[1...] were made from
  std::vector<std::unique_ptr<TFormControl>> FControls;
  TFormControl* FHover = nullptr;   // the windowless control under the pointer
  TFormControl* FPressed = nullptr; // the windowless control the left button went down on
  HWND FFocus = nullptr; // the control that gets the focus when the window is activated
  bool FClosing = false, FDone = false;
};

// The RGB of a colour of the form text: 0x00BBGGRR as it stands, a system colour from the
// system. clNone and clDefault give `fallback`.
COLORREF ColourOf(TColor colour, COLORREF fallback = RGB(255, 255, 255));
// The system cursor of a cursor number of the form text (crHandPoint the hand); nullptr for
// crDefault.
HCURSOR CursorOf(int32_t cursor);
// A font of the form text; the caller deletes it.
HFONT FontOf(const TFontDesc& font);
