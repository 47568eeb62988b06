/*
 * Refuses picture sizes that are not positive, have too long a side or hold too many pixels, and
 * names the size in the error.
 */
#include "picture/PictureFormat.h"

#include <string>

#include "core/Error.h"

void CheckPictureSize(int64_t width, int64_t height, const char* what) {
  // Both limits matter: 16384 x 16384 passes the side test but has 268,435,456 pixels. Testing the
  // sides first also keeps the product small.
  if (width < 1 || height < 1 || width > MaxPictureSide || height > MaxPictureSide ||
      width * height > MaxPicturePixels)
    throw EError(std::string("Unsupported ") + what + " size " + std::to_string(width) + "x" +
                 std::to_string(height));
}
