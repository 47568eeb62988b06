#pragma once
// The effect table: EffectTable[n - 1] is effect number n. Projects store effect numbers, so
// the numbers and names never change. The families contribute the rows (EffectFamilies.h).
#include <array>
#include <span>

#include "transitions/Effect.h"

constexpr int EffectCount = 169;
extern const std::array<TEffect, EffectCount> EffectTable;

// Every row the families contribute, in effect-number order. A well-formed table has the
// numbers 1 to EffectCount, each once; EffectTable holds the rows whose number is in range.
std::span<const TEffectRow> EffectRows();
