// Picture decoding on both systems (libjpeg/libpng on Linux, WIC under Wine, GIFs by the reader
// of both): the same small files give the same pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ImageHeader.h"
#include "platform/Codec.h"

namespace {
// 16 x 8, every pixel #3366CC.
const std::vector<uint8_t> Jpeg = {
    0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01,
    0x00, 0x01, 0x00, 0x00, 0xFF, 0xDB, 0x00, 0x43, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF, 0xDB, 0x00, 0x43, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF, 0xC0,
    0x00, 0x11, 0x08, 0x00, 0x08, 0x00, 0x10, 0x03, 0x01, 0x11, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11,
    0x01, 0xFF, 0xC4, 0x00, 0x15, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0xFF, 0xC4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xC4,
    0x00, 0x15, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x09, 0xFF, 0xC4, 0x00, 0x14, 0x11, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xDA, 0x00, 0x0C, 0x03,
    0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3F, 0x00, 0x83, 0xD7, 0x81, 0x3B, 0xC0, 0x7F, 0xFF,
    0xD9,
};
// 2 x 2 RGBA: red, green at alpha 128 / blue at alpha 0, white.
const std::vector<uint8_t> Png = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xB6, 0x0D,
    0x24, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0,
    0x1F, 0x08, 0x1B, 0x18, 0xC0, 0x34, 0x10, 0x00, 0x00, 0x3F, 0xD7, 0x08, 0x79, 0x8F, 0x13, 0x8A,
    0x8A, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82,
};
// Logical screen 8 x 6; one 4 x 4 red frame at (2, 1) whose top-left pixel is transparent.
const std::vector<uint8_t> Gif = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x08, 0x00, 0x06, 0x00, 0x80, 0x00, 0x00,
    0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x01,
    0x00, 0x2C, 0x02, 0x00, 0x01, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00, 0x02, 0x0A,
    0x0C, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x05, 0x00, 0x3B,
};

// An empty vector may hand over a null pointer with size 0, and the decoder has to refuse that
// like other bad input.
bool Decode(const std::vector<uint8_t>& data, TBitmap32& image, std::string& error) {
  return Platform::DecodeImage(data.data(), data.size(), image, error);
}

TEST(Codec, JpegIsOpaque) {
  TBitmap32 image;
  std::string error;
  ASSERT_TRUE(Decode(Jpeg, image, error)) << error;
  ASSERT_EQ(image.Width(), 16);
  ASSERT_EQ(image.Height(), 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      TColor32 c = image.Pixel(x, y);
      // JPEG stores no alpha, so the decoder has to fill in 255. The colours get a tolerance of 3
      // because the conversion from luma and chroma rounds, and decoders may round differently.
      EXPECT_EQ(AlphaOf(c), 255);
      EXPECT_NEAR(RedOf(c), 0x33, 3);
      EXPECT_NEAR(GreenOf(c), 0x66, 3);
      EXPECT_NEAR(BlueOf(c), 0xCC, 3);
    }
}

TEST(Codec, PngKeepsAlpha) {
  TBitmap32 image;
  std::string error;
  ASSERT_TRUE(Decode(Png, image, error)) << error;
  ASSERT_EQ(image.Width(), 2);
  ASSERT_EQ(image.Height(), 2);
  EXPECT_EQ(image.Pixel(0, 0), Color32(255, 0, 0, 255));
  // Green stays at 255 beside an alpha of 128, so the colours are not multiplied by alpha; a
  // premultiplied pixel would hold 128.
  EXPECT_EQ(image.Pixel(1, 0), Color32(0, 255, 0, 128));
  // Only alpha is compared here, since the colour of a fully transparent pixel has no visible
  // effect.
  EXPECT_EQ(AlphaOf(image.Pixel(0, 1)), 0);
  EXPECT_EQ(image.Pixel(1, 1), Color32(255, 255, 255, 255));
}

