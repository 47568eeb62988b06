#!/usr/bin/env bash
# The configuration windows on Linux (lagoon-configure, GTK 3) under Xvfb, driven with the
# pointer and the keys: the sample's main window with its background and preview, "Next
# picture" and "Previous picture" change the preview, a hint shows, "Show window" opens the
# thumbnail window whose check box toggles and whose closing stores [Files], Tab goes through
# its buttons in their TabOrder and Escape closes nothing there, "Open setting" opens the
# settings dialog filled from the viewer file and OK writes its keys in their order, "Close
# window" ends with exit status 0, Index stored and the run folder gone; Tag 2 hides a
# control; a UI file with an unknown class ends with its message; a saver without a
# "MainWindow" opens the settings dialog. Screenshots go to $LAGOON_ARTIFACTS/configure.
#
# Usage: tests/e2e-linux/configure.sh BUILD_DIR WIN32_PLAYER
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/linux}
player=${2:-$root/build/win32/lagoon.scr}
tool=$build/lagoon
configure=$build/lagoon-configure
shots=${LAGOON_ARTIFACTS:-$root/build/test-artifacts}/configure
mkdir -p "$shots"
work=$(mktemp -d "${TMPDIR:-/tmp}/lagoon-configure-test.XXXXXX")
passed=0 failed=0
pass() { echo "PASS: $1"; passed=$((passed + 1)); }
fail() { echo "FAIL: $1: $2"; failed=$((failed + 1)); }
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

# --- An X server of the test's own, without a window manager ---------------------------------
fifo=$work/displayfd
mkfifo "$fifo"
Xvfb -displayfd 7 -screen 0 1024x768x24 -nolisten tcp -noreset 7>"$fifo" >"$work/x.log" 2>&1 &
xpid=$!
read -r -t 30 number <"$fifo" || number=""
[ -n "$number" ] || { echo "FAIL: configure.x-server: Xvfb did not start"; exit 1; }
export DISPLAY=":$number"
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config HOME=$work/home
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
export GDK_SCALE=1 GDK_BACKEND=x11 NO_AT_BRIDGE=1
cpid=""
cleanup() {
  [ -n "$cpid" ] && kill "$cpid" 2>/dev/null && wait "$cpid" 2>/dev/null
  kill "$xpid" 2>/dev/null
  wait "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# --- The fixture: the sample with a shape shown (Tag 1) and one hidden (Tag 2) ----------------
cp -r "$root/samples/Sample" "$work/proj"
cp -r "$root/samples/SampleUI" "$work/ui"
shape() {
  printf '  object %s: TMyShape\n    Tag = %s\n    Left = %s\n    Top = 340\n    Width = 30\n' "$1" "$2" "$3"
  printf '    Height = 30\n    Brush.Color = %s\n  end\n' "$4"
}
{
  sed '$d' "$root/samples/SampleUI/MainWindow.dfm"
  shape shpShown 1 20 clLime
  shape shpHidden 2 300 clRed
  echo end
} >"$work/ui/MainWindow.dfm"
# The thumbnail window's buttons: Close first in the keyboard order (TabOrder 1, Preview 2,
# against their text order), with the accelerator C, and the Cancel button (Escape).
python3 - "$work/ui/ThumbnailWindow.dfm" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
text = text.replace("Caption = 'Preview'\n    TabOrder = 1", "Caption = 'Preview'\n    TabOrder = 2")
text = text.replace("Caption = 'Close'\n    TabOrder = 2", "Caption = '&Close'\n    Cancel = True\n    TabOrder = 1")
open(sys.argv[1], "w").write(text)
PY
grep -q "'&Close'" "$work/ui/ThumbnailWindow.dfm" || { fail fixture "ThumbnailWindow.dfm"; exit 1; }
"$tool" make-ui "$work/ui" -o "$work/proj/ui.qvu" >/dev/null || { fail make-ui "the fixture"; exit 1; }
mkdir -p "$work/savers"
"$tool" pack "$work/proj" -o "$work/savers/Sample.scr" --player "$player" >/dev/null ||
  { fail pack "the sample"; exit 1; }
ini=$work/savers/Sample.ini
background=$root/samples/SampleUI/background.jpg

# The place of a window on the screen.
place_of() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
}
window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1; }
wait_window() {
  local id=""
  have() { id=$(window_of "$1"); [ -n "$id" ]; }
  until_ok "$2" have "$1" && echo "$id"
}
gone() { [ -z "$(window_of "$1")" ]; }
click() { xdotool mousemove $((WX + $1)) $((WY + $2)) click 1; }
shot() {
  import -window root "$work/screen.png" 2>/dev/null &&
    convert "$work/screen.png" -crop "${WW}x${WH}+${WX}+${WY}" +repage "$1"
}
# pixels_differ A B REGION: how many pixels of REGION ("WxH+X+Y") differ by more than 4 %.
pixels_differ() { compare -metric AE -fuzz 4% "$1[$3]" "$2[$3]" null: 2>&1 | cut -d' ' -f1; }
pixel() { convert "$1" -crop "1x1+$2+$3" -format '%[hex:p{0,0}]' info:; }
ini_has() { [ -f "$ini" ] && tr -d '\r' <"$ini" | grep -qx -- "$1"; }
# The window has taken the last input: two screenshots in a row show the same pixels.
settled_shot() {
  shot "$work/settle-b.png" || return 1
  local same=1
  [ -f "$work/settle-a.png" ] && [ "$(pixels_differ "$work/settle-a.png" "$work/settle-b.png" "${WW}x${WH}+0+0")" = 0 ] || same=0
  mv "$work/settle-b.png" "$work/settle-a.png"
  [ "$same" = 1 ]
}
settled() { rm -f "$work/settle-a.png"; until_ok 5 settled_shot; }
PREVIEW=320x240+26+68

