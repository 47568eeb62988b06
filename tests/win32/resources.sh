# The player's resources as Windows reads them: one manifest that the activation context
# accepts (common controls 6, Windows 7 to 11, per-monitor DPI awareness, asInvoker), the
# version information with the build's version, and the icon in every size.
source "$LAGOON_WINE_ENV"
wine_env_up || exit 1

player="$LAGOON_TEST_WORK/lagoon.scr"
cp "$LAGOON_SCR" "$player"
rc=0
WINE_TIMEOUT=60 wine_run "$LAGOON_WIN32_BIN/resourcetest.exe" "$(wine_win_path "$player")" || rc=$?
[ "$rc" -eq 0 ] || echo "resourcetest exit code $rc"
