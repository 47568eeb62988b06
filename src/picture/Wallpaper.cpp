#include "picture/Wallpaper.h"

#include "core/Error.h"
#include "picture/Graphics.h"
#include "platform/Files.h"
#include "platform/Wallpaper.h"

bool SetWallpaper(const TBitmap32& image, const std::string& path) {
  // The old wallpaper file stays whole until the new one is.
  if (!Platform::WriteFileSafely(path, EncodeBmp(image)).empty())
    throw EError("Cannot create file " + path + ". " + Platform::LastFileFailure().Reason);
  return Platform::SetDesktopWallpaper(path);
}