# --- The main window ---------------------------------------------------------------------------
"$configure" "$work/savers/Sample.scr" >"$work/out.log" 2>&1 &
cpid=$!
if ! id=$(wait_window "^Lagoon Sample$" 20); then
  fail configure.main-window "no window titled Lagoon Sample: $(cat "$work/out.log")"
  exit 1
fi
place_of "$id"
if [ "$WW" = 560 ] && [ "$WH" = 400 ]; then pass "configure.main-window 560x400"; else
  fail configure.main-window "size ${WW}x${WH}"; fi
xdotool mousemove $((WX + 300)) $((WY + 390))
shown_preview() {
  shot "$work/main-1.png" &&
    [ "$(pixels_differ "$work/main-1.png" "$background" $PREVIEW)" -gt 50000 ]
}
if until_ok 15 shown_preview; then pass configure.preview-shows-a-picture; else
  fail configure.preview-shows-a-picture "the preview shows the background"; fi
cp "$work/main-1.png" "$shots/main.png"
for region in 100x26+0+374 60x40+460+4; do
  n=$(pixels_differ "$work/main-1.png" "$background" $region)
  if [ "$n" -lt 20 ]; then pass "configure.background[$region]"; else
    fail "configure.background[$region]" "$n pixels differ from background.jpg"; fi
done
p=$(pixel "$work/main-1.png" 35 355)
if [ "$p" = 00FF00 ]; then pass configure.tag-1-shown; else fail configure.tag-1-shown "pixel $p"; fi
n=$(pixels_differ "$work/main-1.png" "$background" 30x30+300+340)
if [ "$n" -lt 10 ]; then pass configure.tag-2-hidden; else
  fail configure.tag-2-hidden "$n pixels differ from the background"; fi
# The labels that carry the bindings are transparent: the painted buttons show through.
n=$(pixels_differ "$work/main-1.png" "$background" 40x40+228+334)
if [ "$n" -lt 20 ]; then pass configure.transparent-label; else
  fail configure.transparent-label "$n pixels differ from the background under btnNext"; fi

