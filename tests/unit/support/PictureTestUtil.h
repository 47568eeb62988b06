#pragma once
// Fixtures shared by the living-picture tests: small pictures written as .qvp files.
#include <gtest/gtest.h>

#include <string>

#include <cstdio>

#include "TestScratch.h"
#include "core/Bitmap32.h"
#include "picture/Graphics.h"
#include "picture/PictureWriter.h"
#include "platform/Files.h"
#include "platform/System.h"

namespace PictureTest {
// The image blocks of a picture file hold what the platform decoder reads; BMP data keeps
// the tests exact and independent of a JPEG encoder.
inline std::string Image(int width, int height, TColor32 color = Color32(40, 90, 160)) {
  return EncodeBmp(TBitmap32(width, height, color));
}

// The start of a JPEG whose frame header claims the given size.
inline std::string JpegHeader(int width, int height) {
  const unsigned char bytes[] = {0xFF,
                                 0xD8,
                                 0xFF,
                                 0xE0,
                                 0x00,
                                 0x04,
                                 0x00,
                                 0x00,
                                 0xFF,
                                 0xC0,
                                 0x00,
                                 0x0B,
                                 0x08,
                                 uint8_t(height >> 8),
                                 uint8_t(height),
                                 uint8_t(width >> 8),
                                 uint8_t(width),
                                 0x01,
                                 0x01,
                                 0x11,
                                 0x00};
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

inline TWaveParam Wave(int32_t amplitude, int32_t direction, int32_t cycle = 360) {
  TWaveParam w = TWaveParam::Defaults();
  w.Amplitude = amplitude;
  w.Direction = direction;
  w.Cycle = cycle;
  return w;
}

// A 16 x 12 picture: rows 0..5 dry, rows 6..8 area 1, rows 9..11 area 2; every field set.
inline TPictureContent SampleContent() {
  TPictureContent c;
  c.Title = "Lake at dusk";
  c.Description = "Reeds, a jetty, a boat";
  c.PreviewImage = Image(8, 6);
  c.PictureImage = Image(16, 12);
  for (int i = 0; i < WaveSlots; ++i) c.Waves[size_t(i)] = Wave(10 + i, i % 6, 360 + i);
  c.Waves[1].Reflection = 1;
  c.Waves[2].Jitter = 3;
  c.AreaMap = {16, 12, 16 * 6 * 10 + 0, 16 * 3 * 10 + 1, 16 * 3 * 10 + 2};
  c.Weather = {2, 300, 5, 80, 12, 7};
  c.Sounds[0].SetFileName("waves.wav");
  c.Sounds[0].PlayMode = 0;
  c.Sounds[1].SetFileName("gull.wav");
  c.Sounds[1].PlayMode = 1;
  c.Sounds[1].Interval = 5;
  c.Sounds[1].MaxInterval = 20;
  c.ObjectText = "[Obj0]\r\nMotion=1\r\n";
  c.BuildText = "[BuildScr],Filename=lake.scr,MusicFile=,Music=1,Sound=0,,[BuildExe],"
                "Filename=,\"MusicFile=my tune.mid\",Music=0,Sound=1,";
  c.ExtraWaveCount = 4;
  return c;
}

// A file in the system temporary folder, removed when the test ends.
class TTempFile {
public:
  explicit TTempFile(const std::string& name)
      : Path(Platform::TempPath() + TestScratchName("lagoon-") + "-" + name) {}
  ~TTempFile() { std::remove(Path.c_str()); }
  const std::string& Write(const std::string& bytes) {
    EXPECT_TRUE(Platform::WriteWholeFile(Path, bytes));
    return Path;
  }
  std::string Path;
};
} // namespace PictureTest
