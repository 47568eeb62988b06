/*
 * Builds, combines and queries pixel sets held as bands of rows, each band pointing at a run of
 * sorted, disjoint, non-touching spans with exclusive right and bottom ends. The builders and set
 * operations work from top to bottom and hand their rows to TRegionWriter, which joins equal
 * neighbouring rows, so a given pixel set ends up in one form. Rectangle lists go to one of three
 * union methods chosen by estimated cost, while curves and polygons are sampled row by row. The
 * queries and the comparison depend on that order and single form.
 */
#include "transitions/Region.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

namespace {
// Stands for the next boundary of a list that has run out. It exceeds every 32-bit coordinate, so
// std::min then picks the other list.
constexpr int64_t Infinity = std::numeric_limits<int64_t>::max();
// Polygon vertices are held within this range so that the exact edge arithmetic fits 64 bits.
constexpr int64_t VertexLimit = int64_t(1) << 24;

int32_t Clamp32(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

// Truth tables indexed by (in first) * 2 + (in second).
constexpr unsigned OpUnion = 0b1110;
// Only bit 3 is set, the index 1 * 2 + 1 of a point inside both. Bit 0 is clear in all three
// tables, so nothing outside both inputs is ever selected.
constexpr unsigned OpIntersect = 0b1000;
constexpr unsigned OpXor = 0b0110;

// Combines two sorted, disjoint, non-touching span lists; the result is of the same kind.
void CombineSpans(const TSpan* a, size_t na, const TSpan* b, size_t nb, unsigned table,
                  std::vector<TSpan>& out) {
  // The output is cleared before the inputs are read, so it must not be the storage behind a or b.
  out.clear();
  size_t i = 0, j = 0; // boundary indices: even = a span's left, odd = its right
  bool inA = false, inB = false, on = false;
  int32_t start = 0;
  while (i < 2 * na || j < 2 * nb) {
    // Walks the boundaries of both lists in increasing x. For [0, 10) and [5, 15) the stops are 0,
    // 5, 10 and 15: union gives [0, 15), intersection [5, 10), and xor [0, 5) and [10, 15).
    int64_t xa = i < 2 * na ? (i & 1 ? a[i / 2].Right : a[i / 2].Left) : Infinity;
    int64_t xb = j < 2 * nb ? (j & 1 ? b[j / 2].Right : b[j / 2].Left) : Infinity;
    int64_t x = std::min(xa, xb);
    // Boundaries at the same x are both consumed before the table is consulted. Xor of [0, 5) and
    // [5, 10) therefore stays on at 5 and yields one span, [0, 10).
    if (xa == x) inA = !inA, ++i;
    if (xb == x) inB = !inB, ++j;
    bool now = (table >> (unsigned(inA) * 2 + unsigned(inB))) & 1;
    if (now == on) continue;
    if (now) {
      start = int32_t(x);
    } else if (!out.empty() && out.back().Right == start) {
      out.back().Right = int32_t(x);
    } else {
      out.push_back({start, int32_t(x)});
    }
    on = now;
  }
}
} // namespace

// Appends bands in increasing row order, joining a band to the one above when they touch
// and hold the same spans.
class TRegionWriter {
public:
  // Empties the region and keeps a reference to it, so the region must outlive the writer.
  explicit TRegionWriter(TRegion& region) : R(region) {
    R.FBands.clear();
    R.FSpans.clear();
  }
  void Reserve(size_t bands, size_t spans) {
    R.FBands.reserve(bands);
    R.FSpans.reserve(spans);
  }

