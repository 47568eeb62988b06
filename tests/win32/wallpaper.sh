# "Set as a Wallpaper": the BMP file, the TileWallpaper value and the desktop-wallpaper
# parameter, read back from the system by a test program built with the player's toolchain.
source "$LAGOON_WINE_ENV"
wine_env_up || exit 1

bmp="$LAGOON_TEST_WORK/wall paper.bmp"
out="$LAGOON_TEST_WORK/wallpaper.log"
WINE_TIMEOUT=60 wine_run "$LAGOON_WIN32_BIN/wallpapertest.exe" "$(wine_win_path "$bmp")" >"$out" 2>&1
rc=$?
tr -d '\r' <"$out"
if [ "$rc" -eq 0 ]; then
  test_pass wallpaper.set-and-read-back
else
  test_fail wallpaper.set-and-read-back "$(tr -d '\r' <"$out" | grep FAILED | head -3 | tr '\n' ' ')"
fi
if [ -s "$bmp" ] && [ "$(head -c 2 "$bmp")" = "BM" ]; then
  test_pass wallpaper.bmp-file
else
  test_fail wallpaper.bmp-file "no BMP file at $bmp"
fi
