#include "core/GifReader.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/ImageHeader.h"

namespace {
uint16_t Le16(const uint8_t* p) {
  return uint16_t(p[0] | (p[1] << 8));
}

// What one read may take: the frames reader's limits, or those of a still picture (one
// frame, the picture size limits, a screen of 0 taking the frame's size).
struct TLimits {
  size_t MaxFrames;
  size_t PixelBudget;
  bool Picture;
};

// Steps over a chain of data sub-blocks up to its terminator; false when the data ends first.
bool SkipSubBlocks(const uint8_t* p, size_t n, size_t& at) {
  while (at < n) {
    const size_t length = p[at++];
    if (length == 0) return true;
    if (length > n - at) break;
    at += length;
  }
  at = n;
  return false;
}

// A colour table of `count` entries at `at`; false when the data ends inside it.
bool ReadColors(const uint8_t* p, size_t n, size_t& at, size_t count, std::vector<uint32_t>& colors) {
  if (3 * count > n - at) return false;
  colors.resize(count);
  for (size_t i = 0; i < count; ++i, at += 3)
    colors[i] = (uint32_t(p[at]) << 16) | (uint32_t(p[at + 1]) << 8) | p[at + 2];
  return true;
}

// The LZW codes of a frame, least significant bit first, across its data sub-blocks.
class TCodeReader {
public:
  TCodeReader(const uint8_t* data, size_t size, size_t at) : P(data), N(size), At(at) {}

