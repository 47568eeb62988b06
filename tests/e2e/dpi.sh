# High-DPI screens: with Wine's LogPixels at 144 and 192 the show still fills the 1024 x 768
# screen pixel for pixel (the player is per-monitor DPI aware and nothing stretches it), the
# settings dialog is 1.5 and 2 times as large as at 96, its text drawn at that size, and so is
# the sample's configuration window: its background picture resized smoothly over the whole
# window, its label text larger, its picture button at the scaled size of its picture with the
# transparent corners still left out.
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
# The sample saver with its configuration window, and a picture button: a 24 x 24 bitmap,
# blue with magenta corners that its transparency leaves out.
work=$LAGOON_TEST_WORK
cp -r "$LAGOON_ROOT/samples/Sample" "$work/proj"
cp -r "$LAGOON_ROOT/samples/SampleUI" "$work/ui"
python3 - "$work/ui/button.bmp" <<'PY'
import struct, sys
w = h = 24
rows = b""
for y in range(h):
    for x in range(w):
        corner = (x < 6 or x >= w - 6) and (y < 6 or y >= h - 6)
        rows += bytes((255, 0, 255)) if corner else bytes((200, 40, 20))
data = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
data += struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0) + rows
open(sys.argv[1], "wb").write(data)
PY
{
  sed '$d' "$LAGOON_ROOT/samples/SampleUI/MainWindow.dfm"
  printf '  object btnPicture: TMyButton\n    Tag = 3\n    Left = 60\n    Top = 340\n'
  printf "    Width = 10\n    Height = 10\n    ButtonUp.File = 'button.bmp'\n  end\nend\n"
} >"$work/ui/MainWindow.dfm"
"$LAGOON_TOOL" make-ui "$work/ui" -o "$work/proj/ui.qvu" >/dev/null &&
  mkdir -p "$WINEPREFIX/drive_c/savers" &&
  "$LAGOON_TOOL" pack "$work/proj" -o "$WINEPREFIX/drive_c/savers/Sample.scr" \
    --player "$LAGOON_SCR" >/dev/null || test_fail "configuration window" "the sample saver"
background="$LAGOON_ROOT/samples/SampleUI/background.jpg"

# The window as it stands on the screen, at its own size: what lies beyond the screen's edges
# (a window larger than the screen) stays black.
window_shot() {
  wine_screenshot "$work/screen.png"
  convert -size "${WW}x${WH}" xc:black "$work/screen.png" -geometry "$(printf '%+d%+d' $((-WX)) $((-WY)))" \
    -composite "$1"
}
# RMSE (0..1) of a region "WxH+X+Y" between two pictures of the same size.
rmse() {
  compare -metric RMSE "$1[$3]" "$2[$3]" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}
