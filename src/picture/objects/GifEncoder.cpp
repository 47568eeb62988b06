/*
 * Writes a GIF as a byte string: the screen header and global table, a loop block, then for each
 * frame a control block, a position block, an optional colour table and the pixel codes. EncodeGif
 * lays out the blocks in this fixed order, and TBitWriter packs the codes into the length-prefixed
 * blocks that hold the pixels. No real compression is done, since each pixel becomes one literal
 * code.
 */
#include "picture/objects/GifEncoder.h"

#include <algorithm>

namespace {
// Low byte first, as GIF wants: 300 becomes 0x2C, 0x01. Bits above the sixteenth are dropped.
void Put16(std::string& out, int v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}

// The table size field for n colours (2^(field + 1) entries, at least 2).
int TableBits(size_t n) {
  // Five colours need 8 entries, so the field is 2. It stops at 7, which is 256 entries.
  int bits = 0;
  while ((size_t(2) << bits) < n && bits < 7) ++bits;
  return bits;
}

void PutTable(std::string& out, const std::vector<uint32_t>& colors) {
  // The table must have exactly the size that the field promises, so PutTable pads with black and
  // drops colours past 256.
  const size_t n = size_t(2) << TableBits(colors.size());
  for (size_t i = 0; i < n; ++i) {
    const uint32_t c = i < colors.size() ? colors[i] : 0;
    out += char((c >> 16) & 0xFF);
    out += char((c >> 8) & 0xFF);
    out += char(c & 0xFF);
  }
}

// Packs codes from the lowest bit up. Code 256 in 9 bits gives byte 0x00 and leaves one bit set;
// code 5 then joins above it, making 11, and byte 0x0B goes out with two bits left over.
class TBitWriter {
public:
  explicit TBitWriter(std::string& out) : FOut(out) {}
  void Code(unsigned code, int bits) {
    FAcc |= code << FCount;
    FCount += bits;
    while (FCount >= 8) {
      Byte(uint8_t(FAcc & 0xFF));
      FAcc >>= 8;
      FCount -= 8;
    }
  }
  void Finish() {
    if (FCount > 0) Byte(uint8_t(FAcc & 0xFF));
    Flush();
    FOut += char(0);
  }

private:
  void Byte(uint8_t b) {
    FBlock += char(b);
    // A block's length is stored in one byte, so 255 is the most it can hold.
    if (FBlock.size() == 255) Flush();
  }
  void Flush() {
    if (FBlock.empty()) return;
    FOut += char(FBlock.size());
    FOut += FBlock;
    FBlock.clear();
  }
  std::string& FOut;
  std::string FBlock;
  unsigned FAcc = 0;
  int FCount = 0;
};
} // namespace

std::string EncodeGif(const Platform::TGifData& gif) {
  std::string out = "GIF89a";
  Put16(out, gif.Width);
  Put16(out, gif.Height);
  const bool global = !gif.GlobalColors.empty();
  out += char(global ? 0xF0 | TableBits(gif.GlobalColors.size()) : 0x70);
  out += char(gif.BackgroundIndex);
  out += char(0);
  if (global) PutTable(out, gif.GlobalColors);
  // Loop for ever.
  out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  for (const Platform::TGifFrameData& f : gif.Frames) {
    out += "\x21\xF9\x04";
    // Disposal sits in bits 2 to 4 and the transparency flag in bit 0: disposal 2 with a
    // transparent index gives 9.
    out += char(((f.Disposal & 7) << 2) | (f.TransparentIndex >= 0 ? 1 : 0));
    Put16(out, f.Delay);
    out += char(f.TransparentIndex >= 0 ? f.TransparentIndex : 0);
    out += char(0);
    out += char(0x2C);
    Put16(out, f.Left);
    Put16(out, f.Top);
    Put16(out, f.Width);
    Put16(out, f.Height);
    const bool local = !f.LocalColors.empty();
    out += char(local ? 0x80 | TableBits(f.LocalColors.size()) : 0);
    if (local) PutTable(out, f.LocalColors);
    out += char(8);
    TBitWriter bits(out);
    const unsigned clear = 256, end = 257;
    const size_t n = size_t(std::max(f.Width, 0)) * size_t(std::max(f.Height, 0));
    for (size_t i = 0; i < n; ++i) {
      // After a clear a decoder's table starts at 258 and grows by one entry per code after the
      // first. With 250 pixels it reaches 507, below the 512 at which codes would widen to 10
      // bits, so a longer run would break the fixed width.
      if (i % 250 == 0) bits.Code(clear, 9);
      bits.Code(i < f.Indices.size() ? f.Indices[i] : 0, 9);
    }
    bits.Code(end, 9);
    bits.Finish();
  }
  out += char(0x3B);
  return out;
}