  // The next code of `width` bits; false at the chain's terminator or the end of the data.
  bool Next(int width, unsigned& code) {
    while (Bits < width) {
      if (BlockLeft == 0) {
        if (Ended || At >= N) return Stop();
        BlockLeft = P[At++];
        if (BlockLeft == 0) {
          Ended = true;
          return false;
        }
      }
      if (At >= N) return Stop();
      Acc |= uint32_t(P[At++]) << Bits;
      Bits += 8;
      --BlockLeft;
    }
    code = Acc & ((1u << width) - 1);
    Acc >>= width;
    Bits -= width;
    return true;
  }
  // Steps over what is left of the chain; false when the data ends before its terminator.
  bool Finish() {
    if (Cut) return false;
    if (Ended) return true;
    if (BlockLeft > N - At) return Stop();
    At += BlockLeft;
    BlockLeft = 0;
    Ended = SkipSubBlocks(P, N, At);
    Cut = !Ended;
    return Ended;
  }
  size_t Position() const { return At; }

private:
  bool Stop() {
    Cut = true;
    At = N;
    return false;
  }
  const uint8_t* P;
  size_t N, At;
  size_t BlockLeft = 0;
  uint32_t Acc = 0;
  int Bits = 0;
  bool Ended = false, Cut = false;
};

// Where a frame's pixels go: its rectangle as stated and the part of it on the screen.
struct TFramePlace {
  int64_t Left, Top, Width, Height;
  bool Interlaced;
  int32_t X0, Y0, X1, Y1; // on the screen; empty when X1 <= X0 or Y1 <= Y0
};

// The rows of a frame in the order its pixels come: top to bottom, or the four passes of
// an interlaced frame (every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd
// from 1), which together hold every row once.
class TRowOrder {
public:
  TRowOrder(int64_t height, bool interlaced) : H(height), Interlaced(interlaced) {}
  int64_t Row() const { return Y; }
  void Advance() {
    if (!Interlaced) {
      ++Y;
      return;
    }
    static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    Y += step[Pass];
    while (Y >= H && Pass < 3) Y = start[++Pass];
  }

private:
  int64_t H;
  bool Interlaced;
  int64_t Y = 0;
  int Pass = 0;
};

// Decodes a frame's codes into `indices` (the on-screen part, row by row). Decoding stops
// at the end code, at a code that names no string, at the last row on the screen or when
// the codes run out; `any` tells whether a pixel came. False when the data ended before the
// chain's terminator.
bool DecodeFrame(TCodeReader& in, int minCodeSize, const TFramePlace& place,
                 std::vector<uint8_t>& indices, bool& any) {
  any = false;
  int64_t rowsLeft = place.Y1 > place.Y0 && place.X1 > place.X0 ? place.Y1 - place.Y0 : 0;
  if (rowsLeft == 0) return in.Finish();
  const int64_t w = place.Width, cx0 = place.X0 - place.Left, cx1 = place.X1 - place.Left;
  const size_t stride = size_t(place.X1 - place.X0);
  TRowOrder rows(place.Height, place.Interlaced);
  int64_t x = 0;
  uint8_t* out = nullptr; // the current row's on-screen pixels, or null
  auto enterRow = [&]() {
    const int64_t sy = place.Top + rows.Row();
    out = sy >= place.Y0 && sy < place.Y1 ? &indices[size_t(sy - place.Y0) * stride] : nullptr;
  };
  enterRow();
  // Stores one pixel; false once no row on the screen is left.
  auto put = [&](uint8_t value) {
    if (out && x >= cx0 && x < cx1) out[x - cx0] = value;
    if (++x < w) return true;
    x = 0;
    if (out && --rowsLeft == 0) return false;
    rows.Advance();
    enterRow();
    return true;
  };

  uint16_t prefix[4096];
  uint8_t suffix[4096];
  uint8_t stack[4097];
  const unsigned clear = 1u << minCodeSize, end = clear + 1;
  unsigned next = clear + 2;
  int width = minCodeSize + 1;
  int prev = -1;
  uint8_t prevFirst = 0;
  unsigned code = 0;
  while (in.Next(width, code)) {
    if (code == clear) {
      next = clear + 2;
      width = minCodeSize + 1;
      prev = -1;
      continue;
    }
    if (code == end) break;
    if (prev < 0) {
      if (code >= clear) break; // not in the table yet
      any = true;
      if (!put(uint8_t(code))) break;
      prev = int(code);
      prevFirst = uint8_t(code);
      // Only a minimum code size of 1 starts with the table at the width's end.
      if (next == (1u << width)) ++width;
      continue;
    }
    size_t depth = 0;
    unsigned c = code;
    if (code >= next) {
      if (code > next) break; // names no string: the rest of the frame is lost
      stack[depth++] = prevFirst;
      c = unsigned(prev);
    }
    while (c > clear) {
      stack[depth++] = suffix[c];
      c = prefix[c];
    }
    stack[depth++] = uint8_t(c);
    const uint8_t first = uint8_t(c);
    any = true;
    bool more = true;
    while (depth > 0 && (more = put(stack[--depth]))) {
    }
    if (!more) break;
    if (next < 4096) {
      prefix[next] = uint16_t(prev);
      suffix[next] = first;
      ++next;
      if (next == (1u << width) && width < 12) ++width;
    }
    prev = int(code);
    prevFirst = first;
  }
  return in.Finish();
}

bool Read(const uint8_t* p, size_t n, const TLimits& limits, TGifData& out, std::string& error) {
  if (n < 13) {
    error = "GIF: damaged file";
    return false;
  }
  out.Width = Le16(p + 6);
  out.Height = Le16(p + 8);
  if (limits.Picture) {
    error = ImageSizeProblem(out.Width, out.Height);
    if (!error.empty()) {
      error = "GIF: " + error;
      return false;
    }
  } else if (out.Width <= 0 || out.Height <= 0 || out.Width > GifMaxScreenSide ||
             out.Height > GifMaxScreenSide) {
    error = "GIF: logical screen missing or too large";
    return false;
  }
  out.BackgroundIndex = p[11];
  size_t at = 13;
  if ((p[10] & 0x80) && !ReadColors(p, n, at, size_t(2) << (p[10] & 7), out.GlobalColors)) {
    error = "GIF: damaged file";
    return false;
  }
  // The graphic control extension in force: it governs the next image, whatever other
  // extensions come before that image.
  int32_t delay = 0, disposal = 0, transparent = -1;
  size_t budget = limits.PixelBudget;
  bool damaged = false, limited = false;
  while (at < n) {
    const uint8_t kind = p[at++];
    if (kind == 0x3B) break;
    if (kind == 0x21) {
      if (at >= n) {
        damaged = true;
        break;
      }
      const uint8_t label = p[at++];
      if (label == 0xF9 && at + 5 <= n && p[at] >= 4) {
        const uint8_t packed = p[at + 1];
        disposal = (packed >> 2) & 7;
        delay = Le16(p + at + 2);
        transparent = (packed & 1) ? p[at + 4] : -1;
      } else if (label == 0x01) {
        // Plain text is a graphic of its own, which takes the control extension before it
        // (and is not drawn here).
        delay = disposal = 0;
        transparent = -1;
      }
      if (!SkipSubBlocks(p, n, at)) {
        damaged = true;
        break;
      }
      continue;
    }
    if (kind != 0x2C || n - at < 10) {
      damaged = true;
      break;
    }
    TFramePlace place{};
    place.Left = Le16(p + at);
    place.Top = Le16(p + at + 2);
    place.Width = Le16(p + at + 4);
    place.Height = Le16(p + at + 6);
    const uint8_t flags = p[at + 8];
    place.Interlaced = (flags & 0x40) != 0;
    at += 9;
    TGifFrameData f;
    f.Delay = delay;
    f.Disposal = disposal;
    f.TransparentIndex = transparent;
    delay = disposal = 0;
    transparent = -1;
    if ((flags & 0x80) && !ReadColors(p, n, at, size_t(2) << (flags & 7), f.LocalColors)) {
      damaged = true;
      break;
    }
    if (at >= n) {
      damaged = true;
      break;
    }
    const int minCodeSize = p[at++];
    const size_t area = size_t(place.Width) * size_t(place.Height);
    if (out.Frames.size() >= limits.MaxFrames || area > budget) {
      limited = true;
      break;
    }
    budget -= area;
    if (minCodeSize < 1 || minCodeSize > 8) {
      damaged = true;
      break;
    }
    if (limits.Picture) {
      if (area == 0) {
        error = "GIF: frame without pixels";
        return false;
      }
      error = ImageSizeProblem(place.Width, place.Height);
      if (!error.empty()) {
        error = "GIF: " + error;
        return false;
      }
      if (out.Width == 0) out.Width = int32_t(place.Width);
      if (out.Height == 0) out.Height = int32_t(place.Height);
      error = ImageSizeProblem(out.Width, out.Height);
      if (!error.empty()) {
        error = "GIF: " + error;
        return false;
      }
    }
    place.X0 = int32_t(std::min<int64_t>(place.Left, out.Width));
    place.Y0 = int32_t(std::min<int64_t>(place.Top, out.Height));
    place.X1 = int32_t(std::min<int64_t>(place.Left + place.Width, out.Width));
    place.Y1 = int32_t(std::min<int64_t>(place.Top + place.Height, out.Height));
    if (place.X1 > place.X0 && place.Y1 > place.Y0) {
      f.Left = place.X0;
      f.Top = place.Y0;
      f.Width = place.X1 - place.X0;
      f.Height = place.Y1 - place.Y0;
      f.Indices.assign(size_t(f.Width) * size_t(f.Height), 0);
    }
    TCodeReader codes(p, n, at);
    bool any = false;
    const bool whole = DecodeFrame(codes, minCodeSize, place, f.Indices, any);
    if (!whole) {
      // The data ends inside the frame: it is kept if anything of it came.
      if (any || f.Indices.empty()) out.Frames.push_back(std::move(f));
      damaged = true;
      break;
    }
    at = codes.Position();
    out.Frames.push_back(std::move(f));
    if (out.Frames.size() >= limits.MaxFrames && limits.Picture) break;
  }
  if (!out.Frames.empty()) return true;
  error = limited ? "GIF: frames too large" : damaged ? "GIF: damaged file" : "GIF: no frames";
  return false;
}

bool IsGif(const void* data, size_t size) {
  return size >= 6 && std::memcmp(data, "GIF8", 4) == 0;
}
} // namespace

