#pragma once
// The image side of an animated object: where its file is found, its current image, the
// mirrored copy drawn while it faces the other way, and the per-pixel combine with which it
// is drawn over the frame.
#include <string>
#include <vector>

#include "picture/objects/AnimObject.h"

// Where an object looks for its image when the file named in its text does not exist.
struct TObjectFolders {
  // The shared content folder (ending with the path delimiter); its "images" subfolder is
  // searched. Empty: not searched.
  std::string SharedFolder;
  char Delimiter = '/';
};

class TAnimImgObject : public TAnimObject {
public:
  TAnimImgObject(int index, TObjectKind kind) : TAnimObject(index, kind) {}

  void SetFolders(const TObjectFolders& folders) { FFolders = folders; }
  std::string ImageFile() const override { return FResolved; }
  void Draw(TBitmap32& target, TCoveredPixels* covered = nullptr) override;

  // How a source pixel is combined with the frame; public for the tests.
  enum class TCombine { Key, PngMask, Gif };
  TCombine Combine() const { return FCombine; }
  TColor32 KeyColor() const { return FKeyColor; }
  const TBitmap32& CurrentImage() const { return FCurrentImage; }
  // The master alpha of a PNG pixel at the lookup position (x, y) (Draw passes source
  // positions counted from the first drawn pixel).
  int32_t MaskAlpha(int32_t x, int32_t y) const;

protected:
  // The file to load: the name as written, else the shared folder's images + the bare name;
  // empty when neither exists.
  std::string ResolveFile() const;
  // Marks the current image changed, so that the mirrored copy is made again.
  void ImageChanged() { ++FImageVersion; }

  TObjectFolders FFolders;
  std::string FResolved;
  TBitmap32 FCurrentImage;
  TBitmap32 FFlipBuffer;
  TColor32 FKeyColor = 0;
  TCombine FCombine = TCombine::Key;
  bool FKeyTransparent = false;  // Key: skip pixels equal to the key colour
  bool FMaskOn = false;          // PngMask: alpha from the mask, else 255
  std::vector<uint8_t> FAlphaMask;

private:
  uint64_t FImageVersion = 1, FFlipVersion = 0;
  std::vector<int32_t> FColumns;     // source column of each drawn column, reused
  std::vector<int64_t> FMaskColumns; // its column in the alpha mask
};

