/*
 * Lays out a grid of pictures, has their thumbnails made by worker threads and works out the
 * geometry and colours of a drawn cell. LoadThumbnails fills a TThumbnailJobs and posts tasks that
 * run Work; a finished result goes into Made under the jobs' mutex, and Ready tells the host. The
 * grid's own thread then calls TakeThumbnails, which moves the results into FThumbnails, FTitles
 * and FPending, lists the workers do not touch. A new item list or picture size makes the layout
 * again, then gives up the jobs under way and starts new ones. Cell lookups rest on ColCount,
 * which UpdateLayout sets.
 */
#include "config/ThumbnailGrid.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "config/ControlDesc.h"
#include "core/Text.h"
#include "core/WorkerPool.h"
#include "picture/Graphics.h"
#include "picture/PictureFile.h"
#include "picture/Project.h"
#include "picture/Resample.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "project/ViewerSettings.h"

namespace {
constexpr uint32_t Black = 0x000000;

// Ends at the edge of the 32-bit range instead of wrapping round, so a sum that is too large stays
// large and positive.
int32_t Clamp32(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
} // namespace

// The thumbnails of one LoadThumbnails, made by the workers' tasks, which share this with the
// grid: a new LoadThumbnails, or the grid's end, gives it up (Cancelled), and a task then
// stops after the item it is making.
struct TThumbnailJobs {
  struct TMade {
    int32_t Item;
    TBitmap32 Thumbnail;
    std::string Title, Error;
    // A living picture whose header does not read: reported on the grid's thread.
    std::string Path, HeaderError;
  };
  enum TState : uint8_t { Waiting, Making, Done };

  std::mutex Mutex;
  // Notified under Mutex when a result is stored and when the jobs are given up; WaitForThumbnails
  // sleeps on it.
  std::condition_variable Changed;
  std::vector<std::string> Paths; // copies: the grid's list may change under the workers
  int32_t Width = 0, Height = 0;
  // One per path, under Mutex. An item goes from Waiting to Making to Done and never back, so no
  // two workers make the same one.
  std::vector<TState> States;
  std::deque<int32_t> Queue; // the waiting items, those asked for first
  size_t Unmade = 0;         // waiting or being made
  std::vector<TMade> Made;   // not taken yet
  bool Told = false;         // the host was told of what Made holds
  bool Cancelled = false;
  std::function<void()> Ready;

  // One worker's share: items until none waits or the jobs are given up.
  void Work() {
    std::unique_lock lock(Mutex);
    for (;;) {
      while (!Queue.empty() && States[size_t(Queue.front())] != Waiting) Queue.pop_front();
      if (Cancelled || Queue.empty()) return;
      const int32_t item = Queue.front();
      Queue.pop_front();
      States[size_t(item)] = Making;
      // The path is copied and the lock dropped, because decoding is the long part: other workers
      // and the grid's thread go on meanwhile.
      const std::string path = Paths[size_t(item)];
      lock.unlock();
      TMade made = Make(item, path);
      lock.lock();
      States[size_t(item)] = Done;
      --Unmade;
      // The result of jobs given up is dropped; the next turn of the loop sees Cancelled and
      // returns.
      if (Cancelled) continue;
      Made.push_back(std::move(made));
      // Only the first result since the last TakeThumbnails calls the host. If three more are made
      // before it takes them, the one call covers all four.
      const bool tell = !Told;
      Told = true;
      Changed.notify_all();
      if (tell && Ready) {
        // Called through a copy and without the lock: the host may call TakeThumbnails from it,
        // which locks the same mutex, and Ready may be replaced meanwhile.
        const std::function<void()> ready = Ready;
        lock.unlock();
        ready();
        lock.lock();
      }
    }
  }