  // Calls must come in increasing row order without overlap, with spans already sorted and
  // non-touching; nothing here checks that. An empty row is dropped and leaves a gap, which the
  // test of last.Bottom against top then keeps from being bridged.
  void Add(int64_t top, int64_t bottom, const TSpan* spans, size_t count) {
    if (count == 0 || bottom <= top) return;
    if (!R.FBands.empty()) {
      TRegion::TBand& last = R.FBands.back();
      if (last.Bottom == top && last.Count == count &&
          std::equal(spans, spans + count, R.FSpans.begin() + last.First,
                     [](const TSpan& a, const TSpan& b) {
                       return a.Left == b.Left && a.Right == b.Right;
                     })) {
        // Rows 3 to 4 and 4 to 5 with equal spans become one band 3 to 5, and no spans are stored
        // again.
        last.Bottom = int32_t(bottom);
        return;
      }
    }
    // The band records the current size of FSpans as its first index, so it has to be pushed
    // before the spans are appended.
    R.FBands.push_back({int32_t(top), int32_t(bottom), uint32_t(R.FSpans.size()), uint32_t(count)});
    R.FSpans.insert(R.FSpans.end(), spans, spans + count);
  }
  void Add(int64_t top, int64_t bottom, const std::vector<TSpan>& spans) {
    Add(top, bottom, spans.data(), spans.size());
  }

private:
  TRegion& R;
};

namespace {
// Cuts the rows into strips in which neither input changes, and combines the spans of each strip.
// Bands 0 to 10 and 5 to 15 give strips 0 to 5, 5 to 10 and 10 to 15. The result is built in a
// separate region, so callers may assign it to one of the inputs.
TRegion Combine(const TRegion& a, const TRegion& b, unsigned table) {
  TRegion out;
  TRegionWriter writer(out);
  const auto& A = a.Bands();
  const auto& B = b.Bands();
  size_t ia = 0, ib = 0;
  int64_t y = std::numeric_limits<int64_t>::min();
  std::vector<TSpan> row;
  while (ia < A.size() || ib < B.size()) {
    // A band may be used up in several strips, so its effective top is the later of its own top
    // and y, the first row not yet handled.
    int64_t topA = ia < A.size() ? std::max<int64_t>(A[ia].Top, y) : Infinity;
    int64_t topB = ib < B.size() ? std::max<int64_t>(B[ib].Top, y) : Infinity;
    int64_t y0 = std::min(topA, topB);
    bool inA = topA == y0, inB = topB == y0;
    // The strip ends where a band inside it ends or where the other input's next band begins,
    // whichever comes first.
    int64_t y1 = std::min(inA ? A[ia].Bottom : topA, inB ? B[ib].Bottom : topB);
    if (inA || inB) {
      CombineSpans(inA ? a.Spans(A[ia]) : nullptr, inA ? A[ia].Count : 0,
                   inB ? b.Spans(B[ib]) : nullptr, inB ? B[ib].Count : 0, table, row);
      writer.Add(y0, y1, row);
    }
    y = y1;
    // Both bands can end on the same row, so each index is tested separately.
    if (inA && A[ia].Bottom == y1) ++ia;
    if (inB && B[ib].Bottom == y1) ++ib;
  }
  return out;
}

// Largest u >= 0 with the parity of a + 1 and u²b² + v²a² <= a²b²: the half width, in half
// pixels, of the row of an a x b ellipse whose centre lies v half pixels from the ellipse's
// centre. -1 when the row misses the ellipse.
int64_t EllipseHalfWidth(int64_t a, int64_t b, int64_t v) {
  if (v < 0) v = -v;
  if (v >= b) return -1;
  // With an even width the pixel centres lie an odd number of half pixels from the middle, with an
  // odd width an even number. Width 4 thus allows u = 1 or 3.
  const int64_t parity = (a + 1) & 1;
  double fa = double(a), fb = double(b), fv = double(v);
  double q = fa * fa * (fb * fb - fv * fv) / (fb * fb);
  int64_t u = std::min<int64_t>(int64_t(std::sqrt(q)), a);
  // The floating-point root is only an estimate; it is lowered to the right parity here and
  // corrected in steps of 2 below. For a = b = 4 and v = 3 the root of 7 gives 2, then u = 1.
  if ((u & 1) != parity) --u;
  // With both sides below 2^15 each product stays below 2^60, so the sum of two cannot overflow.
  // Larger ellipses keep the floating-point result.
  if (a < 32768 && b < 32768) { // exact in 64 bits
    auto inside = [&](int64_t w) { return w * w * b * b + v * v * a * a <= a * a * b * b; };
    while (u >= 0 && !inside(u)) u -= 2;
    while (u + 2 < a && inside(u + 2)) u += 2;
  }
  return u < 0 ? -1 : u;
}

int64_t CeilDiv(int64_t n, int64_t d) { // d > 0
  // Integer division truncates toward zero, which already rounds a negative quotient up: 7 / 2
  // becomes 4 and -7 / 2 becomes -3.
  return n >= 0 ? (n + d - 1) / d : -((-n) / d);
}
} // namespace

TRegion TRegion::Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  TRegion out;
  if (right <= left || bottom <= top) return out;
  TSpan span{left, right};
  TRegionWriter(out).Add(top, bottom, &span, 1);
  return out;
}