TEST(Codec, GifFirstFrameOnItsLogicalScreen) {
  TBitmap32 image;
  std::string error;
  ASSERT_TRUE(Decode(Gif, image, error)) << error;
  // The picture has the size of the logical screen, 8 x 6, and not that of its 4 x 4 frame.
  ASSERT_EQ(image.Width(), 8);
  ASSERT_EQ(image.Height(), 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      // The frame starts at (2, 1) and covers x 2 to 5 and y 1 to 4. Pixels outside it, and the
      // transparent one inside, must be zero in all four channels.
      bool inFrame = x >= 2 && x < 6 && y >= 1 && y < 5;
      bool transparent = x == 2 && y == 1;
      TColor32 want = inFrame && !transparent ? Color32(255, 0, 0) : 0;
      EXPECT_EQ(image.Pixel(x, y), want) << x << "," << y;
    }
}

TEST(Codec, BadInputIsRefusedWithAReason) {
  std::vector<uint8_t> hugeScreen = Gif;
  // Bytes 6 to 9 of a GIF are the width and height of the logical screen, two bytes each.
  hugeScreen[6] = hugeScreen[7] = hugeScreen[8] = hugeScreen[9] = 0xFF; // 65535 x 65535
  // 40 bytes hold the PNG signature and the complete header chunk, which end at 33, but no pixel
  // data; the size is readable and the decoding itself has to fail.
  std::vector<uint8_t> cutPng(Png.begin(), Png.begin() + 40);
  // The GIF signature and screen descriptor take 13 bytes, so this one ends a byte short of them.
  std::vector<uint8_t> cutGif(Gif.begin(), Gif.begin() + 12);
  const std::vector<uint8_t> cases[] = {{},     {'x', 'y', 'z'}, hugeScreen,
                                        cutPng, cutGif,          {'B', 'M', 0, 0}};
  for (const auto& data : cases) {
    TBitmap32 image;
    std::string error;
    EXPECT_FALSE(Decode(data, image, error)) << data.size();
    EXPECT_FALSE(error.empty());
  }
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  // Takes ints so that computed values such as height >> 8 can stand in the braces, where a
  // narrowing to uint8_t would not compile; each value is cut to its low eight bits here.
  return std::vector<uint8_t>(values.begin(), values.end());
}

// A BMP header of the given size, 24 bits per pixel, with one row of pixel data.
std::vector<uint8_t> BmpHeader(uint32_t width, uint32_t height) {
  // 14 bytes of file header and 40 of info header, then 64 bytes of zero as pixel data.
  std::vector<uint8_t> b(54 + 64, 0);
  auto put = [&](size_t at, uint32_t v) {
    // BMP numbers are stored with the low byte first.
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, uint32_t(b.size()));
  put(10, 54);
  put(14, 40);
  // Sizes are passed unsigned but stored as signed 32-bit fields, so uint32_t(-5) as height is
  // read as -5, a picture of five rows stored from the top down.
  put(18, width);
  put(22, height);
  b[26] = 1;
  b[28] = 24;
  return b;
}

// A PNG signature and header chunk claiming the given size, and nothing after it.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG numbers have the high byte first, the reverse of BMP.
  for (uint32_t v : {width, height})
    for (int i = 3; i >= 0; --i) b.push_back(uint8_t(v >> (8 * i)));
  // Eight bits per channel, colour type 6 for RGBA, three zeros for compression, filter and
  // interlacing, and four zeros in the place of the checksum. The size tests below read the header
  // in spite of that checksum.
  for (int v : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(uint8_t(v));
  return b;
}

// The sample GIF with its frame's descriptor set to the given size.
std::vector<uint8_t> GifWithFrame(int width, int height) {
  std::vector<uint8_t> b = Gif;
  // Before the frame's size come 13 bytes of header and screen, 6 of palette, 8 of graphic
  // control, the separator at 27, and left and top at 28 to 31. Width and height follow with the
  // low byte first.
  b[32] = uint8_t(width);
  b[33] = uint8_t(width >> 8);
  b[34] = uint8_t(height);
  b[35] = uint8_t(height >> 8);
  return b;
}

