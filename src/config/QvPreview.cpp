#include "config/QvPreview.h"

#include "picture/PictureFile.h"
#include "picture/Resample.h"

void TQvPreviewState::ShowFile(const std::string& path, int32_t width, int32_t height) {
  ShownFile = path;
  Stretch = true;
  // A file of neither picture kind gives no source: the preview is left blank.
  TBitmap32 source;
  if (PictureFileKindOf(path) != TPictureFileKind::None) source = LoadPictureFile(path);
  TBitmap32 target;
  if (width > 0 && height > 0 && width <= MaxSide && height <= MaxSide) {
    target.SetSize(width, height);
    if (!source.Empty()) SmoothResizeInto(source, target);
  }
  Picture = std::move(target);
}