namespace {
// The union of many short rectangles (rows of curved shapes, strips): every rectangle's rows
// go into buckets by row, each row's spans are sorted and merged. Linear in the rows
// covered; declines (false) when the rectangles are tall or spread over many empty rows,
// which the sweep handles better.
bool UnionByRows(const std::vector<TRect>& v, TRegion& out) {
  // Allows 16 rows per rectangle on average plus a fixed 4096, so 100 rectangles may cover 5696
  // rows. The list must not be empty, and declining leaves `out` untouched.
  const int64_t budget = 16 * int64_t(v.size()) + 4096;
  int64_t top = v[0].Top, bottom = v[0].Bottom, cells = 0;
  for (const TRect& r : v) {
    top = std::min<int64_t>(top, r.Top);
    bottom = std::max<int64_t>(bottom, r.Bottom);
    cells += int64_t(r.Bottom) - r.Top;
    if (cells > budget || bottom - top > budget) return false;
  }
  const size_t rows = size_t(bottom - top);
  // Counts are stored one place late so that the running sum turns them into start positions. Row
  // counts 2, 0, 3 give 0, 2, 2, 5, and row i owns the spans from first[i] up to first[i + 1].
  std::vector<uint32_t> first(rows + 1, 0);
  for (const TRect& r : v)
    for (int64_t y = r.Top; y < r.Bottom; ++y) ++first[size_t(y - top) + 1];
  for (size_t i = 0; i < rows; ++i) first[i + 1] += first[i];
  std::vector<TSpan> spans(static_cast<size_t>(cells));
  // A second copy serves as the moving write positions, because `first` is still needed to find
  // each row's slice.
  std::vector<uint32_t> fill(first.begin(), first.end() - 1);
  for (const TRect& r : v)
    for (int64_t y = r.Top; y < r.Bottom; ++y) spans[fill[size_t(y - top)]++] = {r.Left, r.Right};

  TRegionWriter writer(out);
  writer.Reserve(rows, spans.size());
  std::vector<TSpan> row;
  for (size_t i = 0; i < rows; ++i) {
    TSpan* b = spans.data() + first[i];
    TSpan* e = spans.data() + first[i + 1];
    if (b == e) continue;
    std::sort(b, e, [](const TSpan& a, const TSpan& c) { return a.Left < c.Left; });
    row.clear();
    for (TSpan* s = b; s != e; ++s) {
      // The <= also joins spans that merely touch, as the writer's input requires. The maximum
      // matters when a span lies inside an earlier one: [0, 9) and [2, 4) stay [0, 9).
      if (!row.empty() && s->Left <= row.back().Right)
        row.back().Right = std::max(row.back().Right, s->Right);
      else
        row.push_back(*s);
    }
    writer.Add(top + int64_t(i), top + int64_t(i) + 1, row);
  }
  return true;
}
} // namespace

