# The sample saver's own configuration window under Wine, driven with the pointer: /C shows
# "MainWindow" with its background and preview, "Next picture" and "Previous picture" change
# the preview, "Show window" opens the thumbnail window whose check boxes toggle and whose
# closing stores [Files], "Open setting" opens the settings dialog, "Close window" ends the run
# with Index stored and nothing left behind. Controls with Tag 2 are hidden. A UI file with an
# unknown class, a picture cut short and a grid of a million cells are bad input.
E2E_NAME=configwin
source "$LAGOON_ROOT/tests/e2e/common.bash"
WINTEST="$LAGOON_WIN32_BIN/wintest.exe"
work=$LAGOON_TEST_WORK

# --- The fixture: the sample project with two more shapes, one shown (Tag 1), one hidden (Tag 2)
cp -r "$LAGOON_ROOT/samples/Sample" "$work/proj"
cp -r "$LAGOON_ROOT/samples/SampleUI" "$work/ui"
shape() {
  printf '  object %s: TMyShape\n    Tag = %s\n    Left = %s\n    Top = 340\n    Width = 30\n' "$1" "$2" "$3"
  printf '    Height = 30\n    Brush.Color = %s\n  end\n' "$4"
}
# A picture button bound to "Next picture": a 24 x 24 bitmap, blue with magenta corners that
# its transparency leaves out (the bottom-left pixel names the transparent colour).
python3 - "$work/ui/button.bmp" <<'PY'
import struct, sys
w = h = 24
rows = b""
for y in range(h):
    row = b""
    for x in range(w):
        corner = (x < 6 or x >= w - 6) and (y < 6 or y >= h - 6)
        row += bytes((255, 0, 255)) if corner else bytes((200, 40, 20))
    rows += row
data = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
data += struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0) + rows
open(sys.argv[1], "wb").write(data)
PY
{
  sed '$d' "$LAGOON_ROOT/samples/SampleUI/MainWindow.dfm"
  shape shpShown 1 20 clLime
  shape shpHidden 2 300 clRed
  printf '  object btnPicture: TMyButton\n    Tag = 3\n    Left = 60\n    Top = 340\n'
  printf '    Width = 10\n    Height = 10\n    Cursor = crHandPoint\n'
  printf "    ButtonUp.File = 'button.bmp'\n  end\n"
  echo end
} >"$work/ui/MainWindow.dfm"
sed -i 's/^\[MainWindow.dfm\]/&\nbtnPicture=Next picture/' "$work/ui/forms.ini"
"$LAGOON_TOOL" make-ui "$work/ui" -o "$work/proj/ui.qvu" >/dev/null ||
  { test_fail "make-ui" "the fixture's UI file"; exit 1; }
dir="$WINEPREFIX/drive_c/savers"
mkdir -p "$dir"
"$LAGOON_TOOL" pack "$work/proj" -o "$dir/Sample.scr" --player "$LAGOON_SCR" >/dev/null ||
  { test_fail "pack" "the sample"; exit 1; }
ini="$dir/Sample.ini"
rm -f "$ini"

# The place of a window on the screen (its client area under Wine without a window manager).
place_of() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
}
# click X Y: the left button at a point of the window's client area.
click() { xdotool mousemove $((WX + $1)) $((WY + $2)) click 1; }
# shot FILE: the window as it is on the screen.
shot() {
  wine_screenshot "$work/screen.png"
  convert "$work/screen.png" -crop "${WW}x${WH}+${WX}+${WY}" +repage "$1"
}
# pixels_differ A B REGION: how many pixels of REGION ("WxH+X+Y") differ by more than 4 %.
pixels_differ() {
  compare -metric AE -fuzz 4% "$1[$3]" "$2[$3]" null: 2>&1 | cut -d' ' -f1
}
pixel() { convert "$1" -crop "1x1+$2+$3" -format '%[hex:p{0,0}]' info:; }
gone() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# drawn ID NAME: the window ID shows what it draws (bright enough and not one flat colour), in
# a screenshot kept as NAME.png.
drawn() {
  local X Y WIDTH HEIGHT stats
  eval "$(xdotool getwindowgeometry --shell "$1")"
  wine_screenshot "$work/screen.png"
  convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$E2E_SHOTS/$2.png"
  stats=$(convert "$E2E_SHOTS/$2.png" -colorspace Gray -format '%[fx:mean] %[fx:standard_deviation]' info:)
  awk -v s="$stats" 'BEGIN { split(s, v, " "); exit !(v[1] > 0.3 && v[2] > 0.05) }'
}
ini_has() { [ -f "$ini" ] && tr -d '\r' <"$ini" | grep -qx -- "$1"; }
PREVIEW=320x240+26+68

