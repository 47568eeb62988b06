# The Wine helper itself: a started process reports its exit code, a process that outlives
# its wait is ended, and the virtual display can be captured.
source "$LAGOON_WINE_ENV"
wine_env_up || exit 1

wine_start pid cmd /c exit 7
rc=0
wine_wait "$pid" 60 || rc=$?
[ "$rc" -eq 7 ] && test_pass wine-env.exit-code || test_fail wine-env.exit-code "got $rc, want 7"

wine_start pid notepad
rc=0
wine_wait "$pid" 1 || rc=$?
if [ "$rc" -eq 124 ] && ! kill -0 "$pid" 2>/dev/null; then
  test_pass wine-env.timeout-ends-process
else
  test_fail wine-env.timeout-ends-process "rc $rc"
fi

wine_screenshot screen.png
size=$(identify -format '%wx%h' screen.png 2>/dev/null)
screen=${WINE_SCREEN:-1024x768x24}
[ "$size" = "${screen%x*}" ] && test_pass wine-env.screenshot ||
  test_fail wine-env.screenshot "screenshot size '$size'"

temp=$(wine_temp_dir)
[ -d "$temp" ] && [ "$(wine_unix_path "$(wine_win_path "$temp")")" = "$temp" ] &&
  test_pass wine-env.temp-folder || test_fail wine-env.temp-folder "temp '$temp'"
