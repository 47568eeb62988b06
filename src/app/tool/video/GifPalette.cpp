/*
 * Turns frames into a small palette and then into indices of it. Count adds each frame's pixels to
 * a coarse colour histogram. Make splits the occupied histogram cells into boxes, takes each box's
 * weighted mean as an entry, and then tabulates the nearest entry for every cell of a finer colour
 * grid. Map dithers a pixel and looks it up in that table, so Make has to run after the frames are
 * counted and before Map, which would otherwise index an empty table.
 */
#include "app/tool/video/GifPalette.h"

#include <algorithm>

namespace {
constexpr int HistogramBits = 5, MapBits = 6;
constexpr int HistogramSize = 1 << (3 * HistogramBits), MapSize = 1 << (3 * MapBits);

// The ordered dither's offsets, in 1/64 of its span, centred on 0.
constexpr int Bayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                             {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                             {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                             {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
// The dither's span in levels of 255: about the distance between neighbouring colours of a
// palette of 255 spread over what a picture holds.
constexpr int DitherSpan = 16;

struct TBin {
  int R, G, B; // the bin's centre, 0 to 255
  uint64_t Count;
};

// Count, Error, Axis and Mean are derived from Bins by Measure and are stale after Bins changes
// until it runs again.
struct TBox {
  std::vector<TBin> Bins;
  uint64_t Count = 0;
  double Error = 0; // the weighted squared distance of its bins from their mean
  int Axis = 0;     // the channel of the largest spread
  double Mean[3] = {0, 0, 0};
};

int Channel(const TBin& b, int axis) {
  return axis == 0 ? b.R : axis == 1 ? b.G : b.B;
}

// The spread of a channel is the sum of w*v*v less the sum of w*v times the mean. Bins at 4 and 12
// with counts 3 and 1 have mean 6 and spread 192 - 24 * 6 = 48, the same as 3 * 4 + 1 * 36.
void Measure(TBox& box) {
  double sum[3] = {0, 0, 0}, square[3] = {0, 0, 0};
  box.Count = 0;
  for (const TBin& b : box.Bins) {
    box.Count += b.Count;
    for (int a = 0; a < 3; ++a) {
      const double v = Channel(b, a), w = double(b.Count);
      sum[a] += v * w;
      square[a] += v * v * w;
    }
  }
  box.Error = 0;
  double widest = -1;
  for (int a = 0; a < 3; ++a) {
    box.Mean[a] = box.Count ? sum[a] / double(box.Count) : 0;
    const double spread = box.Count ? square[a] - sum[a] * box.Mean[a] : 0;
    box.Error += spread;
    if (spread > widest) {
      widest = spread;
      box.Axis = a;
    }
  }
}
} // namespace

TGifPalette::TGifPalette() : FCounts(HistogramSize, 0) {}

void TGifPalette::Count(const TBitmap32& frame) {
  constexpr int Shift = 8 - HistogramBits;
  const TColor32* p = frame.Bits();
  for (size_t i = 0, n = frame.PixelCount(); i < n; ++i) {
    const uint32_t c = p[i];
    const uint32_t r = (c >> 16 & 255) >> Shift, g = (c >> 8 & 255) >> Shift, b = (c & 255) >> Shift;
    // Red is in the top five bits: 0xFF8040 reduces to 31, 16 and 8, which is cell 31 * 1024 + 16
    // * 32 + 8 = 32264. Make unpacks the index the same way.
    ++FCounts[(r << (2 * HistogramBits)) | (g << HistogramBits) | b];
  }
}

void TGifPalette::Make(int colours) {
  colours = std::clamp(colours, 1, 255);
  constexpr int Mask = (1 << HistogramBits) - 1, Half = 1 << (7 - HistogramBits);
  std::vector<TBox> boxes(1);
  for (int i = 0; i < HistogramSize; ++i)
    if (FCounts[size_t(i)])
      boxes[0].Bins.push_back({((i >> (2 * HistogramBits)) << (8 - HistogramBits)) + Half,
                               (((i >> HistogramBits) & Mask) << (8 - HistogramBits)) + Half,
                               ((i & Mask) << (8 - HistogramBits)) + Half, FCounts[size_t(i)]});
  Measure(boxes[0]);
  // The box whose colours lie farthest from their mean is cut in two at the weighted median
  // of its widest channel, until there are enough.
  while (int(boxes.size()) < colours) {
    size_t worst = boxes.size();
    for (size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].Bins.size() > 1 && (worst == boxes.size() || boxes[i].Error > boxes[worst].Error))
        worst = i;
    // A box of one bin cannot be cut, so a picture with fewer occupied cells than `colours` ends
    // here with a smaller palette.
    if (worst == boxes.size()) break;
    TBox& box = boxes[worst];
    const int axis = box.Axis;
    std::sort(box.Bins.begin(), box.Bins.end(), [axis](const TBin& a, const TBin& b) {
      return Channel(a, axis) < Channel(b, axis);
    });
    // The cut stays between 1 and size - 1, so neither half is empty. Counts 1, 5, 1, 1 (8 in all)
    // stop at cut 2, where 2 * 6 >= 8, and leave two bins on each side.
    uint64_t below = 0;
    size_t cut = 1;
    for (; cut < box.Bins.size() - 1; ++cut) {
      below += box.Bins[cut - 1].Count;
      if (2 * below >= box.Count) break;
    }
    TBox upper;
    upper.Bins.assign(box.Bins.begin() + std::ptrdiff_t(cut), box.Bins.end());
    box.Bins.resize(cut);
    // `box` refers into `boxes`, so it has to be measured before push_back, which may move the
    // vector's storage.
    Measure(box);
    Measure(upper);
    boxes.push_back(std::move(upper));
  }
  FEntries.fill(0xFF000000u);
  FSize = 0;
  for (const TBox& box : boxes) {
    if (!box.Count) continue;
    const auto level = [](double v) { return uint32_t(std::clamp(int(v + 0.5), 0, 255)); };
    FEntries[size_t(FSize++)] =
        0xFF000000u | level(box.Mean[0]) << 16 | level(box.Mean[1]) << 8 | level(box.Mean[2]);
  }
  if (FSize == 0) FSize = 1; // no frame counted: black

  // The nearest entry of every cell of the map.
  FNearest.assign(MapSize, 0);
  constexpr int Step = 1 << (8 - MapBits), Centre = Step / 2;
  for (int i = 0; i < MapSize; ++i) {
    const int r = ((i >> (2 * MapBits)) & ((1 << MapBits) - 1)) * Step + Centre;
    const int g = ((i >> MapBits) & ((1 << MapBits) - 1)) * Step + Centre;
    const int b = (i & ((1 << MapBits) - 1)) * Step + Centre;
    int best = 0, bestDistance = 1 << 30;
    for (int k = 0; k < FSize; ++k) {
      const uint32_t e = FEntries[size_t(k)];
      const int dr = r - int(e >> 16 & 255), dg = g - int(e >> 8 & 255), db = b - int(e & 255);
      // Green weighs most and blue least, roughly as the eye sees them. The largest sum, 7 * 255 *
      // 255, stays below the starting 1 << 30, and a tie keeps the lower index.
      const int d = 2 * dr * dr + 4 * dg * dg + db * db;
      if (d < bestDistance) {
        bestDistance = d;
        best = k;
      }
    }
    FNearest[size_t(i)] = uint8_t(best);
  }
}

void TGifPalette::Map(const TBitmap32& frame, uint8_t* indices, int stride) const {
  constexpr int Shift = 8 - MapBits;
  for (int y = 0; y < frame.Height(); ++y) {
    const TColor32* row = frame.Row(y);
    uint8_t* out = indices + size_t(y) * size_t(stride);
    const int* bayer = Bayer[y & 7];
    for (int x = 0; x < frame.Width(); ++x) {
      const uint32_t c = row[x];
      // The offset runs from -8 (matrix value 0) to 7 (value 63: 1008 / 64 - 8). It depends on the
      // pixel's position alone.
      const int d = (bayer[x & 7] * DitherSpan) / 64 - DitherSpan / 2;
      const int r = std::clamp(int(c >> 16 & 255) + d, 0, 255) >> Shift;
      const int g = std::clamp(int(c >> 8 & 255) + d, 0, 255) >> Shift;
      const int b = std::clamp(int(c & 255) + d, 0, 255) >> Shift;
      out[x] = FNearest[size_t(r << (2 * MapBits) | g << MapBits | b)];
    }
  }
}
