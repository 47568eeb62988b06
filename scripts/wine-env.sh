# Wine environment for the Windows tests. Source this file from bash, then:
#
#   wine_env_up              boot a fresh prefix in a temporary folder and a virtual X display
#                            (or join the one a parent script already booted; see below)
#   wine_env_down            end every process started here and remove what wine_env_up made;
#                            also runs on EXIT once wine_env_up has run
#
#   wine_start VAR PROG ARG...   start `wine PROG ARG...` in the background; the Unix pid goes
#                            into the variable VAR. Extra environment for that one process:
#                            WINE_EXTRA_OVERRIDES="mpr=n" wine_start pid ...
#   wine_wait PID [SECONDS]  wait for a started process (default 60 s); returns its exit code,
#                            or 124 after ending it when the time ran out
#   wine_stop PID            end a started process (TERM, then KILL)
#   wine_run PROG ARG...     start, wait (WINE_TIMEOUT seconds, default 120), return the exit code
#
#   wine_screenshot FILE.png     the whole virtual screen as PNG
#   wine_wait_window NAME [SECONDS]  wait for a visible X window whose title matches the regular
#                            expression NAME; prints its window id, fails after SECONDS (10)
#   wine_mouse X Y           move the pointer (real XTEST events, which Wine takes as input)
#   wine_click [BUTTON]      click at the pointer (1 left, 2 middle, 3 right)
#   wine_key KEYSYM...       press keys (xdotool names: space, Escape, Right, F1, a ...)
#   wine_type TEXT           type a text
#
#   wine_temp_dir            the Unix path of the Windows temporary folder (%TEMP%)
#   wine_list_temp           list everything below it, one path a line, relative to it
#   wine_unix_path WINPATH   the Unix path of a Windows path
#   wine_win_path UNIXPATH   the Windows path of a Unix path
#   wine_system_dir          the Unix path of C:\windows\system32
#
#   test_pass NAME           report a passed check ("PASS: NAME", counted by scripts/test-windows)
#   test_fail NAME REASON    report a failed check ("FAIL: NAME: FILE:LINE: REASON", where
#                            FILE:LINE is the line of the test script that made the check:
#                            its outermost call, also when the check is made in a helper)
#   test_check NAME CMD...   run CMD; pass when it exits with 0, else fail with its exit code
#
# Environment seen by programs: WINEPREFIX, DISPLAY, WINEDEBUG=-all,
# WINEDLLOVERRIDES="mscoree,mshtml=" (so that no installer dialog appears), WINEARCH=win32.
# The screen is WINE_SCREEN (default 1024x768x24), on Xvfb.
#
# Several monitors: WINE_MONITORS="WxH+X+Y* WxH+X+Y ..." (X screen positions, the primary
# marked with "*") runs Xorg with its dummy video driver instead, one RandR output per
# monitor; Wine reads them through Xinerama and places the primary at (0, 0), so a monitor
# left of or above it gets negative coordinates. Xorg takes a configuration file from the
# command line only when run as root.
#
# Sharing: wine_env_up exports LAGOON_WINE_ROOT. A script started by a script that already
# booted the environment joins it instead of booting again, and its wine_env_down then ends
# only the processes that the script itself started. scripts/test-windows boots once for all
# Windows tests this way.

WINE_STARTED_PIDS=()
WINE_ENV_OWNED=0

wine__log() { echo "wine-env: $*" >&2; }

