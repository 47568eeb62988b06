// Picture decoding of the Windows build through the Windows Imaging Component.
#include "platform/Codec.h"

#include <windows.h>

#include <cstring>
#include <new>
#include <wincodec.h>

#include "platform/Files.h"

namespace Platform {
namespace {
// Pictures larger than this are refused before anything is allocated.
constexpr uint64_t MaxPixels = 16384ull * 16384ull;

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

bool Decode(const uint8_t* data, size_t size, bool gif, TBitmap32& image, std::string& error) {
  TComScope com;
  if (!com.Usable()) {
    error = "COM is not available";
    return false;
  }
  TComPtr<IWICImagingFactory> factory;
  HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out()));
  if (FAILED(hr)) {
    error = HResultText("the imaging component is not available", hr);
    return false;
  }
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
  if (FAILED(hr = frame->GetSize(&width, &height)) || width == 0 || height == 0 ||
      uint64_t(width) * height > MaxPixels) {
    error = "picture too large or empty";
    return false;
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
  if (uint64_t(sw) * sh > MaxPixels) {
    error = "picture too large";
    return false;
  }
  int left = int(MetadataU16(frame.Get(), L"/imgdesc/Left"));
  int top = int(MetadataU16(frame.Get(), L"/imgdesc/Top"));
  for (size_t i = 0; i < pixels.PixelCount(); ++i)
    if ((pixels.Bits()[i] >> 24) == 0) pixels.Bits()[i] = 0;
  image.SetSize(int(sw), int(sh), 0);
  image.Draw(left, top, pixels);
  return true;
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
    error = "picture too large";
    return false;
  }
  try {
    return Decode(p, size, gif, image, error);
  } catch (const std::bad_alloc&) {
    error = "not enough memory for the picture";
    return false;
  }
}
} // namespace Platform