# --- /C: the main window -----------------------------------------------------------------------
wine_start pid 'C:\savers\Sample.scr' /c
if ! id=$(wine_wait_window "Lagoon Sample" 30); then
  test_fail "configwin.main-window" "no window titled Lagoon Sample"
  exit 1
fi
place_of "$id"
if [ "$WW" = 560 ] && [ "$WH" = 400 ]; then test_pass "configwin.main-window 560x400"; else
  test_fail "configwin.main-window" "size ${WW}x${WH}"; fi
# Away from the buttons, so that no hint covers what is looked at.
xdotool mousemove $((WX + 300)) $((WY + 390))
shown_preview() {
  shot "$work/main-1.png"
  [ "$(pixels_differ "$work/main-1.png" "$LAGOON_ROOT/samples/SampleUI/background.jpg" $PREVIEW)" -gt 50000 ]
}
if until_ok 15 shown_preview; then test_pass "configwin.preview-shows-a-picture"; else
  test_fail "configwin.preview-shows-a-picture" "the preview shows the background"; fi
cp "$work/main-1.png" "$E2E_SHOTS/main.png"
# The background picture stands where no control lies: the bottom-left corner, the title band.
for region in 100x26+0+374 60x40+460+4; do
  n=$(pixels_differ "$work/main-1.png" "$LAGOON_ROOT/samples/SampleUI/background.jpg" $region)
  if [ "$n" -lt 20 ]; then test_pass "configwin.background[$region]"; else
    test_fail "configwin.background[$region]" "$n pixels differ from background.jpg"; fi
done
# Tag 1 shows a control, Tag 2 hides it.
p=$(pixel "$work/main-1.png" 35 355)
if [ "$p" = 00FF00 ]; then test_pass "configwin.tag-1-shown"; else
  test_fail "configwin.tag-1-shown" "pixel $p"; fi
n=$(pixels_differ "$work/main-1.png" "$LAGOON_ROOT/samples/SampleUI/background.jpg" 30x30+300+340)
if [ "$n" -lt 10 ]; then test_pass "configwin.tag-2-hidden"; else
  test_fail "configwin.tag-2-hidden" "$n pixels differ from the background"; fi

# The picture button takes its picture's size (AutoSize) and leaves its key colour out.
p=$(pixel "$work/main-1.png" 72 352)
q=$(pixel "$work/main-1.png" 61 341)
bg=$(pixel "$LAGOON_ROOT/samples/SampleUI/background.jpg" 61 341)
if [ "$p" = 1428C8 ] && [ "$q" != FF00FF ] && [ "$(pixels_differ "$work/main-1.png" \
  "$LAGOON_ROOT/samples/SampleUI/background.jpg" 4x4+60+340)" -lt 2 ]; then
  test_pass "configwin.picture-button-transparent"
else
  test_fail "configwin.picture-button-transparent" "middle $p, corner $q (background $bg)"
fi

# --- Next and previous picture ------------------------------------------------------------------
preview_changed_from() {
  shot "$work/now.png"
  [ "$(pixels_differ "$work/now.png" "$1" $PREVIEW)" -gt 20000 ]
}
preview_same_as() {
  shot "$work/now.png"
  [ "$(pixels_differ "$work/now.png" "$1" $PREVIEW)" -lt 200 ]
}
click 246 352
if until_ok 10 preview_changed_from "$work/main-1.png"; then test_pass "configwin.next-picture"; else
  test_fail "configwin.next-picture" "the preview did not change"; fi
cp "$work/now.png" "$work/main-2.png"
cp "$work/now.png" "$E2E_SHOTS/next.png"
click 126 352
if until_ok 10 preview_same_as "$work/main-1.png"; then test_pass "configwin.previous-picture"; else
  test_fail "configwin.previous-picture" "the preview is not the first picture again"; fi