# --- A hint: the pointer resting on "Next picture" shows its tooltip ---------------------------
tooltip_shown() {
  shot "$work/hint.png" && [ "$(pixels_differ "$work/hint.png" "$work/main-1.png" 200x60+200+360)" -gt 200 ]
}
xdotool mousemove $((WX + 246)) $((WY + 352))
if until_ok 10 tooltip_shown; then pass configure.hint; cp "$work/hint.png" "$shots/hint.png"; else
  fail configure.hint "no tooltip near the button"; fi
xdotool mousemove $((WX + 300)) $((WY + 390))

# --- Next and previous picture ------------------------------------------------------------------
preview_changed_from() {
  shot "$work/now.png" && [ "$(pixels_differ "$work/now.png" "$1" $PREVIEW)" -gt 20000 ]
}
preview_same_as() {
  shot "$work/now.png" && [ "$(pixels_differ "$work/now.png" "$1" $PREVIEW)" -lt 200 ]
}
click 246 352
if until_ok 10 preview_changed_from "$work/main-1.png"; then pass configure.next-picture; else
  fail configure.next-picture "the preview did not change"; fi
cp "$work/now.png" "$shots/next.png"
click 126 352
if until_ok 10 preview_same_as "$work/main-1.png"; then pass configure.previous-picture; else
  fail configure.previous-picture "the preview is not the first picture again"; fi
click 246 352

# --- Show window: the thumbnail window ---------------------------------------------------------
click 416 226
if tid=$(wait_window "^Pictures of Lagoon Sample$" 20); then
  pass configure.show-window
  mx=$WX my=$WY mw=$WW mh=$WH
  place_of "$tid"
  xdotool mousemove $((WX + 200)) $((WY + 310))
  settled
  shot "$work/thumbs-1.png"
  cp "$work/thumbs-1.png" "$shots/thumbnails.png"
  xdotool windowfocus --sync "$tid" 2>/dev/null
  # The check box of the first cell (the grid at 8,26, the box at 13,66 in the cell).
  click 28 99
  ticked() { shot "$work/thumbs-2.png" && [ "$(pixels_differ "$work/thumbs-1.png" "$work/thumbs-2.png" 14x14+22+92)" -gt 4 ]; }
  if until_ok 5 ticked; then pass configure.check-box-click-clears-the-mark; else
    fail configure.check-box-click-clears-the-mark "the check box looks the same"; fi
  cp "$work/thumbs-2.png" "$shots/thumbnails-unticked.png"
  # That click made the first picture current, in the main window too; the second again.
  click 160 73
  settled
  # The grid has the focus; Tab goes to Close (TabOrder 1), and Return clicks it.
  xdotool key Tab
  settled
  xdotool key Return
  if until_ok 10 gone "^Pictures of Lagoon Sample$" && until_ok 5 ini_has '0=' &&
    ! ini_has '1=' && ! ini_has '2='; then
    pass configure.tab-order-and-closing-stores-files
  else
    fail configure.tab-order-and-closing-stores-files "$(tr '\n' '|' <"$ini" 2>/dev/null)"
  fi
  # The accelerator of "&Close", then Escape (its Cancel), each close it again.
  WX=$mx WY=$my
  for key in c Escape; do
    click 416 226
    if tid=$(wait_window "^Pictures of Lagoon Sample$" 20); then
      xdotool windowfocus --sync "$tid" 2>/dev/null
      settled
      xdotool key "$key"
      if until_ok 10 gone "^Pictures of Lagoon Sample$"; then pass "configure.key-$key-closes"; else
        fail "configure.key-$key-closes" "the thumbnail window stays"; fi
    else
      fail "configure.key-$key-closes" "no thumbnail window"
    fi
  done
  WX=$mx WY=$my WW=$mw WH=$mh
