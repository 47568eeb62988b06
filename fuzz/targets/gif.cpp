// The GIF reader and the compositor: every frame of a file it accepts is drawn on the
// logical screen in turn, then the first again, as an animated object shows them; the same
// data read as a still picture is refused with a reason or lies within the picture limits.
#include "FuzzCheck.h"
#include "core/GifReader.h"
#include "core/ImageHeader.h"
#include "picture/objects/GifCompositor.h"
#include "platform/Codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBitmap32 still;
  std::string error;
  if (ReadGifPicture(data, size, still, error)) {
    FUZZ_CHECK(!still.Empty());
    FUZZ_CHECK(ImageSizeProblem(still.Width(), still.Height()).empty());
  } else {
    FUZZ_CHECK(!error.empty());
  }
  Platform::TGifData gif;
  error.clear();
  if (!Platform::DecodeGifFrames(data, size, gif, error)) {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(gif.Frames.empty());
    return 0;
  }
  FUZZ_CHECK(!gif.Frames.empty() && gif.Frames.size() <= Platform::GifMaxFrames);
  FUZZ_CHECK(gif.Width > 0 && gif.Height > 0 && gif.Width <= Platform::GifMaxScreenSide &&
             gif.Height <= Platform::GifMaxScreenSide);
  for (const auto& f : gif.Frames) {
    FUZZ_CHECK(f.Indices.size() == size_t(f.Width) * size_t(f.Height));
    FUZZ_CHECK(f.Left >= 0 && f.Top >= 0 && f.Left + f.Width <= gif.Width &&
               f.Top + f.Height <= gif.Height);
  }
  TBitmap32 canvas(gif.Width, gif.Height);
  TGifCompositor compositor;
  compositor.Reset(std::move(gif));
  const int frames = compositor.FrameCount();
  for (int i = 0; i < frames && i < 64; ++i) compositor.Show(i, canvas);
  compositor.Show(0, canvas);
  compositor.Show(frames - 1, canvas);
  FUZZ_CHECK(compositor.Current() == frames - 1);
  return 0;
}
