/*
 * Resizes images into targets that the caller has sized, by bilinear mixing, by Lanczos filtering
 * or by picking the nearest pixel. The first two work out per axis which source pixels feed each
 * target position and with what weight, then apply these tables to the rows, so the filter is not
 * evaluated again for every pixel. An empty target is left alone, and an empty source fills the
 * target with one fixed value.
 */
#include "picture/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Position of target pixel centre `i` in source coordinates, for n source and m target pixels.
double SourceCentre(int i, int n, int m) {
  // Centres lie half a pixel in. From 4 pixels to 2, target 0 falls on 0.5, midway between sources
  // 0 and 1. From 2 to 4 it falls on -0.25, outside the image, so the caller must clamp.
  return (i + 0.5) * double(n) / double(m) - 0.5;
}

struct TLinearTap {
  int I0, I1;
  uint32_t W1; // weight of I1 in 1/256
};

std::vector<TLinearTap> LinearTaps(int n, int m) {
  std::vector<TLinearTap> taps(static_cast<size_t>(m));
  for (int i = 0; i < m; ++i) {
    // Clamping repeats the edge pixel beyond the border; n must be at least 1. Only two source
    // pixels count per target, however strong the reduction: from 100 to 10, target 0 lies at 4.5
    // and mixes pixels 4 and 5.
    double c = std::clamp(SourceCentre(i, n, m), 0.0, double(n - 1));
    int i0 = int(c);
    // On the last source pixel both indices are the same, which keeps the read inside the row.
    int i1 = std::min(i0 + 1, n - 1);
    // Rounding can give 256, which means I1 alone; Mix then uses a weight of 0 for the other
    // pixel.
    taps[size_t(i)] = {i0, i1, uint32_t(std::lround((c - i0) * 256.0))};
  }
  return taps;
}

inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w1) {
  // Blue and red together, then green, each as 8.8 fixed point.
  uint32_t w0 = 256 - w1;
  // Blue times 256 still fits the 16 bits below red, so the two channels do not run into each
  // other. Fractions are cut off: 255 and 0 at weight 128 give 127. Alpha is masked out, so the
  // result has alpha 0.
  uint32_t rb = (((a & 0xFF00FF) * w0 + (b & 0xFF00FF) * w1) >> 8) & 0xFF00FF;
  uint32_t g = (((a & 0x00FF00) * w0 + (b & 0x00FF00) * w1) >> 8) & 0x00FF00;
  return rb | g;
}

double Lanczos3(double x) {
  x = std::fabs(x);
  // The formula would divide 0 by 0 here; its limit is 1.
  if (x < 1e-9) return 1.0;
  if (x >= 3.0) return 0.0;
  const double pi = 3.14159265358979323846;
  return 3.0 * std::sin(pi * x) * std::sin(pi * x / 3.0) / (pi * pi * x * x);
}

struct TContributors {
  std::vector<int> First;     // first source index per target pixel
  std::vector<int> Count;     // taps per target pixel
  std::vector<float> Weights; // Count taps each, packed with stride Stride
  int Stride = 0;
};

TContributors LanczosContributors(int n, int m) {
  TContributors c;
  double scale = double(m) / double(n);
  // From 100 pixels to 25 the stretch is 4, so the support is 12 source pixels to each side and
  // Stride is 26. When enlarging, the support stays 3.
  double stretch = scale < 1.0 ? 1.0 / scale : 1.0; // filter widens when shrinking
  double support = 3.0 * stretch;
  c.Stride = int(std::ceil(support)) * 2 + 2;
  c.First.resize(size_t(m));
  c.Count.resize(size_t(m));
  c.Weights.assign(size_t(m) * size_t(c.Stride), 0.0f);
  for (int i = 0; i < m; ++i) {
    double centre = (i + 0.5) / scale;
    // The range is cut at the image borders, so edge pixels have fewer taps.
    int lo = std::max(0, int(std::floor(centre - support)));
    int hi = std::min(n - 1, int(std::ceil(centre + support)));
    // More taps than Stride would write into the weights of the next target pixel.
    if (hi - lo + 1 > c.Stride) hi = lo + c.Stride - 1;
    double sum = 0;
    float* w = &c.Weights[size_t(i) * size_t(c.Stride)];
    for (int j = lo; j <= hi; ++j) {
      double v = Lanczos3((j + 0.5 - centre) / stretch);
      w[j - lo] = float(v);
      sum += v;
    }
    // Sampled weights, above all those cut at a border, do not add up to exactly 1. Without this
    // division the brightness would shift from pixel to pixel.
    if (sum != 0)
      for (int j = lo; j <= hi; ++j) w[j - lo] = float(w[j - lo] / sum);
    c.First[size_t(i)] = lo;
    c.Count[size_t(i)] = hi - lo + 1;
  }
  return c;
}

