#pragma once
// The families of transition effects. Each family file defines its routines and the rows
// (number, name, routine) it contributes to the effect table; EffectTable.cpp gathers them.
#include <span>

#include "transitions/Effect.h"

std::span<const TEffectRow> PixelEffectRows();    // fade, pixelate: PixelEffects.cpp
std::span<const TEffectRow> SeededEffectRows();   // seeded random: SeededEffects.cpp
std::span<const TEffectRow> SqueezeEffectRows();  // SqueezeEffects.cpp
std::span<const TEffectRow> SlideEffectRows();    // SlideEffects.cpp
std::span<const TEffectRow> WipeEffectRows();     // WipeEffects.cpp
std::span<const TEffectRow> MagnifyEffectRows();  // MagnifyEffects.cpp
std::span<const TEffectRow> UnrollEffectRows();   // UnrollEffects.cpp
std::span<const TEffectRow> SmearEffectRows();    // SmearEffects.cpp
std::span<const TEffectRow> PivotEffectRows();    // PivotEffects.cpp
std::span<const TEffectRow> PushEffectRows();     // PushEffects.cpp
std::span<const TEffectRow> CurveEffectRows();    // CurveEffects.cpp
std::span<const TEffectRow> BarsEffectRows();     // BarsEffects.cpp
std::span<const TEffectRow> ShredEffectRows();    // ShredEffects.cpp
std::span<const TEffectRow> WedgeEffectRows();    // WedgeEffects.cpp
std::span<const TEffectRow> TileEffectRows();     // tiles: TileEffects.cpp
std::span<const TEffectRow> SpeckleEffectRows();  // SpeckleEffects.cpp
std::span<const TEffectRow> BlindEffectRows();    // blinds: BlindEffects.cpp
std::span<const TEffectRow> RotatingEffectRows(); // rotating shape: RotatingEffects.cpp
std::span<const TEffectRow> DiamondEffectRows();  // diamond and zigzag: DiamondEffects.cpp
