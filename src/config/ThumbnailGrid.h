#pragma once
// The thumbnail grid's logic (TQvThumbnail2) without a window: its layout, the item of each
// cell, selection, the check-box area and check marks, and the geometry and colours of a
// drawn cell. The Windows control keeps one of these and paints what it says.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ControlDesc.h"
#include "core/Bitmap32.h"

class TViewerSettings;
class TWorkerPool;
struct TThumbnailJobs;

struct TGridRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TGridRect&) const = default;
};

struct TGridPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const TGridPoint&) const = default;
};

// What drawing one cell takes, in the order it is drawn. Colours are plain RGB (0x00BBGGRR).
struct TCellPaint {
  uint32_t Background;    // the whole cell, pen and brush
  bool HasItem = false;   // nothing more is drawn without an item
  uint32_t FramePen = 0, FrameBrush = 0;
  int32_t FramePenWidth = 1;
  TGridRect Frame;
  TGridPoint Thumbnail;   // where thumbnail i is drawn
  bool CheckBox = false;
  uint32_t CheckPen = 0, CheckBrush = 0;
  TGridRect CheckBoxRect; // the box, drawn with a pen of width CheckBoxPenWidth (1)
  int32_t CheckBoxPenWidth = 1;
  bool Checked = false;   // then two lines with a pen of width CheckLinePenWidth (2) and two
                          // brush-coloured pixels (squares of CheckBoxPenWidth a side)
  int32_t CheckLinePenWidth = 2;
  TGridPoint CheckLines[2][2];
  TGridPoint CheckPixels[2];
  TGridRect CheckInnerFrame; // a frame CheckBoxPenWidth wide (one pixel) in the brush colour,
                             // in both cases
  bool Title = false;
  TGridRect TitleRect;    // centred and word-wrapped
  uint32_t TitleBrush = 0;
  bool TitleHighlight = false; // the selected cell's title: clHighlightText on clHighlight
};

class TThumbnailGrid {
public:
  static constexpr int32_t MaxItems = 1001; // check marks exist for items 0..1000

  // The grid's state at creation, or as a form text left it.
  TThumbnailGrid();
  explicit TThumbnailGrid(const TThumbnailDesc& desc);
  // The thumbnails still being made are given up, and the workers joined.
  ~TThumbnailGrid();
  TThumbnailGrid(TThumbnailGrid&& other) noexcept;
  TThumbnailGrid& operator=(TThumbnailGrid&& other) noexcept;

  int32_t Width = 350, Height = 250; // the control's size
  int32_t PictureWidth = 80, PictureHeight = 60;
  bool ShowCheckBox = false, ShowTitle = false, MultiRows = true;
  int32_t ColCount = 5, RowCount = 5;
  int32_t DefaultColWidth = 100, DefaultRowHeight = 80;
  int32_t Col = 0, Row = 0; // the current cell
  // The scale of the cell's own margins, frame, check box and title place (the form's, on a
  // screen of another DPI): each of their pixel numbers is multiplied by it.
  TScaleRatio CellScale;

  // Stores the reference (not owned; nullptr for none), lays the grid out and loads the
  // thumbnails.
  void SetItems(const std::vector<std::string>* items);
  const std::vector<std::string>* Items() const { return FItems; }
  int32_t ItemCount() const { return FItems ? int32_t(std::min<size_t>(FItems->size(), INT32_MAX)) : 0; }

  // The setters of the published properties that change the layout (the picture size also
  // loads the thumbnails again).
  void SetPictureSize(int32_t width, int32_t height);
  void SetShowTitle(bool show);
  void SetMultiRows(bool multi);
  void SetSize(int32_t width, int32_t height);
  // The sizes of `desc` after its form was scaled for a screen of another DPI: the control's
  // and the picture's size, the cell scale; the layout is made again and the thumbnails are
  // loaded at the new picture size. The marks and the item of the current cell stay.
  void TakeScaledSizes(const TThumbnailDesc& desc);

  // Column widths and counts from the picture size and the items (nothing without items).
  void UpdateLayout();

