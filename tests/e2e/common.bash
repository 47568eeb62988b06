# Shared setup of the end-to-end tests: the demo saver packed with the player under test and
# copied into the Wine prefix, and helpers to start it and look at the screen.
# shellcheck source=../../scripts/wine-env.sh
source "$LAGOON_WINE_ENV"
wine_env_up || exit 1

E2E_NAME=${E2E_NAME:-e2e}
E2E_SHOTS="$LAGOON_ARTIFACTS/$E2E_NAME"
mkdir -p "$E2E_SHOTS"

# The demo saver at C:\savers\Demo.scr; its viewer settings file is C:\savers\Demo.ini.
e2e_make_demo() {
  "$LAGOON_TOOL" demo -o "$LAGOON_TEST_WORK/demo" --player "$LAGOON_SCR" >/dev/null || return 1
  E2E_DIR="$WINEPREFIX/drive_c/savers"
  mkdir -p "$E2E_DIR"
  cp "$LAGOON_TEST_WORK/demo/Demo.scr" "$E2E_DIR/Demo.scr"
  rm -f "$E2E_DIR/Demo.ini"
  E2E_SCR='C:\savers\Demo.scr'
}

# Starts the saver with /S and waits for its window; the pid goes into E2E_PID.
e2e_start() {
  wine_start E2E_PID "$E2E_SCR" /S
  wine_wait_window "Lagoon Demo" 20 >/dev/null
}

e2e_running() { kill -0 "$E2E_PID" 2>/dev/null; }

# until_ok SECONDS COMMAND...: runs COMMAND every 0.2 s until it succeeds or the time is up.
until_ok() {
  local limit=$(($1 * 5)) i=0
  shift
  while [ "$i" -lt "$limit" ]; do
    "$@" && return 0
    sleep 0.2
    i=$((i + 1))
  done
  return 1
}

# The bounding box "WxH+X+Y" of the pixels that differ between two screenshots, within the
# region $3 ("WxH+X+Y", the whole screenshot when left out); empty when none differ.
e2e_diff_box() {
  local region=${3:-}
  local box
  box=$(convert "$1" "$2" -compose Difference -composite ${region:+-crop "$region" +repage} \
    -colorspace gray -threshold 2% -format "%@" info: 2>/dev/null)
  case "$box" in 0x0*|"") ;; *) echo "$box" ;; esac
}

# Mean brightness (0..1) of a region "WxH+X+Y" of a screenshot.
e2e_mean() {
  convert "$1" -crop "$2" +repage -colorspace gray -format "%[fx:mean]" info: 2>/dev/null
}

# Entries of the Windows temporary folder that belong to a run of Demo.scr.
e2e_left_in_temp() { wine_list_temp | grep -i '^demo' || true; }