  // Runs without the lock, so it may read only what stays fixed once the tasks are posted: Width
  // and Height. A failure also returns a TMade, with an empty thumbnail, so that the item stops
  // being pending.
  TMade Make(int32_t item, const std::string& path) const {
    TMade made{item, {}, {}, {}, path, {}};
    const TPictureFileKind kind = PictureFileKindOf(path);
    if (kind == TPictureFileKind::None || !Platform::FileExists(path)) return made;
    TBitmap32 source;
    try {
      if (kind == TPictureFileKind::Living) {
        TProject project;
        if (!project.ReadHeader(path)) {
          // Kept apart from Error because TakeThumbnails hands it to TProject::ReportHeaderError
          // and does not add it to LoadErrors.
          made.HeaderError = project.LastError;
          return made;
        }
        source = std::move(project.Preview);
        made.Title = project.Title;
      } else {
        std::string error;
        if (!Platform::DecodeImageFile(path, source, error)) {
          made.Error = path + ": " + error;
          return made;
        }
        made.Title = BareFileName(path);
      }
      made.Thumbnail.SetSize(Width, Height);
      // With an empty source the thumbnail still has the full size, but nothing is drawn into it.
      if (!source.Empty()) SmoothResizeInto(source, made.Thumbnail);
    } catch (const std::exception& e) {
      // Starts the result afresh, so no half-made thumbnail or title is left. If the exception
      // left Make, Work would not count Unmade down and WaitForThumbnails would go on waiting.
      made = {item, {}, {}, path + ": " + e.what(), path, {}};
    }
    return made;
  }
};

namespace {
// Workers for the thumbnails: a few, so that the window's own thread keeps a core.
int ThumbnailWorkers() {
  // The count may be 0 when it is unknown; 0 and 1 both give one worker, 4 cores give 3, and 8
  // give 4.
  const unsigned cores = std::thread::hardware_concurrency();
  return int(std::clamp<unsigned>(cores > 1 ? cores - 1 : 1, 1, 4));
}
} // namespace

TThumbnailGrid::TThumbnailGrid() = default;

TThumbnailGrid::TThumbnailGrid(const TThumbnailDesc& desc)
    : Width(desc.Width), Height(desc.Height), PictureWidth(desc.PictureWidth),
      PictureHeight(desc.PictureHeight), ShowCheckBox(desc.ShowCheckBox),
      ShowTitle(desc.ShowTitle), MultiRows(desc.MultiRows), ColCount(desc.ColCount),
      RowCount(desc.RowCount), DefaultColWidth(desc.DefaultColWidth),
      DefaultRowHeight(desc.DefaultRowHeight), CellScale(desc.CellScale) {}

TThumbnailGrid::~TThumbnailGrid() {
  // Giving up comes first: each task then ends after its present item, and the join need not wait
  // for the whole queue.
  GiveUpThumbnails();
  FWorkers.reset(); // joins the workers before the rest goes
}

TThumbnailGrid::TThumbnailGrid(TThumbnailGrid&& other) noexcept {
  *this = std::move(other);
}

TThumbnailGrid& TThumbnailGrid::operator=(TThumbnailGrid&& other) noexcept {
  if (this == &other) return *this;
  // This grid's own jobs end before the other's take their place. Tasks moved in with FJobs go on
  // undisturbed, since they hold the jobs and not the grid.
  GiveUpThumbnails();
  FWorkers.reset();
  Width = other.Width, Height = other.Height;
  PictureWidth = other.PictureWidth, PictureHeight = other.PictureHeight;
  ShowCheckBox = other.ShowCheckBox, ShowTitle = other.ShowTitle, MultiRows = other.MultiRows;
  ColCount = other.ColCount, RowCount = other.RowCount;
  DefaultColWidth = other.DefaultColWidth, DefaultRowHeight = other.DefaultRowHeight;
  Col = other.Col, Row = other.Row;
  CellScale = other.CellScale;
  LoadErrors = std::move(other.LoadErrors);
  FItems = other.FItems;
  FCheckMarks = other.FCheckMarks;
  FThumbnails = std::move(other.FThumbnails);
  FTitles = std::move(other.FTitles);
  FPending = std::move(other.FPending);
  FJobs = std::move(other.FJobs);
  FWorkers = std::move(other.FWorkers);
  FOnReady = std::move(other.FOnReady);
  return *this;
}

// Does not wait for the workers. Clearing Ready stops further calls from being started, and the
// notification wakes a waiter that would otherwise wait for an Unmade that may not reach 0.
void TThumbnailGrid::GiveUpThumbnails() {
  if (!FJobs) return;
  std::lock_guard lock(FJobs->Mutex);
  FJobs->Cancelled = true;
  FJobs->Ready = nullptr;
  FJobs->Changed.notify_all();
}

void TThumbnailGrid::SetOnThumbnailReady(std::function<void()> ready) {
  // Kept for later loads as well as handed to the present jobs, because LoadThumbnails gives each
  // new TThumbnailJobs its Ready from here.
  FOnReady = std::move(ready);
  if (!FJobs) return;
  std::lock_guard lock(FJobs->Mutex);
  if (!FJobs->Cancelled) FJobs->Ready = FOnReady;
}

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
  // Read before the layout changes, because the same item then stands in another cell: item 7 is
  // column 2, row 1 with 5 columns, but column 1, row 2 with 3.
  const int32_t current = ItemOfCell(Col, Row);
  Width = desc.Width;
  Height = desc.Height;
  // Must be set before SetPictureSize, whose layout and size limit are both worked out with this
  // scale.
  CellScale = desc.CellScale;
  SetPictureSize(desc.PictureWidth, desc.PictureHeight);
  if (current >= 0) CellOfItem(current, Col, Row);
}