click 72 352
if until_ok 10 preview_same_as "$work/main-2.png"; then test_pass "configwin.picture-button-click"; else
  test_fail "configwin.picture-button-click" "the picture button did not show the next picture"; fi

# --- Show window: the thumbnail window -----------------------------------------------------------
click 416 226
if tid=$(wine_wait_window "Pictures of Lagoon Sample" 20); then
  test_pass "configwin.show-window"
  if until_ok 10 drawn "$tid" thumbnail-window; then test_pass "configwin.thumbnail-window-drawn"
  else test_fail "configwin.thumbnail-window-drawn" "it shows no picture over the main window"; fi
  mx=$WX my=$WY mw=$WW mh=$WH
  place_of "$tid"
  xdotool mousemove $((WX + 200)) $((WY + 310))
  # The grid opens on the main window's picture (the second, after "Next picture"): its
  # cell's frame is in the highlight colour, the first cell's is grey. A frame's left edge
  # stands 11 pixels into the cell; the cells are 100 wide from 10,28.
  bluish() { convert "$1" -crop "1x1+$2+$3" -format '%[fx:(p.b-p.r)>0.15]' info:; }
  # selected SHOT X: the cell whose frame's left edge is at X is the one selected, and the
  # other of the first two is not.
  selected() {
    shot "$1"
    [ "$(bluish "$1" "$2" 68)" = 1 ] && [ "$(bluish "$1" $((142 - $2)) 68)" = 0 ]
  }
  if until_ok 10 selected "$work/thumbs-1.png" 121; then
    cp "$work/thumbs-1.png" "$E2E_SHOTS/thumbnails.png"
    test_pass "configwin.grid-selects-the-current-picture"
  else
    test_fail "configwin.grid-selects-the-current-picture" \
      "cell 1 frame $(pixel "$work/thumbs-1.png" 121 68), cell 0 frame $(pixel "$work/thumbs-1.png" 21 68)"
  fi
  # Choosing the third thumbnail moves the main window's preview, whose left edge shows
  # beside the thumbnail window.
  tx=$WX ty=$WY tw=$WW th=$WH
  WX=$mx WY=$my WW=$mw WH=$mh
  strip=24x200+28+90
  shot "$work/main-before-choice.png"
  WX=$tx WY=$ty WW=$tw WH=$th
  click 260 73
  WX=$mx WY=$my WW=$mw WH=$mh
  strip_moved() {
    shot "$work/main-after-choice.png"
    [ "$(pixels_differ "$work/main-after-choice.png" "$work/main-before-choice.png" $strip)" -gt 1000 ]
  }
  if until_ok 10 strip_moved; then test_pass "configwin.chosen-thumbnail-moves-the-preview"; else
    test_fail "configwin.chosen-thumbnail-moves-the-preview" "the preview beneath stayed"; fi
  WX=$tx WY=$ty WW=$tw WH=$th
  # The check box of the first cell: the grid's client area starts at 10,28; the box at
  # 13,66 in the cell. Every mark starts set (there is no [Files] yet), so closing after one
  # click on it stores the first picture as left out.
  click 28 99
  # That click selected the first cell too (and cleared its mark); then the second again, as
  # before the window opened. Each click is seen on the screen before the next one.
  if until_ok 10 selected "$work/thumbs-2.png" 21; then
    cp "$work/thumbs-2.png" "$E2E_SHOTS/thumbnails-unticked.png"
  else
    test_fail "configwin.check-box-click-selects-its-cell" "the first cell's frame is not selected"
  fi
  click 160 73
  until_ok 10 selected "$work/thumbs-3.png" 121 ||
    test_fail "configwin.click-selects-a-cell" "the second cell's frame is not selected"
  click 402 300
  if until_ok 10 gone "Pictures of Lagoon Sample" && until_ok 5 ini_has '0=' && ini_has 'Index=1' &&
    ! ini_has '1=' && ! ini_has '2='; then
    test_pass "configwin.check-box-toggles-and-closing-stores-files"
  else
    test_fail "configwin.check-box-toggles-and-closing-stores-files" \
      "$(tr -d '\r' <"$ini" 2>/dev/null | tr '\n' '|')"
  fi
  WX=$mx WY=$my WW=$mw WH=$mh
else
  test_fail "configwin.show-window" "no thumbnail window"
fi

