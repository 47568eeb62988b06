# The show on a desk of two monitors: Xorg's dummy driver with a 800 x 600 monitor left of
# a 1024 x 768 primary, which Wine places at x = -800. The show runs on the primary as on a
# single screen; the left monitor, white before, turns black ([Setting] Monitors 0) or shows
# the same show fitted to it (Monitors 1); input over the left monitor ends the run.
E2E_NAME=monitors
# An environment of its own: another X server, so another Wine prefix.
unset LAGOON_WINE_ROOT
export WINE_MONITORS="800x600+0+0 1024x768+800+0*"
if [ "$(id -u)" -ne 0 ]; then
  echo "FAIL: two monitors: Xorg takes a configuration file from the command line only from root"
  exit 1
fi
source "$LAGOON_ROOT/tests/e2e/common.bash"
e2e_make_demo || { test_fail "demo" "lagoon demo failed"; exit 1; }

listing=$(wine "$LAGOON_WIN32_BIN/monitortest.exe" | tr -d '\r')
echo "$listing"
if grep -qx 'Monitor=0,0,1024,768,primary' <<<"$listing" &&
  grep -qx 'Monitor=-800,0,0,600' <<<"$listing"; then
  test_pass "Wine sees both monitors, the left one at negative x"
else
  test_fail "Wine sees both monitors, the left one at negative x" "$(echo $listing)"
fi

# Left monitor: X 0..799 x 0..599; primary: X 800..1823 x 0..767.
left=800x600+0+0
primary_sky=1024x300+800+0
bright() { awk "BEGIN{exit !($1 > $2)}"; }
dark() { awk "BEGIN{exit !($1 < $2)}"; }
# Takes screenshots into $1 until the mean brightness of region $2 exceeds $3, at most 20 s.
await_bright() {
  local i
  for i in $(seq 100); do
    wine_screenshot "$1"
    bright "$(e2e_mean "$1" "$2")" "$3" && return 0
    sleep 0.2
  done
  return 1
}
# Takes screenshots into $2 until region $3 differs from screenshot $1, at most 10 s; prints
# the box of the change.
await_change() {
  local i box
  for i in $(seq 50); do
    sleep 0.2
    wine_screenshot "$2"
    box=$(e2e_diff_box "$1" "$2" "$3")
    [ -n "$box" ] && { echo "$box"; return 0; }
  done
  return 1
}

for mode in 0 1; do
  printf '[Setting]\r\nMonitors=%s\r\n' "$mode" >"$E2E_DIR/Demo.ini"
  xsetroot -solid white
  e2e_start || { test_fail "mode $mode: window" "no window titled Lagoon Demo"; continue; }
  await_bright "$E2E_SHOTS/mode-$mode.png" "$primary_sky" 0.25
  sky=$(e2e_mean "$E2E_SHOTS/mode-$mode.png" "$primary_sky")
  other=$(e2e_mean "$E2E_SHOTS/mode-$mode.png" "$left")
  if bright "$sky" 0.25; then test_pass "mode $mode: the show on the primary"; else
    test_fail "mode $mode: the show on the primary" "sky brightness $sky"; fi
  if [ "$mode" = 0 ]; then
    if dark "$other" 0.02; then test_pass "mode 0: the left monitor is black"; else
      test_fail "mode 0: the left monitor is black" "brightness $other"; fi
  else
    # The 1024 x 768 frame fills the 800 x 600 monitor with its proportions: the sky at the
    # top, a picture that moves.
    await_bright "$E2E_SHOTS/mode-$mode.png" 800x230+0+0 0.25
    osky=$(e2e_mean "$E2E_SHOTS/mode-$mode.png" 800x230+0+0)
    moved=$(await_change "$E2E_SHOTS/mode-$mode.png" "$E2E_SHOTS/mode-$mode-b.png" "$left")
    if bright "$osky" 0.25 && [ -n "$moved" ]; then
      test_pass "mode 1: the left monitor shows the show ($moved moves)"
    else
      test_fail "mode 1: the left monitor shows the show" "sky $osky, changes '$moved'"
    fi
  fi
  # Input over the left monitor: the mouse moves there, then a click.
  for p in "100 100" "150 150" "200 200" "250 250" "300 300" "350 350" "400 400"; do
    wine_mouse $p
    sleep 0.1
  done
  e2e_running && wine_click 1
  wine_wait "$E2E_PID" 15
  rc=$?
  if [ "$rc" -eq 0 ]; then test_pass "mode $mode: input on the left monitor ends the run"; else
    test_fail "mode $mode: input on the left monitor ends the run" "exit code $rc"; fi
done
