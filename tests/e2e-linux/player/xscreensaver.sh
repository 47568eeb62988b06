# The player as an XScreenSaver hack. Under the real daemon (which runs no hack as root, so
# it runs as the unprivileged user nobody with a HOME of its own whose ~/.xscreensaver names
# the hack): activating blanks the screen and the show is on it; a key unblanks, the hack
# ends and its run folder is gone. --root ends on SIGTERM with its run folder removed.
# --window-id draws into a window of another program, follows its new size and ends when
# the window is destroyed.
T_NAME=xscreensaver
source "$LAGOON_ROOT/tests/e2e-linux/player/lib.bash"
x_up 800x600 || { test_fail "X server" "did not start"; exit 1; }
make_demo || { test_fail "demo" "lagoon demo failed"; exit 1; }
SKY=800x150+0+0

# The daemon's user reads the player, the saver and its own HOME.
hack="$LAGOON_TEST_WORK/hack"
mkdir -p "$hack/home" "$hack/run"
cp "$LAGOON_PLAYER" "$hack/lagoon-player"
cp "$T_DEMO/Demo.scr" "$hack/Demo.scr"
chmod 755 "$hack"
chmod 700 "$hack/run"
cat >"$hack/home/.xscreensaver" <<XSS
mode:		one
selected:	0
timeout:	0:30:00
lock:		False
fade:		False
unfade:		False
splash:		False
dpmsEnabled:	False
XSS
HOME="$hack/home" "$LAGOON_PLAYER" --add-to-xscreensaver "$hack/Demo.scr" >/dev/null
# The program named is the copy the daemon's user can run.
sed -i "s|$LAGOON_PLAYER|$hack/lagoon-player|" "$hack/home/.xscreensaver"
chown -R nobody:nogroup "$hack/home" "$hack/run"
as_nobody() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i HOME="$hack/home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$hack/run" PATH=/usr/bin:/bin "$@"
}
as_nobody xscreensaver -no-splash >"$T_SHOTS/xscreensaver.log" 2>&1 &
T_PIDS+=("$!")
if ! until_ok 10 as_nobody xscreensaver-command -time >/dev/null 2>&1; then
  test_fail "xscreensaver: the daemon runs" "xscreensaver-command cannot reach it"
else
  as_nobody xscreensaver-command -activate >/dev/null 2>&1
  hack_pid() { pgrep -u nobody -f "$hack/lagoon-player --root" | head -1; }
  hack_runs() { [ -n "$(hack_pid)" ]; }
  if until_ok 10 hack_runs && await_bright "$T_SHOTS/xss-blanked.png" "$SKY" 0.3 10; then
    test_pass "xscreensaver: activating it shows the show"
  else
    test_fail "xscreensaver: activating it shows the show" "no hack, or no picture on the screen"
  fi
  folder=$(ls -A "$hack/run" | grep '^lagoon-player-' || true)
  check "xscreensaver: the hack unpacks into its run folder" "none in $hack/run" [ -n "$folder" ]
  # The daemon takes no input for a moment after it has blanked: the key is pressed again
  # until it unblanks.
  key_unblanks() {
    xdotool key space
    until_ok 1 eval '! hack_runs'
  }
  check "xscreensaver: a key unblanks and the hack ends" "the hack still runs" until_ok 15 key_unblanks
  left=$(ls -A "$hack/run" | grep '^lagoon-player-' || true)
  check "xscreensaver: the hack's run folder is gone" "left: $left" [ -z "$left" ]
  shot "$T_SHOTS/xss-unblanked.png"
  dark=$(mean "$T_SHOTS/xss-unblanked.png" "$SKY")
  check "xscreensaver: the desktop is back" "brightness $dark" below "$dark" 0.05
fi

# The root window, ended by SIGTERM.
start_player pid --root "$T_DEMO/Demo.scr"
await_bright "$T_SHOTS/root.png" "$SKY" 0.3 10
xdotool key space
check "--root: the show is on the root window" "no picture" bright_now "$T_SHOTS/root.png" "$SKY" 0.3
check "--root: input does not end it" "it ended on a key" running "$pid"
kill -TERM "$pid"
rc=0
wait_pid "$pid" 10 || rc=$?
check "--root: SIGTERM ends it with status 0" "status $rc" [ "$rc" -eq 0 ]
check "--root: SIGTERM leaves no run folder" "left: $(run_folders)" no_run_folder
xsetroot -solid black

# A window of another program: 300 x 200, then 500 x 400, then destroyed.
"$LAGOON_FOREIGN_WINDOW" 300 200 60 >"$LAGOON_TEST_WORK/window-id" &
window_pid=$!
T_PIDS+=("$window_pid")
has_id() { [ -s "$LAGOON_TEST_WORK/window-id" ]; }
until_ok 10 has_id
wid=$(cat "$LAGOON_TEST_WORK/window-id")
start_player pid --window-id "$wid" --duration 60 "$T_DEMO/Demo.scr"
shows_at() { # WIDTH HEIGHT: the picture fills the window of that size, nothing beyond it
  shot "$T_SHOTS/window-id-$1.png"
  above "$(mean "$T_SHOTS/window-id-$1.png" "$(($1 - 20))x20+10+5")" 0.15 &&
    above "$(mean "$T_SHOTS/window-id-$1.png" "20x20+$(($1 - 25))+$(($2 - 25))")" 0.1 &&
    below "$(mean "$T_SHOTS/window-id-$1.png" "20x20+$(($1 + 5))+5")" 0.01
}
check "--window-id: the show is in the window" "not at 300 x 200" until_ok 10 shows_at 300 200
xdotool windowsize "$wid" 500 400
check "--window-id: the show follows the window's new size" "not at 500 x 400" until_ok 10 shows_at 500 400
kill "$window_pid"
rc=0
wait_pid "$pid" 10 || rc=$?
check "--window-id: the window's end ends the run with status 0" "status $rc" [ "$rc" -eq 0 ]
check "--window-id: no run folder is left" "left: $(run_folders)" no_run_folder
# Xlib's own handler would have printed the error and ended the process; the player says
# nothing either. (Without a sound device the audio library may complain: not judged here.)
errors=$(grep -E 'X Error|lagoon-player|BadWindow|BadDrawable' "$T_ERR" || true)
check "--window-id: no X error and no message" "$errors" [ -z "$errors" ]