below() { awk "BEGIN{exit !($1 < $2)}"; }
# The bounding box "WxH+X+Y" of what is drawn over the background picture within a region.
ink_box() {
  convert "$1" "$2" -compose Difference -composite -crop "$3" +repage -colorspace gray \
    -threshold 25% -format "%@" info: 2>/dev/null
}
pixel() { convert "$1" -crop "1x1+$2+$3" -format '%[hex:p{0,0}]' info:; }
# A region of the 96-dpi layout "WxH+X+Y" at the scale K/96.
at() {
  local w=${1%%x*} rest=${1#*x}
  local h=${rest%%+*} xy=${rest#*+}
  echo "$(($w * K / 96))x$(($h * K / 96))+$((${xy%+*} * K / 96))+$((${xy#*+} * K / 96))"
}
# config_window DPI: opens the sample's window with /C at this DPI, checks it and closes it.
# At 96 it keeps the width and height of the label's text for the larger DPIs.
config_window() {
  K=$1
  local name="dpi $K: configuration window" pid id
  wine_start pid 'C:\savers\Sample.scr' /c
  if ! id=$(wine_wait_window "Lagoon Sample" 30); then
    test_fail "$name" "no window titled Lagoon Sample"
    wine_stop "$pid"
    return
  fi
  eval "$(xdotool getwindowgeometry --shell "$id")"
  WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
  local want="$((560 * K / 96))x$((400 * K / 96))"
  if [ "${WW}x${WH}" = "$want" ]; then test_pass "$name ${WW}x${WH}"; else
    test_fail "$name" "size ${WW}x${WH}, expected $want"; fi
  xdotool mousemove $((WX + 300 * K / 96)) $((WY + 390 * K / 96))
  local ref="$work/background-$K.png" point="$work/background-point-$K.png" shot="$E2E_SHOTS/config-$K.png"
  convert "$background" -filter Triangle -resize "${want}!" "$ref"
  convert "$background" -filter Point -resize "${want}!" "$point"
  # Painted: the Settings icon of the background stands where the scale puts it.
  painted() {
    window_shot "$shot"
    below "$(rmse "$shot" "$ref" "$(at 52x52+390+92)")" 0.03
  }
  until_ok 15 painted
  # The background picture fills the window, resized smoothly: the free places of the layout
  # (a band of the title, one under the preview, two icons) are the picture resized
  # with a bilinear filter, nearer to it than to the same picture resized pixel by pixel.
  local region ok=1 detail=""
  for region in 40x20+470+14 70x8+30+321 52x52+390+92 52x52+474+200; do
    local r p
    r=$(rmse "$shot" "$ref" "$(at "$region")")
    p=$(rmse "$shot" "$point" "$(at "$region")")
    detail="$detail $region:$r/$p"
    if ! below "$r" 0.03 || { [ "$K" != 96 ] && ! below "$r" "$p"; }; then ok=0; fi
  done
  if [ "$ok" = 1 ]; then test_pass "$name: background picture fills it smoothly"; else
    test_fail "$name: background picture fills it smoothly" "smooth/pixel RMSE$detail"; fi
  # The text of the label "Settings" grows by the scale.
  local box
  box=$(ink_box "$shot" "$ref" "$(at 84x14+374+148)")
  local bw=${box%%x*} rest=${box#*x}
  local bh=${rest%%+*}
  if [ "$K" = 96 ]; then
    TEXT_W=$bw TEXT_H=$bh
    if [ "${bw:-0}" -gt 20 ] && [ "${bh:-0}" -gt 5 ]; then test_pass "$name: label text ${bw}x${bh}"; else
      test_fail "$name: label text" "ink box '$box'"; fi
  elif [ -n "${TEXT_W:-}" ] && awk "BEGIN{r=$bw*96/($TEXT_W*$K); s=$bh*96/($TEXT_H*$K);
      exit !(r > 0.85 && r < 1.15 && s > 0.8 && s < 1.25)}"; then
    test_pass "$name: label text ${bw}x${bh} (at 96: ${TEXT_W}x${TEXT_H})"
  else
    test_fail "$name: label text scaled" "ink box '$box', at 96: ${TEXT_W:-?}x${TEXT_H:-?}"
  fi
  # The picture button at its picture's scaled size: blue to its right edge, no magenta left.
  local bx=$((60 * K / 96)) by=$((340 * K / 96)) side=$((24 * K / 96))
  local mid right outside magenta
  mid=$(pixel "$shot" $((bx + side / 2)) $((by + side / 2)))
  right=$(pixel "$shot" $((bx + side - 1)) $((by + side / 2)))
  outside=$(pixel "$shot" $((bx + side + 1)) $((by + side / 2)))
  magenta=$(convert "$shot" -crop "${side}x${side}+$bx+$by" +repage -fuzz 25% -fill white \
    -opaque '#FF00FF' -fill black +opaque white -colorspace gray -format '%[fx:round(mean*w*h)]' info:)
  if [ "$mid" = 1428C8 ] && [ "$right" = 1428C8 ] && [ "$outside" != 1428C8 ] && [ "$magenta" = 0 ]; then
    test_pass "$name: picture button ${side}x${side}, transparent corners"
  else
    test_fail "$name: picture button" "middle $mid, right edge $right, beyond $outside, magenta pixels $magenta"
  fi
  # Close window.
  xdotool mousemove $((WX + 528 * K / 96)) $((WY + 24 * K / 96)) click 1
  wine_wait "$pid" 20 || test_fail "$name: closes" "it did not end"
}

# A window that is a thumbnail grid with check boxes, a label that closes it and a stretched
# image.
mkdir -p "$work/gridui"
cp -r "$LAGOON_ROOT/samples/Sample" "$work/gridproj"
cat >"$work/gridui/MainWindow.dfm" <<'DFM'
object MainWindow: TfmForm
  BorderStyle = bsNone
  Caption = 'Grid of <ScreensaverName>'
  ClientHeight = 140
  ClientWidth = 260
  Color = clWhite
  NoFrame = True
  PixelsPerInch = 96
  object grid: TQvThumbnail2
    Tag = 3
    Left = 10
    Top = 10
    Width = 240
    Height = 100
    BorderStyle = bsNone
    Color = clWhite
    PictureWidth = 80
    PictureHeight = 60
    ShowCheckBox = True
  end
  object btnClose: TLabel
    Tag = 3
    Left = 10
    Top = 115
    Width = 140
    Height = 20
    AutoSize = False
    Caption = 'Close'
  end
  object imgRamp: TImage
    Tag = 3
    Left = 170
    Top = 114
    Width = 80
    Height = 24
    Picture.File = 'ramp.bmp'
    Stretch = True
  end
end
DFM
# A bitmap of two pixels, black and white, that the image stretches over 80 x 24.
python3 - "$work/gridui/ramp.bmp" <<'PY'
import struct, sys
rows = bytes((0, 0, 0, 255, 255, 255, 0, 0))
data = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
data += struct.pack("<IiiHHIIiiII", 40, 2, 1, 1, 24, 0, len(rows), 2835, 2835, 0, 0) + rows
open(sys.argv[1], "wb").write(data)
PY
printf '[MainWindow.dfm]\nbtnClose=Close window\n' >"$work/gridui/forms.ini"
"$LAGOON_TOOL" make-ui "$work/gridui" -o "$work/gridproj/ui.qvu" >/dev/null &&
  "$LAGOON_TOOL" pack "$work/gridproj" -o "$WINEPREFIX/drive_c/savers/Grid.scr" \
    --player "$LAGOON_SCR" >/dev/null || test_fail "thumbnail grid" "the grid saver"
# sc V: a pixel value of the 96-dpi layout at the scale K/96, rounded as the player rounds.
sc() { echo $((($1 * K * 2 + 96) / 192)); }
mean() { convert "$1" -crop "$2" +repage -colorspace gray -format '%[fx:mean]' info:; }
# grid_window DPI: the first cell's thumbnail and check box stand where the scale puts them,
# the thumbnail at its scaled size, and a click on the scaled check box clears its mark.
grid_window() {
  K=$1
  local name="dpi $K: thumbnail grid" pid id
  # Every mark set: no left-out pictures stored by an earlier run.
  rm -f "$WINEPREFIX/drive_c/savers/Grid.ini"
  wine_start pid 'C:\savers\Grid.scr' /c
  if ! id=$(wine_wait_window "Grid of Lagoon Sample" 30); then
    test_fail "$name" "no window"
    wine_stop "$pid"
    return
  fi
  eval "$(xdotool getwindowgeometry --shell "$id")"
  WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
  xdotool mousemove $((WX + $(sc 130))) $((WY + $(sc 138)))
  local shot="$E2E_SHOTS/grid-$K.png" ref="$work/thumb-$K.png"
  local gx gy tw th tx ty x0 y0 box edge=0
  gx=$(sc 10) gy=$(sc 10) tw=$(sc 80) th=$(sc 60)
  # The grid's client area lies inside the system's sunken edge: as many pixels as are not the
  # grid's white from its left side on, along a row through the first thumbnail.
  painted() {
    window_shot "$shot"
    [ "$(pixel "$shot" $((gx + 10 * K / 96)) $((gy + 40 * K / 96)))" != 000000 ]
  }
  until_ok 15 painted
  while [ "$edge" -lt 8 ] && [ "$(pixel "$shot" $((gx + edge)) $((gy + 40 * K / 96)))" != FFFFFF ]; do
    edge=$((edge + 1))
  done
  gx=$((gx + edge)) gy=$((gy + edge))
  tx=$((gx + ($(sc 20) + $(sc 10)) / 2)) ty=$((gy + $(sc 15)))
  x0=$((gx + $(sc 13))) y0=$((gy + th + $(sc 6))) box=$(sc 11)
  local thumb="${tw}x${th}+$tx+$ty" inner="$((box - 2 * $(sc 2)))x$((box - 2 * $(sc 2)))+$((x0 + $(sc 2)))+$((y0 + $(sc 2)))"
  convert "$LAGOON_ROOT/samples/Sample/files/Lagoon.jpg" -filter Triangle -resize "${tw}x${th}!" \
    -background white -gravity northwest -extent "${WW}x${WH}-$tx-$ty" "$ref"
  thumbnail_shown() {
    window_shot "$shot"
    below "$(rmse "$shot" "$ref" "$thumb")" 0.08
  }
  local checked unchecked
  if until_ok 15 thumbnail_shown; then
    test_pass "$name: thumbnail ${tw}x${th} at $tx,$ty"
  else
    test_fail "$name: thumbnail ${tw}x${th} at $tx,$ty" "RMSE $(rmse "$shot" "$ref" "$thumb")"
  fi
  checked=$(mean "$shot" "$inner")
  xdotool mousemove $((WX + x0 + box / 2)) $((WY + y0 + box / 2)) click 1
  cleared() {
    window_shot "$shot.after.png"
    unchecked=$(mean "$shot.after.png" "$inner")
    below 0.97 "$unchecked"
  }
  if below "$checked" 0.9 && until_ok 10 cleared; then
    test_pass "$name: check box ${box}x${box} at $x0,$y0 toggles"
  else
    test_fail "$name: check box ${box}x${box} at $x0,$y0 toggles" \
      "brightness inside $checked, after the click ${unchecked:-?}"
  fi
  # The stretched image: two blocks at 96 dpi as ever; at a larger scale the picture is
  # resized once, smoothly, to the size it is drawn at, so a ramp of greys lies between them.
  local levels
  levels=$(convert "$shot" -crop "$(sc 80)x1+$(sc 170)+$(sc 126)" +repage -colorspace gray \
    -unique-colors -format '%w' info:)
  if { [ "$K" = 96 ] && [ "$levels" = 2 ]; } || { [ "$K" != 96 ] && [ "$levels" -ge 20 ]; }; then
    test_pass "$name: stretched image, $levels grey levels across it"
  else
    test_fail "$name: stretched image" "$levels grey levels across it"
  fi
  xdotool mousemove $((WX + $(sc 80))) $((WY + $(sc 125))) click 1
  wine_wait "$pid" 20 || test_fail "$name: closes" "it did not end"
}

set_dpi 96
config_window 96
grid_window 96
wintest "dpi 96: settings dialog" dialog --caption Settings --exit 0 --do dump:d96.txt \
  --do click:Cancel -- "$plain" /c
base=$(client_size d96.txt)

# Moved to a monitor of another DPI (the system's WM_DPICHANGED), a configuration window and
# the settings dialog build themselves again at that DPI and keep what they showed.
rm -f ready
wine_start pid "$WINTEST" dialog --caption "Lagoon Sample" --exit 0 --do dpichange:192 \
  --do dump:cfg192.txt --do pause:ready --do dpichange:96 --do dump:cfg96.txt --do close \
  -- 'C:\savers\Sample.scr' /c
drawn=0
if until_ok 60 test -f ready; then
  # The Settings icon of the background stands where the doubled layout puts it (the window,
  # larger than the screen, reaches beyond its left and top edges).
  eval "$(xdotool search --onlyvisible --name "Lagoon Sample" getwindowgeometry --shell | head -5)"
  wine_screenshot "$E2E_SHOTS/config-dpichange-192.png"
  convert "$background" -filter Triangle -resize '1120x800!' "$work/background-2x.png"
  convert -size 1120x800 xc:black "$E2E_SHOTS/config-dpichange-192.png" \
    -geometry "$(printf '%+d%+d' $((-X)) $((-Y)))" -composite "$work/config-dpichange.png"
  below "$(rmse "$work/config-dpichange.png" "$work/background-2x.png" 104x104+780+184)" 0.03 &&
    drawn=1
fi
rm -f ready
wine_wait "$pid" 60 || test_fail "dpi: configuration window after the DPI change" "the run did not end"
client_of() { tr -d '\r' <"$1" 2>/dev/null | sed -n 's/^Dialog ".*" client=\([0-9x]*\).*/\1/p'; }
size192=$(client_of cfg192.txt) size96=$(client_of cfg96.txt)
if [ "$size192" = 1120x800 ] && [ "$size96" = 560x400 ] && [ "$drawn" = 1 ]; then
  test_pass "dpi: configuration window 1120x800 at 192, drawn at that size, 560x400 again at 96"
else
  test_fail "dpi: configuration window follows a DPI change" \
    "client $size192 at 192, $size96 at 96, background drawn: $drawn"
fi
wintest "dpi: settings dialog follows a DPI change" dialog --caption Settings --exit 0 \
  --do "check:Show Clock=1" --do page:1 --do dpichange:144 --do dump:s144.txt \
  --do "shot:$(wine_win_path "$E2E_SHOTS/settings-dpichange-144.bmp")" --do page:0 \
  --do dump:s144-general.txt --do click:Cancel -- "$plain" /c
size=$(client_size s144.txt)
if [ "$size" = 546x486 ] && grep -q "\"Show Clock\" shown=[01] enabled=1 check=1" s144-general.txt &&
  grep -q 'SysListView32 .* shown=1' s144.txt; then
  test_pass "dpi: settings dialog 546x486 at 144, its values and page kept"
else
  test_fail "dpi: settings dialog follows a DPI change" \
    "client '$size'; $(grep -h 'Show Clock\|SysListView32' s144.txt s144-general.txt | tr '\n' '|')"
fi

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
  config_window "$dpi"
  grid_window "$dpi"
done