wine_env_up() {
  if [ -n "${LAGOON_WINE_ROOT:-}" ] && [ -d "${LAGOON_WINE_ROOT}/prefix" ] &&
    [ -n "${DISPLAY:-}" ] && [ -n "${WINEPREFIX:-}" ]; then
    trap wine_env_down EXIT
    trap 'exit 143' TERM INT
    return 0
  fi
  local root
  root=$(mktemp -d "${TMPDIR:-/tmp}/lagoon-wine.XXXXXX") || return 1
  export LAGOON_WINE_ROOT="$root"
  WINE_ENV_OWNED=1
  trap wine_env_down EXIT
  trap 'exit 143' TERM INT

  # The X server writes its display number to the descriptor given with -displayfd once it
  # is ready, so there is no guessing of free numbers and no race with other servers.
  local fifo="$root/displayfd"
  mkfifo "$fifo"
  if [ -n "${WINE_MONITORS:-}" ]; then
    wine__xorg_config "$root/xorg.conf" || return 1
    Xorg -displayfd 7 -config "$root/xorg.conf" -nolisten tcp -noreset \
      -logfile "$root/xorg.log" 7>"$fifo" >"$root/xvfb.log" 2>&1 &
  else
    Xvfb -displayfd 7 -screen 0 "${WINE_SCREEN:-1024x768x24}" -nolisten tcp -noreset \
      7>"$fifo" >"$root/xvfb.log" 2>&1 &
  fi
  WINE_XVFB_PID=$!
  local number=""
  read -r -t 30 number <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$number" ]; then
    wine__log "the X server did not start (see $root/xvfb.log and $root/xorg.log)"
    return 1
  fi
  echo "$WINE_XVFB_PID" >"$root/xvfb.pid"
  export DISPLAY=":$number"
  if [ -n "${WINE_MONITORS:-}" ] && ! wine__xorg_monitors; then
    wine__log "the monitors $WINE_MONITORS could not be set up"
    return 1
  fi
  export WINEPREFIX="$root/prefix"
  export WINEARCH=win32
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  unset WINESERVER

  # A persistent server keeps every later wine start quick; wine_env_down ends it.
  mkdir -p "$WINEPREFIX"
  wineserver -p >/dev/null 2>&1
  if ! wine wineboot -i >"$root/wineboot.log" 2>&1; then
    wine__log "wineboot failed (see $root/wineboot.log)"
    return 1
  fi
  # A program that crashes ends at once instead of waiting behind a crash dialog, so that a
  # test sees a failed run rather than a program that never ends.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    >/dev/null 2>&1
  local temp
  temp=$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r\n')
  export LAGOON_WINE_TEMP
  LAGOON_WINE_TEMP=$(wine_unix_path "$temp")
  mkdir -p "$LAGOON_WINE_TEMP"
  return 0
}

# An Xorg configuration with the dummy driver, large enough for every monitor of
# WINE_MONITORS.
wine__xorg_config() {
  local m w h x y width=0 height=0
  for m in $WINE_MONITORS; do
    IFS='x+' read -r w h x y <<<"${m%\*}"
    [ $((x + w)) -gt "$width" ] && width=$((x + w))
    [ $((y + h)) -gt "$height" ] && height=$((y + h))
  done
  [ "$width" -gt 0 ] || return 1
  cat >"$1" <<XORG
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual $width $height
  EndSubSection
EndSection
XORG
}

# One dummy output per monitor of WINE_MONITORS, each at its mode and position.
wine__xorg_monitors() {
  local m w h x y i=0 primary
  for m in $WINE_MONITORS; do
    primary=""
    [ "${m%\*}" != "$m" ] && primary=--primary
    IFS='x+' read -r w h x y <<<"${m%\*}"
    xrandr --addmode "DUMMY$i" "${w}x$h" 2>/dev/null
    xrandr --output "DUMMY$i" --mode "${w}x$h" --pos "${x}x$y" $primary || return 1
    i=$((i + 1))
  done
}

wine_env_down() {
  local pid
  for pid in "${WINE_STARTED_PIDS[@]}"; do
    wine_stop "$pid"
  done
  WINE_STARTED_PIDS=()
  if [ "$WINE_ENV_OWNED" = 1 ]; then
    WINE_ENV_OWNED=0
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    if [ -n "${WINE_XVFB_PID:-}" ]; then
      kill "$WINE_XVFB_PID" 2>/dev/null
      wait "$WINE_XVFB_PID" 2>/dev/null
    fi
    [ -n "${LAGOON_WINE_ROOT:-}" ] && rm -rf "$LAGOON_WINE_ROOT"
    unset LAGOON_WINE_ROOT LAGOON_WINE_TEMP
  fi
  return 0
}

wine_start() {
  local wine__var=$1
  shift
  local wine__overrides="$WINEDLLOVERRIDES"
  [ -n "${WINE_EXTRA_OVERRIDES:-}" ] && wine__overrides="$wine__overrides;$WINE_EXTRA_OVERRIDES"
  WINEDLLOVERRIDES="$wine__overrides" wine "$@" </dev/null &
  WINE_STARTED_PIDS+=("$!")
  printf -v "$wine__var" '%s' "$!"
}

