#pragma once
// Clip regions: sets of pixels kept as horizontal bands, each band a run of rows that share
// one sorted list of disjoint, non-touching spans. Rectangles have exclusive right and
// bottom edges and are exact at any coordinate. Polygons, ellipses and rounded rectangles
// take a pixel when its centre lies inside the shape; they are rasterised only within rows
// -RegionRasterLimit ... RegionRasterLimit - 1, far beyond any screen.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Geometry.h"

// Pixels Left ... Right - 1 of a row.
struct TSpan {
  int32_t Left, Right;
};

constexpr int32_t RegionRasterLimit = 1 << 16;

class TRegion {
public:
  struct TBand {
    int32_t Top, Bottom; // rows Top ... Bottom - 1
    uint32_t First;      // index of the band's first span
    uint32_t Count;      // number of spans, at least 1
  };

  TRegion() = default; // empty

  static TRegion Rect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // The union of the rectangles, in any order and overlapping; empty ones add nothing.
  // Short rectangles are bucketed by row (linear in the rows they cover); others are split
  // at the median top down to small groups that are swept, and the parts merged.
  static TRegion FromRects(const std::vector<TRect>& rects);
  // The closed polygon through the points, filled with the non-zero winding rule.
  static TRegion Polygon(const TPoint* points, size_t count);
  static TRegion Polygon(const std::vector<TPoint>& points) {
    return Polygon(points.data(), points.size());
  }
  // The ellipse inscribed in the rectangle; empty when right <= left or bottom <= top.
  static TRegion Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // The rectangle with its corners rounded by an ellipse ew wide and eh high, the ellipse
  // limited to the rectangle's width and height.
  static TRegion RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ew,
                           int32_t eh);

  void Union(const TRegion& other);
  void Intersect(const TRegion& other);
  void Xor(const TRegion& other);

  bool Empty() const { return FBands.empty(); }
  // The smallest rectangle holding every pixel; all zero when empty.
  TRect Bounds() const;
  bool Contains(int32_t x, int32_t y) const;
  int64_t Area() const;
  // Appends one rectangle per span of every band, moved by (dx, dy).
  void AppendRects(std::vector<TRect>& rects, int32_t dx = 0, int32_t dy = 0) const;

  const std::vector<TBand>& Bands() const { return FBands; }
  const TSpan* Spans(const TBand& band) const { return FSpans.data() + band.First; }

  bool operator==(const TRegion& o) const;

private:
  friend class TRegionWriter;
  std::vector<TBand> FBands; // sorted by Top, not overlapping
  std::vector<TSpan> FSpans;
};
