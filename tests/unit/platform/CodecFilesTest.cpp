// Pictures and animated GIFs as other programs write them (ImageMagick, giflib, a CMYK JPEG
// writer: fixtures/make-fixtures.sh), decoded by the system's decoders (libjpeg-turbo and
// libpng on Linux, WIC under Wine; GIFs by the one reader of both) to the same pixels, and GIF
// frames composed as ImageMagick composes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../support/ObjectTestUtil.h"
#include "core/Random.h"
#include "picture/AnimObjects.h"
#include "picture/objects/GifCompositor.h"
#include "platform/Codec.h"
#include "platform/Files.h"

namespace {
std::string Fixture(const std::string& name) {
  return std::string(LAGOON_SOURCE_DIR) + "/tests/unit/fixtures/" + name;
}

struct TSample {
  int X, Y;
  int R, G, B, A;
};

// The four squares of the still fixtures, at their centres.
const std::vector<TSample> Colours = {
    {8, 8, 255, 0, 0, 255}, {24, 8, 0, 160, 80, 255}, {8, 24, 30, 60, 200, 255},
    {24, 24, 200, 180, 40, 255}};
const std::vector<TSample> Greys = {
    {8, 8, 0, 0, 0, 255}, {24, 8, 85, 85, 85, 255}, {8, 24, 170, 170, 170, 255},
    {24, 24, 255, 255, 255, 255}};
// #12F0 8000 7F00, #0010 FE10 A0A0, #FFFF 0000 0000, #3333 C0C0 6666 in eight bits.
const std::vector<TSample> Colours16 = {
    {8, 8, 19, 128, 127, 255}, {24, 8, 0, 253, 160, 255}, {8, 24, 255, 0, 0, 255},
    {24, 24, 51, 192, 102, 255}};

// The colours with the yellow square's left half transparent and its right half at `alpha`.
std::vector<TSample> WithAlpha(std::vector<TSample> s, int alpha) {
  s.pop_back();
  s.push_back({20, 24, 0, 0, 0, 0});
  s.push_back({28, 24, 200, 180, 40, alpha});
  return s;
}

struct TStillCase {
  const char* File;
  std::vector<TSample> Samples;
  int Tolerance;
};

TEST(CodecFiles, PicturesOfEveryKindDecodeToTheirColours) {
  std::vector<TSample> greyAlpha = Greys;
  greyAlpha.back() = {20, 24, 0, 0, 0, 0};
  greyAlpha.push_back({28, 24, 255, 255, 255, 255});
  // A transparent colour: black, and red.
  std::vector<TSample> greyKey = Greys, colourKey = Colours;
  greyKey.front().A = colourKey.front().A = 0;
  const TStillCase cases[] = {
      {"rgb.jpg", Colours, 6},
      {"rgb-progressive.jpg", Colours, 6},
      {"grey.jpg", Greys, 4},
      {"ycck.jpg", Colours, 8},
      {"cmyk-adobe.jpg", Colours, 8},
      {"cmyk-plain.jpg", Colours, 8},
      {"rgb.png", Colours, 0},
      {"rgb-interlaced.png", Colours, 0},
      {"rgba-interlaced.png", WithAlpha(Colours, 128), 1},
      {"grey.png", Greys, 0},
      {"grey-2bit.png", Greys, 0},
      {"grey16.png", Greys, 0},
      {"grey-alpha.png", greyAlpha, 0},
      {"rgb16.png", Colours16, 1},
      {"rgb16-nogamma.png", Colours16, 1},
      {"rgba16.png", WithAlpha(Colours, 128), 1},
      {"palette.png", Colours, 0},
      {"palette-2bit.png", Colours, 0},
      {"grey-trns.png", greyKey, 0},
      {"rgb-trns.png", colourKey, 0},
      {"palette-alpha.png", WithAlpha(Colours, 255), 0},
      {"interlaced.gif", Colours, 0},
      {"rgb.bmp", Colours, 0},
  };
  for (const TStillCase& c : cases) {
    SCOPED_TRACE(c.File);
    TBitmap32 image;
    std::string error;
    const bool decoded =
        Platform::DecodeImageFile(Fixture(std::string("image/") + c.File), image, error);
    EXPECT_TRUE(decoded) << error;
    EXPECT_EQ(image.Width(), 32);
    EXPECT_EQ(image.Height(), 32);
    if (!decoded || image.Width() != 32 || image.Height() != 32) continue;
    for (const TSample& s : c.Samples) {
      const TColor32 p = image.Pixel(s.X, s.Y);
      SCOPED_TRACE(testing::Message() << "at " << s.X << "," << s.Y);
      EXPECT_NEAR(AlphaOf(p), s.A, c.Tolerance);
      if (s.A == 0) continue; // the colour of a transparent pixel is of no account
      EXPECT_NEAR(RedOf(p), s.R, c.Tolerance);
      EXPECT_NEAR(GreenOf(p), s.G, c.Tolerance);
      EXPECT_NEAR(BlueOf(p), s.B, c.Tolerance);
    }
  }
}

// Row by row, a picture gives the pixels of its whole decoding, in order, and stops where the
// caller asks; a file that does not decode is refused with the same message.
TEST(CodecFiles, RowsAreThePixelsOfTheWholeDecodingAndStopWhenAsked) {
  for (const char* file : {"rgb.jpg", "rgb-progressive.jpg", "grey.jpg", "ycck.jpg",
                           "cmyk-adobe.jpg", "rgb.png", "interlaced.gif", "rgb.bmp"}) {
    SCOPED_TRACE(file);
    const std::string path = Fixture(std::string("image/") + file);
    TBitmap32 whole;
    std::string error;
    ASSERT_TRUE(Platform::DecodeImageFile(path, whole, error)) << error;
    int next = 0, mismatches = 0;
    ASSERT_TRUE(Platform::DecodeImageFileRows(
        path,
        [&](int y, const TColor32* pixels, int width, int height) {
          EXPECT_EQ(y, next++);
          EXPECT_EQ(width, whole.Width());
          EXPECT_EQ(height, whole.Height());
          for (int x = 0; x < width && y < whole.Height(); ++x)
            mismatches += pixels[x] != whole.Pixel(x, y);
          return true;
        },
        error))
        << error;
    EXPECT_EQ(next, whole.Height());
    EXPECT_EQ(mismatches, 0);
    next = 0;
    EXPECT_TRUE(Platform::DecodeImageFileRows(
        path, [&](int y, const TColor32*, int, int) { return ++next, y < 2; }, error));
    EXPECT_EQ(next, 3);
  }
  std::string jpeg;
  ASSERT_TRUE(Platform::ReadWholeFile(Fixture("image/rgb.jpg"), jpeg));
  const std::string damaged = ::testing::TempDir() + "codec-rows-damaged.jpg";
  ASSERT_TRUE(Platform::WriteWholeFile(damaged, jpeg.substr(0, 4) + std::string(40, '\x55')));
  TBitmap32 image;
  std::string whole, rows;
  EXPECT_FALSE(Platform::DecodeImageFile(damaged, image, whole));
  EXPECT_FALSE(Platform::DecodeImageFileRows(
      damaged, [](int, const TColor32*, int, int) { return true; }, rows));
  EXPECT_FALSE(whole.empty());
  EXPECT_EQ(rows, whole);
  Platform::DeleteFile(damaged);
}

// The frames of a GIF fixture as ImageMagick composes them, RGBA.
std::vector<std::vector<uint8_t>> ComposedFrames(const std::string& name, int w, int h) {
  std::string data;
  EXPECT_TRUE(Platform::ReadWholeFile(Fixture("gif/" + name + ".rgba"), data));
  const size_t frame = size_t(w) * size_t(h) * 4;
  std::vector<std::vector<uint8_t>> frames;
  for (size_t at = 0; frame > 0 && at + frame <= data.size(); at += frame)
    frames.emplace_back(data.begin() + ptrdiff_t(at), data.begin() + ptrdiff_t(at + frame));
  return frames;
}

// Differences of a composed canvas from an RGBA frame: where the frame is transparent the
// canvas keeps its key colour (nothing is drawn there), elsewhere it holds the opaque colour.
// The first few are described in `where`.
int Differences(const TBitmap32& canvas, const std::vector<uint8_t>& rgba, std::string& where) {
  int count = 0;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      const uint8_t* p = &rgba[(size_t(y) * size_t(canvas.Width()) + size_t(x)) * 4];
      const TColor32 want = p[3] == 0 ? TGifCompositor::KeyColor : Color32(p[0], p[1], p[2], 255);
      const TColor32 got = canvas.Pixel(x, y);
      if (got == want) continue;
      if (++count <= 3) {
        char text[96];
        std::snprintf(text, sizeof text, " (%d,%d) is %08X, not %08X;", x, y, unsigned(got),
                      unsigned(want));
        where += text;
      }
    }
  return count;
}