namespace {
// Sweeps down through the rows where rectangles start or end. `active` holds the rectangles
// crossing the current band, sorted by their left edge.
TRegion UnionBySweep(TRect* first, TRect* last) {
  // Reorders the caller's array. It must hold at least one rectangle, and none may be empty.
  std::sort(first, last, [](const TRect& a, const TRect& b) { return a.Top < b.Top; });
  TRegion out;
  TRegionWriter writer(out);
  std::vector<TRect> active, incoming, merged;
  std::vector<TSpan> row;
  auto byLeft = [](const TRect& a, const TRect& b) { return a.Left < b.Left; };
  const size_t n = size_t(last - first);
  const TRect* v = first;
  size_t next = 0;
  int64_t y = v[0].Top;
  for (;;) {
    int64_t nextBottom = Infinity;
    // Drops finished rectangles and finds the earliest remaining bottom in the same pass. The
    // survivors keep their order, so `active` stays sorted by left edge.
    std::erase_if(active, [&](const TRect& r) {
      if (r.Bottom <= y) return true;
      nextBottom = std::min<int64_t>(nextBottom, r.Bottom);
      return false;
    });
    incoming.clear();
    // Testing for equality is enough because y stops at every top: a band ends no later than the
    // next top, and a gap jumps straight to it.
    while (next < n && v[next].Top == y) {
      incoming.push_back(v[next]);
      nextBottom = std::min<int64_t>(nextBottom, v[next].Bottom);
      ++next;
    }
    if (!incoming.empty()) {
      std::sort(incoming.begin(), incoming.end(), byLeft);
      merged.resize(active.size() + incoming.size());
      // Only the newcomers are sorted; merging them into the already sorted list avoids sorting
      // all active rectangles for every band.
      std::merge(active.begin(), active.end(), incoming.begin(), incoming.end(), merged.begin(),
                 byLeft);
      active.swap(merged);
    }
    int64_t nextTop = next < n ? v[next].Top : Infinity;
    if (active.empty()) {
      if (next == n) break;
      y = nextTop;
      continue;
    }
    row.clear();
    for (const TRect& r : active) {
      if (!row.empty() && r.Left <= row.back().Right)
        row.back().Right = std::max(row.back().Right, r.Right);
      else
        row.push_back({r.Left, r.Right});
    }
    // Both candidates lie below y, so each pass advances. Rectangles over rows 0 to 10 and 4 to 6
    // give bands 0 to 4, 4 to 6 and 6 to 10.
    int64_t y1 = std::min(nextTop, nextBottom);
    writer.Add(y, y1, row);
    y = y1;
  }
  return out;
}

// The sweep for many rectangles: coverage counts in a segment tree over the distinct left
// and right edges, so that adding or removing a rectangle costs O(log n) and each band
// lists its covered runs in O(runs log n), however many rectangles cross it.
class TCoverageTree {
public:
  // The edges must be sorted, distinct and at least two. Leaf i stands for the columns from
  // Edges[i] to Edges[i + 1], so edges 0, 10, 30 make two leaves. The root is node 1 and node k
  // has children 2k and 2k + 1.
  explicit TCoverageTree(std::vector<int32_t> edges)
      : Edges(std::move(edges)), Leaves(Edges.size() - 1), Count(4 * Leaves), Full(4 * Leaves),
        Any(4 * Leaves) {}

