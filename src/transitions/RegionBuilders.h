#pragma once
// Building the clip regions of the clip-shape transitions: a collector of many rectangles,
// the banded, shredded and speckled shapes, winding polygons, turning points, and the copy
// of the next picture through a region.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Bitmap32.h"
#include "transitions/Region.h"

// Collects rectangles and makes their union. Capacity grows in steps of 500 rectangles.
class TComplexRegion {
public:
  static constexpr int32_t Growth = 500;

  TComplexRegion() { Clear(); }
  void Clear();
  void AddRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // No region when no rectangle was added since the last Clear; otherwise the union of the
  // rectangles (empty ones add nothing).
  std::optional<TRegion> CreateRegion() const;

  int32_t Count() const { return int32_t(FRects.size()); }
  int32_t Capacity() const { return FCapacity; }
  // Minimum left and top, maximum right and bottom over every rectangle added, empty ones
  // included; (2147483647, 2147483647, -2147483647, -2147483647) after Clear.
  const TRect& Bounds() const { return FBounds; }
  const TRect& Rect(int32_t i) const { return FRects[size_t(i)]; }

private:
  std::vector<TRect> FRects;
  int32_t FCapacity = 0;
  TRect FBounds{};
};

// Interleaved bands of thickness min(W, H) div 50 + 1 filling along x (RowMode) and along y
// (ColMode). Modes: 1 from the right / bottom, 2 from the left / top, 3 from both sides,
// 4 left / top first then right / bottom, 5 the reverse of 4, 0 none. Even bands fill while
// XP <= W, odd bands while W < XP <= 2W (mode 3 fills both during XP <= W).
std::optional<TRegion> BarsRegion(int32_t XP, int32_t YP, int32_t W, int32_t H, int32_t RowMode,
                                  int32_t ColMode);
// Strips min(W, H) div 200 + 1 thick whose ends scatter by up to a tenth of the screen
// around XP (YP), drawn from the shared generator. RowMode: 1 from the right, 2 from the
// left, 3 out from the vertical middle line, 4 in from both sides; ColMode the same for
// vertical strips from the bottom / top / horizontal middle line.
std::optional<TRegion> ShredRegion(int32_t XP, int32_t YP, int32_t W, int32_t H, int32_t RowMode,
                                   int32_t ColMode);
// A solid part XP (YP) deep plus random squares in a zone a tenth of the screen ahead of it.
// RowMode 1 from the right, other non-zero from the left; ColMode 1 from the bottom, other
// non-zero from the top.
std::optional<TRegion> SpeckleRegion(int32_t XP, int32_t YP, int32_t W, int32_t H, int32_t RowMode,
                                     int32_t ColMode);
// The closed polygon through (x1, y1), (x2, y2), ... with the winding fill; an odd last
// coordinate is ignored.
TRegion PolygonRegion(const std::vector<int32_t>& coordinates);
TRegion PolygonRegion(const std::vector<TPoint>& points);
inline TRegion TriangleRegion(TPoint a, TPoint b, TPoint c) {
  const TPoint points[3] = {a, b, c};
  return TRegion::Polygon(points, 3);
}

// Turns every point by `angle` radians about (cx, cy), clockwise on the screen for a positive
// angle, rounding halves to even.
void RotatePoints(std::vector<TPoint>& points, int32_t cx, int32_t cy, double angle);

// Copies Next onto Work at (0, 0) through the region, clipped to W x H and both images. No
// region draws nothing.
void DrawThroughRegion(TBitmap32& Work, const TBitmap32& Next, int32_t W, int32_t H,
                       const TRegion& region);
void DrawThroughRegion(TBitmap32& Work, const TBitmap32& Next, int32_t W, int32_t H,
                       const std::optional<TRegion>& region);