inline uint32_t ClampByte(float v) {
  // The filter has negative lobes, so sums can leave the byte range: 260.4 becomes 255 and -3
  // becomes 0 instead of spilling into other channels.
  return uint32_t(std::clamp(std::lround(v), 0L, 255L));
}
} // namespace

void SmoothResizeInto(const TBitmap32& source, TBitmap32& target) {
  const int w = source.Width(), h = source.Height(), W = target.Width(), H = target.Height();
  if (W == 0 || H == 0) return;
  if (w == 0 || h == 0) {
    target.Fill(0xFF000000u);
    return;
  }
  std::vector<TLinearTap> xs = LinearTaps(w, W), ys = LinearTaps(h, H);
  std::vector<uint32_t> row0(static_cast<size_t>(W)), row1(static_cast<size_t>(W));
  for (int y = 0; y < H; ++y) {
    const TLinearTap& ty = ys[size_t(y)];
    const TColor32* s0 = source.Row(ty.I0);
    const TColor32* s1 = source.Row(ty.I1);
    for (int x = 0; x < W; ++x) {
      const TLinearTap& tx = xs[size_t(x)];
      row0[size_t(x)] = Mix(s0[tx.I0], s0[tx.I1], tx.W1);
      row1[size_t(x)] = Mix(s1[tx.I0], s1[tx.I1], tx.W1);
    }
    TColor32* d = target.Row(y);
    // Mix returns alpha 0, so full alpha is set here.
    for (int x = 0; x < W; ++x) d[x] = Mix(row0[size_t(x)], row1[size_t(x)], ty.W1) | 0xFF000000u;
  }
}

void SmoothResizeKeyedInto(const TBitmap32& source, TColor32 key, TBitmap32& target) {
  const int w = source.Width(), h = source.Height(), W = target.Width(), H = target.Height();
  if (W == 0 || H == 0) return;
  // Both the key and the pixels are compared without alpha.
  key &= 0xFFFFFFu;
  if (w == 0 || h == 0) {
    target.Fill(key | 0xFF000000u);
    return;
  }
  std::vector<TLinearTap> xs = LinearTaps(w, W), ys = LinearTaps(h, H);
  for (int y = 0; y < H; ++y) {
    const TLinearTap& ty = ys[size_t(y)];
    const TColor32* rows[2] = {source.Row(ty.I0), source.Row(ty.I1)};
    const uint32_t wy[2] = {256 - ty.W1, ty.W1};
    TColor32* d = target.Row(y);
    for (int x = 0; x < W; ++x) {
      const TLinearTap& tx = xs[size_t(x)];
      const int ix[2] = {tx.I0, tx.I1};
      const uint32_t wx[2] = {256 - tx.W1, tx.W1};
      // Weights in 1/65536; the four sum to 65536.
      uint32_t opaque = 0, b = 0, g = 0, r = 0;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
          TColor32 p = rows[j][ix[i]];
          // A transparent pixel adds neither colour nor weight. Dividing by the opaque weight
          // below makes up for it: white with weight 40000 beside key pixels stays 255 and does
          // not darken.
          if ((p & 0xFFFFFFu) == key) continue;
          uint32_t weight = wy[j] * wx[i];
          opaque += weight;
          b += weight * BlueOf(p);
          g += weight * GreenOf(p);
          r += weight * RedOf(p);
        }
      // 32768 is half of 65536, so a pixel that is exactly half opaque is kept. The test also
      // rules out a division by zero below.
      if (opaque < 32768) {
        d[x] = key | 0xFF000000u;
        continue;
      }
      // The sums stay below 65536 * 255 each, so the rounding fits 32 bits.
      TColor32 c = Color32(uint8_t((r + opaque / 2) / opaque), uint8_t((g + opaque / 2) / opaque),
                           uint8_t((b + opaque / 2) / opaque));
      // An opaque pixel must not turn transparent by chance. Flipping the lowest bit changes the
      // colour by the least possible amount.
      if ((c & 0xFFFFFFu) == key) c ^= 1u;
      d[x] = c;
    }
  }
}

