// Seeded random family: pixels, rows or columns switch to the next picture in an order fixed
// by the seed W + H, so what has switched stays switched while P grows. The draws follow the
// shared generator's sequence from that seed, stepped here on a copy of the state: the
// shared generator itself is left as it was.
#include <cstdint>
#include <cstring>
#include <vector>

#include "transitions/EffectFamilies.h"

namespace {
constexpr uint32_t Mul = 134775813u; // the shared generator's step: s * Mul + 1

// rand(100) < P, taken on the new state s: (s * 100) >> 32 < P exactly when s is below
// ceil(P * 2^32 / 100).
uint64_t SwitchLimit(int32_t P) {
  const uint64_t p = uint64_t(P < 0 ? 0 : P > 100 ? 100 : P) << 32;
  return p / 100 + (p % 100 != 0);
}

void CopyRow(TBitmap32& Work, const TBitmap32& Next, int32_t y) {
  std::memcpy(Work.Row(y), Next.Row(y), size_t(Work.Width()) * sizeof(TColor32));
}

// Dissolve's draws for one frame size: per pixel, in memory order, (s * 100) >> 32 of its
// step s of the sequence (one draw per pixel, bottom row first, each row from left to
// right). A pixel shows the next picture where P is above its draw. The draws are the same
// for every frame of the size, so the last size's are kept, one set per thread.
const std::vector<uint8_t>& DissolveDraws(int32_t W, int32_t H) {
  thread_local std::vector<uint8_t> draws;
  thread_local int32_t width = -1, height = -1;
  if (W != width || H != height) {
    draws.assign(size_t(W) * size_t(H), 0);
    uint32_t s = uint32_t(W) + uint32_t(H);
    for (int32_t m = 0; m < H; ++m) {
      uint8_t* row = draws.data() + size_t(H - 1 - m) * size_t(W);
      for (int32_t x = 0; x < W; ++x) {
        s = s * Mul + 1u;
        row[x] = uint8_t((uint64_t(s) * 100u) >> 32);
      }
    }
    width = W;
    height = H;
  }
  return draws;
}

EFFECT_PROC(Dissolve) {
  if (P <= 0 || W <= 0 || H <= 0) return;
  if (P >= 100) {
    for (int32_t y = 0; y < H; ++y) CopyRow(Work, Next, y);
    return;
  }
  // Sixteen pixels at once: their draws against P give a mask per pixel.
  typedef int8_t TBytes __attribute__((vector_size(16)));
  typedef int32_t TPixels __attribute__((vector_size(64)));
  const uint8_t* draws = DissolveDraws(W, H).data();
  const TBytes limit = TBytes{} + int8_t(P);
  for (int32_t y = 0; y < H; ++y) {
    TColor32* w = Work.Row(y);
    const TColor32* n = Next.Row(y);
    const uint8_t* d = draws + size_t(y) * size_t(W);
    int32_t x = 0;
    for (; x + 16 <= W; x += 16) {
      TBytes dv;
      std::memcpy(&dv, d + x, sizeof dv);
      const TPixels take = __builtin_convertvector(TBytes(dv < limit), TPixels);
      TPixels wv, nv;
      std::memcpy(&wv, w + x, sizeof wv);
      std::memcpy(&nv, n + x, sizeof nv);
      wv = (nv & take) | (wv & ~take);
      std::memcpy(w + x, &wv, sizeof wv);
    }
    for (; x < W; ++x)
      if (d[x] < P) w[x] = n[x];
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
