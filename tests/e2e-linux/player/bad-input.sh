# What the player refuses: a missing file, a folder, an empty file, a file of another kind,
# a saver cut short, no display, wrong arguments. Each is one line on standard
# error and exit status 1 (2 for wrong usage), with nothing on standard output and nothing
# left in the run folders' place or the temporary folder.
T_NAME=bad-input
source "$LAGOON_ROOT/tests/e2e-linux/player/lib.bash"
make_demo || { test_fail "demo" "lagoon demo failed"; exit 1; }
export XDG_RUNTIME_DIR="$LAGOON_TEST_WORK/run" TMPDIR="$LAGOON_TEST_WORK/tmp"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$TMPDIR"
unset DISPLAY WAYLAND_DISPLAY
bad="$LAGOON_TEST_WORK/bad"
mkdir -p "$bad/folder.scr"
: >"$bad/empty.scr"
convert -size 64x64 xc:red "png:$bad/picture.scr"
cp "$LAGOON_SCR" "$bad/player-only.scr"
size=$(stat -c %s "$T_DEMO/Demo.scr")
head -c $((size - 100000)) "$T_DEMO/Demo.scr" >"$bad/cut.scr"

# refuses NAME STATUS ARGS...
refuses() {
  local name=$1 want=$2 rc=0
  shift 2
  "$LAGOON_PLAYER" "$@" >"$LAGOON_TEST_WORK/out" 2>"$LAGOON_TEST_WORK/err" </dev/null || rc=$?
  local lines out left
  lines=$(wc -l <"$LAGOON_TEST_WORK/err")
  out=$(cat "$LAGOON_TEST_WORK/out")
  left=$(find "$XDG_RUNTIME_DIR" "$TMPDIR" -mindepth 1)
  if [ "$rc" -eq "$want" ] && [ "$lines" -eq 1 ] && [ -z "$out" ] && [ -z "$left" ]; then
    test_pass "$name: $(cat "$LAGOON_TEST_WORK/err")"
  else
    test_fail "$name" "status $rc, $lines lines on standard error ($(head -c 300 "$LAGOON_TEST_WORK/err")), output '$out', left: $left"
  fi
}
refuses "a missing file" 1 --window 320x240 "$bad/missing.scr"
refuses "a folder" 1 --window 320x240 "$bad/folder.scr"
refuses "an empty file" 1 --window 320x240 "$bad/empty.scr"
refuses "a picture" 1 "$bad/picture.scr"
refuses "the player without a project" 1 --root "$bad/player-only.scr"
refuses "a saver cut short" 1 "$bad/cut.scr"
refuses "no display" 1 --window 320x240 "$T_DEMO/Demo.scr"
refuses "no display for the hack" 1 --root "$T_DEMO/Demo.scr"
refuses "a size that is no size" 2 --window 0x240 "$T_DEMO/Demo.scr"
refuses "an unknown option" 2 --colour "$T_DEMO/Demo.scr"
refuses "two savers" 2 "$T_DEMO/Demo.scr" "$T_DEMO/Demo.scr"
refuses "no saver" 2 --fullscreen
# --configure hands the saver to lagoon-configure, which says that it has no display.
configure_runs() {
  local rc=0
  "$LAGOON_PLAYER" --configure "$T_DEMO/Demo.scr" >/dev/null 2>"$LAGOON_TEST_WORK/err" || rc=$?
  [ "$rc" -ne 0 ] && grep -q 'display' "$LAGOON_TEST_WORK/err" &&
    ! grep -q 'cannot run lagoon-configure' "$LAGOON_TEST_WORK/err" &&
    [ -z "$(find "$XDG_RUNTIME_DIR" "$TMPDIR" -mindepth 1)" ]
}
if configure_runs; then
  test_pass "--configure runs lagoon-configure: $(cat "$LAGOON_TEST_WORK/err")"
else
  test_fail "--configure runs lagoon-configure" "$(head -c 300 "$LAGOON_TEST_WORK/err")"
fi
