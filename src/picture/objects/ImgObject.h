#pragma once
// A still image object: a BMP, JPEG or PNG file, drawn with a key colour or, for a PNG, with
// its own alpha scaled by the master alpha.
#include "picture/objects/AnimImgObject.h"

class TImgObject : public TAnimImgObject {
public:
  explicit TImgObject(int index) : TAnimImgObject(index, TObjectKind::Img) {}
  void Start() override;
  bool IsPng() const { return FIsPng; }
  bool MaskLoaded() const { return FMaskLoaded; }

  // Image objects refuse pictures larger than this (per side).
  static constexpr int32_t MaxSide = 4096;

private:
  // Loads the image and sets up its combine; false leaves no image.
  bool LoadImage(const std::string& path);
  bool FIsPng = false;
  bool FMaskLoaded = false;
};
