#pragma once
// An animated GIF object. Its frames follow the object's clock from Start, shown or not:
// each frame lasts its delay x 10 x 100 / speed milliseconds, and the sequence loops. The
// frame is composed into the current image by the object's own tick, under its lock.
#include <vector>

#include "picture/objects/AnimImgObject.h"
#include "picture/objects/GifCompositor.h"

class TGifObject : public TAnimImgObject {
public:
  explicit TGifObject(int index) : TAnimImgObject(index, TObjectKind::Gif) {}
  void Start() override;
  void Stop() override {}

  int32_t SpeedPercent() const { return FSpeed; }
  int FrameCount() const { return FCompositor.FrameCount(); }
  // The frame shown `now` milliseconds after Start.
  int FrameAt(uint32_t now) const;
  // The transparent index each frame got from the object's settings.
  int32_t FrameTransparentIndex(int frame) const;
  int32_t FrameDisposal(int frame) const;

protected:
  void TickImage(uint32_t now) override;

private:
  bool LoadGif(const std::string& path);
  TGifCompositor FCompositor;
  int32_t FSpeed = 100;
  std::vector<int64_t> FFrameEnds; // cumulative delays x 1000, one per frame
};