void TThumbnailGrid::LoadThumbnails() {
  if (!FItems) return;
  GiveUpThumbnails();
  FJobs.reset();
  FThumbnails.clear();
  FTitles.clear();
  FPending.clear();
  LoadErrors.clear();
  const int32_t maxSide = S(MaxThumbnailSide);
  if (PictureWidth < 1 || PictureHeight < 1 || PictureWidth > maxSide || PictureHeight > maxSide)
    return;
  // The size check above keeps this from being 0. At 1024 x 1024 a thumbnail takes 4 MiB, so 64
  // fit; at 80 x 60 it takes 19200 bytes and MaxItems is the limit.
  const size_t bytesEach = size_t(PictureWidth) * size_t(PictureHeight) * 4;
  const size_t count =
      std::min({FItems->size(), size_t(MaxItems), MaxThumbnailBytes / bytesEach});
  FThumbnails.resize(count);
  FTitles.resize(count);
  // The grid thread's own record, cleared when a result is taken and not when it is made. Items
  // past count are not pending and have no thumbnail.
  FPending.assign(count, true);
  if (count == 0) return;
  // Filled completely before the first Post, so no lock is needed here.
  auto jobs = std::make_shared<TThumbnailJobs>();
  jobs->Paths.assign(FItems->begin(), FItems->begin() + std::ptrdiff_t(count));
  jobs->Width = PictureWidth;
  jobs->Height = PictureHeight;
  jobs->States.assign(count, TThumbnailJobs::Waiting);
  for (size_t i = 0; i < count; ++i) jobs->Queue.push_back(int32_t(i));
  jobs->Unmade = count;
  jobs->Ready = FOnReady;
  FJobs = jobs;
  if (!FWorkers) FWorkers = std::make_unique<TWorkerPool>(ThumbnailWorkers());
  // One task per worker is enough, since Work loops until the queue is empty. The captured pointer
  // keeps the jobs alive after the grid has let go of them.
  const size_t tasks = std::min(count, size_t(FWorkers->Size()));
  for (size_t i = 0; i < tasks; ++i) FWorkers->Post([jobs] { jobs->Work(); });
}

void TThumbnailGrid::RequestThumbnails(int32_t first, int32_t last) {
  if (!FJobs) return;
  first = std::max(first, 0);
  // FPending has one entry per job item, so this also keeps the indexes into States in range.
  last = std::min<int32_t>(last, int32_t(FPending.size()) - 1);
  if (first > last) return;
  std::lock_guard lock(FJobs->Mutex);
  std::deque<int32_t>& queue = FJobs->Queue;
  // The items asked for, then the others still waiting, in their order.
  std::deque<int32_t> order;
  for (int32_t i = first; i <= last; ++i)
    if (FJobs->States[size_t(i)] == TThumbnailJobs::Waiting) order.push_back(i);
  // Nothing in the range is waiting, so the queue keeps its order. Otherwise, with 0 to 9 waiting,
  // asking for 4 to 6 gives 4, 5, 6, 0, 1, 2, 3, 7, 8, 9.
  if (order.empty()) return;
  for (int32_t i : queue)
    if ((i < first || i > last) && FJobs->States[size_t(i)] == TThumbnailJobs::Waiting)
      order.push_back(i);
  queue = std::move(order);
}