bool ReadGifFrames(const void* data, size_t size, TGifData& gif, std::string& error) {
  gif = TGifData{};
  if (!IsGif(data, size)) {
    error = "GIF: not a GIF file";
    return false;
  }
  bool ok = false;
  try {
    ok = Read(static_cast<const uint8_t*>(data), size, {GifMaxFrames, GifMaxFramePixels, false},
              gif, error);
  } catch (const std::bad_alloc&) {
    error = "GIF: not enough memory";
  }
  if (!ok) gif = TGifData{};
  return ok;
}

bool ReadGifPicture(const void* data, size_t size, TBitmap32& image, std::string& error) {
  if (!IsGif(data, size)) {
    error = "GIF: not a GIF file";
    return false;
  }
  try {
    TGifData gif;
    if (!Read(static_cast<const uint8_t*>(data), size, {1, size_t(MaxImagePixels), true}, gif,
              error))
      return false;
    const TGifFrameData& f = gif.Frames.front();
    const std::vector<uint32_t>& colors = f.LocalColors.empty() ? gif.GlobalColors : f.LocalColors;
    if (colors.empty()) {
      error = "GIF: no colour table";
      return false;
    }
    TColor32 paint[256];
    for (size_t i = 0; i < 256; ++i)
      paint[i] = int(i) == f.TransparentIndex || i >= colors.size() ? 0 : 0xFF000000u | colors[i];
    image.SetSize(gif.Width, gif.Height, 0);
    for (int y = 0; y < f.Height; ++y) {
      const uint8_t* in = &f.Indices[size_t(y) * size_t(f.Width)];
      TColor32* row = image.Row(f.Top + y) + f.Left;
      for (int x = 0; x < f.Width; ++x) row[x] = paint[in[x]];
    }
    return true;
  } catch (const std::bad_alloc&) {
    error = "GIF: not enough memory";
    return false;
  }
}
