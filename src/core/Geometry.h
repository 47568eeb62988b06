#pragma once
// Points and rectangles in pixels. Rectangles have exclusive right and bottom edges.
#include <cstdint>

struct TPoint {
  int32_t X, Y;
};

struct TRect {
  int32_t Left, Top, Right, Bottom;
};