std::vector<int32_t> TThumbnailGrid::TakeThumbnails() {
  std::vector<int32_t> items;
  if (!FJobs) return items;
  std::vector<TThumbnailJobs::TMade> made;
  {
    std::lock_guard lock(FJobs->Mutex);
    // The lock is held just for the swap. Told is lowered under the same lock, so a result stored
    // afterwards calls the host again.
    made.swap(FJobs->Made);
    FJobs->Told = false;
  }
  for (TThumbnailJobs::TMade& m : made) {
    const size_t i = size_t(m.Item);
    if (i >= FThumbnails.size()) continue;
    FThumbnails[i] = std::move(m.Thumbnail);
    FTitles[i] = std::move(m.Title);
    FPending[i] = false;
    if (!m.Error.empty()) LoadErrors.push_back(std::move(m.Error));
    if (!m.HeaderError.empty()) TProject::ReportHeaderError(m.Path, m.HeaderError);
    items.push_back(m.Item);
  }
  return items;
}

void TThumbnailGrid::WaitForThumbnails() {
  if (!FJobs) return;
  {
    std::unique_lock lock(FJobs->Mutex);
    // Work lowers Unmade and stores the result under one lock, so at 0 the last result is already
    // in Made for the call below.
    FJobs->Changed.wait(lock, [&] { return FJobs->Unmade == 0 || FJobs->Cancelled; });
  }
  TakeThumbnails();
}

bool TThumbnailGrid::ThumbnailPending(int32_t index) const {
  return index >= 0 && size_t(index) < FPending.size() && FPending[size_t(index)];
}

// The reference points into the grid's own list, so it must not be kept across LoadThumbnails,
// which clears that list.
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
  // The margins around the picture: at scale 1 an 80 x 60 picture gets a cell of 100 x 80, or 100
  // x 110 with a title.
  DefaultColWidth = Clamp32(int64_t(PictureWidth) + S(20));
  DefaultRowHeight = Clamp32(int64_t(PictureHeight) + S(ShowTitle ? 50 : 20));
  int64_t n = ItemCount();
  int64_t cols, rows;
  if (MultiRows) {
    // A picture size the text made zero or negative leaves one column per pixel at most.
    cols = std::max<int64_t>(Width / std::max<int32_t>(DefaultColWidth, 1), 1);
    // Rounds up for a last row that is not full: a width of 350 and columns of 100 give 3 columns,
    // and 7 items then need 3 rows.
    rows = n / cols + (n % cols ? 1 : 0);
  } else {
    cols = n;
    rows = 1;
  }
  // At least 1 even for an empty list, because CellOfItem divides by ColCount.
  ColCount = int32_t(std::max<int64_t>(cols, 1));
  RowCount = int32_t(std::max<int64_t>(rows, 1));
}

int32_t TThumbnailGrid::ItemOfCell(int32_t col, int32_t row) const {
  if (col < 0 || row < 0 || col >= ColCount) return -1;
  // Made in 64 bits, as row times columns can pass 32. The row is not held against RowCount: the
  // item count rules out rows past the end.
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
  // Unlike ItemOfCell, an empty cell gives the last item: with 7 items in 3 columns, column 2 of
  // row 2 would be 8 and reports 6.
  item = std::min<int64_t>(item, int64_t(ItemCount()) - 1);
  return int32_t(std::max<int64_t>(item, 0));
}

bool TThumbnailGrid::InCheckBox(int32_t left, int32_t top, int32_t x, int32_t y) const {
  // Must match CheckBoxRect in PaintCell, or clicks miss the drawn box. For a cell at (0, 0), a
  // picture height of 60 and scale 1, it is x 13 to 24, y 66 to 77.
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
  // The item list must be set before this, since the pictures left out are asked for by ItemCount.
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
  // Centred 5 pixels right of the cell's middle at scale 1, which is the middle of the frame: in a
  // cell 100 wide, a picture of 80 runs from 15 to 95 and the frame from 10 to 100.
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
    // The strokes and pixels are offsets inside the 11-pixel box and are filled in even when
    // Checked is false; the host goes by Checked.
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
    // Begins below the picture and the check box. In a row of picture height plus 50 it leaves 26
    // pixels for the text at scale 1.
    p.TitleRect = {C(L + S(10)), C(T + PH + S(24)), C(R), C(B)};
    p.TitleHighlight = selected;
    p.TitleBrush = selected ? highlight : color;
  }
  return p;
}