else
  fail configure.show-window "no thumbnail window"
fi

# --- Preview selected file: the current picture full screen, until a key -------------------------
# Its window is titled with the product's name, as the main window is.
full_window() {
  local w X Y WIDTH HEIGHT SCREEN WINDOW
  for w in $(xdotool search --onlyvisible --name "^Lagoon Sample$" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] && { echo "$w"; return 0; }
  done
  return 1
}
no_full_window() { ! full_window >/dev/null; }
fid=""
found_full_window() { fid=$(full_window); }
click 186 188
if until_ok 20 found_full_window; then
  covered() {
    import -window root "$work/full.png" 2>/dev/null &&
      [ "$(pixels_differ "$work/full.png" "$work/screen-main.png" 1024x768+0+0)" -gt 400000 ]
  }
  import -window root "$work/screen-main.png" 2>/dev/null
  cp "$work/screen-main.png" "$work/before-full.png"
  # The screen before the window came: the main window over black.
  convert -size 1024x768 xc:black "$work/main-1.png" -geometry +$WX+$WY -composite "$work/screen-main.png"
  if until_ok 10 covered; then pass configure.preview-full-screen; cp "$work/full.png" "$shots/full-screen.png"
  else fail configure.preview-full-screen "the screen does not show the picture"; fi
  xdotool key space
  if until_ok 10 no_full_window; then pass configure.preview-ends-with-a-key; else
    fail configure.preview-ends-with-a-key "the full-screen window stays"; fi
else
  fail configure.preview-full-screen "no full-screen window"
fi

# --- Set as a Wallpaper: asked first; Yes writes the current picture beside the saver ------------
click 500 118
if cid=$(wait_window "^Confirm$" 20); then
  pass configure.wallpaper-asks
  xdotool windowfocus --sync "$cid" 2>/dev/null
  xdotool key alt+y
  written() { [ -s "$work/savers/Sample.scr.bmp" ] && gone "^Confirm$"; }
  if until_ok 15 written; then
    size=$(identify -format '%wx%h' "$work/savers/Sample.scr.bmp" 2>/dev/null)
    want=$(identify -format '%wx%h' "$root/samples/Sample/files/Bay.jpg")
    if [ "$size" = "$want" ]; then pass "configure.wallpaper-written $size"; else
      fail configure.wallpaper-written "$size, the current picture is $want"; fi
  else
    fail configure.wallpaper-written "no Sample.scr.bmp"
  fi
  # Where the desktop keeps no background setting, a message says where the picture went.
  two() { [ "$(xdotool search --onlyvisible --name "^Lagoon Sample$" 2>/dev/null | wc -l)" -ge 2 ]; }
  if until_ok 3 two; then
    mid=$(xdotool search --onlyvisible --name "^Lagoon Sample$" | tail -1)
    xdotool windowfocus --sync "$mid" 2>/dev/null
    xdotool key Return
    until_ok 5 bash -c '! [ "$(xdotool search --onlyvisible --name "^Lagoon Sample$" | wc -l)" -ge 2 ]'
  fi
else
  fail configure.wallpaper-asks "no Confirm box"
fi