// A JPEG whose frame header, behind stray bytes and fill bytes that libjpeg steps over,
// claims the given size.
std::vector<uint8_t> JpegBehindStrayBytes(int width, int height) {
  // After the start marker come two stray bytes, FF 00, which is no marker, a fill byte before an
  // application segment of length 4, and one more stray byte. Only then does the frame header FF
  // C2 follow, with the height before the width and the high byte first. A reader that expects a
  // marker right after each segment misses it.
  return Bytes({0xFF, 0xD8, 0x12, 0x34, 0xFF, 0x00, 0xFF, 0xFF, 0xE1, 0x00, 0x04, 0xAB, 0xCD,
                0x99, 0xFF, 0xC2, 0x00, 0x0B, 0x08, height >> 8, height & 255, width >> 8,
                width & 255, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9});
}

// Damaged files that crashed or hung the decoders: each is refused with a message.
TEST(Codec, DamagedFilesAreRefusedWithAMessage) {
  // The sizes sit at the ends of the signed range. -2^31 has no positive counterpart in 32 bits,
  // so negating it overflows, and 2^31 - 1 rows of four bytes are far more than 32 bits can count.
  const struct {
    const char* Name;
    std::vector<uint8_t> Data;
  } cases[] = {
      {"GIF frame of width 0", GifWithFrame(0, 4)},
      {"GIF frame of height 0", GifWithFrame(4, 0)},
      {"BMP of height -2^31", BmpHeader(1, 0x80000000u)},
      {"BMP of width -2^31", BmpHeader(0x80000000u, 1)},
      {"BMP of height 2^31 - 1", BmpHeader(1, 0x7FFFFFFFu)},
  };
  for (const auto& c : cases) {
    TBitmap32 image;
    std::string error;
    EXPECT_FALSE(Decode(c.Data, image, error)) << c.Name;
    EXPECT_FALSE(error.empty()) << c.Name;
  }
}

// Small files claiming a huge picture are refused from their headers, before any pixel
// buffer exists.
TEST(Codec, HugePicturesAreRefusedFromTheirHeaders) {
  std::vector<uint8_t> secondFrame = Gif;
  // The closing byte is taken off, which leaves 50 bytes, and the image descriptor with its data
  // and a new closing byte is appended from offset 27. The second descriptor therefore starts at
  // 50, and its width is at 55 and 56.
  secondFrame.pop_back();
  secondFrame.insert(secondFrame.end(), Gif.begin() + 27, Gif.end()); // a second frame
  secondFrame[50 + 5] = secondFrame[50 + 6] = 0xFF;
  // Two limits are at work: 16384 for a side and 8192 * 8192 = 67108864 for the pixels. 16385 x 1
  // breaks only the first and 8193 x 8192 only the second. For a GIF the frames count as well,
  // also those behind the first.
  const struct {
    const char* Name;
    std::vector<uint8_t> Data;
  } cases[] = {
      {"JPEG 16384 x 16384", JpegBehindStrayBytes(16384, 16384)},
      {"JPEG 16385 x 1", JpegBehindStrayBytes(16385, 1)},
      {"PNG 16384 x 16384", PngHeader(16384, 16384)},
      {"PNG 8193 x 8192", PngHeader(8193, 8192)},
      {"PNG 1 x 2^31", PngHeader(1, 0x80000000u)},
      {"GIF frame 16384 x 16384", GifWithFrame(16384, 16384)},
      {"GIF second frame 65535 x 4", secondFrame},
      {"BMP 16384 x -16384", BmpHeader(16384, uint32_t(-16384))},
  };
  for (const auto& c : cases) {
    TBitmap32 image;
    std::string error;
    EXPECT_FALSE(Decode(c.Data, image, error)) << c.Name;
    // Several of these files lack pixel data and would fail in a decoder anyway. Asking for this
    // wording shows that the size was the reason.
    EXPECT_NE(error.find("too large"), std::string::npos) << c.Name << ": " << error;
    EXPECT_TRUE(image.Empty()) << c.Name;
  }
}

