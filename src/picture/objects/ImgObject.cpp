/*
 * Loads a still picture and decides how it is made transparent: by a key colour, by its own alpha,
 * or not at all. Start resolves the file and notes whether it is a PNG, then LoadImage checks the
 * declared size, decodes, splits alpha from colour and sets the combine fields. The helpers read
 * raw header bytes, so they work before and apart from the decoder.
 */
#include "picture/objects/ImgObject.h"

#include <cstring>

#include "core/Text.h"
#include "platform/Codec.h"
#include "platform/Files.h"

namespace {
// The caller must make sure that four bytes exist at `at`. The casts to uint8_t keep bytes above
// 127 from being sign-extended into the higher ones.
uint32_t Be32(const std::string& d, size_t at) {
  return (uint32_t(uint8_t(d[at])) << 24) | (uint32_t(uint8_t(d[at + 1])) << 16) |
         (uint32_t(uint8_t(d[at + 2])) << 8) | uint8_t(d[at + 3]);
}
uint32_t Le32(const std::string& d, size_t at) {
  return uint8_t(d[at]) | (uint32_t(uint8_t(d[at + 1])) << 8) |
         (uint32_t(uint8_t(d[at + 2])) << 16) | (uint32_t(uint8_t(d[at + 3])) << 24);
}

// The size a picture file declares, read from its header before anything is decoded; false
// when it cannot be told.
bool DeclaredSize(const std::string& d, int64_t& w, int64_t& h) {
  // The size follows the 8-byte signature and the 8 bytes of the first chunk's length and type,
  // hence offsets 16 and 20.
  if (d.size() >= 24 && std::memcmp(d.data(), "\x89PNG", 4) == 0) {
    w = Be32(d, 16);
    h = Be32(d, 20);
    return true;
  }
  if (d.size() >= 26 && d[0] == 'B' && d[1] == 'M') {
    w = int32_t(Le32(d, 18));
    h = int32_t(Le32(d, 22));
    // A negative BMP height marks rows stored top first; only its magnitude is the size.
    if (h < 0) h = -h;
    return true;
  }
  if (d.size() >= 4 && uint8_t(d[0]) == 0xFF && uint8_t(d[1]) == 0xD8) {
    // The first start-of-frame marker holds the size.
    size_t i = 2;
    while (i + 9 < d.size()) {
      if (uint8_t(d[i]) != 0xFF) return false;
      const uint8_t m = uint8_t(d[i + 1]);
      // Markers may be preceded by extra 0xFF fill bytes, which are stepped over one at a time.
      if (m == 0xFF) {
        ++i;
        continue;
      }
      const size_t len = (size_t(uint8_t(d[i + 2])) << 8) | uint8_t(d[i + 3]);
      // C4, C8 and CC lie within the range of the frame markers but do not start a frame, so they
      // carry no size.
      if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
        h = (int64_t(uint8_t(d[i + 5])) << 8) | uint8_t(d[i + 6]);
        w = (int64_t(uint8_t(d[i + 7])) << 8) | uint8_t(d[i + 8]);
        return true;
      }
      if (len < 2) return false;
      // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
      // followed by one at 20.
      i += 2 + len;
    }
  }
  return false;
}

// Whether a PNG stores alpha: a colour type with an alpha channel, or a transparency chunk.
bool PngHasAlpha(const std::string& d) {
  if (d.size() < 26) return false;
  const uint8_t colourType = uint8_t(d[25]);
  if (colourType == 4 || colourType == 6) return true;
  size_t at = 8;
  while (at + 8 <= d.size()) {
    const uint32_t len = Be32(d, at);
    if (len > d.size()) return false;
    const std::string type = d.substr(at + 4, 4);
    if (type == "tRNS") return true;
    // A tRNS chunk has to come before the image data, so the search can end at the first IDAT.
    if (type == "IDAT" || type == "IEND") return false;
    // Twelve covers the length, type and checksum around the data. The first chunk, at 8 with 13
    // bytes of data, leads to 33.
    at += 12 + size_t(len);
  }
  return false;
}
} // namespace

bool TImgObject::LoadImage(const std::string& path) {
  std::string data, error;
  if (!Platform::ReadWholeFile(path, data)) return false;
  int64_t w = 0, h = 0;
  // Refuses an oversized picture before memory is spent on decoding it. When the header tells
  // nothing, the check after decoding decides.
  if (DeclaredSize(data, w, h) && (w > MaxSide || h > MaxSide)) return false;
  TBitmap32 image;
  if (!Platform::DecodeImage(data.data(), data.size(), image, error) || image.Empty()) return false;
  if (image.Width() > MaxSide || image.Height() > MaxSide) return false;

  const size_t n = image.PixelCount();
  FAlphaMask.clear();
  FMaskLoaded = false;
  // The mask has to be copied now, because the loop below overwrites every pixel's alpha with 255.
  if (FIsPng && PngHasAlpha(data)) {
    FAlphaMask.resize(n);
    for (size_t i = 0; i < n; ++i) FAlphaMask[i] = AlphaOf(image.Bits()[i]);
    FMaskLoaded = true;
  }
  // The colours are drawn as opaque pixels; their alpha lives in the mask.
  for (size_t i = 0; i < n; ++i) image.Bits()[i] |= 0xFF000000u;
  FCurrentImage = std::move(image);
  FFlipBuffer.SetSize(FCurrentImage.Width(), FCurrentImage.Height());
  SetImageSize(FCurrentImage.Width(), FCurrentImage.Height());

  // The bottom left pixel is the key unless TransparentType 2 names a colour, whose low byte is
  // red.
  FKeyColor = FCurrentImage.Pixel(0, FCurrentImage.Height() - 1);
  if (FSettings.TransparentType == 2) {
    const uint32_t c = uint32_t(FSettings.TransparentColor);
    FKeyColor = Color32(uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16));
  }
  FCombine = FIsPng ? TCombine::PngMask : TCombine::Key;
  // Key and mask exclude each other. A PNG of type 0 uses its mask if it stores alpha and is
  // otherwise drawn without transparency; a PNG of another type, or any other format, uses the
  // key.
  FKeyTransparent = FSettings.Transparent && !(FIsPng && FSettings.TransparentType == 0);
  FMaskOn = FIsPng && FSettings.Transparent && FSettings.TransparentType == 0 && FMaskLoaded;
  ImageChanged();
  return true;
}

void TImgObject::Start() {
  std::lock_guard<std::mutex> hold(FLock);
  FResolved = ResolveFile();
  FCurrentImage.SetSize(0, 0);
  SetImageSize(0, 0);
  if (FResolved.empty()) return;
  const std::string upper = UpperCase(FResolved);
  // Decided by the file name alone, and before LoadImage, which reads FIsPng to choose the
  // combine.
  FIsPng = upper.size() >= 4 && upper.substr(upper.size() - 4) == ".PNG";
  try {
    if (!LoadImage(FResolved)) {
      FCurrentImage.SetSize(0, 0);
      SetImageSize(0, 0);
    }
  } catch (const std::bad_alloc&) {
    FCurrentImage.SetSize(0, 0);
    SetImageSize(0, 0);
  }
  BaseStart();
}
