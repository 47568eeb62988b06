#pragma once
// Animation speeds in percent, selected by an index 0 to 20 (index 10 is 100 %).
#include <array>
#include <cstdint>

constexpr std::array<int32_t, 21> SpeedTable = {10,  20,  30,  45,  50,  60,  70,
                                                75,  80,  90,  100, 120, 140, 160,
                                                180, 200, 220, 240, 360, 480, 500};
constexpr int SpeedIndexCount = int(SpeedTable.size());
