#pragma once
// The thumbnail grid on the screen, as every toolkit shows it: which cells the grid's client
// area shows (whole rows scrolled along, or whole columns when every item stands in one row),
// the cell under the pointer, the hand cursor over a check box, a press, the arrow keys and
// the space bar, and the scroll bar that goes with it. The host draws the cells it lists and
// reports the item a change of the current cell selects.
#include <cstdint>
#include <optional>

#include "config/ThumbnailGrid.h"

class TThumbnailView {
public:
  explicit TThumbnailView(TThumbnailGrid& grid) : FGrid(&grid) {}

  TThumbnailGrid& Grid() const { return *FGrid; }
  // Shows `grid` from now on, scrolled to its start.
  void Attach(TThumbnailGrid& grid);

  int32_t ClientWidth = 0, ClientHeight = 0; // the area the cells are drawn in
  int32_t First = 0; // the first row shown (MultiRows), else the first column

  // Rows (MultiRows) or columns, and how many of them the client area shows whole (at least
  // one).
  int32_t Lines() const;
  int32_t VisibleLines() const;

  // The scroll bar along the rows (vertical) or the columns: positions 0 ... Max, Page of
  // them shown, at Position.
  struct TScrollBar {
    bool Vertical = true;
    int32_t Max = 0, Page = 1, Position = 0;
  };
  TScrollBar ScrollBar() const;
  // Scrolls so that `first` is the first line shown (kept inside the lines).
  void ScrollTo(int32_t first);
  // The scroll bar moved to `position`: the last page ends with the last line.
  void ScrollBarMoved(int32_t position);

  // The cell of the client point (x, y) and its rectangle; false where no cell is.
  bool CellAt(int32_t x, int32_t y, int32_t& col, int32_t& row, TGridRect& cell) const;
  // The rectangle of a cell in the client area (outside it when the cell is not shown).
  TGridRect CellRect(int32_t col, int32_t row) const;
  // Whether the pointer at (x, y) shows the hand cursor.
  bool HandAt(int32_t x, int32_t y) const;

  // What a press, a key or a move did: a check mark changed, the item the grid reports when
  // its current cell changed.
  struct TChange {
    bool MarkChanged = false;
    std::optional<int32_t> Selected;
  };
  // The current cell becomes (col, row), kept inside the grid, and is scrolled into view.
  TChange MoveTo(int32_t col, int32_t row);
  // The left button goes down at (x, y): with the hand cursor the mark of the cell's item
  // toggles; the cell becomes current.
  TChange Press(int32_t x, int32_t y);
  enum class TKey { Left, Right, Up, Down, Space };
  TChange Key(TKey key);
  // A turn of the mouse wheel: one line back (up) or on.
  void Wheel(bool up) { ScrollTo(First + (up ? -1 : 1)); }

  // The items of the cells the client area shows, first to last (last < first for none).
  void ItemsInView(int32_t& first, int32_t& last) const;
  // The grid makes the thumbnails in view before the others (the host calls it as it draws).
  void RequestThumbnailsInView() const;
  // On the host's thread, when the grid told it thumbnails are ready: they go into the grid;
  // true when one of them is in view, so that the cells are drawn again.
  bool TakeThumbnails() const;

  // Calls f(col, row, cell) for every cell that meets the client rectangle `area`.
  template <typename F>
  void ForEachCell(const TGridRect& area, F f) const;

private:
  int32_t ColumnWidth() const { return FGrid->DefaultColWidth > 1 ? FGrid->DefaultColWidth : 1; }
  int32_t RowHeight() const { return FGrid->DefaultRowHeight > 1 ? FGrid->DefaultRowHeight : 1; }
  TThumbnailGrid* FGrid;
};

template <typename F>
void TThumbnailView::ForEachCell(const TGridRect& area, F f) const {
  if (!FGrid->Items()) return;
  const int64_t cw = ColumnWidth(), rh = RowHeight();
  const bool rows = FGrid->MultiRows;
  const int64_t firstCol = rows ? 0 : First, firstRow = rows ? First : 0;
  for (int64_t r = firstRow, top = 0; r < FGrid->RowCount && top < area.Bottom; ++r, top += rh) {
    if (top + rh <= area.Top) continue;
    for (int64_t c = firstCol, left = 0; c < FGrid->ColCount && left < area.Right; ++c, left += cw) {
      if (left + cw <= area.Left) continue;
      f(int32_t(c), int32_t(r),
        TGridRect{int32_t(left), int32_t(top), int32_t(left + cw), int32_t(top + rh)});
    }
  }
}
