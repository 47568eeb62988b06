# Full screen on a desk of two monitors (Xorg's dummy driver): an 800 x 600 monitor left of a
# 1024 x 768 primary. The show runs on the primary as on a single screen; the left monitor,
# white before, turns black with the viewer's Monitors=0 and shows the same show fitted to it
# with Monitors=1; a key ends the run.
T_NAME=monitors
if [ "$(id -u)" -ne 0 ]; then
  echo "FAIL: two monitors: Xorg takes a configuration file from the command line only from root"
  exit 1
fi
source "$LAGOON_ROOT/tests/e2e-linux/player/lib.bash"
X_MONITORS="800x600+0+0 1024x768+800+0*" x_up || { test_fail "X server" "did not start"; exit 1; }
make_demo || { test_fail "demo" "lagoon demo failed"; exit 1; }
LEFT=800x600+0+0
PRIMARY_SKY=1024x200+800+0
PRIMARY_CORNERS="40x40+800+0 40x40+1784+0 40x40+800+728 40x40+1784+728"

for mode in 0 1; do
  printf '[Setting]\r\nMonitors=%s\r\n' "$mode" >"$T_DEMO/Demo.ini"
  xsetroot -solid white
  start_player pid "$T_DEMO/Demo.scr"
  if await_sky "$T_SHOTS/mode-$mode.png" "$PRIMARY_SKY" 10; then
    test_pass "Monitors=$mode: the show is on the primary"
  else
    test_fail "Monitors=$mode: the show is on the primary" "its sky stayed dark"
  fi
  lit=1
  for c in $PRIMARY_CORNERS; do above "$(mean "$T_SHOTS/mode-$mode.png" "$c")" 0.1 || lit=0; done
  check "Monitors=$mode: the picture fills the primary" "a corner is black" [ "$lit" = 1 ]
  if [ "$mode" = 0 ]; then
    left_black() { shot "$T_SHOTS/mode-0.png" && below "$(mean "$T_SHOTS/mode-0.png" "$LEFT")" 0.01; }
    check "Monitors=0: the other monitor is black" "it stayed lit" until_ok 5 left_black
  else
    # The primary's frame fitted to 800 x 600: the left monitor's sky is as bright, and its
    # water moves too.
    other_sky() { sky_now "$T_SHOTS/mode-1.png" 800x150+0+0; }
    check "Monitors=1: the other monitor shows the show" "no sky on it" until_ok 5 other_sky
    left_moves() {
      shot "$T_SHOTS/mode-1-later.png"
      [ -n "$(diff_box "$T_SHOTS/mode-$mode.png" "$T_SHOTS/mode-1-later.png" 800x150+0+450)" ]
    }
    check "Monitors=1: the other monitor's water moves" "no change" until_ok 3 left_moves
  fi
  xdotool key x
  rc=0
  wait_pid "$pid" 10 || rc=$?
  check "Monitors=$mode: a key ends it, status 0, no run folder" "status $rc, left: $(run_folders)" \
    eval '[ "$rc" -eq 0 ] && no_run_folder'
done
