#pragma once
// The pictures the benchmarks show: a gradient JPEG, and a living picture made of it whose
// lower 45 % is one water area, written to the temporary folder.
#include <string>

#include "core/Bitmap32.h"
#include "picture/PictureWriter.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/posix/ImageFiles.h"

inline std::string GradientJpeg(int w, int h) {
  TBitmap32 image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.Pixel(x, y) = Color32(uint8_t(x * 255 / w), uint8_t(y * 255 / h), uint8_t(x ^ y));
  std::string data, error;
  Platform::EncodeJpeg(image, 90, data, error);
  return data;
}

// `reflection` mirrors the land into the water. Returns the file's path.
inline std::string LivingPictureFile(int w, int h, bool reflection) {
  TPictureContent c;
  c.PictureImage = GradientJpeg(w, h);
  c.PreviewImage = GradientJpeg(160, 120);
  for (TWaveParam& wave : c.Waves) wave = TWaveParam::Defaults();
  c.Waves[0].Reflection = reflection ? 1 : 0;
  const int land = h * 55 / 100;
  c.AreaMap = {w, h, w * land * 10, w * (h - land) * 10 + 1};
  const std::string path = Platform::TempPath() + "lagoon-bench-" + std::to_string(w) + "x" +
                           std::to_string(h) + (reflection ? "-r" : "") + ".qvp";
  Platform::WriteWholeFile(path, EncodePicture(c));
  return path;
}