  // Both sides must be among the edges given to the constructor. A removal has to repeat the sides
  // of an earlier addition, so that it reaches the same nodes and cancels their counts.
  void Add(int32_t left, int32_t right, int delta) {
    size_t l = size_t(std::lower_bound(Edges.begin(), Edges.end(), left) - Edges.begin());
    size_t r = size_t(std::lower_bound(Edges.begin(), Edges.end(), right) - Edges.begin());
    Update(1, 0, Leaves, l, r, delta);
  }
  void Runs(std::vector<TSpan>& out) const {
    out.clear();
    Collect(1, 0, Leaves, out);
  }

private:
  void Update(size_t node, size_t lo, size_t hi, size_t l, size_t r, int delta) {
    if (r <= lo || hi <= l) return;
    if (l <= lo && hi <= r) {
      // A node wholly inside the range takes the count itself and its children are not told, which
      // keeps an update logarithmic. The flags are then recomputed from the bottom up as the
      // recursion returns.
      Count[node] += delta;
    } else {
      size_t mid = (lo + hi) / 2;
      Update(2 * node, lo, mid, l, r, delta);
      Update(2 * node + 1, mid, hi, l, r, delta);
    }
    bool leaf = hi - lo == 1;
    Full[node] = Count[node] > 0 || (!leaf && Full[2 * node] && Full[2 * node + 1]);
    Any[node] = Count[node] > 0 || (!leaf && (Any[2 * node] || Any[2 * node + 1]));
  }
  void Collect(size_t node, size_t lo, size_t hi, std::vector<TSpan>& out) const {
    if (!Any[node]) return;
    // A child's flags ignore counts held by its ancestors, but a counted ancestor is Full and ends
    // the descent here. A leaf with Any set is Full too, so the split below is reached only by
    // nodes with children.
    if (Full[node]) {
      // Neighbouring covered nodes are reported one after the other and joined here, otherwise the
      // band would hold touching spans.
      if (!out.empty() && out.back().Right == Edges[lo])
        out.back().Right = Edges[hi];
      else
        out.push_back({Edges[lo], Edges[hi]});
      return;
    }
    size_t mid = (lo + hi) / 2;
    Collect(2 * node, lo, mid, out);
    Collect(2 * node + 1, mid, hi, out);
  }

  // The declaration order matters: Leaves is computed from Edges, and the arrays are sized from
  // Leaves.
  std::vector<int32_t> Edges;
  size_t Leaves;
  std::vector<int32_t> Count;
  std::vector<char> Full, Any;
};

TRegion UnionByTree(std::vector<TRect>& v) {
  std::vector<int32_t> edges;
  edges.reserve(2 * v.size());
  for (const TRect& r : v) edges.push_back(r.Left), edges.push_back(r.Right);
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  TCoverageTree tree(std::move(edges));

  // The same rectangles are kept in two orders, by top for additions and by bottom for removals,
  // and the two are walked together.
  std::vector<TRect> ends = v;
  std::sort(v.begin(), v.end(), [](const TRect& a, const TRect& b) { return a.Top < b.Top; });
  std::sort(ends.begin(), ends.end(),
            [](const TRect& a, const TRect& b) { return a.Bottom < b.Bottom; });
  TRegion out;
  TRegionWriter writer(out);
  std::vector<TSpan> row;
  size_t next = 0, gone = 0;
  while (gone < ends.size()) {
    int64_t y = ends[gone].Bottom;
    if (next < v.size()) y = std::min<int64_t>(y, v[next].Top);
    // Every rectangle has positive height, so the ones ending at y were added at an earlier stop
    // and the counts cannot drop below zero.
    for (; gone < ends.size() && ends[gone].Bottom == y; ++gone)
      tree.Add(ends[gone].Left, ends[gone].Right, -1);
    for (; next < v.size() && v[next].Top == y; ++next) tree.Add(v[next].Left, v[next].Right, 1);
    if (gone == ends.size()) break;
    int64_t y1 = ends[gone].Bottom;
    if (next < v.size()) y1 = std::min<int64_t>(y1, v[next].Top);
    // In a gap between rectangles the tree returns no runs, and the writer ignores the empty row.
    tree.Runs(row);
    writer.Add(y, y1, row);
  }
  return out;
}
} // namespace

