// Seeded random family: pixels, rows or columns switch to the next picture in an order fixed
// by the seed W + H, so what has switched stays switched while P grows. The draws follow the
// shared generator's sequence from that seed, stepped here on a copy of the state: the
// shared generator itself is left as it was.
#include <cstring>
#include <vector>

#include "transitions/EffectFamilies.h"

namespace {
constexpr uint32_t Mul = 134775813u; // the shared generator's step: s * Mul + 1

// Eight 32-bit lanes (worked lane by lane where the target has no vector unit).
typedef uint32_t TLanes __attribute__((vector_size(32)));

// rand(100) < P, taken on the new state s: (s * 100) >> 32 < P exactly when s is below
// ceil(P * 2^32 / 100).
uint64_t SwitchLimit(int32_t P) {
  const uint64_t p = uint64_t(P < 0 ? 0 : P > 100 ? 100 : P) << 32;
  return p / 100 + (p % 100 != 0);
}

void CopyRow(TBitmap32& Work, const TBitmap32& Next, int32_t y) {
  std::memcpy(Work.Row(y), Next.Row(y), size_t(Work.Width()) * sizeof(TColor32));
}

// One draw per pixel, bottom row first, each row from left to right.
EFFECT_PROC(Dissolve) {
  if (P <= 0) return;
  if (P >= 100) {
    for (int32_t y = 0; y < H; ++y) CopyRow(Work, Next, y);
    return;
  }
  const uint32_t limit = uint32_t(SwitchLimit(P));
  // Eight steps at once: s8 = s * Mul^8 + (Mul^7 + ... + Mul + 1), so eight lanes give the
  // same sequence without waiting on one another.
  constexpr uint32_t Mul2 = Mul * Mul, Mul4 = Mul2 * Mul2, Mul8 = Mul4 * Mul4;
  constexpr uint32_t Add2 = Mul + 1u, Add4 = Add2 * Mul2 + Add2, Add8 = Add4 * Mul4 + Add4;
  uint32_t s = uint32_t(W) + uint32_t(H);
  for (int32_t m = 0; m < H; ++m) {
    const int32_t y = H - 1 - m;
    TColor32* w = Work.Row(y);
    const TColor32* n = Next.Row(y);
    int32_t x = 0;
    if (W >= 8) {
      TLanes lanes;
      for (int k = 0; k < 8; ++k) lanes[k] = s = s * Mul + 1u;
      for (; x + 8 <= W; x += 8) {
        TLanes wv, nv;
        std::memcpy(&wv, w + x, sizeof wv);
        std::memcpy(&nv, n + x, sizeof nv);
        const TLanes take = TLanes(lanes < limit);
        wv = (nv & take) | (wv & ~take);
        std::memcpy(w + x, &wv, sizeof wv);
        s = lanes[7];
        lanes = lanes * Mul8 + Add8;
      }
    }
    for (; x < W; ++x) {
      s = s * Mul + 1u;
      if (s < limit) w[x] = n[x];
    }
  }
}

// One draw per row, bottom row first.
EFFECT_PROC(RandomBarsHorizontal) {
  const uint64_t limit = SwitchLimit(P);
  uint32_t s = uint32_t(W) + uint32_t(H);
  for (int32_t m = 0; m < H; ++m) {
    s = s * Mul + 1u;
    if (s < limit) CopyRow(Work, Next, H - 1 - m);
  }
}

// One draw per column, from left to right.
EFFECT_PROC(RandomBarsVertical) {
  const uint64_t limit = SwitchLimit(P);
  std::vector<uint32_t> take(size_t(W > 0 ? W : 0));
  uint32_t s = uint32_t(W) + uint32_t(H);
  for (int32_t x = 0; x < W; ++x) {
    s = s * Mul + 1u;
    take[size_t(x)] = s < limit ? 0xFFFFFFFFu : 0u;
  }
  // Row by row through a column mask, for the cache.
  for (int32_t y = 0; y < H; ++y) {
    TColor32* w = Work.Row(y);
    const TColor32* n = Next.Row(y);
    for (int32_t x = 0; x < W; ++x) w[x] = (n[x] & take[size_t(x)]) | (w[x] & ~take[size_t(x)]);
  }
}

constexpr TEffectRow Rows[] = {
    {3, "Dissolve", Dissolve},
    {168, "Random Bars Horizontal", RandomBarsHorizontal},
    {169, "Random Bars Vertical", RandomBarsVertical},
};
} // namespace

std::span<const TEffectRow> SeededEffectRows() {
  return Rows;
}
