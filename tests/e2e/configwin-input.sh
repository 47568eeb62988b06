# A configuration window driven by the keyboard and the pointer under Wine (the fixture in
# tests/e2e/input-ui with the sample's thumbnail window): /C is modal to the window in the
# foreground and gives it back, a window it opens is modal over it; ActiveControl has the
# focus at show and Tab walks the focusable controls in TabOrder, into a panel; hints show
# their text before "|" in a tooltip; a picture button's "&G" is clicked by the key G, a
# hidden one's key does nothing; labels underline their "&" letter; bit buttons draw their
# glyph left of the caption with its bottom-left colour left out, the second glyph when
# disabled (the only one grayed); "Preview selected file" shows the selected thumbnail's
# picture full screen, a key ends it and the window is usable again with its focus where it
# was, and a click on the preview shows the current picture (the one chosen in the thumbnail
# window). Return clicks the focused bit
# button, Escape the Cancel one.
E2E_NAME=configwin-input
source "$LAGOON_ROOT/tests/e2e/common.bash"
WINTEST="$LAGOON_WIN32_BIN/wintest.exe"
work=$LAGOON_TEST_WORK

cp -r "$LAGOON_ROOT/samples/Sample" "$work/proj"
cp -r "$LAGOON_ROOT/tests/e2e/input-ui" "$work/ui"
cp "$LAGOON_ROOT/samples/SampleUI/ThumbnailWindow.dfm" "$work/ui/"
# Two 16 x 16 glyphs side by side: blue, then green (the disabled one), each in a magenta
# ring that the bottom-left pixel names transparent; and the blue one alone.
cat >"$work/glyph.py" <<'PY'
import struct, sys
w, h = int(sys.argv[2]), 16
rows = b""
for y in range(h):
    for x in range(w):
        gx = x % 16
        ring = gx < 3 or gx >= 13 or y < 3 or y >= 13
        rows += bytes((255, 0, 255)) if ring else (bytes((200, 40, 20)) if x < 16 else bytes((0, 160, 0)))
data = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
data += struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0) + rows
open(sys.argv[1], "wb").write(data)
PY
python3 "$work/glyph.py" "$work/ui/glyph.bmp" 32
python3 "$work/glyph.py" "$work/ui/glyph1.bmp" 16
"$LAGOON_TOOL" make-ui "$work/ui" -o "$work/proj/ui.qvu" >/dev/null ||
  { test_fail "configwin-input.make-ui" "the fixture's UI file"; exit 1; }
"$LAGOON_TOOL" pack "$work/proj" -o "$work/Input.scr" --player "$LAGOON_SCR" >/dev/null ||
  { test_fail "configwin-input.pack" "the fixture"; exit 1; }
saver=$(wine_win_path "$work/Input.scr")
shots=$(wine_win_path "$work")

# One run: every step below must hold, in this order.
steps=(
  hover:390,230 owned
  # ActiveControl, then TabOrder 0, 1, 2, 3 (the disabled bit button, 4, is passed over),
  # and the panel's (5) own controls in their TabOrder.
  focused:Option key:tab focused:Inner key:tab focused:110,8 key:tab focused:Cancel
  key:tab focused:Plain key:tab focused:Glyph key:tab focused:8,8 key:tab focused:Option
  key:shift+tab focused:8,8 key:shift+tab focused:Glyph
  "clientshot:$shots\\main.bmp"
  # Return clicks the focused bit button: "Next picture" makes the second picture current.
  key:return
  # Hints: the label's own ShowHint, the button's from the form; in the panel that shows no
  # hints, the edit's own ShowHint, and none for the check box that takes the panel's.
  hover:150,58 "tooltip:Label hint" hover:170,18 "tooltip:Plain hint"
  hover:160,190 "tooltip:Inner edit hint" hover:30,190 "notooltip:Never shown" hover:390,230
  # The hidden picture button's Q (Close window) does nothing; G shows the thumbnail window.
  key:q key:g "switch:Pictures of Lagoon Sample" modal
  # The third thumbnail, then its Preview button; the grid has the focus before and after.
  focused:8,26 mouse:265,73 press:Preview "fullscreen:$shots\\full-selected.bmp" active
  focused:8,26 click:Close back active focused:Glyph
  # The preview: the main window's current picture, the third now that the thumbnail window
  # chose it.
  mouse:310,53 "fullscreen:$shots\\full-preview.bmp" active focused:Glyph
  # Escape clicks the Cancel button, bound to "Close window".
  key:escape ownerback
)
args=()
for s in "${steps[@]}"; do args+=(--do "$s"); done
rc=0
WINE_TIMEOUT=120 wine_run "$WINTEST" dialog --owner --caption "Input of Lagoon Sample" --exit 0 \
  --temp-stem Input --temp-after gone "${args[@]}" -- "$saver" /c >"$work/wintest.log" 2>&1 || rc=$?
cat "$work/wintest.log"
if [ "$rc" -eq 0 ]; then test_pass "configwin-input.keyboard-hints-accelerators-preview-modality"
else test_fail "configwin-input.keyboard-hints-accelerators-preview-modality" \
  "$(grep '^wintest:' "$work/wintest.log" | tr '\n' '|')"; fi
for f in main full-selected full-preview; do
  [ -f "$work/$f.bmp" ] && convert "$work/$f.bmp" "$E2E_SHOTS/$f.png"
