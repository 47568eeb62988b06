#include "picture/Wallpaper.h"

#include "core/Error.h"
#include "picture/Graphics.h"
#include "platform/Files.h"
#include "platform/Wallpaper.h"

bool SetWallpaper(const TBitmap32& image, const std::string& path) {
  if (!Platform::WriteWholeFile(path, EncodeBmp(image))) throw EError("Cannot create file " + path);
  return Platform::SetDesktopWallpaper(path);
}