TRegion TRegion::FromRects(const std::vector<TRect>& rects) {
  // The union methods assume positive width and height, so empty and inverted rectangles are left
  // out first.
  std::vector<TRect> v;
  v.reserve(rects.size());
  for (const TRect& r : rects)
    if (r.Right > r.Left && r.Bottom > r.Top) v.push_back(r);
  TRegion out;
  if (v.empty() || UnionByRows(v, out)) return out;
  // The plain sweep walks every rectangle crossing each band: the sum, over the rectangles,
  // of the band edges each one spans. Take the tree when that would grow past n log n.
  std::vector<int32_t> ys;
  ys.reserve(2 * v.size());
  for (const TRect& r : v) ys.push_back(r.Top), ys.push_back(r.Bottom);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  // A rectangle whose top is the 1st distinct edge and whose bottom is the 4th adds 3, the bands
  // it crosses.
  int64_t sweepWork = 0;
  for (const TRect& r : v)
    sweepWork += std::lower_bound(ys.begin(), ys.end(), r.Bottom) -
                 std::lower_bound(ys.begin(), ys.end(), r.Top);
  const int64_t n = int64_t(v.size());
  // For 1000 rectangles the limit is 16 * 1000 * 10 = 160000. If they are nested with all tops and
  // bottoms distinct, the work is 1000000 and the tree is used.
  if (sweepWork <= 16 * n * int64_t(std::bit_width(uint64_t(n))))
    return UnionBySweep(v.data(), v.data() + v.size());
  return UnionByTree(v);
}

TRegion TRegion::Polygon(const TPoint* points, size_t count) {
  TRegion out;
  if (count < 3) return out;
  struct TEdge {
    int64_t X0, Y0, X1, Y1; // upper end first, Y1 > Y0
    // +1 when the outline runs down this edge, -1 when it runs up; the sum of these across a row
    // is the winding number.
    int Dir;
  };
  std::vector<TEdge> edges;
  edges.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const TPoint& a = points[i];
    const TPoint& b = points[(i + 1) % count];
    int64_t ax = std::clamp<int64_t>(a.X, -VertexLimit, VertexLimit);
    int64_t ay = std::clamp<int64_t>(a.Y, -VertexLimit, VertexLimit);
    int64_t bx = std::clamp<int64_t>(b.X, -VertexLimit, VertexLimit);
    int64_t by = std::clamp<int64_t>(b.Y, -VertexLimit, VertexLimit);
    // A horizontal edge crosses no row centre line, and dropping it keeps dy above zero in the
    // division below.
    if (ay == by) continue;
    if (ay < by)
      edges.push_back({ax, ay, bx, by, 1});
    else
      edges.push_back({bx, by, ax, ay, -1});
  }
  if (edges.empty()) return out;
  std::sort(edges.begin(), edges.end(), [](const TEdge& a, const TEdge& b) { return a.Y0 < b.Y0; });
  int64_t top = edges.front().Y0, bottom = top;
  for (const TEdge& e : edges) bottom = std::max(bottom, e.Y1);
  top = std::max<int64_t>(top, -RegionRasterLimit);
  bottom = std::min<int64_t>(bottom, RegionRasterLimit);

  // Row y is sampled along its centre line y + 0.5; an edge crossing it at xi starts or ends
  // the pixels from ceil(xi - 0.5) on.
  TRegionWriter writer(out);
  // Holds pointers into `edges`, which therefore must not be resized or sorted from here on.
  std::vector<const TEdge*> active;
  std::vector<std::pair<int64_t, int>> crossings;
  std::vector<TSpan> row;
  size_t next = 0;
  for (int64_t y = top; y < bottom; ++y) {
    // An edge counts for rows Y0 to Y1 - 1, so a vertex shared by two edges of one side is not
    // counted twice.
    std::erase_if(active, [y](const TEdge* e) { return e->Y1 <= y; });
    // Uses <= because the first row may have been raised to the raster limit, with edges starting
    // above it. Those that also end above it are skipped.
    while (next < edges.size() && edges[next].Y0 <= y) {
      if (edges[next].Y1 > y) active.push_back(&edges[next]);
      ++next;
    }
    crossings.clear();
    for (const TEdge* e : active) {
      int64_t dy = e->Y1 - e->Y0;
      // This is xi - 0.5 as a fraction over 2 * dy, free of rounding. For the edge from (0, 0) to
      // (4, 4) and y = 1 it is (-4 + 12) / 8 = 1, so pixels start at column 1.
      int64_t num = (2 * e->X0 - 1) * dy + (2 * y + 1 - 2 * e->Y0) * (e->X1 - e->X0);
      crossings.push_back({CeilDiv(num, 2 * dy), e->Dir});
    }
    std::sort(crossings.begin(), crossings.end());
    row.clear();
    int winding = 0;
    int64_t start = 0;
    for (size_t i = 0; i < crossings.size();) {
      int64_t x = crossings[i].first;
      int before = winding;
      // Crossings that round to the same column are summed before the winding is judged, so no
      // empty or touching spans arise. Any nonzero winding counts as inside.
      for (; i < crossings.size() && crossings[i].first == x; ++i) winding += crossings[i].second;
      if (before == 0 && winding != 0) start = x;
      if (before != 0 && winding == 0) row.push_back({int32_t(start), int32_t(x)});
    }
    writer.Add(y, y + 1, row);
  }
  return out;
}

