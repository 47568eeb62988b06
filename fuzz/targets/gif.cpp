// The GIF frame decoder and the compositor: every frame of a file it accepts is drawn on the
// logical screen in turn, then the first again, as an animated object shows them.
#include "FuzzCheck.h"
#include "picture/objects/GifCompositor.h"
#include "platform/Codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Platform::TGifData gif;
  std::string error;
  if (!Platform::DecodeGifFrames(data, size, gif, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(!gif.Frames.empty());
  FUZZ_CHECK(gif.Width > 0 && gif.Height > 0 && gif.Width <= Platform::GifMaxScreenSide &&
             gif.Height <= Platform::GifMaxScreenSide);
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
