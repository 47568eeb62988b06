/*
 * Turns the stored frames of a GIF into full canvas images, and a speed setting into a percentage.
 * The first valid Show after Reset tries Compose, which builds the frames ahead if they fit the
 * memory limit; Show then just copies them. Otherwise Show steps the caller's canvas forward,
 * undoing a frame with Dispose before DrawFrame paints the next. FCurrent then describes that
 * canvas, so it must come back unchanged.
 */
#include "picture/objects/GifCompositor.h"

#include <algorithm>

// The two slopes meet at 10 (100 percent), and 28 reaches the cap: 28 * 50 - 400 = 1000. Negative
// steps give 0. The 64-bit product cannot overflow before the clamp.
int32_t GifSpeedPercent(int32_t animSpeed) {
  const int64_t s = animSpeed;
  const int64_t percent = s > 10 ? s * 50 - 400 : s * 10;
  return int32_t(std::clamp<int64_t>(percent, 0, 1000));
}

void TGifCompositor::Reset(Platform::TGifData gif) {
  FGif = std::move(gif);
  FCurrent = -1;
  FSaved.clear();
  FComposed.clear();
  FComposeTried = false;
}

void TGifCompositor::Compose() {
  // Set before the size test, so a GIF that is too large is not tried again until Reset.
  FComposeTried = true;
  const size_t frameBytes = size_t(FGif.Width) * size_t(FGif.Height) * sizeof(TColor32);
  // Dividing avoids an overflowing product, and the zero test guards the division. At 100 x 100 a
  // frame takes 40000 bytes, so 52 frames fit and 53 do not.
  if (frameBytes == 0 || FGif.Frames.size() > MaxComposedBytes / frameBytes) return;
  TBitmap32 canvas(FGif.Width, FGif.Height, KeyColor);
  std::vector<TBitmap32> composed;
  composed.reserve(FGif.Frames.size());
  for (int i = 0; i < FrameCount(); ++i) {
    if (i > 0) Dispose(i - 1, canvas);
    DrawFrame(i, canvas);
    composed.push_back(canvas);
  }
  FComposed = std::move(composed);
  FSaved.clear();
}

void TGifCompositor::DrawFrame(int index, TBitmap32& canvas) {
  const Platform::TGifFrameData& f = FGif.Frames[size_t(index)];
  const std::vector<uint32_t>& colors = f.LocalColors.empty() ? FGif.GlobalColors : f.LocalColors;
  if (f.Disposal == 3) {
    FSaved.resize(f.Indices.size());
    for (int y = 0; y < f.Height; ++y)
      for (int x = 0; x < f.Width; ++x)
        FSaved[size_t(y) * size_t(f.Width) + size_t(x)] = canvas.Pixel(f.Left + x, f.Top + y);
  }
  // A frame without a colour table has nothing to paint.
  if (colors.empty() || f.Indices.size() != size_t(f.Width) * size_t(f.Height)) return;
  if (f.Left < 0 || f.Top < 0 || f.Left + f.Width > canvas.Width() ||
      f.Top + f.Height > canvas.Height())
    return;
  // Painted pixels are opaque, so 0 can mark the indices that paint nothing (the
  // transparent one and those beyond the colour table); the rows then go without a branch.
  TColor32 paint[256];
  for (size_t i = 0; i < 256; ++i)
    paint[i] = int(i) == f.TransparentIndex || i >= colors.size() ? 0 : 0xFF000000u | colors[i];
  for (int y = 0; y < f.Height; ++y) {
    const uint8_t* in = &f.Indices[size_t(y) * size_t(f.Width)];
    TColor32* out = canvas.Row(f.Top + y) + f.Left;
    for (int x = 0; x < f.Width; ++x) {
      const TColor32 c = paint[in[x]];
      out[x] = c ? c : out[x];
    }
  }
}

void TGifCompositor::Dispose(int index, TBitmap32& canvas) {
  const Platform::TGifFrameData& f = FGif.Frames[size_t(index)];
  if (f.Left < 0 || f.Top < 0 || f.Left + f.Width > canvas.Width() ||
      f.Top + f.Height > canvas.Height())
    return;
  // Other disposal values leave the painted pixels in place for the next frame to draw over.
  if (f.Disposal == 2) {
    for (int y = 0; y < f.Height; ++y)
      std::fill_n(canvas.Row(f.Top + y) + f.Left, f.Width, KeyColor);
  } else if (f.Disposal == 3 && FSaved.size() == f.Indices.size()) {
    for (int y = 0; y < f.Height; ++y)
      for (int x = 0; x < f.Width; ++x)
        canvas.Pixel(f.Left + x, f.Top + y) = FSaved[size_t(y) * size_t(f.Width) + size_t(x)];
  }
}

void TGifCompositor::Show(int index, TBitmap32& canvas) {
  const int n = FrameCount();
  if (n == 0 || index < 0 || index >= n) return;
  if (canvas.Width() != FGif.Width || canvas.Height() != FGif.Height) return;
  if (!FComposeTried) Compose();
  if (!FComposed.empty()) {
    const TBitmap32& frame = FComposed[size_t(index)];
    std::copy_n(frame.Bits(), frame.PixelCount(), canvas.Bits());
    FCurrent = index;
    return;
  }
  // Disposal cannot be run backwards: going from frame 5 to 2 clears the canvas and draws 0, 1 and
  // 2. Asking for the current frame again changes nothing.
  if (index < FCurrent || FCurrent < 0) {
    canvas.Fill(KeyColor);
    FCurrent = -1;
  }
  while (FCurrent < index) {
    if (FCurrent >= 0) Dispose(FCurrent, canvas);
    ++FCurrent;
    DrawFrame(FCurrent, canvas);
  }
}
