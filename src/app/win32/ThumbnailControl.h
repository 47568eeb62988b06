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
#include "core/Bitmap32.h"

class TThumbnailControl {
public:
  // Thumbnails are made only for picture sizes up to this many pixels a side.
  static constexpr int32_t MaxPictureSide = 1024;

  TThumbnailControl(const TThumbnailDesc& desc, HWND parent, const RECT& bounds, HFONT font);
  ~TThumbnailControl();
  TThumbnailControl(const TThumbnailControl&) = delete;
  TThumbnailControl& operator=(const TThumbnailControl&) = delete;

  HWND Handle() const { return FWindow; }
  TThumbnailGrid& Grid() { return FGrid; }

  // Stores the list (not owned), lays the grid out, loads the thumbnails and repaints.
  void SetItems(const std::vector<std::string>* items);
  // Makes the item's cell current; reports it through OnSelectItem when the cell changes.
  void SelectItem(int32_t index);
  void Repaint();

  std::function<void(int32_t)> OnSelectItem;

  LRESULT Message(UINT message, WPARAM wparam, LPARAM lparam);

private:
  void LoadThumbnails();
  void UpdateScrollBar();
  void Paint(HDC dc, const RECT& area);
  void PaintCell(HDC dc, int32_t col, int32_t row, const RECT& cell);
  bool CellAt(int x, int y, int32_t& col, int32_t& row, RECT& cell) const;
  void MoveTo(int32_t col, int32_t row);
  void ScrollTo(int32_t first);

  HWND FWindow = nullptr;
  HFONT FFont = nullptr;
  COLORREF FColour;
  TThumbnailGrid FGrid;
  std::vector<TBitmap32> FThumbnails; // one per item; empty where the file gave none
  std::vector<std::string> FTitles;
  int32_t FCol = 0, FRow = 0; // the current cell
  int32_t FFirst = 0;         // the first visible row (MultiRows) or column
  bool FHand = false;
};