wine__forget() {
  local keep=() p
  for p in "${WINE_STARTED_PIDS[@]}"; do
    [ "$p" = "$1" ] || keep+=("$p")
  done
  WINE_STARTED_PIDS=("${keep[@]}")
}

wine_wait() {
  local pid=$1 seconds=${2:-60} ticks=0 limit
  limit=$((seconds * 10))
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$ticks" -ge "$limit" ]; then
      wine__log "process $pid still running after ${seconds}s; ending it"
      wine_stop "$pid"
      return 124
    fi
    sleep 0.1
    ticks=$((ticks + 1))
  done
  local rc=0
  wait "$pid" 2>/dev/null || rc=$?
  wine__forget "$pid"
  return "$rc"
}

wine_stop() {
  local pid=$1 i
  if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid" 2>/dev/null
    for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
  wine__forget "$pid"
  return 0
}

wine_run() {
  local wine__pid
  wine_start wine__pid "$@"
  wine_wait "$wine__pid" "${WINE_TIMEOUT:-120}"
}

# The screen as it is shown. Not xwd -root: when windows have colormaps of their own, as
# Wine's do, xwd rebuilds the root window by window and paints the covered part of a lower
# window over the one above it, so a dialog over another window of the program came out black.
wine_screenshot() {
  local out=$1
  import -display "$DISPLAY" -window root "png:$out"
}

wine_wait_window() {
  local name=$1 seconds=${2:-10} ticks=0 id
  while [ "$ticks" -lt $((seconds * 10)) ]; do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
    ticks=$((ticks + 1))
  done
  return 1
}

wine_mouse() { xdotool mousemove "$1" "$2"; }
wine_click() { xdotool click "${1:-1}"; }
wine_key() { xdotool key "$@"; }
wine_type() { xdotool type -- "$1"; }

wine_temp_dir() { echo "$LAGOON_WINE_TEMP"; }

wine_list_temp() {
  (cd "$LAGOON_WINE_TEMP" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort)
}

# The prefix maps C: to drive_c; only C: paths are used by the tests.
wine_unix_path() {
  local p=$1
  case "$p" in
  [cC]:*) p="${p:2}" ;;
  *) echo "$p"; return 0 ;;
  esac
  p="${p//\\//}"
  # The file system under the prefix keeps the case that Wine created; match it component
  # by component so that C:\USERS\... still finds drive_c/users/...
  local dir="$WINEPREFIX/drive_c" part found
  local IFS=/
  for part in $p; do
    [ -z "$part" ] && continue
    found=""
    if [ -e "$dir/$part" ]; then
      found=$part
    elif [ -d "$dir" ]; then
      found=$(ls -1 "$dir" 2>/dev/null | grep -i -x -F -- "$part" | head -1)
    fi
    dir="$dir/${found:-$part}"
  done
  echo "$dir"
}

wine_win_path() {
  local p
  p=$(realpath -m "$1")
  local c
  c=$(realpath -m "$WINEPREFIX/drive_c")
  if [ "${p#"$c"}" != "$p" ]; then
    p="C:${p#"$c"}"
  else
    p="Z:$p"
  fi
  echo "${p//\//\\}"
}

wine_system_dir() { echo "$WINEPREFIX/drive_c/windows/system32"; }

test_pass() { echo "PASS: $1"; }
test_fail() { echo "FAIL: $1: $(test_location): $2"; }

# The line of the running test script (the outermost file of the call stack) at which the
# current call began, as "PATH:LINE" relative to the source tree.
test_location() {
  local script=${BASH_SOURCE[${#BASH_SOURCE[@]} - 1]} i where=""
  for ((i = 0; i + 1 < ${#BASH_SOURCE[@]}; i++)); do
    [ "${BASH_SOURCE[$i + 1]}" = "$script" ] && where="${BASH_LINENO[$i]}"
  done
  script=$(realpath -m "$script")
  [ -n "${LAGOON_ROOT:-}" ] && script=${script#"$(realpath -m "$LAGOON_ROOT")"/}
  echo "$script:${where:-?}"
}
test_check() {
  local name=$1 rc=0
  shift
  "$@" || rc=$?
  if [ "$rc" -eq 0 ]; then test_pass "$name"; else test_fail "$name" "exit code $rc"; fi
  return "$rc"
}
