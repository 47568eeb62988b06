/*
 * Loads a GIF, applies the object's transparency and disposal settings to its frames, and picks
 * the frame to show from the clock. Start takes the lock, loads through LoadGif and shows frame 0;
 * after that TickImage asks FrameAt for the frame due and lets the compositor bring FCurrentImage
 * up to it. FFrameEnds holds the timeline that LoadGif builds and FrameAt searches.
 */
#include "picture/objects/GifObject.h"

#include <algorithm>

namespace {
// A delay of 0 (common in files made for browsers) is taken as a tenth of a second.
constexpr int32_t ZeroDelay = 10;

// Among duplicate colours the lowest index wins. The -1 for no match also means "no transparent
// index" to the compositor, so it can be stored as it is.
int FindColor(const std::vector<uint32_t>& colors, uint32_t rgb) {
  for (size_t i = 0; i < colors.size(); ++i)
    if (colors[i] == rgb) return int(i);
  return -1;
}
} // namespace

bool TGifObject::LoadGif(const std::string& path) {
  Platform::TGifData gif;
  std::string error;
  if (!Platform::DecodeGifFile(path, gif, error) || gif.Frames.empty()) return false;
  const TObjectSettings& s = FSettings;
  // The first frame on the logical screen, over the background colour, for the colour
  // lookup of TransparentType 1.
  TBitmap32 rendered;
  if (s.Transparent && s.TransparentType == 1) {
    const uint32_t bg = size_t(gif.BackgroundIndex) < gif.GlobalColors.size()
                            ? gif.GlobalColors[size_t(gif.BackgroundIndex)]
                            : 0;
    rendered.SetSize(gif.Width, gif.Height, bg);
    // A one-frame copy is drawn here, before the loop below changes any TransparentIndex, so the
    // picture follows the transparency stored in the file.
    TGifCompositor first;
    Platform::TGifData one;
    one.Width = gif.Width;
    one.Height = gif.Height;
    one.GlobalColors = gif.GlobalColors;
    one.Frames.push_back(gif.Frames[0]);
    first.Reset(std::move(one));
    TBitmap32 canvas(gif.Width, gif.Height);
    first.Show(0, canvas);
    // Pixels that the frame left at the key colour keep the background. The alpha is masked off
    // because FindColor compares with table colours, which have none.
    for (size_t i = 0; i < canvas.PixelCount(); ++i)
      if (canvas.Bits()[i] != TGifCompositor::KeyColor)
        rendered.Bits()[i] = canvas.Bits()[i] & 0x00FFFFFFu;
  }
  for (Platform::TGifFrameData& f : gif.Frames) {
    if (!s.Transparent) {
      f.TransparentIndex = -1;
    } else if (s.TransparentType == 1 || s.TransparentType == 2) {
      uint32_t rgb;
      if (s.TransparentType == 1) {
        const int y = std::clamp(f.Height - 1, 0, gif.Height - 1);
        rgb = rendered.Pixel(0, y);
      } else {
        const uint32_t c = uint32_t(s.TransparentColor);
        // TransparentColor has red in its low byte and the table has it in the high one, so
        // 0x332211 becomes 0x112233.
        rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
      }
      f.TransparentIndex = FindColor(gif.GlobalColors, rgb);
    }
    // Overrides the stored disposal, so each frame's rectangle is cleared before the next one is
    // drawn.
    if (s.RefreshFrame) f.Disposal = 2;
  }
  FFrameEnds.clear();
  int64_t total = 0;
  for (const Platform::TGifFrameData& f : gif.Frames) {
    total += int64_t(f.Delay > 0 ? f.Delay : ZeroDelay) * 1000;
    FFrameEnds.push_back(total);
  }
  FCurrentImage.SetSize(gif.Width, gif.Height, TGifCompositor::KeyColor);
  FFlipBuffer.SetSize(gif.Width, gif.Height, TGifCompositor::KeyColor);
  SetImageSize(gif.Width, gif.Height);
  // This empties the frames and tables of gif, so whatever reads them has to come earlier.
  FCompositor.Reset(std::move(gif));
  return true;
}

void TGifObject::Start() {
  std::lock_guard<std::mutex> hold(FLock);
  FResolved = ResolveFile();
  FCompositor.Reset({});
  FCurrentImage.SetSize(0, 0);
  SetImageSize(0, 0);
  FGifFrame = -1;
  if (FResolved.empty()) return;
  FSpeed = GifSpeedPercent(FSettings.AnimSpeed);
  FCombine = TCombine::Gif;
  FKeyColor = TGifCompositor::KeyColor;
  try {
    if (!LoadGif(FResolved)) {
      FCompositor.Reset({});
      FCurrentImage.SetSize(0, 0);
      SetImageSize(0, 0);
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory ends in the same empty state as a file that fails to load. BaseStart
    // still runs, and no frame is shown.
    FCompositor.Reset({});
    FCurrentImage.SetSize(0, 0);
    SetImageSize(0, 0);
  }
  BaseStart();
  if (FCompositor.FrameCount() > 0) {
    FCompositor.Show(0, FCurrentImage);
    FGifFrame = 0;
    ImageChanged();
  }
}

int TGifObject::FrameAt(uint32_t now) const {
  const int n = FCompositor.FrameCount();
  if (n <= 1 || FSpeed <= 0 || FFrameEnds.empty()) return 0;
  const int64_t total = FFrameEnds.back();
  // Both sides are in thousandths of a hundredth of a second, so milliseconds times percent fits
  // directly. With delays 10 and 20 the ends are 10000 and 30000; at 100 percent, 150 ms gives
  // 15000, which is frame 1, and 300 ms wraps to frame 0.
  const int64_t position = (int64_t(now) * FSpeed) % total;
  // upper_bound gives a position equal to a frame's end to the next frame.
  const auto it = std::upper_bound(FFrameEnds.begin(), FFrameEnds.end(), position);
  return int(std::min<ptrdiff_t>(it - FFrameEnds.begin(), n - 1));
}

void TGifObject::TickImage(uint32_t now) {
  // A single frame is drawn once, at Start.
  if (FCompositor.FrameCount() <= 1) return;
  const int frame = FrameAt(now);
  // Most ticks fall within the same frame, and returning here avoids announcing an image that did
  // not change.
  if (frame == FCompositor.Current()) return;
  FCompositor.Show(frame, FCurrentImage);
  FGifFrame = frame;
  ImageChanged();
}

int32_t TGifObject::FrameTransparentIndex(int frame) const {
  // The mutex is not recursive, so a caller must not already hold FLock. A frame number out of
  // range, negative ones included, makes at() throw std::out_of_range.
  std::lock_guard<std::mutex> hold(FLock);
  return FCompositor.Gif().Frames.at(size_t(frame)).TransparentIndex;
}

int32_t TGifObject::FrameDisposal(int frame) const {
  std::lock_guard<std::mutex> hold(FLock);
  return FCompositor.Gif().Frames.at(size_t(frame)).Disposal;
}
