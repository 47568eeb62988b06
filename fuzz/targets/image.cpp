// The image decoders (JPEG, PNG, BMP, GIF): a refusal carries a message, a decoded picture is
// not empty and lies within the size limits its header passed.
#include "FuzzCheck.h"
#include "core/ImageHeader.h"
#include "platform/Codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBitmap32 image;
  std::string error;
  if (!Platform::DecodeImage(data, size, image, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(!image.Empty());
  FUZZ_CHECK(ImageSizeProblem(image.Width(), image.Height()).empty());
  FUZZ_CHECK(CheckImageHeader(data, size).empty());
  return 0;
}