  // Starts making the thumbnail and title of every item (nothing without items) on worker
  // threads, so that the grid is usable at once and a thumbnail shows when it is made: a
  // living picture's preview and title (its header read as LoadHeader reads it; the error of
  // one that does not read is reported, as LoadHeader reports it, on the grid's thread when
  // its thumbnail is taken), a JPEG, BMP or GIF decoded with its
  // file name as title, each stretched to PictureWidth x PictureHeight. Items asked for with
  // RequestThumbnails (the cells in view) are made first, then the others in order. An item
  // whose file is missing, has another extension or does not decode keeps an empty slot, so
  // every later item keeps its own thumbnail; a decoding error goes into LoadErrors when its
  // thumbnail is taken. Only the first MaxItems items get thumbnails, and only as many as
  // MaxThumbnailBytes holds; none when the picture size is not 1..MaxThumbnailSide (times
  // CellScale) a side. Thumbnails still being made at an earlier size are given up.
  void LoadThumbnails();
  static constexpr int32_t MaxThumbnailSide = 1024;
  static constexpr size_t MaxThumbnailBytes = size_t(256) << 20;
  // The items first..last (the cells in view) are made before the others still waiting.
  void RequestThumbnails(int32_t first, int32_t last);
  // On the grid's own thread: the thumbnails made since the last call go into the grid; their
  // items, in the order they were made.
  std::vector<int32_t> TakeThumbnails();
  // Waits until every thumbnail is made, then takes them.
  void WaitForThumbnails();
  // Whether the item's thumbnail is still to be made.
  bool ThumbnailPending(int32_t index) const;
  // Called on a worker thread when thumbnails are ready to take and the last call found
  // none: the host wakes its own thread, which calls TakeThumbnails.
  void SetOnThumbnailReady(std::function<void()> ready);
  // The thumbnail and title of an item; an empty bitmap and text when it has none.
  const TBitmap32& Thumbnail(int32_t index) const;
  const std::string& Title(int32_t index) const;
  std::vector<std::string> LoadErrors;

  // The item of a cell (row x column count + column), or -1 when the cell holds none.
  int32_t ItemOfCell(int32_t col, int32_t row) const;
  // The cell of an item.
  void CellOfItem(int32_t index, int32_t& col, int32_t& row) const;
  // SelectItem: makes the item's cell current; what the grid then reports (SelectCell's
  // item) when the current cell changed, none when it stays.
  std::optional<int32_t> SelectItem(int32_t index);
  // What selecting a cell reports: its item limited to the last item, then to at least 0;
  // none without items.
  std::optional<int32_t> SelectCell(int32_t col, int32_t row) const;

  // Whether (x, y) lies in the check-box area of a cell whose rectangle starts at (left, top):
  // x from left + 13 to left + 24, y from top + PictureHeight + 6 to top + PictureHeight + 17
  // (the numbers multiplied by CellScale).
  bool InCheckBox(int32_t left, int32_t top, int32_t x, int32_t y) const;
  // Whether the pointer over the cell (col, row) at (x, y) shows the hand cursor.
  bool HandCursorAt(int32_t col, int32_t row, int32_t left, int32_t top, int32_t x,
                    int32_t y) const;
  // A left click with the hand cursor: toggles the mark of the cell's item, if it has one.
  // True when a mark changed.
  bool ClickCheckBox(int32_t col, int32_t row);

  bool CheckMark(int32_t index) const;
  void SetCheckMark(int32_t index, bool checked); // indexes outside 0..1000 are ignored
  // The marks the window gives the grid from the viewer settings file: every one set, then
  // cleared for every picture that [Files] leaves out (the show's rule, LeftOutPictures).
  void ReadCheckMarks(const TViewerSettings& viewer);
  // What the window stores in [Files]: the items whose mark is off, in order (items after 1000
  // have no mark and stay in the show).
  std::vector<int32_t> LeftOutItems() const;

  // The drawing of the cell whose rectangle is `cell`, with the grid's colour and the system
  // highlight colour resolved to RGB.
  TCellPaint PaintCell(int32_t col, int32_t row, const TGridRect& cell, bool selected,
                       uint32_t color, uint32_t highlight) const;

private:
  int32_t S(int32_t pixels) const { return CellScale.Apply(pixels); }
  void GiveUpThumbnails();
  const std::vector<std::string>* FItems = nullptr;
  std::array<bool, MaxItems> FCheckMarks{};
  std::vector<TBitmap32> FThumbnails;
  std::vector<std::string> FTitles;
  std::vector<bool> FPending;
  std::shared_ptr<TThumbnailJobs> FJobs;  // shared with the workers' tasks
  std::unique_ptr<TWorkerPool> FWorkers;  // goes first: its threads are joined
  std::function<void()> FOnReady;
};
