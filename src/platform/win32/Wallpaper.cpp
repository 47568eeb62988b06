/*
 * Asks Windows for a device context's colour depth, with 16 bits as the fallback, and sets the
 * user's wallpaper: first the tiling value in the registry, then the call that applies the
 * picture.
 */
#include "platform/Wallpaper.h"

#include <windows.h>


namespace Platform {
int ScreenColorDepth(void* deviceContext) {
  if (!deviceContext) return 16;
  int bits = GetDeviceCaps(static_cast<HDC>(deviceContext), BITSPIXEL);
  return bits > 0 ? bits : 16;
}

bool SetDesktopWallpaper(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\desktop", 0, KEY_SET_VALUE, &key) !=
      ERROR_SUCCESS)
    return false;
  static const char tile[] = "0";
  // The size includes the terminating zero, as REG_SZ data requires.
  RegSetValueExA(key, "TileWallpaper", 0, REG_SZ, reinterpret_cast<const BYTE*>(tile), sizeof tile);
  RegCloseKey(key);
  return SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(path.c_str()),
                               SPIF_UPDATEINIFILE) != FALSE;
}
} // namespace Platform
