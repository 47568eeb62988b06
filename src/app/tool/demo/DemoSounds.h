#pragma once
// The demo saver's sounds, synthesised sample by sample: two pieces of music and the mirror
// lake's surf and bird, as 16-bit mono PCM WAV files at 22050 Hz.
#include <vector>

#include "app/tool/demo/DemoFile.h"

namespace Demo {
// Tide.wav and Dusk.wav (the music list), Surf.wav and Bird.wav (the lake's sounds).
std::vector<TDemoFile> DemoSounds();
} // namespace Demo
