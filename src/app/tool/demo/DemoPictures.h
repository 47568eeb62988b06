#pragma once
// The demo saver's pictures, painted in code: landscapes drawn with their water areas, written
// as living pictures, and the images of the lake's two objects.
#include <string>
#include <vector>

#include "app/tool/demo/DemoFile.h"
#include "core/Bitmap32.h"

namespace Demo {
// The show's pictures in show order, each w x h: the mirror lake (its sounds are Surf.wav
// and Bird.wav, its objects boat.png and gull.gif), a swaying river, the plain Sunset.jpg,
// the open sea, a night lake whose water shimmers, snow over a pond and rain over another.
std::vector<TDemoFile> DemoPictures(int w, int h);

// The lake's boat: a sailing boat facing right, with soft edges, for a PNG whose alpha the
// object draws with.
TBitmap32 DrawBoat();
// The lake's gull: an animated GIF of four frames, wings up to down and back.
std::string GullGif();
// The saver's preview image: the lake drawn at w x h, made 152 x 112, as a JPEG.
std::string DemoPreview(int w, int h);
} // namespace Demo