void StretchLanczos(const TBitmap32& source, TBitmap32& target) {
  const int w = source.Width(), h = source.Height(), W = target.Width(), H = target.Height();
  if (W == 0 || H == 0) return;
  if (w == 0 || h == 0) {
    target.Fill(0);
    return;
  }
  TContributors cx = LanczosContributors(w, W), cy = LanczosContributors(h, H);
  // Horizontal pass into four float channels per pixel, kept for the few source rows that
  // the current target row needs, then the vertical pass.
  const size_t rowFloats = size_t(W) * 4, slots = size_t(cy.Stride);
  // Source row y lives in slot y % slots. A target row needs at most Stride consecutive rows, so
  // they never share a slot: with 8 slots, rows 5 to 12 take 5, 6, 7, 0 to 4.
  std::vector<float> ring(rowFloats * slots);
  // -1 matches no row number, so every slot starts out as empty.
  std::vector<int> held(slots, -1);
  // The pointer returned holds good until another row takes the same slot, so the caller uses it
  // up before asking for the next one.
  auto horizontal = [&](int y) -> const float* {
    float* out = &ring[size_t(y) % slots * rowFloats];
    if (held[size_t(y) % slots] == y) return out;
    held[size_t(y) % slots] = y;
    const TColor32* s = source.Row(y);
    for (int x = 0; x < W; ++x) {
      const float* wt = &cx.Weights[size_t(x) * size_t(cx.Stride)];
      float acc[4] = {0, 0, 0, 0};
      const TColor32* p = s + cx.First[size_t(x)];
      for (int k = 0; k < cx.Count[size_t(x)]; ++k) {
        uint32_t c = p[k];
        // Each channel, alpha included, is filtered on its own; colours are not weighted by alpha.
        for (int ch = 0; ch < 4; ++ch) acc[ch] += wt[k] * float((c >> (8 * ch)) & 0xFF);
      }
      for (int ch = 0; ch < 4; ++ch) out[x * 4 + ch] = acc[ch];
    }
    return out;
  };
  std::vector<float> acc(rowFloats);
  for (int y = 0; y < H; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    const float* wt = &cy.Weights[size_t(y) * size_t(cy.Stride)];
    for (int k = 0; k < cy.Count[size_t(y)]; ++k) {
      const float* m = horizontal(cy.First[size_t(y)] + k);
      for (size_t i = 0; i < rowFloats; ++i) acc[i] += wt[k] * m[i];
    }
    TColor32* d = target.Row(y);
    for (int x = 0; x < W; ++x) {
      uint32_t c = 0;
      // Clamping waits until both passes are done, so that overshoot from the first can still
      // cancel out in the second.
      for (int ch = 0; ch < 4; ++ch) c |= ClampByte(acc[size_t(x) * 4 + size_t(ch)]) << (8 * ch);
      d[x] = c;
    }
  }
}

void StretchNearest(const TBitmap32& source, TBitmap32& target) {
  const int w = source.Width(), h = source.Height(), W = target.Width(), H = target.Height();
  if (W == 0 || H == 0) return;
  if (w == 0 || h == 0) {
    target.Fill(0);
    return;
  }
  std::vector<int> xs(static_cast<size_t>(W));
  // Source pixel under the target pixel's centre, in whole numbers: from 4 to 2 it picks 1 and 3,
  // from 2 to 4 it picks 0, 0, 1, 1. As 2x + 1 is below 2W, the index stays below w.
  for (int x = 0; x < W; ++x) xs[size_t(x)] = int((int64_t(2 * x + 1) * w) / (int64_t(2) * W));
  for (int y = 0; y < H; ++y) {
    const TColor32* s = source.Row(int((int64_t(2 * y + 1) * h) / (int64_t(2) * H)));
    TColor32* d = target.Row(y);
    for (int x = 0; x < W; ++x) d[x] = s[xs[size_t(x)]];
  }
}