const char* const Gifs[] = {
    "im-dispose-background", "im-dispose-none", "im-dispose-previous", "im-own-palette",
    "im-optimized",          "im-interlaced",   "giflib-frames",  "im-extensions",
};

TEST(CodecFiles, GifFramesAreComposedAsImageMagickComposesThem) {
  for (const char* name : Gifs) {
    SCOPED_TRACE(name);
    Platform::TGifData gif;
    std::string error;
    ASSERT_TRUE(Platform::DecodeGifFile(Fixture(std::string("gif/") + name + ".gif"), gif, error))
        << error;
    const int w = gif.Width, h = gif.Height;
    const auto frames = ComposedFrames(name, w, h);
    ASSERT_GE(frames.size(), 3u);
    ASSERT_EQ(gif.Frames.size(), frames.size());
    TGifCompositor compositor;
    compositor.Reset(std::move(gif));
    TBitmap32 canvas(w, h);
    // Every frame in turn, then the loop starts again.
    for (size_t i = 0; i <= frames.size(); ++i) {
      const size_t f = i % frames.size();
      compositor.Show(int(f), canvas);
      std::string where;
      EXPECT_EQ(Differences(canvas, frames[f], where), 0) << "frame " << f << ":" << where;
    }
  }
}

TEST(CodecFiles, AGifPictureIsItsFirstFrame) {
  for (const char* name : Gifs) {
    SCOPED_TRACE(name);
    TBitmap32 image;
    std::string error;
    ASSERT_TRUE(Platform::DecodeImageFile(Fixture(std::string("gif/") + name + ".gif"), image,
                                          error))
        << error;
    const auto frames = ComposedFrames(name, image.Width(), image.Height());
    ASSERT_FALSE(frames.empty());
    int wrong = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) {
        const uint8_t* p = &frames[0][(size_t(y) * size_t(image.Width()) + size_t(x)) * 4];
        const TColor32 want = p[3] == 0 ? 0 : Color32(p[0], p[1], p[2], 255);
        wrong += image.Pixel(x, y) != want;
      }
    EXPECT_EQ(wrong, 0);
  }
}

