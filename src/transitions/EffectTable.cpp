// The effect table, gathered from the families' rows and put in effect-number order.
#include "transitions/EffectTable.h"

#include <algorithm>
#include <vector>

#include "transitions/EffectFamilies.h"

namespace {
// Built on the first call, so EffectTable's own initializer can rely on it.
const std::vector<TEffectRow>& SortedRows() {
  static const std::vector<TEffectRow> rows = [] {
    std::vector<TEffectRow> all;
    for (auto family :
         {PixelEffectRows, SeededEffectRows, SqueezeEffectRows, SlideEffectRows, WipeEffectRows,
          MagnifyEffectRows, UnrollEffectRows, SmearEffectRows, PivotEffectRows, PushEffectRows,
          CurveEffectRows, BarsEffectRows, ShredEffectRows, WedgeEffectRows, TileEffectRows,
          SpeckleEffectRows, BlindEffectRows, RotatingEffectRows, DiamondEffectRows}) {
      const std::span<const TEffectRow> part = family();
      all.insert(all.end(), part.begin(), part.end());
    }
    // Rows with equal numbers keep the family order above, and MakeTable then lets the later one
    // win.
    std::stable_sort(all.begin(), all.end(),
                     [](const TEffectRow& a, const TEffectRow& b) { return a.Number < b.Number; });
    return all;
  }();
  return rows;
}

// Slots that no row fills keep a null Name and Proc.
std::array<TEffect, EffectCount> MakeTable() {
  std::array<TEffect, EffectCount> table{};
  for (const TEffectRow& row : SortedRows())
    if (row.Number >= 1 && row.Number <= EffectCount)
      table[size_t(row.Number - 1)] = {row.Name, row.Proc};
  return table;
}
} // namespace

const std::array<TEffect, EffectCount> EffectTable = MakeTable();

// The span views the static vector, so it stays valid until static destruction, and it includes
// rows whose number is out of range.
std::span<const TEffectRow> EffectRows() {
  return SortedRows();
}