# --- Preview selected file: full screen under the product's name, then the window drawn again ---
xdotool mousemove $((WX + 300)) $((WY + 390))
# The window as it stands once nothing moves on it any more (a hint gone, a button drawn up).
settled() {
  shot "$work/before-full.png"
  [ -f "$work/settle.png" ] &&
    [ "$(pixels_differ "$work/before-full.png" "$work/settle.png" ${WW}x${WH}+0+0)" -eq 0 ]
  local same=$?
  cp "$work/before-full.png" "$work/settle.png"
  return $same
}
until_ok 10 settled || true
click 186 352
full_screen() {
  local w
  for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ]; then FULL=$w; return 0; fi
  done
  return 1
}
FULL=""
if until_ok 20 full_screen; then
  name=$(xdotool getwindowname "$FULL")
  if [ "$name" = "Lagoon Sample" ]; then test_pass "configwin.full-screen-title"; else
    test_fail "configwin.full-screen-title" "titled '$name'"; fi
  wine_key a
  until_ok 10 eval '! full_screen' || true
  xdotool mousemove $((WX + 300)) $((WY + 390))
  redrawn() {
    shot "$work/after-full.png"
    [ "$(pixels_differ "$work/after-full.png" "$work/before-full.png" ${WW}x${WH}+0+0)" -lt 100 ]
  }
  if until_ok 10 redrawn; then test_pass "configwin.window-drawn-again-after-full-screen"; else
    cp "$work/after-full.png" "$E2E_SHOTS/after-full.png"
    test_fail "configwin.window-drawn-again-after-full-screen" \
      "$(pixels_differ "$work/after-full.png" "$work/before-full.png" ${WW}x${WH}+0+0) pixels differ"
  fi
else
  test_fail "configwin.full-screen-title" "no full-screen window"
fi

# --- Set as a Wallpaper: asked first; Yes writes the current picture beside the saver ---------
rm -f "$dir/Sample.scr.bmp"
click 500 118
if cid=$(wine_wait_window "^Confirm$" 20); then
  test_pass "configwin.wallpaper-asks"
  if until_ok 10 drawn "$cid" confirm; then test_pass "configwin.confirm-drawn"
  else test_fail "configwin.confirm-drawn" "the question shows no text over the main window"; fi
  xdotool key --window "$cid" y
  wallpaper() { [ -s "$dir/Sample.scr.bmp" ] && gone "^Confirm$"; }
  if until_ok 15 wallpaper; then
    size=$(identify -format '%wx%h' "$dir/Sample.scr.bmp" 2>/dev/null)
    want=$(identify -format '%wx%h' "$LAGOON_ROOT/samples/Sample/files/Bay.jpg")
    if [ "$size" = "$want" ]; then test_pass "configwin.wallpaper-written $size"; else
      test_fail "configwin.wallpaper-written" "$size, the current picture is $want"; fi
  else
    test_fail "configwin.wallpaper-written" "no Sample.scr.bmp"
  fi
else
  test_fail "configwin.wallpaper-asks" "no Confirm box"
fi

# --- Open setting: the settings dialog ---------------------------------------------------------
click 416 118
if sid=$(wine_wait_window "^Settings$" 20); then
  test_pass "configwin.open-setting"
  if until_ok 10 drawn "$sid" settings-dialog; then test_pass "configwin.settings-drawn"
  else test_fail "configwin.settings-drawn" "the dialog shows nothing over the main window"; fi
  wine_screenshot "$E2E_SHOTS/settings.png"
  # "Enable Music" ticked, then OK: the viewer file gets the dialog's keys in their order, and
  # keeps the [Files] marks the thumbnail window stored.
  mx=$WX my=$WY mw=$WW mh=$WH
  place_of "$sid"
  # The box is seen ticked before OK is pressed.
  shot "$work/settings-1.png"
  click 47 52
  ticked() {
    shot "$work/settings-2.png"
    [ "$(pixels_differ "$work/settings-2.png" "$work/settings-1.png" 16x16+39+44)" -gt 3 ]
  }
  until_ok 10 ticked ||
    test_fail "configwin.enable-music-ticks" "the Enable Music box looks the same after a click"
  click 235 301
  if until_ok 10 gone "^Settings$"; then test_pass "configwin.settings-close"; else
    test_fail "configwin.settings-close" "the dialog stays"; fi
  WX=$mx WY=$my WW=$mw WH=$mh
  # The file is written once the dialog has gone. Index, stored by the thumbnail window
  # before, keeps its place.
  want='ImageSize ImageMode Speed Sound Music Transition Duration DirectX DirectXQuality '
  want+='CustomMusic ShuffleMusic ShowClock ClockPos '
  settings_stored() {
    local order
    order=$(tr -d '\r' <"$ini" 2>/dev/null | sed -n '/^\[Setting\]/,/^$/s/=.*//p' |
      grep -vx Index | tr '\n' ' ')
    [ "$order" = "$want" ] && ini_has 'Music=1' && ini_has '0='
  }
  if until_ok 10 settings_stored; then
    test_pass "configwin.settings-ok-writes-the-viewer-file"
  else
    test_fail "configwin.settings-ok-writes-the-viewer-file" \
      "$(tr -d '\r' <"$ini" 2>/dev/null | tr '\n' '|')"
  fi
