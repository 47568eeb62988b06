#pragma once
#include <array>

#include "transitions/Effect.h"

constexpr int EffectCount = 169;
extern const std::array<TEffect, EffectCount> EffectTable;
