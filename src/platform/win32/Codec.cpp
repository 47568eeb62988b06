// Picture decoding of the Windows build through the Windows Imaging Component.
#include "platform/Codec.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>
#include <new>
#include <wincodec.h>

#include "core/ImageHeader.h"
#include "platform/Files.h"

namespace Platform {
namespace {
template <class T> class TComPtr {
public:
  TComPtr() = default;
  TComPtr(const TComPtr&) = delete;
  TComPtr& operator=(const TComPtr&) = delete;
  ~TComPtr() {
    if (P) P->Release();
  }
  T* operator->() const { return P; }
  T* Get() const { return P; }
  T** Out() { return &P; }

private:
  T* P = nullptr;
};

// COM for the calling thread, for the time of one decode; a thread that has COM already
// (in whatever model) keeps it.
class TComScope {
public:
  TComScope() : Hr(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~TComScope() {
    if (SUCCEEDED(Hr)) CoUninitialize();
  }
  bool Usable() const { return SUCCEEDED(Hr) || Hr == RPC_E_CHANGED_MODE; }

private:
  HRESULT Hr;
};

std::string HResultText(const char* what, HRESULT hr) {
  char buffer[64];
  wsprintfA(buffer, " (0x%08lX)", static_cast<unsigned long>(hr));
  return std::string(what) + buffer;
}

uint16_t U16(const uint8_t* p) {
  return uint16_t(p[0] | (p[1] << 8));
}

// Reads an unsigned 16-bit metadata value such as "/imgdesc/Left"; 0 when missing.
UINT MetadataU16(IWICBitmapFrameDecode* frame, const wchar_t* name) {
  TComPtr<IWICMetadataQueryReader> reader;
  if (FAILED(frame->GetMetadataQueryReader(reader.Out()))) return 0;
  PROPVARIANT value;
  PropVariantInit(&value);
  UINT result = 0;
  if (SUCCEEDED(reader->GetMetadataByName(name, &value)) && value.vt == VT_UI2)
    result = value.uiVal;
  PropVariantClear(&value);
  return result;
}

// The imaging component's factory, on this thread's COM.
bool CreateImagingFactory(const TComScope& com, TComPtr<IWICImagingFactory>& factory,
                          std::string& error) {
  if (!com.Usable()) {
    error = "COM is not available";
    return false;
  }
  const HRESULT hr =
      CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                       IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out()));
  if (FAILED(hr)) {
    error = HResultText("the imaging component is not available", hr);
    return false;
  }
  return true;
}

bool Decode(const uint8_t* data, size_t size, bool gif, TBitmap32& image, std::string& error) {
  TComScope com;
  TComPtr<IWICImagingFactory> factory;
  if (!CreateImagingFactory(com, factory, error)) return false;
  HRESULT hr = S_OK;
  TComPtr<IWICStream> stream;
  TComPtr<IWICBitmapDecoder> decoder;
  TComPtr<IWICBitmapFrameDecode> frame;
  TComPtr<IWICFormatConverter> converted;
  if (FAILED(hr = factory->CreateStream(stream.Out())) ||
      FAILED(hr = stream->InitializeFromMemory(const_cast<BYTE*>(data), DWORD(size))) ||
      FAILED(hr = factory->CreateDecoderFromStream(
                 stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Out())) ||
      FAILED(hr = decoder->GetFrame(0, frame.Out()))) {
    error = HResultText("damaged or unsupported picture", hr);
    return false;
  }
  UINT width = 0, height = 0;
  if (FAILED(hr = frame->GetSize(&width, &height)) || width == 0 || height == 0) {
    error = HResultText("picture without pixels", hr);
    return false;
  }
  error = ImageSizeProblem(width, height);
  if (!error.empty()) return false;
  WICPixelFormatGUID format{};
  if (!gif && SUCCEEDED(frame->GetPixelFormat(&format)) &&
      IsEqualGUID(format, GUID_WICPixelFormat32bppCMYK)) {
    // The inks of a CMYK or YCCK JPEG (the decoder undoes Adobe's inversion) are made colours
    // here, the same way on every system, not by whatever the system's converter does.
    std::vector<uint8_t> inks(size_t(width) * height * 4);
    if (FAILED(hr = frame->CopyPixels(nullptr, width * 4, UINT(inks.size()), inks.data()))) {
      error = HResultText("damaged picture", hr);
      return false;
    }
    image.SetSize(int(width), int(height));
    TColor32* out = image.Bits();
    for (size_t i = 0; i < image.PixelCount(); ++i) {
      const uint8_t* p = &inks[i * 4];
      out[i] = CmykColor(p[0], p[1], p[2], p[3]);
    }
    return true;
  }
  // The converter comes from the factory, so that the player does not import the imaging
  // component's DLL, which older systems lack: there the factory fails and so does the decode.
  if (FAILED(hr = factory->CreateFormatConverter(converted.Out())) ||
      FAILED(hr = converted->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA,
                                        WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom))) {
    error = HResultText("cannot convert the picture", hr);
    return false;
  }
  TBitmap32 pixels{int(width), int(height)};
  if (FAILED(hr = converted->CopyPixels(nullptr, width * 4, UINT(width * height * 4),
                                        reinterpret_cast<BYTE*>(pixels.Bits())))) {
    error = HResultText("damaged picture", hr);
    return false;
  }
  if (!gif) {
    image = std::move(pixels);
    return true;
  }
  // A GIF frame lies on the logical screen at its own offset; the rest of the screen and
  // the transparent pixels are 0.
  UINT sw = U16(data + 6), sh = U16(data + 8);
  if (sw == 0 || sh == 0) sw = width, sh = height;
  error = ImageSizeProblem(sw, sh);
  if (!error.empty()) return false;
  int left = int(MetadataU16(frame.Get(), L"/imgdesc/Left"));
  int top = int(MetadataU16(frame.Get(), L"/imgdesc/Top"));
  for (size_t i = 0; i < pixels.PixelCount(); ++i)
    if ((pixels.Bits()[i] >> 24) == 0) pixels.Bits()[i] = 0;
  image.SetSize(int(sw), int(sh), 0);
  image.Draw(left, top, pixels);
  return true;
}

