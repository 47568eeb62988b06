#pragma once
// The thumbnail grid (TQvThumbnail2) as a child window: one cell per picture with its
// thumbnail, an optional check box and title, the selected cell framed in the highlight
// colour, a scroll bar along the rows (or along the columns when all items stand in one row).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "config/ControlDesc.h"
#include "config/ThumbnailGrid.h"
#include "config/ThumbnailView.h"
#include "core/Bitmap32.h"

class TThumbnailControl {
public:
  TThumbnailControl(const TThumbnailDesc& desc, HWND parent, const RECT& bounds, HFONT font);
  ~TThumbnailControl();
  TThumbnailControl(const TThumbnailControl&) = delete;
  TThumbnailControl& operator=(const TThumbnailControl&) = delete;

  HWND Handle() const { return FWindow; }
  // The grid's logic; the control's own until Attach.
  TThumbnailGrid& Grid() { return FView.Grid(); }
  // Shows and drives `grid` (with its items, thumbnails, marks and current cell) from now on;
  // not owned. Its thumbnails show as its workers make them, those in view first.
  void Attach(TThumbnailGrid& grid);
  void Repaint();
  // The current cell (moved by the window) scrolled into view and drawn.
  void Reveal();

  std::function<void(int32_t)> OnSelectItem;

  LRESULT Message(UINT message, WPARAM wparam, LPARAM lparam);

private:
  void UpdateScrollBar();
  void Paint(HDC dc, const RECT& area);
  void PaintCell(HDC dc, int32_t col, int32_t row, const TGridRect& cell);
  // What the view did: the changed mark repainted, the selected item reported, the scroll bar
  // and the cells shown again.
  void Changed(const TThumbnailView::TChange& change);
  void UpdateClient();

  HWND FWindow = nullptr;
  HFONT FFont = nullptr;
  COLORREF FColour;
  TThumbnailGrid FOwn;
  TThumbnailView FView{FOwn};
  bool FHand = false;
};