// A GIF object over a grey picture shows each frame in its time, transparent where
// ImageMagick's frame is, in its colours elsewhere: no frame paints its transparent colour.
TEST(CodecFiles, AGifObjectShowsEachFrameInItsTime) {
  using namespace ObjectTest;
  for (const char* name :
       {"im-dispose-background", "im-dispose-previous", "im-optimized", "im-extensions"}) {
    SCOPED_TRACE(name);
    TAnimObjects objects;
    // 40 x 30 at (0, 0) of a 40 x 30 picture; each frame lasts 100 ms.
    objects.LoadFromText(Section(0, {"ObjType=GIF", "Filename=" + Fixture(std::string("gif/") +
                                                                         name + ".gif"),
                                     "PosLeft=20", "PosTop=15"}));
    Rng::SetState(7);
    objects.Restart(40, 30, 40, 30);
    const auto frames = ComposedFrames(name, 40, 30);
    ASSERT_EQ(frames.size(), 3u);
    const TColor32 grey = Color32(48, 48, 48);
    for (uint32_t t : {50u, 150u, 250u, 350u}) {
      objects.Tick(t);
      TBitmap32 picture(40, 30, grey);
      objects.DrawVisible(picture);
      const auto& rgba = frames[(t / 100) % 3];
      int wrong = 0;
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
          const uint8_t* p = &rgba[(size_t(y) * 40 + size_t(x)) * 4];
          const TColor32 want = p[3] == 0 ? grey : Color32(p[0], p[1], p[2]);
          wrong += (picture.Pixel(x, y) & 0xFFFFFFu) != (want & 0xFFFFFFu);
        }
      EXPECT_EQ(wrong, 0) << "at " << t << " ms";
    }
  }
}
} // namespace
