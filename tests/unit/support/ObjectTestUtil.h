#pragma once
// Fixtures of the animated-object tests: image files in the temporary folder (BMP, PNG with
// alpha, GIF) and object texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TestScratch.h"
#include "core/Bitmap32.h"
#include "picture/AnimObjects.h"
#include "picture/Graphics.h"
#include "picture/objects/GifEncoder.h"
#include "platform/Files.h"
#include "platform/System.h"

namespace ObjectTest {
// An RGBA PNG with stored (uncompressed) deflate blocks, so that the tests need no encoder
// library and run on both systems.
inline std::string EncodePngRgba(const TBitmap32& image) {
  auto be32 = [](std::string& o, uint32_t v) {
    for (int i = 3; i >= 0; --i) o += char((v >> (8 * i)) & 0xFF);
  };
  auto crc = [](const std::string& d) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : d) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return c ^ 0xFFFFFFFFu;
  };
  auto chunk = [&](std::string& o, const char* type, const std::string& body) {
    be32(o, uint32_t(body.size()));
    std::string t = std::string(type, 4) + body;
    o += t;
    be32(o, crc(t));
  };
  std::string raw;
  for (int y = 0; y < image.Height(); ++y) {
    raw += char(0);
    for (int x = 0; x < image.Width(); ++x) {
      const TColor32 c = image.Pixel(x, y);
      raw += char(RedOf(c));
      raw += char(GreenOf(c));
      raw += char(BlueOf(c));
      raw += char(AlphaOf(c));
    }
  }
  std::string z = "\x78\x01";
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z += char(at + n >= raw.size() ? 1 : 0);
    z += char(n & 0xFF);
    z += char(n >> 8);
    z += char(~n & 0xFF);
    z += char((~n >> 8) & 0xFF);
    z += raw.substr(at, n);
    if (raw.empty()) break;
  }
  uint32_t a = 1, b = 0;
  for (unsigned char ch : raw) {
    a = (a + ch) % 65521;
    b = (b + a) % 65521;
  }
  be32(z, (b << 16) | a);
  std::string ihdr;
  be32(ihdr, uint32_t(image.Width()));
  be32(ihdr, uint32_t(image.Height()));
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  std::string out = "\x89PNG\r\n\x1a\n";
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", "");
  return out;
}

// Files in a folder of their own under the temporary folder, removed at the end.
class TFiles {
public:
  TFiles() {
    const char d = Platform::PathDelimiter();
    Dir = Platform::TempPath() + TestScratchName("lagoon-objects-") + d;
    Platform::CreateDir(Dir);
  }
  ~TFiles() {
    for (const std::string& f : FWritten) Platform::DeleteFile(f);
    Platform::RemoveDir(Dir);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = Dir + name;
    EXPECT_TRUE(Platform::WriteWholeFile(path, bytes));
    FWritten.push_back(path);
    return path;
  }
  std::string Bmp(const std::string& name, const TBitmap32& image) {
    return Write(name, EncodeBmp(image));
  }
  std::string Png(const std::string& name, const TBitmap32& image) {
    return Write(name, EncodePngRgba(image));
  }
  std::string Gif(const std::string& name, const Platform::TGifData& gif) {
    return Write(name, EncodeGif(gif));
  }
  std::string Dir;

private:
  std::vector<std::string> FWritten;
};

// A GIF frame covering (left, top, w, h) with every pixel `index`.
inline Platform::TGifFrameData Frame(int left, int top, int w, int h, uint8_t index,
                                     int delay = 10, int disposal = 0, int transparent = -1) {
  Platform::TGifFrameData f;
  f.Left = left;
  f.Top = top;
  f.Width = w;
  f.Height = h;
  f.Delay = delay;
  f.Disposal = disposal;
  f.TransparentIndex = transparent;
  f.Indices.assign(size_t(w) * size_t(h), index);
  return f;
}

// An object section: "[ObjN]" and the given "Key=value" lines.
inline std::string Section(int n, const std::vector<std::string>& lines) {
  std::string s = "[Obj" + std::to_string(n) + "]\r\n";
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}
} // namespace ObjectTest
