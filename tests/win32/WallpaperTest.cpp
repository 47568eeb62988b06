// Sets a small picture as the wallpaper through the player's own routine and reads back what
// the system holds: the desktop-wallpaper parameter, the TileWallpaper value and the BMP file.
//
//   wallpapertest PATH.bmp
//
// Exits 0 when every check held; otherwise prints what failed and exits 1.
#include <windows.h>

#include <cstdio>
#include <string>

#include "core/Error.h"
#include "platform/Codec.h"
#include "platform/Registry.h"
#include "picture/Wallpaper.h"
#include "platform/Wallpaper.h"

namespace {
int Failures = 0;
// Prints "ok: what" or "FAILED: WallpaperTest.cpp:LINE: what"; Check gives it the line.
void CheckAt(int line, bool ok, const std::string& what) {
  if (ok)
    std::printf("ok: %s\n", what.c_str());
  else
    std::printf("FAILED: WallpaperTest.cpp:%d: %s\n", line, what.c_str());
  if (!ok) ++Failures;
}
#define Check(...) CheckAt(__LINE__, __VA_ARGS__)
} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wallpapertest PATH.bmp\n");
    return 2;
  }
  const std::string path = argv[1];
  // An odd width, because BMP rows are padded to 4 bytes: at 24 bits a pixel, 5 pixels take 15
  // bytes and need one more.
  TBitmap32 image(5, 3);
  // Red grows by 40 with x and green by 80 with y, so all 15 pixels differ and a flipped picture
  // or swapped colours would show.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) image.Pixel(x, y) = Color32(uint8_t(40 * x), uint8_t(80 * y), 200);
  try {
    SetWallpaper(image, path);
  } catch (const EError& e) {
    // The failure is only noted; the checks below still tell what the system holds.
    Check(false, "SetWallpaper raised " + e.Message());
  }

  char current[MAX_PATH + 1] = {};
  Check(SystemParametersInfoA(SPI_GETDESKWALLPAPER, sizeof current, current, 0) != 0,
        "the wallpaper parameter can be read");
  // Compared without regard to case, as Windows treats file names.
  Check(lstrcmpiA(current, path.c_str()) == 0,
        std::string("the wallpaper is the file (") + current + ")");
  auto tile = Platform::RegistryReadString(Platform::TRegistryRoot::CurrentUser,
                                           "Control Panel\\Desktop", "TileWallpaper");
  Check(tile && *tile == "0", "TileWallpaper is \"0\"");

  TBitmap32 back;
  std::string error;
  Check(Platform::DecodeImageFile(path, back, error), "the BMP file decodes " + error);
  // The size is tested first, so that after a failed decode the loops read no pixel outside the
  // picture. The comparison masks out the top byte, alpha.
  bool same = back.Width() == 5 && back.Height() == 3;
  for (int y = 0; same && y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      same = same && (back.Pixel(x, y) & 0xFFFFFF) == (image.Pixel(x, y) & 0xFFFFFF);
  Check(same, "the BMP file holds the picture");

  HDC screen = GetDC(nullptr);
  const int depth = Platform::ScreenColorDepth(screen);
  ReleaseDC(nullptr, screen);
  Check(depth >= 8 && depth <= 32, "ScreenColorDepth of the screen is " + std::to_string(depth));
  Check(Platform::ScreenColorDepth(nullptr) == 16, "ScreenColorDepth without a device is 16");

  bool raised = false;
  try {
    // The folder is meant not to exist, so writing the file must fail with EError.
    SetWallpaper(image, "Q:\\no\\such\\folder\\wall.bmp");
  } catch (const EError&) {
    raised = true;
  }
  Check(raised, "an unwritable path raises");
  char after[MAX_PATH + 1] = {};
  SystemParametersInfoA(SPI_GETDESKWALLPAPER, sizeof after, after, 0);
  // The parameter must still name the first file, so the failed call did not change the setting
  // before it raised.
  Check(lstrcmpiA(after, path.c_str()) == 0, "a failed call leaves the wallpaper");
  return Failures == 0 ? 0 : 1;
}