// A metadata value of a GIF frame such as "/grctlext/Delay" as an integer; `fallback` when
// the frame does not have it.
int MetadataInt(IWICMetadataQueryReader* reader, const wchar_t* name, int fallback) {
  if (!reader) return fallback;
  PROPVARIANT value;
  PropVariantInit(&value);
  int result = fallback;
  if (SUCCEEDED(reader->GetMetadataByName(name, &value))) {
    switch (value.vt) {
    case VT_UI1: result = value.bVal; break;
    case VT_UI2: result = value.uiVal; break;
    case VT_UI4: result = int(value.ulVal); break;
    case VT_BOOL: result = value.boolVal ? 1 : 0; break;
    default: break;
    }
  }
  PropVariantClear(&value);
  return result;
}

std::vector<uint32_t> PaletteColors(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame) {
  std::vector<uint32_t> colors;
  TComPtr<IWICPalette> palette;
  if (FAILED(factory->CreatePalette(palette.Out())) || FAILED(frame->CopyPalette(palette.Get())))
    return colors;
  WICColor table[256];
  UINT count = 0;
  if (FAILED(palette->GetColors(256, table, &count))) return colors;
  for (UINT i = 0; i < count && i < 256; ++i) colors.push_back(table[i] & 0x00FFFFFFu);
  return colors;
}

// The length of the GIF data that the decoder is given: the blocks are walked without
// decoding, and the data is cut (with a trailer added by the caller) before the first image
// past the frame count or the pixel budget, so that the system's decoder, which may decode
// every frame at once, never meets more than the limits allow.
size_t GifWithinLimits(const uint8_t* data, size_t size, bool& cut) {
  cut = false;
  size_t at = 13;
  if (data[10] & 0x80) at += 3 * (size_t(2) << (data[10] & 7));
  auto skipBlocks = [&]() {
    while (at < size) {
      const size_t n = data[at];
      at += 1 + n;
      if (n == 0) return true;
    }
    return false;
  };
  size_t frames = 0, budget = GifMaxFramePixels;
  while (at < size) {
    const size_t start = at;
    if (data[at] == 0x21) {
      at += 2;
      if (!skipBlocks()) return size;
    } else if (data[at] == 0x2C) {
      if (at + 10 > size) return size;
      const size_t area = size_t(U16(data + at + 5)) * size_t(U16(data + at + 7));
      if (frames >= GifMaxFrames || area > budget) {
        cut = true;
        return start;
      }
      budget -= area;
      ++frames;
      const uint8_t packed = data[at + 9];
      at += 10;
      if (packed & 0x80) at += 3 * (size_t(2) << (packed & 7));
      at += 1; // the code size
      if (!skipBlocks()) return size;
    } else {
      return size;
    }
  }
  return size;
}

