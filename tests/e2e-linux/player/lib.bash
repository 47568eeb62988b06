# Shared helpers of the native player's end-to-end tests: an X server of their own (Xvfb, or
# Xorg's dummy driver for several monitors), the demo saver, starting and ending the player,
# and looking at the screen. Every wait polls with a deadline.
# shellcheck source=../../scripts/wine-env.sh
source "$LAGOON_ROOT/scripts/wine-env.sh" # wine__xorg_config, wine__xorg_monitors
FRAMES="python3 $LAGOON_ROOT/tests/e2e-linux/player/frames.py"

T_NAME=${T_NAME:-linux}
T_SHOTS="$LAGOON_ARTIFACTS/$T_NAME"
mkdir -p "$T_SHOTS"
T_PIDS=()

test_pass() { echo "PASS: $1"; }
test_fail() { echo "FAIL: $1: $2"; }
# check NAME REASON COMMAND...: PASS when COMMAND succeeds, else FAIL with REASON.
check() {
  local name=$1 reason=$2
  shift 2
  if "$@"; then test_pass "$name"; else test_fail "$name" "$reason"; fi
}

# until_ok SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds or the time is up.
until_ok() {
  local limit=$(($1 * 10)) i=0
  shift
  while [ "$i" -lt "$limit" ]; do
    "$@" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

# x_up [SIZE]: an Xvfb screen of SIZE (default 1024x768); with X_MONITORS set ("WxH+X+Y"
# each, the primary marked with *), Xorg's dummy driver with those monitors.
x_up() {
  X_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/lagoon-x.XXXXXX") || return 1
  local fifo="$X_ROOT/displayfd" number=""
  mkfifo "$fifo"
  if [ -n "${X_MONITORS:-}" ]; then
    WINE_MONITORS=$X_MONITORS wine__xorg_config "$X_ROOT/xorg.conf" || return 1
    Xorg -displayfd 7 -config "$X_ROOT/xorg.conf" -nolisten tcp -noreset \
      -logfile "$X_ROOT/xorg.log" 7>"$fifo" >"$X_ROOT/x.log" 2>&1 &
  else
    Xvfb -displayfd 7 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset \
      7>"$fifo" >"$X_ROOT/x.log" 2>&1 &
  fi
  X_PID=$!
  read -r -t 30 number <"$fifo" || true
  rm -f "$fifo"
  [ -n "$number" ] || { echo "the X server did not start" >&2; return 1; }
  export DISPLAY=":$number"
  if [ -n "${X_MONITORS:-}" ]; then
    WINE_MONITORS=$X_MONITORS wine__xorg_monitors || return 1
    # A full query probes the outputs; until one has, the server's current state (which SDL
    # reads) lists only the first monitor as connected.
    local count
    count=$(wc -w <<<"$X_MONITORS")
    all_current() {
      xrandr >/dev/null 2>&1
      [ "$(xrandr --current | grep -c ' connected')" -ge "$count" ]
    }
    until_ok 10 all_current || return 1
  fi
  trap x_down EXIT
  trap 'exit 143' TERM INT
  # The player's run folders go here, where the tests look for what is left behind.
  export XDG_RUNTIME_DIR="$X_ROOT/run"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

x_down() {
  local pid
  for pid in "${T_PIDS[@]}"; do stop_pid "$pid"; done
  T_PIDS=()
  if [ -n "${X_PID:-}" ]; then
    kill "$X_PID" 2>/dev/null
    wait "$X_PID" 2>/dev/null
    X_PID=""
  fi
  [ -n "${X_ROOT:-}" ] && rm -rf "$X_ROOT"
  return 0
}

# The demo saver in $T_DEMO/Demo.scr (its viewer file would be $T_DEMO/Demo.ini).
make_demo() {
  T_DEMO="$LAGOON_TEST_WORK/demo"
  "$LAGOON_TOOL" demo -o "$T_DEMO" --player "$LAGOON_SCR" >/dev/null || return 1
  rm -f "$T_DEMO/Demo.ini"
}

# start_player VAR ARGS...: starts the player in the background (standard error into
# $T_SHOTS/player-N.err); its pid into VAR.
start_player() {
  local var=$1
  shift
  T_ERR="$T_SHOTS/player-${#T_PIDS[@]}.err"
  "$LAGOON_PLAYER" "$@" </dev/null 2>"$T_ERR" &
  T_PIDS+=("$!")
  printf -v "$var" '%s' "$!"
}

stop_pid() {
  local pid=$1 i
  kill -TERM "$pid" 2>/dev/null
  for i in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# wait_pid PID SECONDS: waits for PID to end; its exit status, or 124 (it is ended) when it
# runs past SECONDS.
wait_pid() {
  local pid=$1 limit=$(($2 * 10)) i=0 rc=0
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$i" -ge "$limit" ]; then stop_pid "$pid"; return 124; fi
    sleep 0.1
    i=$((i + 1))
  done
  wait "$pid" 2>/dev/null || rc=$?
  return "$rc"
}

running() { kill -0 "$1" 2>/dev/null; }

shot() { import -display "$DISPLAY" -window root "png:$1"; }

# run_folders: the player's run folders that exist now.
run_folders() { ls -A "$XDG_RUNTIME_DIR" 2>/dev/null | grep '^lagoon-player-' || true; }
no_run_folder() { [ -z "$(run_folders)" ]; }

# The bounding box "WxH+X+Y" of the pixels that differ between two screenshots, within the
# region $3 (the whole screenshot when left out); empty when none differ.
diff_box() {
  local region=${3:-} box
  box=$(convert "$1" "$2" -compose Difference -composite ${region:+-crop "$region" +repage} \
    -colorspace gray -threshold 2% -format "%@" info: 2>/dev/null)
  case "$box" in 0x0*|"") ;; *) echo "$box" ;; esac
}

# Mean brightness (0..1) of a region "WxH+X+Y" of a screenshot.
mean() { convert "$1" -crop "$2" +repage -colorspace gray -format "%[fx:mean]" info: 2>/dev/null; }
above() { awk "BEGIN{exit !($1 > $2)}"; }
below() { awk "BEGIN{exit !($1 < $2)}"; }

# await_bright FILE REGION LEVEL SECONDS: screenshots into FILE until the region's mean
# brightness is above LEVEL.
# How much bluer than red a region is (-1..1): the demo's first sky, and no white or black.
bluish() { convert "$1" -crop "$2" +repage -format "%[fx:mean.b-mean.r]" info: 2>/dev/null; }
# await_sky FILE REGION SECONDS: screenshots into FILE until the region is a blue sky.
sky_now() { shot "$1" && above "$(bluish "$1" "$2")" 0.15; }
await_sky() { until_ok "$3" sky_now "$1" "$2"; }
bright_now() { shot "$1" && above "$(mean "$1" "$2")" "$3"; }
await_bright() { until_ok "$4" bright_now "$1" "$2" "$3"; }