TEST(Codec, HeaderSizesAndLimits) {
  // Width and height are 64 bits wide so that 2^31, the height of the last case, is held as a
  // positive number.
  const struct {
    const char* Name;
    std::vector<uint8_t> Data;
    int64_t Width, Height;
    bool Refused;
  } cases[] = {
      {"JPEG", Jpeg, 16, 8, false},
      {"JPEG behind stray bytes", JpegBehindStrayBytes(300, 200), 300, 200, false},
      {"JPEG at the side limit", JpegBehindStrayBytes(16384, 4096), 16384, 4096, false},
      {"PNG", Png, 2, 2, false},
      {"PNG at the pixel limit", PngHeader(8192, 8192), 8192, 8192, false},
      {"PNG above the pixel limit", PngHeader(8192, 8193), 8192, 8193, true},
      {"GIF", Gif, 8, 6, false},
      {"GIF with a huge frame", GifWithFrame(20000, 2), 8, 6, true},
      {"BMP top-down", BmpHeader(3, uint32_t(-5)), 3, 5, false},
      {"BMP of height -2^31", BmpHeader(1, 0x80000000u), 1, 0x80000000ll, true},
  };
  // Reading the size and judging it are separate steps: the size is reported for refused pictures
  // too, and CheckImageHeader returns an empty text when it accepts one. The GIF with a huge frame
  // reports its 8 x 6 screen, yet is refused for the frame's width of 20000.
  for (const auto& c : cases) {
    int64_t width = 0, height = 0;
    ASSERT_TRUE(ReadImageHeaderSize(c.Data.data(), c.Data.size(), width, height)) << c.Name;
    EXPECT_EQ(width, c.Width) << c.Name;
    EXPECT_EQ(height, c.Height) << c.Name;
    EXPECT_EQ(!CheckImageHeader(c.Data.data(), c.Data.size()).empty(), c.Refused) << c.Name;
  }
  int64_t width = 0, height = 0;
  // Bytes without a known signature give no size at all.
  EXPECT_FALSE(ReadImageHeaderSize("xyz", 3, width, height));
  EXPECT_FALSE(ReadImageHeaderSize(Jpeg.data(), 100, width, height)); // cut before the frame
}
// Frames beside the logical screen (the fixture's frame moved to x = 8 and beyond, or y = 6)
// are read without touching pixels that are not there; what is kept lies on the screen.
TEST(Codec, GifFramesBesideTheScreenKeepNoPixels) {
  // Column 8 is the first one right of the 8 pixel wide screen and row 6 the first below it, so
  // the frame misses the screen in all four combinations.
  for (int left : {8, 200}) {
    for (int top : {1, 6}) {
      std::vector<uint8_t> data = Gif;
      // Setting the low byte is enough, because the high bytes of left and top are zero in the
      // sample.
      data[28] = uint8_t(left);
      data[30] = uint8_t(top);
      Platform::TGifData gif;
      std::string error;
      // Either outcome is accepted: a refusal with a message, or frames cut to the screen.
      if (!Platform::DecodeGifFrames(data.data(), data.size(), gif, error)) {
        EXPECT_FALSE(error.empty());
        continue;
      }
      for (const auto& f : gif.Frames) {
        // The number of indices has to match the size after cutting, or code that walks the frame
        // by its width and height would read past the end. A frame with nothing left on the screen
        // has a side of 0 and no indices.
        EXPECT_EQ(f.Indices.size(), size_t(f.Width) * size_t(f.Height)) << left << "," << top;
        EXPECT_LE(f.Left + f.Width, gif.Width);
        EXPECT_LE(f.Top + f.Height, gif.Height);
      }
    }
  }
}
} // namespace
