// The GIF reader of both builds, on GIFs made here byte by byte with an LZW writer of the
// test's own (any minimum code size, clear codes where asked, a full table cleared or kept).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/GifReader.h"
#include "picture/objects/GifCompositor.h"
#include "picture/objects/GifEncoder.h"

namespace {
std::string U16(int v) {
  return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}

std::string SubBlocks(const std::string& bytes) {
  std::string out;
  for (size_t at = 0; at < bytes.size(); at += 255) {
    const size_t n = std::min<size_t>(255, bytes.size() - at);
    out += char(n);
    out += bytes.substr(at, n);
  }
  return out + '\0';
}

// What the LZW writer does when its table is full, and how often it clears on its own.
struct TLzwStyle {
  TLzwStyle(bool clearWhenFull = true, int clearEvery = 0, bool endCode = true)
      : ClearWhenFull(clearWhenFull), ClearEvery(clearEvery), EndCode(endCode) {}
  bool ClearWhenFull; // false: goes on with 12-bit codes and no new entries
  int ClearEvery;     // a clear code after this many codes (0: never)
  bool EndCode;
};

// The codes of `pixels`, LSB first, as GIF's LZW: the code width grows by one when the
// decoder's next entry reaches 2^width.
std::string Lzw(const std::vector<uint8_t>& pixels, int minCodeSize, TLzwStyle style = {}) {
  const unsigned clear = 1u << minCodeSize, end = clear + 1;
  std::string bytes;
  uint32_t acc = 0;
  int bits = 0, width = minCodeSize + 1, codes = 0;
  unsigned next = clear + 2;
  std::map<uint32_t, unsigned> table;
  auto write = [&](unsigned code) {
    acc |= code << bits;
    bits += width;
    while (bits >= 8) {
      bytes += char(acc & 0xFF);
      acc >>= 8;
      bits -= 8;
    }
  };
  auto restart = [&]() {
    write(clear);
    table.clear();
    next = clear + 2;
    width = minCodeSize + 1;
    codes = 0;
  };
  restart();
  if (!pixels.empty()) {
    unsigned current = pixels[0];
    for (size_t i = 1; i <= pixels.size(); ++i) {
      const uint32_t key = i < pixels.size() ? (current << 8) | pixels[i] : 0;
      if (i < pixels.size() && table.count(key)) {
        current = table[key];
        continue;
      }
      write(current);
      if (next >= (1u << width) && width < 12) ++width;
      if (i == pixels.size()) break;
      if (next < 4096) table[key] = next++;
      ++codes;
      if ((next == 4096 && style.ClearWhenFull) || (style.ClearEvery && codes >= style.ClearEvery))
        restart();
      current = pixels[i];
    }
  }
  if (style.EndCode) write(end);
  if (bits > 0) bytes += char(acc & 0xFF);
  return bytes;
}

std::string Table(const std::vector<uint32_t>& colors) {
  std::string out;
  for (uint32_t c : colors) out += {char(c >> 16), char(c >> 8), char(c)};
  return out;
}

// 2^(bits + 1) colours: the table size field of a header or descriptor.
int TableField(size_t n) {
  int bits = 0;
  while ((size_t(2) << bits) < n) ++bits;
  return bits;
}

std::string Header(int w, int h, const std::vector<uint32_t>& global = {0xFF0000, 0x00FF00,
                                                                        0x0000FF, 0xFFFFFF}) {
  std::string out = "GIF89a" + U16(w) + U16(h);
  out += char(global.empty() ? 0 : 0x80 | TableField(global.size()));
  out += std::string("\0\0", 2);
  return out + Table(global);
}

std::string Control(int disposal, int delay, int transparent) {
  return std::string("\x21\xF9\x04", 3) + char((disposal << 2) | (transparent >= 0 ? 1 : 0)) +
         U16(delay) + char(transparent >= 0 ? transparent : 0) + '\0';
}

// ImageMagick's own application extension, as it writes it for a PNG with a gamma chunk.
const std::string Application =
    std::string("\x21\xFF\x0BImageMagick", 14) + SubBlocks("gamma=0.45455");
const std::string Comment = std::string("\x21\xFE", 2) + SubBlocks("made by hand");
const std::string PlainText = std::string("\x21\x01\x0C", 3) + std::string(12, '\1') +
                              SubBlocks("hi");

// An image descriptor, its table and its codes; `pixels` in the order stored.
std::string Image(int left, int top, int width, int height, const std::vector<uint8_t>& pixels,
                  const std::vector<uint32_t>& local = {}, bool interlaced = false,
                  int minCodeSize = 2, TLzwStyle style = {}) {
  std::string out = "\x2C" + U16(left) + U16(top) + U16(width) + U16(height);
  out += char((local.empty() ? 0 : 0x80 | TableField(local.size())) | (interlaced ? 0x40 : 0));
  out += Table(local);
  out += char(minCodeSize);
  return out + SubBlocks(Lzw(pixels, minCodeSize, style));
}

TGifData Read(const std::string& file, bool expectOk = true) {
  TGifData gif;
  std::string error;
  const bool ok = ReadGifFrames(file.data(), file.size(), gif, error);
  EXPECT_EQ(ok, expectOk) << error;
  EXPECT_EQ(error.empty(), ok) << error;
  return gif;
}

std::vector<uint8_t> Noise(size_t n, unsigned modulo, uint32_t seed) {
  std::vector<uint8_t> v(n);
  for (auto& b : v) {
    seed = seed * 1103515245u + 12345u;
    b = uint8_t((seed >> 16) % modulo);
  }
  return v;
}

// Extensions between a frame's control extension and its image leave the control extension
// in force for that image; a plain text block takes it for itself.
TEST(GifReader, ExtensionsBetweenTheControlExtensionAndTheImage) {
  const struct {
    const char* Name;
    std::string Between;
    bool Governs;
  } cases[] = {
      {"nothing", "", true},
      {"ImageMagick's application extension", Application, true},
      {"a comment", Comment, true},
      {"a comment and two application extensions", Comment + Application + Application, true},
      {"plain text", PlainText, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string red = Image(0, 0, 2, 1, {0, 0}), figure = Image(0, 0, 2, 1, {2, 1});
    const std::string file = Header(2, 1) + Control(2, 20, 1) + c.Between + red +
                             Control(2, 30, 1) + c.Between + figure + red + ";";
    const TGifData gif = Read(file);
    ASSERT_EQ(gif.Frames.size(), 3u);
    for (int i : {0, 1}) {
      EXPECT_EQ(gif.Frames[i].TransparentIndex, c.Governs ? 1 : -1) << i;
      EXPECT_EQ(gif.Frames[i].Disposal, c.Governs ? 2 : 0) << i;
      EXPECT_EQ(gif.Frames[i].Delay, c.Governs ? (i ? 30 : 20) : 0) << i;
    }
    // A control extension governs one image only.
    EXPECT_EQ(gif.Frames[2].TransparentIndex, -1);
    EXPECT_EQ(gif.Frames[2].Delay, 0);
    EXPECT_EQ(gif.Frames[1].Indices, (std::vector<uint8_t>{2, 1}));
  }
}

// Each disposal method, read and composed: frame 0 paints 4 red pixels, frame 1 two green
// ones at x = 1 with the disposal under test, frame 2 one blue pixel at x = 3.
TEST(GifReader, DisposalMethods) {
  const TColor32 red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu,
                 none = TGifCompositor::KeyColor;
  const struct {
    int Disposal;
    TColor32 Where1;
  } cases[] = {{0, green}, {1, green}, {2, none}, {3, red}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Disposal);
    const std::string file = Header(4, 1) + Control(1, 10, -1) + Image(0, 0, 4, 1, {0, 0, 0, 0}) +
                             Control(c.Disposal, 10, -1) + Image(1, 0, 2, 1, {1, 1}) +
                             Control(0, 10, -1) + Image(3, 0, 1, 1, {2}) + ";";
    TGifData gif = Read(file);
    ASSERT_EQ(gif.Frames.size(), 3u);
    EXPECT_EQ(gif.Frames[1].Disposal, c.Disposal);
    TGifCompositor compositor;
    compositor.Reset(std::move(gif));
    TBitmap32 canvas(4, 1);
    compositor.Show(2, canvas);
    EXPECT_EQ(canvas.Pixel(0, 0), red);
    EXPECT_EQ(canvas.Pixel(1, 0), c.Where1);
    EXPECT_EQ(canvas.Pixel(2, 0), c.Where1);
    EXPECT_EQ(canvas.Pixel(3, 0), blue);
  }
}

// The transparent index paints nothing, in the frames and in the still picture; local
// tables serve their frame alone.
TEST(GifReader, TransparentIndexesAndLocalTables) {
  const std::vector<uint32_t> local = {0x101010, 0x202020, 0x303030, 0x404040};
  for (int transparent : {0, 1}) {
    for (bool ownTable : {false, true}) {
      SCOPED_TRACE(std::to_string(transparent) + (ownTable ? " local" : " global"));
      const std::string file = Header(4, 2) + Control(0, 0, transparent) +
                               Image(0, 0, 3, 1, {0, 1, 2}, ownTable ? local : std::vector<uint32_t>{}) +
                               Image(0, 1, 2, 1, {3, 0}) + ";";
      const TGifData gif = Read(file);
      ASSERT_EQ(gif.Frames.size(), 2u);
      EXPECT_EQ(gif.Frames[0].TransparentIndex, transparent);
      EXPECT_EQ(gif.Frames[0].LocalColors, ownTable ? local : std::vector<uint32_t>{});
      EXPECT_TRUE(gif.Frames[1].LocalColors.empty());
      EXPECT_EQ(gif.GlobalColors, (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));

      TBitmap32 still;
      std::string error;
      ASSERT_TRUE(ReadGifPicture(file.data(), file.size(), still, error)) << error;
      ASSERT_EQ(still.Width(), 4);
      ASSERT_EQ(still.Height(), 2);
      const std::vector<uint32_t>& colors = ownTable ? local : gif.GlobalColors;
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(still.Pixel(x, 0), x == transparent ? 0u : 0xFF000000u | colors[size_t(x)]) << x;
      EXPECT_EQ(still.Pixel(3, 0), 0u);
      for (int x = 0; x < 4; ++x) EXPECT_EQ(still.Pixel(x, 1), 0u) << "only the first frame";
    }
  }
  // Neither a local nor a global table: nothing to paint with.
  const std::string bare = Header(2, 1, {}) + Image(0, 0, 2, 1, {0, 1}) + ";";
  TBitmap32 still;
  std::string error;
  EXPECT_FALSE(ReadGifPicture(bare.data(), bare.size(), still, error));
  EXPECT_EQ(error, "GIF: no colour table");
  EXPECT_EQ(Read(bare).Frames.size(), 1u);
}

// A still picture takes the frame's size for a side the screen does not state, within the
// picture limits.
TEST(GifReader, AStillPictureWithoutAScreenSize) {
  const std::string small = Header(0, 0) + Image(0, 0, 3, 2, {1, 1, 1, 2, 2, 2}) + ";";
  TBitmap32 still;
  std::string error;
  ASSERT_TRUE(ReadGifPicture(small.data(), small.size(), still, error)) << error;
  EXPECT_EQ(still.Width(), 3);
  EXPECT_EQ(still.Height(), 2);
  EXPECT_EQ(still.Pixel(2, 1), 0xFF0000FFu);
  // 16384 x 1 and a screen 16384 high: a picture of 16384 x 16384.
  const std::string tall = Header(0, 16384) + Image(0, 0, 16384, 1, {1}) + ";";
  EXPECT_FALSE(ReadGifPicture(tall.data(), tall.size(), still, error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

// Frames reaching past the screen keep their part on it, interlaced ones too; a frame wholly
// beside it keeps no pixels but stays a frame (its delay counts).
TEST(GifReader, FramesPastTheScreenAreClipped) {
  std::vector<uint8_t> stored(4 * 8);
  for (size_t i = 0; i < stored.size(); ++i) stored[i] = uint8_t(i % 32);
  for (bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced ? "interlaced" : "progressive");
    // Row r of the frame as stored: in pass order when interlaced.
    std::vector<int> rowOrder;
    for (int r = 0; r < 8; r += interlaced ? 8 : 1) rowOrder.push_back(r);
    if (interlaced)
      for (int r : {4, 2, 6, 1, 3, 5, 7}) rowOrder.push_back(r);
    std::vector<uint8_t> logical(stored.size());
    for (size_t i = 0; i < 8; ++i)
      std::copy_n(&stored[i * 4], 4, &logical[size_t(rowOrder[i]) * 4]);
    const std::string file = Header(5, 6) + Image(3, 2, 4, 8, stored, {}, interlaced, 5) +
                             Control(0, 40, -1) + Image(9, 0, 2, 2, {1, 1, 1, 1}) + ";";
    const TGifData gif = Read(file);
    ASSERT_EQ(gif.Frames.size(), 2u);
    const TGifFrameData& f = gif.Frames[0];
    EXPECT_EQ(f.Left, 3);
    EXPECT_EQ(f.Top, 2);
    ASSERT_EQ(f.Width, 2);
    ASSERT_EQ(f.Height, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 2; ++x)
        EXPECT_EQ(f.Indices[size_t(y * 2 + x)], logical[size_t(y * 4 + x)]) << x << "," << y;
    EXPECT_EQ(gif.Frames[1].Width, 0);
    EXPECT_TRUE(gif.Frames[1].Indices.empty());
    EXPECT_EQ(gif.Frames[1].Delay, 40);
  }
}

// The codes as every writer may put them: each minimum code size, clear codes anywhere, a
// table filled to 4096 entries and then cleared or kept, runs that use the code being made.
TEST(GifReader, LzwCodes) {
  const std::vector<uint8_t> noise = Noise(96 * 96, 256, 3); // fills the table several times
  std::vector<uint8_t> runs(96 * 96);
  for (size_t i = 0; i < runs.size(); ++i) runs[i] = uint8_t((i / 700) % 4);
  const struct {
    const char* Name;
    int MinCodeSize;
    unsigned Colors;
    const std::vector<uint8_t>* Base;
    TLzwStyle Style;
  } cases[] = {
      {"code size 1", 1, 2, &noise, {}},
      {"code size 2", 2, 4, &noise, {}},
      {"code size 3", 3, 8, &noise, {}},
      {"code size 5", 5, 32, &noise, {}},
      {"code size 8, a full table cleared", 8, 256, &noise, {}},
      {"code size 8, a full table kept", 8, 256, &noise, {false}},
      {"code size 2, a full table kept", 2, 4, &noise, {false}},
      {"a clear code after every code", 4, 16, &noise, {true, 1}},
      {"a clear code every 300 codes", 8, 256, &noise, {true, 300}},
      {"long runs", 2, 4, &runs, {}},
      {"long runs, a full table kept", 2, 4, &runs, {false}},
      {"no end code", 3, 8, &noise, {true, 0, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<uint8_t> pixels(c.Base->size());
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t((*c.Base)[i] % c.Colors);
    const std::string file = Header(96, 96) + Image(0, 0, 96, 96, pixels, {}, false, c.MinCodeSize, c.Style) +
                             Image(0, 0, 1, 1, {3}) + ";";
    const TGifData gif = Read(file);
    ASSERT_EQ(gif.Frames.size(), 2u);
    EXPECT_TRUE(gif.Frames[0].Indices == pixels);
    EXPECT_EQ(gif.Frames[1].Indices, std::vector<uint8_t>{3});
  }
  // The writer of the tool (9-bit codes, a clear code every 250) reads back as written.
  TGifData written;
  written.Width = 37;
  written.Height = 20;
  written.GlobalColors = {0x000000, 0xFFFFFF};
  TGifFrameData f;
  f.Width = 37;
  f.Height = 20;
  f.Disposal = 3;
  f.TransparentIndex = 200;
  f.Indices = Noise(37 * 20, 256, 9);
  written.Frames = {f};
  const TGifData gif = Read(EncodeGif(written));
  ASSERT_EQ(gif.Frames.size(), 1u);
  EXPECT_TRUE(gif.Frames[0].Indices == f.Indices);
  EXPECT_EQ(gif.Frames[0].TransparentIndex, 200);
  EXPECT_EQ(gif.Frames[0].Disposal, 3);
}

// Codes that end early or name no string: the frame keeps what came before (the rest is
// index 0) and the next frame is still read.
TEST(GifReader, DamagedCodesKeepWhatCame) {
  const std::vector<uint8_t> pixels = {1, 2, 3, 1, 2, 3, 1, 2};
  // Three pixels, then the end code.
  const std::string early = Lzw({1, 2, 3}, 2);
  // Clear (4), 1, then 7 where the table holds codes up to 5 and the next one made is 6:
  // three-bit codes, LSB first.
  const std::string unknown = {char(4 | (1 << 3) | ((7 << 6) & 0xFF)), char(7 >> 2)};
  const struct {
    std::string Codes;
    std::vector<uint8_t> Want;
  } cases[] = {{early, {1, 2, 3, 0, 0, 0, 0, 0}}, {unknown, {1, 0, 0, 0, 0, 0, 0, 0}}};
  for (const auto& c : cases) {
    const std::string file = Header(8, 1) + "\x2C" + U16(0) + U16(0) + U16(8) + U16(1) + '\0' +
                             '\2' + SubBlocks(c.Codes) + Image(0, 0, 8, 1, pixels) + ";";
    const TGifData gif = Read(file);
    ASSERT_EQ(gif.Frames.size(), 2u);
    EXPECT_EQ(gif.Frames[0].Indices, c.Want);
    EXPECT_EQ(gif.Frames[1].Indices, pixels);
  }
}

// A file cut anywhere: a refusal with a reason before the first frame's pixels, else the
// frames up to the cut, the whole ones as they are.
TEST(GifReader, TruncatedFiles) {
  const std::vector<uint8_t> first = Noise(20 * 10, 4, 5), second = Noise(20 * 10, 4, 6);
  const std::string head = Header(20, 10) + Control(0, 10, 0) + Comment;
  const std::string frame0 = Image(0, 0, 20, 10, first);
  const std::string file = head + frame0 + Control(0, 10, 0) + Image(0, 0, 20, 10, second) + ";";
  const size_t firstPixels = head.size() + 12; // the descriptor, the code size, a block length
  for (size_t cut = 0; cut < file.size(); ++cut) {
    SCOPED_TRACE(cut);
    TGifData gif;
    std::string error;
    const bool ok = ReadGifFrames(file.data(), cut, gif, error);
    if (cut <= firstPixels) {
      EXPECT_FALSE(ok);
      EXPECT_FALSE(error.empty());
      EXPECT_TRUE(gif.Frames.empty());
      continue;
    }
    ASSERT_TRUE(ok) << error;
    ASSERT_GE(gif.Frames.size(), 1u);
    ASSERT_LE(gif.Frames.size(), 2u);
    if (cut >= head.size() + frame0.size()) {
      EXPECT_TRUE(gif.Frames[0].Indices == first);
    }
    for (const auto& f : gif.Frames) EXPECT_EQ(f.Indices.size(), 200u);
    TBitmap32 still;
    EXPECT_TRUE(ReadGifPicture(file.data(), cut, still, error)) << error;
  }
  EXPECT_EQ(Read(file).Frames.size(), 2u);
  EXPECT_EQ(Read(file.substr(0, file.size() - 1)).Frames.size(), 2u); // no trailer
}

TEST(GifReader, RefusalsAndLimits) {
  const std::string frame = Image(0, 0, 1, 1, {1});
  const struct {
    const char* Name;
    std::string File;
    const char* Error;
  } refused[] = {
      {"not a GIF", "PNG89a", "GIF: not a GIF file"},
      {"cut in the header", Header(2, 2).substr(0, 11), "GIF: damaged file"},
      {"cut in the global table", Header(2, 2).substr(0, 20), "GIF: damaged file"},
      {"screen of width 0", Header(0, 2) + frame + ";", "GIF: logical screen missing or too large"},
      {"screen of 2049", Header(2049, 2) + frame + ";", "GIF: logical screen missing or too large"},
      {"no frames", Header(2, 2) + Comment + ";", "GIF: no frames"},
      {"an unknown block", Header(2, 2) + "\x07" + frame + ";", "GIF: damaged file"},
      {"code size 0", Header(2, 2) + frame.substr(0, 10) + '\0' + frame.substr(11), "GIF: damaged file"},
      {"code size 9", Header(2, 2) + frame.substr(0, 10) + '\x09' + frame.substr(11), "GIF: damaged file"},
  };
  for (const auto& c : refused) {
    TGifData gif;
    std::string error;
    EXPECT_FALSE(ReadGifFrames(c.File.data(), c.File.size(), gif, error)) << c.Name;
    EXPECT_EQ(error, c.Error) << c.Name;
  }
  // Frames past the count are left out.
  std::string many = Header(2, 2);
  for (size_t i = 0; i <= GifMaxFrames; ++i) many += frame;
  EXPECT_EQ(Read(many + ";").Frames.size(), GifMaxFrames);
  // Frames count by their stated size, on the screen or not: two of 4096 x 4096 fill the
  // budget, and a third is left out. Only the on-screen part is kept.
  const std::string big = "\x2C" + U16(0) + U16(0) + U16(4096) + U16(4096) + '\0' + '\2' +
                          SubBlocks(Lzw({1, 1, 1}, 2));
  const TGifData gif = Read(Header(3, 1) + big + big + big + ";");
  ASSERT_EQ(gif.Frames.size(), 2u);
  EXPECT_EQ(gif.Frames[0].Indices, (std::vector<uint8_t>{1, 1, 1}));
  TGifData none;
  std::string error;
  const std::string tooBig = Header(3, 1) + "\x2C" + U16(0) + U16(0) + U16(8192) + U16(8192) +
                             '\0' + '\2' + SubBlocks(Lzw({1}, 2)) + ";";
  EXPECT_FALSE(ReadGifFrames(tooBig.data(), tooBig.size(), none, error));
  EXPECT_EQ(error, "GIF: frames too large");
}
} // namespace