# --- Open setting: the settings dialog, filled from the viewer file ------------------------------
# The viewer file holds Index and [Files] now; a ClockPos of 3 (the last key of [Setting]) is
# what the dialog must show and write back.
sed -i 's/^\[Files\]\r\?$/ClockPos=3\n&/' "$ini"
click 416 118
if sid=$(wait_window "^Settings$" 20); then
  pass configure.open-setting
  mx=$WX my=$WY mw=$WW mh=$WH
  place_of "$sid"
  settled
  cp "$work/settle-a.png" "$shots/settings.png"
  if [ "$WW" = 364 ] && [ "$WH" = 324 ]; then pass "configure.settings-364x324"; else
    fail configure.settings-size "${WW}x${WH}"; fi
  xdotool windowfocus --sync "$sid" 2>/dev/null
  # "Enable Music" ticked (seen on the screen), then OK.
  click 47 52
  music_ticked() {
    shot "$work/settings-2.png"
    [ "$(pixels_differ "$shots/settings.png" "$work/settings-2.png" 16x16+39+44)" -gt 3 ]
  }
  until_ok 10 music_ticked ||
    fail configure.enable-music-ticks "the Enable Music box looks the same after a click"
  click 235 301
  if until_ok 10 gone "^Settings$"; then pass configure.settings-close; else
    fail configure.settings-close "the dialog stays"; fi
  WX=$mx WY=$my WW=$mw WH=$mh
  # The file is written once the dialog has gone. The keys it did not hold yet follow in the
  # dialog's order (those it held keep their places).
  want='ImageSize ImageMode Speed Sound Music Transition Duration DirectX DirectXQuality '
  want+='CustomMusic ShuffleMusic ShowClock '
  settings_stored() {
    local order
    order=$(sed -n '/^\[Setting\]/,/^\[/s/=.*//p' "$ini" 2>/dev/null | tr -d '\r' |
      grep -v '^\[' | grep -vx 'Index\|ClockPos' | tr '\n' ' ')
    [ "$order" = "$want" ] && ini_has 'Music=1' && ini_has 'ClockPos=3' && ini_has '0='
  }
  if until_ok 10 settings_stored; then
    pass configure.settings-ok-writes-the-viewer-file
  else
    fail configure.settings-ok-writes-the-viewer-file "$(tr '\n' '|' <"$ini")"
  fi
else
  fail configure.open-setting "no Settings dialog"
fi

# --- Close window --------------------------------------------------------------------------------
click 536 24
ended() { ! kill -0 "$cpid" 2>/dev/null; }
if until_ok 20 ended; then
  wait "$cpid"
  rc=$?
  cpid=""
  if [ "$rc" -eq 0 ]; then pass configure.close-window-exit-0; else
    fail configure.close-window-exit-0 "exit status $rc: $(cat "$work/out.log")"; fi
else
  fail configure.close-window-exit-0 "still running"
fi
if ini_has 'Index=1' && ini_has '0='; then pass configure.close-stores-index; else
  fail configure.close-stores-index "$(tr '\n' '|' <"$ini" 2>/dev/null)"; fi
left=$(ls -A "$XDG_RUNTIME_DIR" | grep lagoon || true)
if [ -z "$left" ]; then pass configure.run-folder-gone; else fail configure.run-folder-gone "left: $left"; fi

# --- Bad input and a saver without a main window ------------------------------------------------
# ui_saver NAME FORMTEXT [CONTROL]: a project whose UI file holds one form, with CONTROL bound
# to "Close window", packed unchecked.
ui_saver() {
  local name=$1 text=$2 close=${3:-} n
  mkdir -p "$work/$name/files"
  cp "$root/samples/Sample/files/"*.jpg "$work/$name/files/"
  printf '[General]\r\nProductName=Bad\r\n[FileList]\r\nLagoon.jpg=1\r\n' >"$work/$name/project.ini"
  n=$(printf '%s' "$text" | wc -l)
  { printf '1\r\n%s\r\n' "$n"; printf '%s' "$text" | sed 's/$/\r/'
    if [ -n "$close" ]; then printf '6\r\n1\r\n%s\r\n6\r\n \r\n \r\n \r\n' "$close"
    else printf '0\r\n'; fi
    printf '1\r\nDummy\r\n'; } \
    >"$work/$name/ui.qvu"
  "$tool" pack "$work/$name" -o "$work/savers/$name.scr" --player "$player" --unchecked-ui >/dev/null
}
ui_saver unknown 'object MainWindow: TfmForm
  Caption = '"'"'Unknown'"'"'
  object Thing: TFooBar
  end