TRegion TRegion::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  TRegion out;
  if (right <= left || bottom <= top) return out;
  const int64_t a = int64_t(right) - left, b = int64_t(bottom) - top;
  TRegionWriter writer(out);
  int64_t y0 = std::max<int64_t>(top, -RegionRasterLimit);
  int64_t y1 = std::min<int64_t>(bottom, RegionRasterLimit);
  for (int64_t y = y0; y < y1; ++y) {
    // The last argument is the row centre's distance from the ellipse's centre in half pixels. A
    // height of 4 gives -3, -1, 1, 3, and a 4 x 4 ellipse has rows 2, 4, 4 and 2 pixels wide.
    int64_t u = EllipseHalfWidth(a, b, 2 * (y - top) + 1 - b);
    if (u < 0) continue;
    // The parity of u makes both numerators even, so the halving is exact for negative coordinates
    // too.
    TSpan span{Clamp32((2 * int64_t(left) + a - 1 - u) / 2),
               Clamp32((2 * int64_t(left) + a - 1 + u) / 2 + 1)};
    writer.Add(y, y + 1, &span, 1);
  }
  return out;
}

TRegion TRegion::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ew,
                           int32_t eh) {
  if (right <= left || bottom <= top) return TRegion();
  // Corners larger than the rectangle shrink to its size.
  const int64_t a = std::min<int64_t>(ew, int64_t(right) - left);
  const int64_t b = std::min<int64_t>(eh, int64_t(bottom) - top);
  if (a < 1 || b < 1) return Rect(left, top, right, bottom);
  // Rows above the upper corner ellipses' centre line or below the lower ones' follow the
  // corner ellipse; the left corner gives the span's left end, its mirror image the right.
  TRegion out;
  TRegionWriter writer(out);
  int64_t y0 = std::max<int64_t>(top, -RegionRasterLimit);
  int64_t y1 = std::min<int64_t>(bottom, RegionRasterLimit);
  for (int64_t y = y0; y < y1; ++y) {
    TSpan span{left, right};
    int64_t v = 0;
    bool corner = false;
    if (2 * (y - top) + 1 < b) {
      v = 2 * (y - top) + 1 - b, corner = true;
    } else if (2 * (bottom - y) - 1 < b) {
      // Measures from the lower corner's centre: with b = 4 the bottom row gets v = 3, mirroring
      // the -3 of the top row.
      v = 2 * (y - bottom) + 1 + b, corner = true;
    }
    if (corner) {
      int64_t u = EllipseHalfWidth(a, b, v);
      if (u < 0) continue;
      int64_t l = (2 * int64_t(left) + a - 1 - u) / 2;
      // The right end mirrors the left one: for columns 0 to 10 an inset start of 1 ends at 9.
      span = {Clamp32(l), Clamp32(int64_t(left) + right - l)};
    }
    writer.Add(y, y + 1, &span, 1);
  }
  return out;
}

