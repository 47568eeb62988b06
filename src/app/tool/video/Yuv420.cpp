#include "app/tool/video/Yuv420.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {
// BT.709's coefficients scaled to the studio range, in 1/65536.
constexpr int32_t YR = 11966, YG = 40254, YB = 4064;
constexpr int32_t UR = -6596, UG = -22189, UB = 28785;
constexpr int32_t VR = 28785, VG = -26145, VB = -2640;

inline uint8_t Clamp8(int32_t v) {
  return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}
} // namespace

void ConvertToYuv420(const TBitmap32& frame, const TYuvPlanes& planes, int firstPair,
                     int endPair) {
  const int w = frame.Width();
  for (int pair = firstPair; pair < endPair; ++pair) {
    const uint8_t* top = reinterpret_cast<const uint8_t*>(frame.Row(2 * pair));
    const uint8_t* bottom = reinterpret_cast<const uint8_t*>(frame.Row(2 * pair + 1));
    uint8_t* y0 = planes.Data[0] + size_t(2 * pair) * size_t(planes.Stride[0]);
    uint8_t* y1 = y0 + planes.Stride[0];
    uint8_t* u = planes.Data[1] + size_t(pair) * size_t(planes.Stride[1]);
    uint8_t* v = planes.Data[2] + size_t(pair) * size_t(planes.Stride[2]);
    for (int x = 0; x < w; ++x) {
      const uint8_t* a = top + 4 * x;
      const uint8_t* b = bottom + 4 * x;
      y0[x] = uint8_t((YR * a[2] + YG * a[1] + YB * a[0] + (16 << 16) + 32768) >> 16);
      y1[x] = uint8_t((YR * b[2] + YG * b[1] + YB * b[0] + (16 << 16) + 32768) >> 16);
    }
    for (int x = 0; x < w / 2; ++x) {
      const uint8_t* a = top + 8 * x;
      const uint8_t* b = bottom + 8 * x;
      const int32_t B = a[0] + a[4] + b[0] + b[4];
      const int32_t G = a[1] + a[5] + b[1] + b[5];
      const int32_t R = a[2] + a[6] + b[2] + b[6];
      u[x] = Clamp8((UR * R + UG * G + UB * B + (128 << 18) + (1 << 17)) >> 18);
      v[x] = Clamp8((VR * R + VG * G + VB * B + (128 << 18) + (1 << 17)) >> 18);
    }
  }
}

void ConvertToYuv420(const TBitmap32& frame, const TYuvPlanes& planes, int threads) {
  const int pairs = frame.Height() / 2;
  // A band of at least 32 row pairs is worth a thread.
  const int bands = std::clamp(std::min(threads, pairs / 32), 1, 16);
  if (bands == 1) return ConvertToYuv420(frame, planes, 0, pairs);
  std::vector<std::thread> workers;
  workers.reserve(size_t(bands - 1));
  for (int i = 1; i < bands; ++i)
    workers.emplace_back([&, i] {
      ConvertToYuv420(frame, planes, pairs * i / bands, pairs * (i + 1) / bands);
    });
  ConvertToYuv420(frame, planes, 0, pairs / bands);
  for (std::thread& t : workers) t.join();
}
