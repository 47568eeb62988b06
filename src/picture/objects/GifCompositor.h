#pragma once
// Builds the frames of a GIF on its logical screen, one after another, as the format's
// disposal methods say: the canvas starts as the key colour (nothing drawn), "restore to
// background" clears the frame's rectangle back to the key colour and "restore to previous"
// puts back what the frame covered. Painted pixels are opaque. The same code serves both
// systems; only the decoding is the platform's.
#include <cstdint>
#include <vector>

#include "core/Bitmap32.h"
#include "platform/Codec.h"

class TGifCompositor {
public:
  // The canvas colour where no frame has painted.
  static constexpr TColor32 KeyColor = 0x00FFFF00u;

  // Takes the frames (with the transparency and disposal the object chose) and sizes the
  // canvas; nothing is drawn yet.
  void Reset(Platform::TGifData gif);
  int FrameCount() const { return int(FGif.Frames.size()); }
  int Current() const { return FCurrent; }
  const Platform::TGifData& Gif() const { return FGif; }
  // Makes the canvas show frame `index`: the frames after the current one are drawn in
  // turn, and a frame before it starts again from the first.
  void Show(int index, TBitmap32& canvas);

  // What the composed frames of one GIF may take; a larger animation is composed anew at
  // every frame change.
  static constexpr size_t MaxComposedBytes = size_t(2) << 20;

private:
  void DrawFrame(int index, TBitmap32& canvas);
  void Dispose(int index, TBitmap32& canvas);
  // Composes every frame once, from the first, into FComposed when they fit.
  void Compose();

  Platform::TGifData FGif;
  int FCurrent = -1;
  std::vector<TColor32> FSaved; // what the current frame covered, for "restore to previous"
  // Frame i as the canvas shows it after Show(i): every path to it starts from the first
  // frame, so it is always the same image. Empty when not (yet) composed.
  std::vector<TBitmap32> FComposed;
  bool FComposeTried = false;
};

// The animation speed in percent of an AnimSpeed step: 10 gives 100, 11 gives 150, 20 gives
// 600; limited to 0..1000.
int32_t GifSpeedPercent(int32_t animSpeed);
