#include "config/ThumbnailGrid.h"

#include <algorithm>

#include "config/ControlDesc.h"
#include "core/Text.h"
#include "picture/Graphics.h"
#include "picture/PictureFile.h"
#include "picture/Project.h"
#include "picture/Resample.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "project/ViewerSettings.h"

namespace {
constexpr uint32_t Black = 0x000000;

int32_t Clamp32(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
} // namespace

TThumbnailGrid::TThumbnailGrid(const TThumbnailDesc& desc)
    : Width(desc.Width), Height(desc.Height), PictureWidth(desc.PictureWidth),
      PictureHeight(desc.PictureHeight), ShowCheckBox(desc.ShowCheckBox),
      ShowTitle(desc.ShowTitle), MultiRows(desc.MultiRows), ColCount(desc.ColCount),
      RowCount(desc.RowCount), DefaultColWidth(desc.DefaultColWidth),
      DefaultRowHeight(desc.DefaultRowHeight), CellScale(desc.CellScale) {}

void TThumbnailGrid::SetItems(const std::vector<std::string>* items) {
  FItems = items;
  UpdateLayout();
  LoadThumbnails();
}

void TThumbnailGrid::SetPictureSize(int32_t width, int32_t height) {
  PictureWidth = width;
  PictureHeight = height;
  UpdateLayout();
  LoadThumbnails();
}

void TThumbnailGrid::TakeScaledSizes(const TThumbnailDesc& desc) {
  const int32_t current = ItemOfCell(Col, Row);
  Width = desc.Width;
  Height = desc.Height;
  CellScale = desc.CellScale;
  SetPictureSize(desc.PictureWidth, desc.PictureHeight);
  if (current >= 0) CellOfItem(current, Col, Row);
}

void TThumbnailGrid::LoadThumbnails() {
  if (!FItems) return;
  FThumbnails.clear();
  FTitles.clear();
  LoadErrors.clear();
  const int32_t maxSide = S(MaxThumbnailSide);
  if (PictureWidth < 1 || PictureHeight < 1 || PictureWidth > maxSide || PictureHeight > maxSide)
    return;
  const size_t bytesEach = size_t(PictureWidth) * size_t(PictureHeight) * 4;
  const size_t count = std::min(FItems->size(), size_t(MaxItems));
  FThumbnails.resize(count);
  FTitles.resize(count);
  size_t used = 0;
  for (size_t i = 0; i < count && used + bytesEach <= MaxThumbnailBytes; ++i) {
    const std::string& path = (*FItems)[i];
    TPictureFileKind kind = PictureFileKindOf(path);
    if (kind == TPictureFileKind::None || !Platform::FileExists(path)) continue;
    TBitmap32 source;
    std::string title;
    if (kind == TPictureFileKind::Living) {
      TProject project;
      if (!project.LoadHeader(path)) continue;
      source = std::move(project.Preview);
      title = project.Title;
    } else {
      std::string error;
      if (!Platform::DecodeImageFile(path, source, error)) {
        LoadErrors.push_back(path + ": " + error);
        continue;
      }
      title = BareFileName(path);
    }
    FThumbnails[i].SetSize(PictureWidth, PictureHeight);
    if (!source.Empty()) SmoothResizeInto(source, FThumbnails[i]);
    FTitles[i] = title;
    used += bytesEach;
  }
}

const TBitmap32& TThumbnailGrid::Thumbnail(int32_t index) const {
  static const TBitmap32 none;
  return index >= 0 && size_t(index) < FThumbnails.size() ? FThumbnails[size_t(index)] : none;
}

const std::string& TThumbnailGrid::Title(int32_t index) const {
  static const std::string none;
  return index >= 0 && size_t(index) < FTitles.size() ? FTitles[size_t(index)] : none;
}

void TThumbnailGrid::SetShowTitle(bool show) {
  ShowTitle = show;
  UpdateLayout();
}

void TThumbnailGrid::SetMultiRows(bool multi) {
  MultiRows = multi;
  UpdateLayout();
}

void TThumbnailGrid::SetSize(int32_t width, int32_t height) {
  Width = width;
  Height = height;
  UpdateLayout();
}

void TThumbnailGrid::UpdateLayout() {
  if (!FItems) return;
  DefaultColWidth = Clamp32(int64_t(PictureWidth) + S(20));
  DefaultRowHeight = Clamp32(int64_t(PictureHeight) + S(ShowTitle ? 50 : 20));
  int64_t n = ItemCount();
  int64_t cols, rows;
  if (MultiRows) {
    // A picture size the text made zero or negative leaves one column per pixel at most.
    cols = std::max<int64_t>(Width / std::max<int32_t>(DefaultColWidth, 1), 1);
    rows = n / cols + (n % cols ? 1 : 0);
  } else {
    cols = n;
    rows = 1;
  }
  ColCount = int32_t(std::max<int64_t>(cols, 1));
  RowCount = int32_t(std::max<int64_t>(rows, 1));
}

int32_t TThumbnailGrid::ItemOfCell(int32_t col, int32_t row) const {
  if (col < 0 || row < 0 || col >= ColCount) return -1;
  int64_t item = int64_t(row) * ColCount + col;
  return item < ItemCount() ? int32_t(item) : -1;
}

void TThumbnailGrid::CellOfItem(int32_t index, int32_t& col, int32_t& row) const {
  row = index / ColCount;
  col = index % ColCount;
}

std::optional<int32_t> TThumbnailGrid::SelectItem(int32_t index) {
  int32_t col, row;
  CellOfItem(index, col, row);
  if (col == Col && row == Row) return std::nullopt;
  Col = col;
  Row = row;
  return SelectCell(col, row);
}

std::optional<int32_t> TThumbnailGrid::SelectCell(int32_t col, int32_t row) const {
  if (!FItems) return std::nullopt;
  int64_t item = int64_t(row) * ColCount + col;
  item = std::min<int64_t>(item, int64_t(ItemCount()) - 1);
  return int32_t(std::max<int64_t>(item, 0));
}

bool TThumbnailGrid::InCheckBox(int32_t left, int32_t top, int32_t x, int32_t y) const {
  int64_t y0 = int64_t(top) + PictureHeight + S(6);
  return x >= int64_t(left) + S(13) && x <= int64_t(left) + S(24) && y >= y0 && y <= y0 + S(11);
}

bool TThumbnailGrid::HandCursorAt(int32_t col, int32_t row, int32_t left, int32_t top,
                                  int32_t x, int32_t y) const {
  return ShowCheckBox && InCheckBox(left, top, x, y) && ItemOfCell(col, row) >= 0;
}

bool TThumbnailGrid::ClickCheckBox(int32_t col, int32_t row) {
  int32_t item = ItemOfCell(col, row);
  if (!ShowCheckBox || item < 0 || item >= MaxItems) return false;
  FCheckMarks[size_t(item)] = !FCheckMarks[size_t(item)];
  return true;
}

bool TThumbnailGrid::CheckMark(int32_t index) const {
  return index >= 0 && index < MaxItems && FCheckMarks[size_t(index)];
}

void TThumbnailGrid::SetCheckMark(int32_t index, bool checked) {
  if (index >= 0 && index < MaxItems) FCheckMarks[size_t(index)] = checked;
}

void TThumbnailGrid::ReadCheckMarks(const TViewerSettings& viewer) {
  FCheckMarks.fill(true);
  for (int32_t picture : viewer.LeftOutPictures(ItemCount())) SetCheckMark(picture, false);
}

std::vector<int32_t> TThumbnailGrid::LeftOutItems() const {
  std::vector<int32_t> items;
  for (int32_t i = 0; i < std::min(ItemCount(), MaxItems); ++i)
    if (!FCheckMarks[size_t(i)]) items.push_back(i);
  return items;
}

TCellPaint TThumbnailGrid::PaintCell(int32_t col, int32_t row, const TGridRect& cell,
                                     bool selected, uint32_t color, uint32_t highlight) const {
  TCellPaint p;
  p.Background = color;
  int32_t item = ItemOfCell(col, row);
  if (!FItems || item < 0) return p;
  p.HasItem = true;
  // Sums of a cell's place and a picture size of up to 2^31 - 1 are made in 64 bits and end
  // at the edges of the coordinate range.
  const int64_t L = cell.Left, T = cell.Top, R = cell.Right, B = cell.Bottom;
  const int64_t PW = PictureWidth, PH = PictureHeight;
  auto C = [](int64_t v) { return Clamp32(v); };
  if (selected) {
    p.FramePen = Shade(highlight, color, 100);
    p.FramePenWidth = S(2);
    p.FrameBrush = Shade(Black, color, 10);
    p.Frame = {C(L + S(11)), C(T + S(11)), C(L + PW + S(20)), C(T + PH + S(20))};
  } else {
    p.FramePen = Shade(Black, color, 20);
    p.FramePenWidth = S(1);
    p.FrameBrush = Shade(Black, color, 5);
    p.Frame = {C(L + S(10)), C(T + S(10)), C(L + PW + S(20)), C(T + PH + S(20))};
  }
  p.Thumbnail = {C(L + (R - L - PW + S(10)) / 2), C(T + S(15))};
  if (ShowCheckBox) {
    p.CheckBox = true;
    p.CheckPen = selected ? Shade(highlight, color, 100) : Shade(Black, color, 30);
    p.CheckBrush = Shade(Black, color, 0);
    p.CheckBoxPenWidth = S(1);
    p.CheckLinePenWidth = S(2);
    const int64_t x0 = L + S(13), y0 = T + PH + S(6);
    p.CheckBoxRect = {C(x0), C(y0), C(x0 + S(11)), C(y0 + S(11))};
    p.Checked = CheckMark(item);
    p.CheckLines[0][0] = {C(x0 + S(1)), C(y0 + S(4))};
    p.CheckLines[0][1] = {C(x0 + S(5)), C(y0 + S(8))};
    p.CheckLines[1][0] = {C(x0 + S(3)), C(y0 + S(8))};
    p.CheckLines[1][1] = {C(x0 + S(9)), C(y0 + S(2))};
    p.CheckPixels[0] = {C(x0 + S(3)), C(y0 + S(8))};
    p.CheckPixels[1] = {C(x0 + S(5)), C(y0 + S(8))};
    p.CheckInnerFrame = {C(x0 + S(1)), C(y0 + S(1)), C(x0 + S(10)), C(y0 + S(10))};
  }
  if (ShowTitle) {
    p.Title = true;
    p.TitleRect = {C(L + S(10)), C(T + PH + S(24)), C(R), C(B)};
    p.TitleHighlight = selected;
    p.TitleBrush = selected ? highlight : color;
  }
  return p;
}
