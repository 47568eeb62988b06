// Picture decoding of the Windows build through the Windows Imaging Component; GIFs are read
// by the portable reader of core/GifReader.h.
#include "platform/Codec.h"

#include <windows.h>

#include <cstring>
#include <vector>
#include <new>
#include <wincodec.h>

#include "core/ImageHeader.h"
#include "platform/Files.h"

namespace Platform {
namespace {
// Owns one COM reference and releases it at the end of the scope. Copying is disabled because two
// owners would release the same reference twice.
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
  // For calls that hand back an interface already counted for the caller. The old pointer is not
  // released, so this is used on an empty TComPtr only.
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
    // S_FALSE, meaning COM was already initialised in this model, counts as success and needs its
    // CoUninitialize too. RPC_E_CHANGED_MODE added no reference, so nothing is undone, yet COM is
    // usable.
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

bool Decode(const uint8_t* data, size_t size, TBitmap32& image, std::string& error) {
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
  if (SUCCEEDED(frame->GetPixelFormat(&format)) &&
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
  image = std::move(pixels);
  return true;
}
} // namespace

bool DecodeImage(const void* data, size_t size, TBitmap32& image, std::string& error) {
  const auto* p = static_cast<const uint8_t*>(data);
  bool known = (size >= 3 && p[0] == 0xFF && p[1] == 0xD8) ||
               (size >= 8 && std::memcmp(p, "\x89PNG", 4) == 0) ||
               (size >= 2 && p[0] == 'B' && p[1] == 'M');
  const bool gif = size >= 6 && std::memcmp(p, "GIF8", 4) == 0;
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
    return gif ? ReadGifPicture(p, size, image, error) : Decode(p, size, image, error);
  } catch (const std::bad_alloc&) {
    error = "not enough memory for the picture";
    return false;
  }
}
} // namespace Platform

namespace Platform {
// WIC decodes the whole frame at once; its rows are handed on afterwards.
bool DecodeImageRows(const void* data, size_t size, const TImageRowSink& row,
                     std::string& error) {
  TBitmap32 image;
  if (!DecodeImage(data, size, image, error)) return false;
  for (int y = 0; y < image.Height(); ++y)
    if (!row(y, image.Row(y), image.Width(), image.Height())) break;
  return true;
}

bool DecodeImageFileRows(const std::string& path, const TImageRowSink& row, std::string& error) {
  std::string data;
  if (!ReadWholeFile(path, data)) {
    error = "cannot read " + path;
    return false;
  }
  return DecodeImageRows(data.data(), data.size(), row, error);
}
} // namespace Platform
