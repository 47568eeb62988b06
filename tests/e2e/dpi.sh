# High-DPI screens: with Wine's LogPixels at 144 and 192 the show still fills the 1024 x 768
# screen pixel for pixel (the player is per-monitor DPI aware and nothing stretches it), and
# the settings dialog is 1.5 and 2 times as large as at 96, its text drawn at that size.
E2E_NAME=dpi
source "$LAGOON_ROOT/tests/e2e/common.bash"
source "$LAGOON_ROOT/tests/win32/lib/fixtures.sh"
e2e_make_demo || { test_fail "demo" "lagoon demo failed"; exit 1; }

set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
# The prefix is shared with the tests that follow: back to 96 however this script ends.
trap 'set_dpi 96; wine_env_down' EXIT

project_dir plain '[FileList]\r\n'
plain=$(pack_saver plain plain)
bright() { awk "BEGIN{exit !($1 > $2)}"; }

# The dialog's client size at 96 DPI, then at each higher DPI.
client_size() {
  tr -d '\r' <"$1" 2>/dev/null | sed -n 's/^Dialog "Settings" client=\([0-9]*x[0-9]*\).*/\1/p'
}
set_dpi 96
wintest "dpi 96: settings dialog" dialog --caption Settings --exit 0 --do dump:d96.txt \
  --do click:Cancel -- "$plain" /c
base=$(client_size d96.txt)

for dpi in 144 192; do
  set_dpi "$dpi"
  listing=$(wine "$LAGOON_WIN32_BIN/monitortest.exe" | tr -d '\r')
  if grep -qx "Dpi=$dpi" <<<"$listing" && grep -qx 'Monitor=0,0,1024,768,primary' <<<"$listing"; then
    test_pass "dpi $dpi: Wine reports it, the monitor keeps its 1024 x 768 pixels"
  else
    test_fail "dpi $dpi: Wine reports it" "$(echo $listing)"
  fi

  # The show: the window covers the screen and the frame reaches its right and bottom edges.
  e2e_start || { test_fail "dpi $dpi: show" "no window"; continue; }
  shot="$E2E_SHOTS/show-$dpi.png"
  for i in $(seq 100); do
    wine_screenshot "$shot"
    bright "$(e2e_mean "$shot" 1024x300+0+0)" 0.25 && break
    sleep 0.2
  done
  geometry=$(xdotool search --onlyvisible --name "Lagoon Demo" getwindowgeometry 2>/dev/null |
    sed -n 's/^ *Geometry: //p' | head -1)
  sky=$(e2e_mean "$shot" 1024x300+0+0)
  right=$(e2e_mean "$shot" 40x300+984+0)
  bottom=$(e2e_mean "$shot" 1024x40+0+728)
  if [ "$geometry" = 1024x768 ] && bright "$sky" 0.25 && bright "$right" 0.25 &&
    bright "$bottom" 0.05; then
    test_pass "dpi $dpi: the show fills the screen pixel for pixel"
  else
    test_fail "dpi $dpi: the show fills the screen pixel for pixel" \
      "window $geometry, sky $sky, right edge $right, bottom edge $bottom"
  fi
  wine_key space
  wine_wait "$E2E_PID" 15 || test_fail "dpi $dpi: space ends the show" "it did not end"

  # The settings dialog, scaled by dpi / 96, with its text (a screenshot for the eye).
  wintest "dpi $dpi: settings dialog" dialog --caption Settings --exit 0 --do "dump:d$dpi.txt" \
    --do "shot:$(wine_win_path "$E2E_SHOTS/settings-$dpi.bmp")" --do click:Cancel -- "$plain" /c
  size=$(client_size "d$dpi.txt")
  want=""
  if [ -n "$base" ]; then
    want="$(( ${base%x*} * dpi / 96 ))x$(( ${base#*x} * dpi / 96 ))"
  fi
  if [ -n "$size" ] && [ "$size" = "$want" ]; then
    test_pass "dpi $dpi: settings dialog client $size (at 96: $base)"
  else
    test_fail "dpi $dpi: settings dialog scaled" "client '$size', expected '$want' (at 96: '$base')"
  fi
done