bool DecodeGif(const uint8_t* data, size_t size, TGifData& out, std::string& error) {
  // The logical screen and the global colour table come straight from the header.
  if (size < 13) {
    error = "GIF: damaged file";
    return false;
  }
  out.Width = U16(data + 6);
  out.Height = U16(data + 8);
  if (out.Width <= 0 || out.Height <= 0 || out.Width > GifMaxScreenSide ||
      out.Height > GifMaxScreenSide) {
    error = "GIF: logical screen missing or too large";
    return false;
  }
  out.BackgroundIndex = data[11];
  if (data[10] & 0x80) {
    const size_t n = size_t(2) << (data[10] & 7);
    if (13 + 3 * n > size) {
      error = "GIF: damaged file";
      return false;
    }
    for (size_t i = 0; i < n; ++i) {
      const uint8_t* c = data + 13 + 3 * i;
      out.GlobalColors.push_back((uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2]);
    }
  }
  bool cut = false;
  const size_t kept = GifWithinLimits(data, size, cut);
  std::vector<uint8_t> shortened;
  if (cut) {
    if (kept <= 13) {
      error = "GIF: frames too large";
      return false;
    }
    shortened.assign(data, data + kept);
    shortened.push_back(0x3B);
    data = shortened.data();
    size = shortened.size();
  }
  TComScope com;
  TComPtr<IWICImagingFactory> factory;
  if (!CreateImagingFactory(com, factory, error)) return false;
  HRESULT hr = S_OK;
  TComPtr<IWICStream> stream;
  TComPtr<IWICBitmapDecoder> decoder;
  UINT frames = 0;
  if (FAILED(hr = factory->CreateStream(stream.Out())) ||
      FAILED(hr = stream->InitializeFromMemory(const_cast<BYTE*>(data), DWORD(size))) ||
      FAILED(hr = factory->CreateDecoderFromStream(
                 stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Out())) ||
      FAILED(hr = decoder->GetFrameCount(&frames))) {
    error = HResultText("GIF: damaged or unsupported file", hr);
    return false;
  }
  size_t budget = GifMaxFramePixels;
  for (UINT i = 0; i < frames && out.Frames.size() < GifMaxFrames; ++i) {
    TComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(i, frame.Out()))) break;
    TComPtr<IWICMetadataQueryReader> meta;
    if (FAILED(frame->GetMetadataQueryReader(meta.Out()))) break;
    TGifFrameData f;
    const int left = MetadataInt(meta.Get(), L"/imgdesc/Left", 0);
    const int top = MetadataInt(meta.Get(), L"/imgdesc/Top", 0);
    UINT fw = 0, fh = 0;
    if (FAILED(frame->GetSize(&fw, &fh))) break;
    f.Delay = MetadataInt(meta.Get(), L"/grctlext/Delay", 0);
    f.Disposal = MetadataInt(meta.Get(), L"/grctlext/Disposal", 0) & 7;
    if (MetadataInt(meta.Get(), L"/grctlext/TransparencyFlag", 0))
      f.TransparentIndex = MetadataInt(meta.Get(), L"/grctlext/TransparentColorIndex", -1);
    if (MetadataInt(meta.Get(), L"/imgdesc/LocalColorTableFlag", 0))
      f.LocalColors = PaletteColors(factory.Get(), frame.Get());
    const size_t area = size_t(fw) * size_t(fh);
    if (area > budget) {
      out.Frames.push_back(std::move(f));
      continue;
    }
    budget -= area;
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    const int x1 = int(std::min<int64_t>(int64_t(left) + fw, out.Width));
    const int y1 = int(std::min<int64_t>(int64_t(top) + fh, out.Height));
    WICPixelFormatGUID format{};
    if (x1 > x0 && y1 > y0 && SUCCEEDED(frame->GetPixelFormat(&format)) &&
        IsEqualGUID(format, GUID_WICPixelFormat8bppIndexed)) {
      std::vector<uint8_t> indices(size_t(x1 - x0) * size_t(y1 - y0));
      const WICRect rect{x0 - left, y0 - top, x1 - x0, y1 - y0};
      if (SUCCEEDED(frame->CopyPixels(&rect, UINT(x1 - x0), UINT(indices.size()), indices.data()))) {
        f.Left = x0;
        f.Top = y0;
        f.Width = x1 - x0;
        f.Height = y1 - y0;
        f.Indices = std::move(indices);
      }
    }
    out.Frames.push_back(std::move(f));
  }
  if (out.Frames.empty()) error = "GIF: no frames";
  return !out.Frames.empty();
}
} // namespace

bool DecodeImage(const void* data, size_t size, TBitmap32& image, std::string& error) {
  const auto* p = static_cast<const uint8_t*>(data);
  bool known = (size >= 3 && p[0] == 0xFF && p[1] == 0xD8) ||
               (size >= 8 && std::memcmp(p, "\x89PNG", 4) == 0) ||
               (size >= 2 && p[0] == 'B' && p[1] == 'M');
  bool gif = size >= 10 && std::memcmp(p, "GIF8", 4) == 0;
  if (!known && !gif) {
    error = "unknown picture format";
    return false;
  }
  if (size > 0x7FFFFFFF) {
    error = "picture file too large";
    return false;
  }
  error = CheckImageHeader(data, size);
  if (!error.empty()) return false;
  try {
    return Decode(p, size, gif, image, error);
  } catch (const std::bad_alloc&) {
    error = "not enough memory for the picture";
    return false;
  }
}
} // namespace Platform

namespace Platform {
bool DecodeGifFrames(const void* data, size_t size, TGifData& gif, std::string& error) {
  gif = TGifData{};
  if (size > 0x7FFFFFFF || size < 6 || std::memcmp(data, "GIF8", 4) != 0) {
    error = "GIF: not a GIF file";
    return false;
  }
  bool ok = false;
  try {
    ok = DecodeGif(static_cast<const uint8_t*>(data), size, gif, error);
  } catch (const std::bad_alloc&) {
    error = "GIF: not enough memory";
  }
  if (!ok) {
    gif = TGifData{};
    if (error.empty()) error = "GIF: damaged file";
  }
  return ok;
}
} // namespace Platform
