/*
 * Loads a file's picture by its kind and resizes it to the control's size, replacing the shown
 * picture only after loading has succeeded.
 */
#include "config/QvPreview.h"

#include "config/ThumbnailGrid.h"
#include "core/Error.h"
#include "picture/Project.h"
#include "picture/Resample.h"
#include "platform/Codec.h"

void TQvPreviewState::ShowFile(const std::string& path, int32_t width, int32_t height) {
  ShownFile = path;
  Stretch = true;
  TBitmap32 source;
  switch (PictureFileKindOf(path)) {
  case TPictureFileKind::Living: {
    TProject project;
    if (!project.Load(path)) throw EError(project.LastError);
    source = std::move(project.Picture);
    break;
  }
  case TPictureFileKind::Plain: {
    std::string error;
    if (!Platform::DecodeImageFile(path, source, error)) throw EError(error);
    break;
  }
  case TPictureFileKind::None: break;
  }
  TBitmap32 target;
  // A side outside 1 to MaxSide skips the resize, and the empty target still replaces the old
  // picture.
  if (width > 0 && height > 0 && width <= MaxSide && height <= MaxSide) {
    target.SetSize(width, height);
    if (!source.Empty()) SmoothResizeInto(source, target);
  }
  Picture = std::move(target);
}