void TRegion::Union(const TRegion& other) {
  if (other.Empty()) return;
  if (Empty()) {
    *this = other;
    return;
  }
  *this = Combine(*this, other, OpUnion);
}

void TRegion::Intersect(const TRegion& other) {
  if (Empty()) return;
  if (other.Empty()) {
    *this = TRegion();
    return;
  }
  *this = Combine(*this, other, OpIntersect);
}

// Xor with itself leaves every row without spans, so the writer stores no bands and the result is
// empty.
void TRegion::Xor(const TRegion& other) {
  if (other.Empty()) return;
  if (Empty()) {
    *this = other;
    return;
  }
  *this = Combine(*this, other, OpXor);
}

TRect TRegion::Bounds() const {
  if (Empty()) return {0, 0, 0, 0};
  TRect r{std::numeric_limits<int32_t>::max(), FBands.front().Top,
          std::numeric_limits<int32_t>::min(), FBands.back().Bottom};
  // Rows are ordered, so the first and last band settle the height, but any band may reach
  // furthest sideways. Within a band its first and last spans are enough.
  for (const TBand& band : FBands) {
    r.Left = std::min(r.Left, Spans(band)[0].Left);
    r.Right = std::max(r.Right, Spans(band)[band.Count - 1].Right);
  }
  return r;
}

bool TRegion::Contains(int32_t x, int32_t y) const {
  // Finds the first band starting below y and steps back to the only candidate. With bands 0 to 5
  // and 8 to 10, y = 6 leads to the first, whose bottom then rules it out.
  auto band = std::upper_bound(FBands.begin(), FBands.end(), y,
                               [](int32_t v, const TBand& b) { return v < b.Top; });
  if (band == FBands.begin()) return false;
  --band;
  if (y >= band->Bottom) return false;
  const TSpan* first = Spans(*band);
  const TSpan* last = first + band->Count;
  const TSpan* s =
      std::upper_bound(first, last, x, [](int32_t v, const TSpan& sp) { return v < sp.Left; });
  // The same step back within the spans; the right end is exclusive.
  return s != first && x < (s - 1)->Right;
}

int64_t TRegion::Area() const {
  int64_t area = 0;
  for (const TBand& band : FBands) {
    int64_t width = 0;
    for (uint32_t i = 0; i < band.Count; ++i)
      width += int64_t(Spans(band)[i].Right) - Spans(band)[i].Left;
    area += width * (int64_t(band.Bottom) - band.Top);
  }
  return area;
}

// Adds to the list without clearing it. Shifted coordinates saturate at the 32-bit limits instead
// of wrapping, so a rectangle pushed past them can lose its width or height.
void TRegion::AppendRects(std::vector<TRect>& rects, int32_t dx, int32_t dy) const {
  for (const TBand& band : FBands)
    for (uint32_t i = 0; i < band.Count; ++i)
      rects.push_back({Clamp32(int64_t(Spans(band)[i].Left) + dx), Clamp32(int64_t(band.Top) + dy),
                       Clamp32(int64_t(Spans(band)[i].Right) + dx),
                       Clamp32(int64_t(band.Bottom) + dy)});
}

// Comparing bands and spans one by one is enough because equal rows are joined and spans do not
// touch.
bool TRegion::operator==(const TRegion& o) const {
  if (FBands.size() != o.FBands.size()) return false;
  for (size_t i = 0; i < FBands.size(); ++i) {
    const TBand &a = FBands[i], &b = o.FBands[i];
    if (a.Top != b.Top || a.Bottom != b.Bottom || a.Count != b.Count) return false;
    for (uint32_t k = 0; k < a.Count; ++k)
      if (Spans(a)[k].Left != o.Spans(b)[k].Left || Spans(a)[k].Right != o.Spans(b)[k].Right)
        return false;
  }
  return true;
}