done

# mask FILE REGION COLOUR: REGION ("WxH+X+Y") of FILE, white where a pixel lies within 6 % of
# COLOUR (neither black nor white) and black elsewhere; dark FILE REGION: white where it is
# dark, but for the glyph's blue.
mask() {
  convert "$1" -crop "$2" +repage -alpha off -fuzz 6% -fill black +opaque "$3" -fill white \
    -opaque "$3" "${@:4}" 2>/dev/null
}
dark() {
  convert "$1" -crop "$2" +repage -alpha off -fuzz 6% -fill white -opaque '#1428C8' \
    -colorspace gray -threshold 40% -negate "${@:3}"
}
# count FILE REGION COLOUR: how many such pixels; box FILE REGION COLOUR: their bounding box.
count() { mask "$1" "$2" "$3" -format '%[fx:round(mean*w*h)]' info:; }
box() { mask "$1" "$2" "$3" -bordercolor black -border 1 -format '%@' info:; }
main=$work/main.bmp
if [ -f "$main" ]; then
  # "&W" and "W" differ only below the letter, where the underline is.
  diff=$(convert \( "$main" -crop 60x44+250+130 +repage \) \( "$main" -crop 60x44+320+130 +repage \) \
    -compose Difference -composite -colorspace gray -threshold 20% -bordercolor black -border 1 \
    -format '%@ %[fx:round(mean*w*h)]' info:)
  top=$(echo "$diff" | sed -E 's/^[0-9]+x[0-9]+\+[0-9]+\+([0-9]+).*/\1/')
  n=${diff##* }
  if [ "$n" -ge 8 ] && [ "$top" -ge 26 ]; then test_pass "configwin-input.label-underlines-its-accelerator"
  else test_fail "configwin-input.label-underlines-its-accelerator" "difference $diff"; fi

  # The enabled bit button: the first glyph, its ring left out, left of the caption.
  blue=$(count "$main" 120x40+8+70 '#1428C8')
  ring=$(count "$main" 120x40+8+70 '#FF00FF')
  green=$(count "$main" 120x40+8+70 '#00A000')
  # Inside the frame and the focus rectangle.
  gbox=$(box "$main" 108x28+14+76 '#1428C8')
  text=$(dark "$main" 108x28+14+76 -bordercolor black -border 1 -format '%@' info:)
  glyph_right=$(echo "$gbox" | awk -F'[x+]' '{print $1 + $3}')
  text_left=$(echo "$text" | awk -F'[x+]' '{print $3}')
  if [ "$blue" -ge 90 ] && [ "$ring" -eq 0 ] && [ "$green" -eq 0 ] &&
    [ "$glyph_right" -lt "$text_left" ]; then
    test_pass "configwin-input.bit-button-glyph"
  else
    test_fail "configwin-input.bit-button-glyph" \
      "glyph pixels $blue (box $gbox), ring $ring, disabled glyph $green, text $text"
  fi
  green=$(count "$main" 120x40+8+120 '#00A000')
  blue=$(count "$main" 120x40+8+120 '#1428C8')
  if [ "$green" -ge 90 ] && [ "$blue" -eq 0 ]; then test_pass "configwin-input.disabled-bit-button-glyph"
  else test_fail "configwin-input.disabled-bit-button-glyph" "disabled glyph $green, glyph $blue"; fi
  # A disabled bit button with one glyph draws its shape grayed: dark where the blue was.
  blue=$(count "$main" 70x25+240+200 '#1428C8')
  ring=$(count "$main" 70x25+240+200 '#FF00FF')
  shade=$(convert "$main" -crop 16x16+267+205 +repage -colorspace gray -threshold 75% -negate \
    -format '%[fx:round(mean*w*h)]' info:)
  if [ "$blue" -eq 0 ] && [ "$ring" -eq 0 ] && [ "$shade" -ge 80 ]; then
    test_pass "configwin-input.disabled-bit-button-grays-its-only-glyph"
  else
    test_fail "configwin-input.disabled-bit-button-grays-its-only-glyph" \
      "glyph $blue, ring $ring, grayed $shade"
  fi
fi

# closest SHOT: the picture of the sample that the full-screen window shows most alike.
closest() {
  local best="" bestd="" p d size
  size=$(identify -format '%wx%h' "$1")
  for p in Lagoon Bay Sunset; do
    convert "$LAGOON_ROOT/samples/Sample/files/$p.jpg" -resize "$size" -background black \
      -gravity center -extent "$size" "$work/ref.png"
    d=$(compare -metric RMSE "$1" "$work/ref.png" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/')
    if [ -z "$bestd" ] || awk -v a="$d" -v b="$bestd" 'BEGIN { exit !(a < b) }'; then
      best=$p bestd=$d
    fi
  done
  echo "$best $bestd"
}
for pair in full-selected:Sunset full-preview:Sunset; do
  f=${pair%%:*} want=${pair##*:}
  if [ ! -f "$work/$f.bmp" ]; then test_fail "configwin-input.$f" "no full-screen picture"; continue; fi
  got=$(closest "$work/$f.bmp")
  if [ "${got%% *}" = "$want" ]; then test_pass "configwin-input.$f-shows-$want"
  else test_fail "configwin-input.$f-shows-$want" "it is most like ${got}"; fi
done