else
  test_fail "configwin.open-setting" "no Settings dialog"
fi

# --- Close window ------------------------------------------------------------------------------
click 536 24
wine_wait "$pid" 20
rc=$?
if [ "$rc" -eq 0 ]; then test_pass "configwin.close-window-exit-0"; else
  test_fail "configwin.close-window-exit-0" "exit code $rc"; fi
if ini_has 'Index=1' && ini_has '0='; then test_pass "configwin.close-stores-index"; else
  test_fail "configwin.close-stores-index" "$(tr -d '\r' <"$ini" 2>/dev/null | tr '\n' '|')"; fi
left=$(wine_list_temp | grep -i '^sample' || true)
if [ -z "$left" ]; then test_pass "configwin.temp-folder-gone"; else
  test_fail "configwin.temp-folder-gone" "left: $left"; fi

# --- Bad input -----------------------------------------------------------------------------------
# ui_file NAME FORMTEXT: a project whose UI file holds one form, packed unchecked.
ui_saver() {
  local name=$1 text=$2 n
  mkdir -p "$work/$name/files"
  cp "$LAGOON_ROOT/samples/Sample/files/"*.jpg "$work/$name/files/"
  printf '[General]\r\nProductName=Bad\r\n[FileList]\r\nLagoon.jpg=1\r\n' >"$work/$name/project.ini"
  n=$(printf '%s' "$text" | wc -l)
  { printf '1\r\n%s\r\n' "$n"; printf '%s' "$text" | sed 's/$/\r/'; printf '0\r\n1\r\nDummy\r\n'; } \
    >"$work/$name/ui.qvu"
  "$LAGOON_TOOL" pack "$work/$name" -o "$work/$name.scr" --player "$LAGOON_SCR" --unchecked-ui \
    >/dev/null && wine_win_path "$work/$name.scr"
}
check_wintest() {
  local name=$1 rc=0
  shift
  WINE_TIMEOUT=90 wine_run "$WINTEST" "$@" || rc=$?
  if [ "$rc" -eq 0 ]; then test_pass "$name"; else test_fail "$name" "wintest exit code $rc"; fi
}

unknown=$(ui_saver unknown 'object MainWindow: TfmForm
  Caption = '"'"'Unknown'"'"'
  object Thing: TFooBar
  end
end
')
check_wintest configwin.unknown-class msgbox --text "Class TFooBar not found" --exit 1 \
  --temp-stem unknown --temp-after gone -- "$unknown" /c

# A bitmap whose stored count (0x00FFFFFF bytes) exceeds the 4 bytes that follow.
cut=$(ui_saver cut 'object MainWindow: TfmForm
  Caption = '"'"'Cut'"'"'
  object img: TImage
    Tag = 3
    Picture.Data = {07544269746D6170FFFFFF00424D0000}
  end
end
')
check_wintest configwin.picture-cut-short msgbox --text-prefix "Error reading img.Picture.Data" \
  --exit 1 -- "$cut" /c

# A million cells, pictures a million pixels wide and a preview larger than any screen: the
# window opens and closes.
huge=$(ui_saver huge 'object MainWindow: TfmForm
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
end
')
check_wintest configwin.huge-grid-opens-and-closes dialog --caption Huge --do close --exit 0 \
  --temp-stem huge --temp-after gone -- "$huge" /c
