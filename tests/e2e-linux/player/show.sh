# The demo saver's show natively, full screen and in a window, on a 1024 x 768 Xvfb screen:
# the first picture fills the screen, its water moves while the hills stay, the clock is
# drawn (and not with --no-clock), a picture change runs through a transition; a key, a
# click or a mouse movement ends full screen, Escape and --seconds end the window, a resized
# window gets the show at its new size; every end exits 0 and leaves no run folder.
T_NAME=show
source "$LAGOON_ROOT/tests/e2e-linux/player/lib.bash"
x_up 1024x768 || { test_fail "X server" "did not start"; exit 1; }
make_demo || { test_fail "demo" "lagoon demo failed"; exit 1; }
SCR="$T_DEMO/Demo.scr"
SKY=1024x200+0+0
HILLS=1024x140+0+260
WATER=1024x200+0+560
CLOCK=130x130+885+630

# ends_cleanly NAME PID: the player ends within 10 s with status 0 and its run folder gone.
ends_cleanly() {
  local rc=0
  wait_pid "$2" 10 || rc=$?
  if [ "$rc" -eq 0 ] && no_run_folder; then
    test_pass "$1"
  else
    test_fail "$1" "exit status $rc, run folders: $(run_folders | tr '\n' ' ')"
  fi
}

# Full screen, a picture every 3 s.
start_player pid --duration 3 "$SCR"
if await_bright "$T_SHOTS/fs-first.png" "$SKY" 0.3 10; then
  test_pass "full screen: the first picture is on the screen"
else
  test_fail "full screen: the first picture is on the screen" "the sky stayed dark"
fi
corners_lit=1
for c in 40x40+0+0 40x40+984+0 40x40+0+728 40x40+984+728; do
  above "$(mean "$T_SHOTS/fs-first.png" "$c")" 0.1 || corners_lit=0
done
check "full screen: the picture fills the screen" "a corner is black" [ "$corners_lit" = 1 ]
water_moved() { shot "$T_SHOTS/fs-second.png" && [ -n "$(diff_box "$T_SHOTS/fs-first.png" "$T_SHOTS/fs-second.png" "$WATER")" ]; }
if until_ok 3 water_moved; then
  test_pass "full screen: the water moves"
  hills=$(diff_box "$T_SHOTS/fs-first.png" "$T_SHOTS/fs-second.png" "$HILLS")
  check "full screen: the hills stay while the water moves" "changed at $hills" [ -z "$hills" ]
else
  test_fail "full screen: the water moves" "no change in the water"
fi
light=$($FRAMES light "$T_SHOTS/fs-first.png" "$CLOCK")
check "full screen: the clock is drawn" "light share $light in the clock's corner" above "$light" 0.01

# The picture change (due 3 s after the start): the screen watched about a hundred times a
# second for 5 s settles on another picture, and a sample on the way is neither the old
# picture nor the new one.
if change=$($FRAMES change 5); then
  test_pass "full screen: the picture changes through a transition ($change)"
else
  test_fail "full screen: the picture changes through a transition" "$change"
fi
xdotool key x
ends_cleanly "full screen: a key ends it" "$pid"

start_player pid --no-clock "$SCR"
await_bright "$T_SHOTS/fs-noclock.png" "$SKY" 0.3 10
light=$($FRAMES light "$T_SHOTS/fs-noclock.png" "$CLOCK")
check "full screen: --no-clock leaves the clock out" "light share $light" below "$light" 0.002
xdotool click 1
ends_cleanly "full screen: a click ends it" "$pid"

start_player pid "$SCR"
await_bright "$T_SHOTS/fs-move.png" "$SKY" 0.3 10
moved_away() {
  xdotool mousemove_relative -- 7 5
  ! running "$pid"
}
until_ok 5 moved_away
ends_cleanly "full screen: a mouse movement ends it" "$pid"

# A window of 640 x 480 in the middle of the screen (no window manager places it).
WIN_SKY=600x100+212+150
start_player pid --window 640x480 --seconds 4 "$SCR"
if await_bright "$T_SHOTS/window.png" "$WIN_SKY" 0.3 10; then
  test_pass "window: the show is in the window"
else
  test_fail "window: the show is in the window" "the window's sky stayed dark"
fi
outside=$(mean "$T_SHOTS/window.png" 100x100+0+0)
check "window: nothing outside the window" "brightness $outside" below "$outside" 0.01
ends_cleanly "window: --seconds ends it" "$pid"

start_player pid --window 640x480 "$SCR"
await_bright "$T_SHOTS/window-resize-0.png" "$WIN_SKY" 0.3 10
id=$(xdotool search --name "Lagoon Demo" | head -1)
xdotool windowsize "$id" 400 300
# The window shrinks towards its top-left corner at (192, 144): the show follows.
resized() {
  shot "$T_SHOTS/window-resize-1.png"
  above "$(mean "$T_SHOTS/window-resize-1.png" 380x60+200+150)" 0.3 &&
    below "$(mean "$T_SHOTS/window-resize-1.png" 200x100+620+300)" 0.01
}
check "window: a resized window gets the show at its size" "no show of 400 x 300" until_ok 5 resized
xdotool key Escape
ends_cleanly "window: Escape ends it" "$pid"
