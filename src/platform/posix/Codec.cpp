// Picture codecs of the Linux build: libjpeg-turbo, libpng and a BMP reader; GIFs are read by
// the portable reader of core/GifReader.h.
#include "platform/Codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <new>
#include <jpeglib.h>
#include <png.h>
#include <vector>

#include "core/ImageHeader.h"
#include "platform/Files.h"
#include "platform/posix/ImageFiles.h"

namespace Platform {
namespace {
// Sets `error` when a decoder's own header states a size beyond the limits.
bool SizeRefused(const char* format, int64_t width, int64_t height, std::string& error) {
  // An empty problem text means the size is allowed and leaves error as it was. The JPEG file path
  // and ReadPng do not call CheckImageHeader, so for them this is the check that comes before
  // pixel memory is taken.
  std::string problem = ImageSizeProblem(width, height);
  if (problem.empty()) return false;
  error = std::string(format) + ": " + problem;
  return true;
}

// Manager has to stay the first member: the library hands back only a pointer to it, and
// JpegErrorExit casts that pointer to the whole structure to reach Jump and Message.
struct TJpegError {
  jpeg_error_mgr Manager;
  jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

// The library requires that error_exit does not return. The text is formatted first, while the
// library's state is intact, and the jump then lands in the setjmp branch of the running decode or
// encode.
void JpegErrorExit(j_common_ptr info) {
  auto* err = reinterpret_cast<TJpegError*>(info->err);
  (*info->err->format_message)(info, err->Message);
  longjmp(err->Jump, 1);
}

// Decodes a JPEG row by row: `sink.Begin(width, height)` once the size is known (false
// stops), then for each row `sink.Row(y)`, the row the decoder writes, and `sink.Done(y)`,
// false to stop there (the result is then true).
// `source` gives the library its data (jpeg_mem_src, jpeg_stdio_src).
template <class TSink, class TSource>
bool DecodeJpegRows(const TSource& source, TSink& sink, std::string& error) {
  // Zeroed so that jpeg_destroy_decompress finds no memory manager, and does nothing, if
  // jpeg_create_decompress itself fails.
  jpeg_decompress_struct info{};
  TJpegError err{};
  info.err = jpeg_std_error(&err.Manager);
  err.Manager.error_exit = JpegErrorExit;
  // Warnings would otherwise be printed to stderr. They do not stop the decoding; only error_exit
  // does.
  err.Manager.output_message = [](j_common_ptr) {};
  // Armed before the first library call that can fail, since error_exit jumps here from any of
  // them.
  if (setjmp(err.Jump)) {
    error = std::string("JPEG: ") + err.Message;
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  source(info);
  jpeg_read_header(&info, TRUE);
  if (SizeRefused("JPEG", info.image_width, info.image_height, error)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Four-channel pictures come as CMYK inks (YCCK is turned into CMYK by the library), which
  // are made colours here; the inks of a file with Adobe's marker are stored inverted.
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  // BGRA bytes match TColor32 in memory, so the decoder can write straight into the sink's row.
  // The library does not convert CMYK to RGB, so those pictures ask for their inks.
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  // The output size is settled by jpeg_start_decompress, so the sink can prepare its memory only
  // now, before the first Row.
  sink.Begin(int(info.output_width), int(info.output_height));
  // The row of inks is the library's, freed with it also when an error jumps out.
  JSAMPARRAY inks = cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info),
                                                     JPOOL_IMAGE, info.output_width * 4, 1)
                         : nullptr;
  // XOR with 0xFF turns an inverted ink back: a stored 200 becomes 55. XOR with 0 leaves it
  // unchanged.
  const uint8_t flip = info.saw_Adobe_marker ? 0xFF : 0;
  while (info.output_scanline < info.output_height) {
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    const int y = int(info.output_scanline);
    TColor32* out = sink.Row(y);
    JSAMPROW row = cmyk ? inks[0] : reinterpret_cast<JSAMPROW>(out);
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
    if (cmyk)
      for (JDIMENSION x = 0; x < info.output_width; ++x) {
        const JSAMPLE* p = row + size_t(x) * 4;
        out[x] = CmykColor(uint8_t(p[0] ^ flip), uint8_t(p[1] ^ flip), uint8_t(p[2] ^ flip),
                           uint8_t(p[3] ^ flip));
      }
    for (JDIMENSION x = 0; x < info.output_width; ++x) out[x] |= 0xFF000000u;
    // jpeg_finish_decompress raises an error while rows are still unread, so an early stop goes
    // straight to the destroy call.
    if (!sink.Done(y)) {
      jpeg_destroy_decompress(&info);
      return true;
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// The rows are decoded in place, without a copy. When the data turns out damaged after the header,
// image already has the new size and may hold some of the rows.
bool DecodeJpeg(const uint8_t* data, size_t size, TBitmap32& image, std::string& error) {
  struct {
    TBitmap32& Image;
    void Begin(int width, int height) { Image.SetSize(width, height); }
    TColor32* Row(int y) { return Image.Row(y); }
    bool Done(int) { return true; }
  } sink{image};
  return DecodeJpegRows([&](jpeg_decompress_struct& info) {
    jpeg_mem_src(&info, data, (unsigned long)size);
  }, sink, error);
}

// Takes a png_image on which the read has begun, whether or not that succeeded; the failure is
// kept inside png. The library releases its own state when a call fails or the read finishes, so
// only the size refusal, which abandons a begun read, has to call png_image_free.
bool DecodePngImage(png_image& png, TBitmap32& image, std::string& error) {
  if (PNG_IMAGE_FAILED(png)) {
    error = std::string("PNG: ") + png.message;
    return false;
  }
  if (SizeRefused("PNG", png.width, png.height, error)) {
    png_image_free(&png);
    return false;
  }
  png.format = PNG_FORMAT_BGRA;
  // 16-bit samples without gamma chunks are sRGB, as in 8-bit files (the library would take
  // them for linear light and lighten them).
  png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  image.SetSize(int(png.width), int(png.height));
  // A row stride of 0 means rows of exactly width pixels, top row first, so Bits must hold the
  // rows without gaps. No background colour is needed because the format keeps alpha.
  if (!png_image_finish_read(&png, nullptr, image.Bits(), 0, nullptr)) {
    error = std::string("PNG: ") + png.message;
    return false;
  }
  return true;
}

bool DecodePng(const uint8_t* data, size_t size, TBitmap32& image, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  // The result is not looked at here: DecodePngImage finds a failure in png itself.
  png_image_begin_read_from_memory(&png, data, size);
  return DecodePngImage(png, image, error);
}

// Little-endian, whatever the machine: 28 00 00 00 gives 40. The last byte is widened to unsigned
// before the shift, so that a set top bit does not reach the sign of an int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Uncompressed BMPs of 1, 4, 8, 24 and 32 bits per pixel, bottom-up or top-down.
bool DecodeBmp(const uint8_t* data, size_t size, TBitmap32& image, std::string& error) {
  // Set in advance for the plain returns below; SizeRefused replaces it with its own text. The
  // result, not this text, tells whether the picture was read.
  error = "BMP: unsupported or damaged file";
  // 54 bytes are the 14-byte file header and the smallest accepted information header of 40, so
  // the fixed fields below can be read without further checks.
  if (size < 54) return false;
  uint32_t offset = U32(data + 10), headerSize = U32(data + 14);
  if (headerSize < 40 || 14 + uint64_t(headerSize) > size) return false;
  // Held in 64 bits so that negating the lowest 32-bit height does not overflow. A negative height
  // marks rows stored from the top.
  int64_t width = int32_t(U32(data + 18)), height = int32_t(U32(data + 22));
  uint16_t bits = U16(data + 28);
  uint32_t compression = U32(data + 30), colours = U32(data + 46);
  if (compression != 0 && !(compression == 3 && (bits == 32))) return false;
  bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0) return false;
  if (SizeRefused("BMP", width, height, error)) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, and (72 + 31) / 32 * 4 gives
  // 12 bytes for 9 bytes of colour.
  uint64_t stride = ((uint64_t(width) * bits + 31) / 32) * 4;
  // The offset is compared first, so that size - offset cannot wrap below zero.
  if (offset > size || stride * uint64_t(height) > size - offset) return false;
  const uint8_t* palette = data + 14 + headerSize;
  if (bits <= 8) {
    // A count of 0 stands for the full palette, such as 256 entries at 8 bits; a count too large
    // for the depth is cut to the same number.
    if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
    // The palette has to end before the pixels start. As offset is within the data, this also
    // keeps each palette read inside it.
    if (uint64_t(palette - data) + colours * 4ull > offset) return false;
  }
  image.SetSize(int(width), int(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = data + offset + stride * uint64_t(topDown ? y : height - 1 - y);
    TColor32* dst = image.Row(y);
    for (int x = 0; x < width; ++x) {
      if (bits == 24) {
        dst[x] = Color32(src[x * 3 + 2], src[x * 3 + 1], src[x * 3]);
      } else if (bits == 32) {
        dst[x] = Color32(src[x * 4 + 2], src[x * 4 + 1], src[x * 4]);
      } else {
        // The leftmost pixel sits in the highest bits: at 4 bits, pixel 0 is the upper half of
        // byte 0 and pixel 1 the lower; at 1 bit, pixel 0 is bit 7.
        uint32_t index;
        if (bits == 8) index = src[x];
        else if (bits == 4) index = (src[x / 2] >> (x % 2 ? 0 : 4)) & 15;
        else index = (src[x / 8] >> (7 - x % 8)) & 1;
        // A pixel may name an entry beyond a shortened palette; it takes the first colour instead
        // of reading past the end.
        if (index >= colours) index = 0;
        const uint8_t* c = palette + index * 4;
        dst[x] = Color32(c[2], c[1], c[0]);
      }
    }
  }
  return true;
}

} // namespace

// The format is chosen by the leading bytes, not by a file name, and only after CheckImageHeader
// has raised no objection.
bool DecodeImage(const void* data, size_t size, TBitmap32& image, std::string& error) {
  const auto* p = static_cast<const uint8_t*>(data);
  error = CheckImageHeader(data, size);
  if (!error.empty()) return false;
  if (size >= 3 && p[0] == 0xFF && p[1] == 0xD8) return DecodeJpeg(p, size, image, error);
  if (size >= 8 && std::memcmp(p, "\x89PNG", 4) == 0) return DecodePng(p, size, image, error);
  if (size >= 2 && p[0] == 'B' && p[1] == 'M') return DecodeBmp(p, size, image, error);
  if (size >= 6 && std::memcmp(p, "GIF8", 4) == 0) return ReadGifPicture(p, size, image, error);
  error = "unknown picture format";
  return false;
}

namespace {
// Hands the rows a JPEG decoder writes into one row of pixels on to `row`.
struct TJpegRowSink {
  const TImageRowSink& Sink;
  std::vector<TColor32> Pixels;
  int Width = 0, Height = 0;
  void Begin(int width, int height) {
    Width = width, Height = height;
    // One row serves the whole picture: each Row call returns the same memory, so a receiver must
    // copy pixels it wants to keep after its call returns.
    Pixels.assign(size_t(width), 0);
  }
  TColor32* Row(int) { return Pixels.data(); }
  bool Done(int y) { return Sink(y, Pixels.data(), Width, Height); }
};

// A receiver that stops early is no failure, so the result is true either way, as in
// DecodeJpegRows.
bool HandOnRows(const TBitmap32& image, const TImageRowSink& row) {
  for (int y = 0; y < image.Height(); ++y)
    if (!row(y, image.Row(y), image.Width(), image.Height())) break;
  return true;
}
} // namespace

// A JPEG's rows are handed on while it is decoded, so the receiver may have had some before a
// false result. Other formats are decoded whole first, and a failure there comes before any row.
bool DecodeImageRows(const void* data, size_t size, const TImageRowSink& row,
                     std::string& error) {
  const auto* p = static_cast<const uint8_t*>(data);
  if (!(size >= 3 && p[0] == 0xFF && p[1] == 0xD8)) {
    TBitmap32 image;
    return DecodeImage(data, size, image, error) && HandOnRows(image, row);
  }
  error = CheckImageHeader(data, size);
  if (!error.empty()) return false;
  TJpegRowSink sink{row, {}};
  return DecodeJpegRows([&](jpeg_decompress_struct& info) {
    jpeg_mem_src(&info, p, (unsigned long)size);
  }, sink, error);
}

bool DecodeImageFileRows(const std::string& path, const TImageRowSink& row, std::string& error) {
  // A JPEG is read as far as its decoder goes; any other picture whole.
  FILE* file = std::fopen(path.c_str(), "rb");
  uint8_t start[3] = {};
  const bool jpeg = file && std::fread(start, 1, 3, file) == 3 && start[0] == 0xFF &&
                    start[1] == 0xD8 && start[2] == 0xFF;
  if (!jpeg) {
    // A file that did not open also takes this path, where ReadWholeFile fails and the error is
    // set.
    if (file) std::fclose(file);
    std::string data;
    if (!ReadWholeFile(path, data)) {
      error = "cannot read " + path;
      return false;
    }
    return DecodeImageRows(data.data(), data.size(), row, error);
  }
  // The test above consumed three bytes, and the decoder must see the stream from its first
  // marker.
  std::rewind(file);
  TJpegRowSink sink{row, {}};
  const bool ok = DecodeJpegRows([&](jpeg_decompress_struct& info) {
    jpeg_stdio_src(&info, file);
  }, sink, error);
  // The decoder reads through file until it returns, so the file is closed only here, on success
  // and failure alike.
  std::fclose(file);
  return ok;
}

bool ReadPng(const std::string& path, TBitmap32& image, std::string& error) {
  std::string data;
  if (!ReadWholeFile(path, data)) {
    error = "cannot read " + path;
    return false;
  }
  return DecodePng(reinterpret_cast<const uint8_t*>(data.data()), data.size(), image, error);
}

bool EncodePng(const TBitmap32& image, std::string& data, std::string& error) {
  data.clear();
  if (image.Empty()) {
    error = "PNG: empty image";
    return false;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(image.Width());
  png.height = png_uint_32(image.Height());
  png.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  // Without a buffer, the first call only works out the size needed; the second writes, and sets
  // size to the bytes really used.
  if (png_image_write_to_memory(&png, nullptr, &size, 0, image.Bits(), 0, nullptr)) {
    data.resize(size);
    if (png_image_write_to_memory(&png, data.data(), &size, 0, image.Bits(), 0, nullptr)) {
      data.resize(size);
      return true;
    }
  }
  error = std::string("PNG: ") + png.message;
  data.clear();
  return false;
}

bool WritePng(const std::string& path, const TBitmap32& image, std::string& error) {
  std::string data;
  // Encoding comes first, so a picture that cannot be encoded leaves an existing file untouched.
  if (!EncodePng(image, data, error)) return false;
  if (WriteWholeFile(path, data)) return true;
  error = "cannot write " + path + ": " + LastFileFailure().Reason;
  return false;
}

// On failure data keeps what it held, unlike in EncodePng, which empties it.
bool EncodeJpeg(const TBitmap32& image, int quality, std::string& data, std::string& error) {
  if (image.Empty()) {
    error = "JPEG: empty image";
    return false;
  }
  jpeg_compress_struct info{};
  TJpegError err{};
  info.err = jpeg_std_error(&err.Manager);
  err.Manager.error_exit = JpegErrorExit;
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  if (setjmp(err.Jump)) {
    error = std::string("JPEG: ") + err.Message;
    jpeg_destroy_compress(&info);
    free(buffer);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &length);
  info.image_width = JDIMENSION(image.Width());
  info.image_height = JDIMENSION(image.Height());
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRA;
  // The defaults depend on the input colour space, so they follow it, and the quality follows them
  // because they would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // The cast drops const for the library's signature; the compressor only reads the row.
    JSAMPROW row = (JSAMPROW)(image.Row(int(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  data.assign(reinterpret_cast<char*>(buffer), length);
  jpeg_destroy_compress(&info);
  free(buffer);
  return true;
}
} // namespace Platform
