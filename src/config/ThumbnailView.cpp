/*
 * Maps the grid's cells to a client area scrolled in whole lines, and turns presses and keys into
 * a new current cell or a changed check mark. First is the scroll position along the one axis that
 * scrolls; the layout, current cell and marks stay in the grid, which is not owned and must
 * outlive the view. Presses and arrow keys end in MoveTo, which selects the cell and scrolls it
 * into view.
 */
#include "config/ThumbnailView.h"

#include <algorithm>

void TThumbnailView::Attach(TThumbnailGrid& grid) {
  FGrid = &grid;
  First = 0;
}

void TThumbnailView::ItemsInView(int32_t& first, int32_t& last) const {
  const int64_t lines = VisibleLines() + 1; // a line cut at the edge shows too
  if (FGrid->MultiRows) {
    first = int32_t(std::min<int64_t>(int64_t(First) * FGrid->ColCount, INT32_MAX));
    // With 5 columns, First 2 and 3 whole lines visible, the rows 2 to 5 give items 10 to 29.
    last = int32_t(std::min<int64_t>((First + lines) * FGrid->ColCount - 1, INT32_MAX));
  } else {
    first = First;
    last = int32_t(std::min<int64_t>(First + lines - 1, INT32_MAX));
  }
  last = std::min(last, FGrid->ItemCount() - 1);
}

void TThumbnailView::RequestThumbnailsInView() const {
  int32_t first = 0, last = -1;
  ItemsInView(first, last);
  FGrid->RequestThumbnails(first, last);
}

bool TThumbnailView::TakeThumbnails() const {
  int32_t first = 0, last = -1;
  ItemsInView(first, last);
  bool shown = false;
  // False does not mean that nothing was taken: thumbnails out of view are in the grid too and
  // need no redraw now.
  for (int32_t item : FGrid->TakeThumbnails()) shown = shown || (item >= first && item <= last);
  return shown;
}

int32_t TThumbnailView::Lines() const {
  return FGrid->MultiRows ? FGrid->RowCount : FGrid->ColCount;
}

int32_t TThumbnailView::VisibleLines() const {
  const int32_t extent = FGrid->MultiRows ? ClientHeight : ClientWidth;
  return std::max<int32_t>(extent / (FGrid->MultiRows ? RowHeight() : ColumnWidth()), 1);
}

TThumbnailView::TScrollBar TThumbnailView::ScrollBar() const {
  TScrollBar bar;
  bar.Vertical = FGrid->MultiRows;
  bar.Max = FGrid->Items() ? std::max(Lines() - 1, 0) : 0;
  bar.Page = VisibleLines();
  bar.Position = First;
  return bar;
}

void TThumbnailView::ScrollTo(int32_t first) {
  // Allows the last line to stand first with empty space below, whereas ScrollBarMoved stops at a
  // full page: with 10 lines and 3 visible, at 7.
  First = std::clamp(first, 0, std::max(Lines() - 1, 0));
}

void TThumbnailView::ScrollBarMoved(int32_t position) {
  ScrollTo(std::min(position, std::max(Lines() - VisibleLines(), 0)));
}

bool TThumbnailView::CellAt(int32_t x, int32_t y, int32_t& col, int32_t& row,
                            TGridRect& cell) const {
  const int32_t cw = ColumnWidth(), rh = RowHeight();
  // Tested before use, because division rounds towards zero and -5 would otherwise land in the
  // first cell.
  if (x < 0 || y < 0) return false;
  int64_t c = x / cw, r = y / rh;
  if (FGrid->MultiRows) r += First;
  else c += First;
  // Only the grid's bounds count, so a cell after the last item is found as well.
  if (c >= FGrid->ColCount || r >= FGrid->RowCount) return false;
  col = int32_t(c), row = int32_t(r);
  cell = CellRect(col, row);
  return true;
}

TGridRect TThumbnailView::CellRect(int32_t col, int32_t row) const {
  const int64_t cw = ColumnWidth(), rh = RowHeight();
  const int64_t left = (int64_t(col) - (FGrid->MultiRows ? 0 : First)) * cw;
  const int64_t top = (int64_t(row) - (FGrid->MultiRows ? First : 0)) * rh;
  // Half the range on each side, so that a width or height taken from the result still fits in 32
  // bits.
  auto clamp = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); };
  return {clamp(left), clamp(top), clamp(left + cw), clamp(top + rh)};
}

bool TThumbnailView::HandAt(int32_t x, int32_t y) const {
  int32_t col = 0, row = 0;
  TGridRect cell;
  return FGrid->ShowCheckBox && CellAt(x, y, col, row, cell) &&
         FGrid->HandCursorAt(col, row, cell.Left, cell.Top, x, y);
}

TThumbnailView::TChange TThumbnailView::MoveTo(int32_t col, int32_t row) {
  TChange change;
  // Held at the edges: moving right from the last column stays there and does not go on to the
  // next row.
  col = std::clamp(col, 0, std::max(FGrid->ColCount - 1, 0));
  row = std::clamp(row, 0, std::max(FGrid->RowCount - 1, 0));
  if (col != FGrid->Col || row != FGrid->Row) {
    FGrid->Col = col, FGrid->Row = row;
    change.Selected = FGrid->SelectCell(col, row);
  }
  // Done even when the cell stays the same, so a current cell scrolled out of sight comes back.
  const int32_t line = FGrid->MultiRows ? row : col, visible = VisibleLines();
  if (line < First) ScrollTo(line);
  else if (line >= First + visible) ScrollTo(line - visible + 1);
  return change;
}

TThumbnailView::TChange TThumbnailView::Press(int32_t x, int32_t y) {
  int32_t col = 0, row = 0;
  TGridRect cell;
  if (!CellAt(x, y, col, row, cell)) return {};
  // Tested and toggled before MoveTo, which may scroll and leave the cell's rectangle out of date.
  const bool marked = FGrid->ShowCheckBox &&
                      FGrid->HandCursorAt(col, row, cell.Left, cell.Top, x, y) &&
                      FGrid->ClickCheckBox(col, row);
  TChange change = MoveTo(col, row);
  change.MarkChanged = marked;
  return change;
}

TThumbnailView::TChange TThumbnailView::Key(TKey key) {
  switch (key) {
  case TKey::Left: return MoveTo(FGrid->Col - 1, FGrid->Row);
  case TKey::Right: return MoveTo(FGrid->Col + 1, FGrid->Row);
  case TKey::Up: return MoveTo(FGrid->Col, FGrid->Row - 1);
  case TKey::Down: return MoveTo(FGrid->Col, FGrid->Row + 1);
  case TKey::Space: {
    TChange change;
    change.MarkChanged = FGrid->ShowCheckBox && FGrid->ClickCheckBox(FGrid->Col, FGrid->Row);
    return change;
  }
  }
  return {};
}
