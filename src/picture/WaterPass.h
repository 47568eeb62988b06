#pragma once
// The water pass of the animation engine: the pixels of every water area are displaced by
// cosine waves from the water source (the picture or its reflected copy) into the frame.
//
// Per picture it keeps the runs of water of every row, split where the water becomes deep
// enough that the wave cannot carry a pixel out of its area, and the jitter tables as row
// offsets; per Step the wave of every row and, for column waves, the row offset of every
// rounded angle. The pixels of a row are independent of one another, and those of a column
// only depend on the order of the rows: strips of columns are drawn on threads.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Bitmap32.h"
#include "picture/WaveParam.h"

// The code the water pass runs. Best is the widest vector instructions the processor has;
// Rule works out every pixel by the rule's own arithmetic (the reference the others are held
// to); Plain uses the pass's tables without vector instructions; Sse2 and Avx2 use those
// instructions, or the best the processor has when it lacks them. The frames are the same
// whichever runs.
enum class TWaterCode : int32_t { Best, Rule, Plain, Sse2, Avx2 };

// The code that runs when `wanted` is asked for on this processor (never Best).
TWaterCode WaterCodeThatRuns(TWaterCode wanted);

class TStripWorkers;
struct TRowWave;
struct TStepState;

// How far each area's waves reach up and down, which decides where the runs of water are
// split (see TWaterPass::Prepare).
struct TWaterReach {
  std::array<bool, WaveSlots> Split{};
  std::array<int, WaveSlots> Up{}, Down{};
  bool AnySplit = false;
  bool operator==(const TWaterReach&) const = default;
};

// A run of one row's pixels of one area: columns [X0, X1). Up and Down are the fewest rows
// of the same area right above and right below any of its pixels, at most 255.
struct TWaterSpan {
  int32_t X0, X1;
  int16_t Area;
  uint8_t Up, Down;
};

// The runs of water of a picture made ahead, without its jitter tables (MakeWaterRuns, on any
// thread): for the jitter that tables drawn for every column most likely span. Prepare takes
// them when the tables it is given span that.
struct TWaterRuns {
  const int16_t* AreaIndex = nullptr; // the index they were made of, which must not change
  int32_t Width = 0, Height = 0;
  TWaterReach Reach;
  std::vector<TWaterSpan> Spans;
  std::vector<int32_t> RowSpans;
};
TWaterRuns MakeWaterRuns(const int16_t* areaIndex, int32_t width, int32_t height,
                         const TWaveParams& waves);

class TWaterPass {
public:
  TWaterPass();
  ~TWaterPass();
  TWaterPass(const TWaterPass&) = delete;
  TWaterPass& operator=(const TWaterPass&) = delete;

  // Takes a picture: `areaIndex` (width x height: area code - 1, or -1), the jitter tables
  // and the first and last row of each area stay the engine's and must live until the next
  // Prepare; the waves decide where the runs are split (any later waves draw the same).
  // Runs made ahead (`ahead`) of this index and size are taken (and left with the previous
  // picture's runs) when they fit the jitter tables; otherwise they are made here.
  void Prepare(const int16_t* areaIndex, int32_t width, int32_t height, const TWaveParams& waves,
               const std::array<std::vector<int32_t>, WaveSlots>& jitter, const int32_t* areaTop,
               const int32_t* areaBottom, TWaterRuns* ahead = nullptr);
  bool PreparedFor(int32_t width, int32_t height) const {
    return FAreaIndex && width == FWidth && height == FHeight && width > 0 && height > 0;
  }

  // Starts the threads that Run takes at the prepared size (see Run), so that the first Run
  // does not wait for them; the count of strips.
  int StartThreads(int32_t threads, int32_t usableCores);

  // One pass over `frame` from `source`, both width x height. `threads`: 1 the calling thread
  // only, 0 one per usable processor on large frames (`usableCores`), more that many strips.
  void Run(const TWaveParams& waves, const std::array<int64_t, WaveSlots>& phase,
           const TColor32* source, TColor32* frame, int32_t threads, int32_t usableCores,
           TWaterCode code);

  using TSpan = TWaterSpan;

private:
  // The per-picture part of a Step's state: the areas' waves less their phase, the rows'
  // amplitudes and wave numbers, the extent of the column waves' tables.
  void MakeShapes(const TWaveParams& waves);

  int32_t FWidth = 0, FHeight = 0;
  const int16_t* FAreaIndex = nullptr;
  const std::array<std::vector<int32_t>, WaveSlots>* FJitter = nullptr;
  const int32_t* FAreaTop = nullptr;
  const int32_t* FAreaBottom = nullptr;
  std::vector<TSpan> FSpans;
  std::vector<int32_t> FRowSpans; // Height + 1: the first span of each row
  std::array<bool, WaveSlots> FHasJitter{};
  std::array<int64_t, WaveSlots> FJitterLo{}, FJitterHi{};
  std::array<std::vector<int32_t>, WaveSlots> FJitterRows;    // -j * Width, when it fits
  std::array<std::vector<int32_t>, WaveSlots> FColumnOffsets; // by rounded angle, of a Step
  std::vector<TRowWave> FRows;                                // WaveSlots x Height, of a Step
  bool FTablesFit = false; // row offsets of the tables fit 32 bits
  std::unique_ptr<TStepState> FStep;
  bool FShapesMade = false; // for the picture prepared and FShapesOf
  TWaveParams FShapesOf{};
  std::unique_ptr<TStripWorkers> FWorkers;
};