end
'
timeout 20 "$configure" "$work/savers/unknown.scr" >"$work/unknown.log" 2>&1
rc=$?
if [ "$rc" -eq 1 ] && grep -q "Class TFooBar not found" "$work/unknown.log" && [ -z "$(ls -A "$XDG_RUNTIME_DIR" | grep lagoon)" ]; then
  pass configure.unknown-class
else
  fail configure.unknown-class "exit $rc: $(cat "$work/unknown.log")"
fi

ui_saver nomain 'object ThumbnailWindow: TfmQvCOnfigWindow
  Caption = '"'"'x'"'"'
end
'
"$configure" "$work/savers/nomain.scr" >"$work/nomain.log" 2>&1 &
cpid=$!
if sid=$(wait_window "^Settings$" 20); then
  pass configure.no-main-window-opens-the-settings-dialog
  place_of "$sid"
  xdotool windowfocus --sync "$sid" 2>/dev/null
  xdotool key Escape
  if until_ok 10 ended; then wait "$cpid"; rc=$?; cpid=""
    if [ "$rc" -eq 0 ] && [ ! -f "$work/savers/nomain.ini" ]; then pass configure.settings-escape-writes-nothing
    else fail configure.settings-escape-writes-nothing "exit $rc"; fi
  else
    fail configure.settings-escape-writes-nothing "Escape did not close the dialog"
  fi
else
  fail configure.no-main-window-opens-the-settings-dialog "no Settings dialog: $(cat "$work/nomain.log")"
fi

# --- A screen of 144 dpi (Xft.dpi; GTK's own scale stays 1): the form at one and a half ----------
echo "Xft.dpi: 144" | xrdb -merge
"$configure" "$work/savers/Sample.scr" >"$work/scaled.log" 2>&1 &
cpid=$!
if id=$(wait_window "^Lagoon Sample$" 20); then
  place_of "$id"
  if [ "$WW" = 840 ] && [ "$WH" = 600 ]; then pass "configure.scaled-1.5 840x600"; else
    fail configure.scaled-1.5 "size ${WW}x${WH}"; fi
  settled
  cp "$work/settle-a.png" "$shots/main-144dpi.png"
  click 804 36
  if until_ok 10 ended; then wait "$cpid"; cpid=""; fi
else
  fail configure.scaled-1.5 "no window: $(cat "$work/scaled.log")"
fi
xrdb -remove 2>/dev/null

# --- A million cells, pictures a million pixels wide, a preview larger than any screen: the
# window opens and closes.
ui_saver huge 'object MainWindow: TfmForm
  Caption = '"'"'Huge'"'"'
  ClientWidth = 400
  ClientHeight = 300
  object grid: TQvThumbnail2
    Tag = 3
    Width = 1000000
    Height = 1000000
    ColCount = 1000
    RowCount = 1000
    PictureWidth = 1000000
    PictureHeight = 1000000
    ShowCheckBox = True
  end
  object pv: TQvPreview
    Tag = 3
    Width = 1000000
    Height = 1000000
  end
  object btnClose: TBitBtn
    Tag = 3
    Left = 300
    Top = 260
    Caption = '"'"'Close'"'"'
  end
end
' btnClose
"$configure" "$work/savers/huge.scr" >"$work/huge.log" 2>&1 &
cpid=$!
if hid=$(wait_window "^Huge$" 30); then
  place_of "$hid"
  xdotool windowfocus --sync "$hid" 2>/dev/null
  settled
  cp "$work/settle-a.png" "$shots/huge.png"
  click 330 270
  if until_ok 20 ended; then wait "$cpid"; rc=$?; cpid=""; else rc=timeout; fi
  if [ "$rc" = 0 ]; then pass configure.huge-grid-opens-and-closes; else
    fail configure.huge-grid-opens-and-closes "exit $rc: $(tail -3 "$work/huge.log")"; fi
else
  fail configure.huge-grid-opens-and-closes "no window: $(tail -3 "$work/huge.log")"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
