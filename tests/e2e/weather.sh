# Rain, snow and the clock under Wine: savers with one living picture each, without water, run
# full screen with /S. Between two screenshots rain and snow change many small spots spread
# over the whole picture and nothing larger; the clock sits in the bottom-right corner, its
# centre disc white, and between two seconds only its box changes.
E2E_NAME=weather
source "$LAGOON_ROOT/tests/e2e/common.bash"

work="$LAGOON_TEST_WORK"
savers="$WINEPREFIX/drive_c/savers"
mkdir -p "$savers"
"$LAGOON_TOOL" demo -o "$work/demo" --player "$LAGOON_SCR" >/dev/null ||
  { test_fail "demo" "lagoon demo failed"; exit 1; }
# A 1024 x 768 picture without water, so that only the overlays move.
convert -size 1024x768 gradient:'#283850'-'#708090' "$work/still.png"

# make_saver NAME SHOWCLOCK [WEATHER LINES]: C:\savers\NAME.scr whose one picture has the
# given [Weather] and whose window is titled "Lagoon NAME".
make_saver() {
  local name=$1 clock=$2 weather=$3 dir="$work/$1"
  mkdir -p "$dir/files"
  printf '[Picture]\nTitle=%s\nPicture=%s\n[Weather]\n%b' "$name" "$work/still.png" "$weather" \
    >"$dir/picture.ini"
  "$LAGOON_TOOL" make-picture "$dir/picture.ini" -o "$dir/files/$name.qvp" >/dev/null || return 1
  cp "$work/demo/project/ui.qvu" "$dir/ui.qvu"
  printf '[General]\r\nProductName=Lagoon %s\r\nPublisher=Lagoon\r\n\r\n[Default]\r\nStretch=1\r\nProportional=1\r\nDuration=600\r\nTransition=0\r\nMusic=0\r\nSound=0\r\nDirectX=0\r\nShowClock=%s\r\nClockPos=3\r\n\r\n[FileList]\r\n%s.qvp=1\r\n' \
    "$name" "$clock" "$name" >"$dir/project.ini"
  "$LAGOON_TOOL" pack "$dir" -o "$savers/$name.scr" --player "$LAGOON_SCR" >/dev/null
}

# Screenshots into FILE until the region "WxH+X+Y" is brighter than LIMIT (the picture is up),
# for at most SECONDS.
shot_when_bright() {
  local file=$1 region=$2 limit=$3 seconds=$4 i
  for ((i = 0; i < seconds * 5; i++)); do
    wine_screenshot "$file"
    awk "BEGIN{exit !($(e2e_mean "$file" "$region") > $limit)}" && return 0
    sleep 0.2
  done
  return 1
}

# Screenshots into FILE until the region "WxH+X+Y" differs from that of BEFORE, for at most
# SECONDS.
shot_when_changed() {
  local before=$1 file=$2 region=$3 seconds=$4 i n
  for ((i = 0; i < seconds * 10; i++)); do
    wine_screenshot "$file"
    n=$(compare -metric AE -crop "$region" "$before" "$file" null: 2>&1)
    [ "${n%%.*}" -gt 0 ] 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Pixels that differ between two screenshots, as a mask.
diff_mask() {
  convert "$1" "$2" -compose Difference -composite -colorspace gray -threshold 1% "$3"
}

# The number of the 48 cells of 128 x 128 pixels in which the mask has a changed pixel.
cells_changed() {
  convert "$1" -crop 128x128 +repage -format "%[fx:mean>0]\n" info: | grep -c '^1'
}

# The area of the largest connected patch of changed pixels.
largest_patch() {
  convert "$1" -define connected-components:verbose=true -connected-components 8 null: |
    awk 'NR > 1 && $NF ~ /gray\(255\)|white/ { if ($4 > m) m = $4 } END { print m + 0 }'
}

# run_weather NAME: the moving spots of one weather saver.
run_weather() {
  local name=$1 pid
  wine_start pid "C:\\savers\\$name.scr" /S
  if ! wine_wait_window "Lagoon $name" 20 >/dev/null; then
    test_fail "$name: window" "no window titled Lagoon $name"
    wine_stop "$pid"
    return
  fi
  if ! shot_when_bright "$E2E_SHOTS/$name-1.png" 1024x768+0+0 0.1 20; then
    test_fail "$name: picture shown" "the screen stayed dark"
    wine_stop "$pid"
    return
  fi
  shot_when_changed "$E2E_SHOTS/$name-1.png" "$E2E_SHOTS/$name-2.png" 1024x768+0+0 5
  diff_mask "$E2E_SHOTS/$name-1.png" "$E2E_SHOTS/$name-2.png" "$E2E_SHOTS/$name-diff.png"
  local cells share patch
  cells=$(cells_changed "$E2E_SHOTS/$name-diff.png")
  share=$(convert "$E2E_SHOTS/$name-diff.png" -format "%[fx:mean]" info:)
  patch=$(largest_patch "$E2E_SHOTS/$name-diff.png")
  if [ "$cells" -ge 44 ] && awk "BEGIN{exit !($share > 0.002 && $share < 0.2)}" &&
    [ "$patch" -gt 0 ] && [ "$patch" -lt 2000 ]; then
    test_pass "$name: small moving spots all over the picture ($cells/48 cells, share $share, largest patch $patch)"
  else
    test_fail "$name: small moving spots all over the picture" \
      "$cells/48 cells changed, share $share, largest patch $patch"
  fi
  wine_key space
  wine_wait "$pid" 15 || test_fail "$name: space closes" "exit code $?"
}

make_saver Rain 0 'Kind=2\nAmount=500\nFallSpeed=10\nSizeOrAngle=80\nDropLength=12\nOpacity=8\n' ||
  { test_fail "rain saver" "cannot build it"; exit 1; }
make_saver Snow 0 'Kind=1\nAmount=500\nFallSpeed=10\nSizeOrAngle=4\nOpacity=10\n' ||
  { test_fail "snow saver" "cannot build it"; exit 1; }
make_saver Clock 1 'Kind=0\n' || { test_fail "clock saver" "cannot build it"; exit 1; }
run_weather Rain
run_weather Snow

# The clock: 128 x 128 at (886, 630) on the 1024 x 768 screen, its centre at (950, 694).
wine_start pid 'C:\savers\Clock.scr' /S
if wine_wait_window "Lagoon Clock" 20 >/dev/null &&
  shot_when_bright "$E2E_SHOTS/clock-1.png" 1024x768+0+0 0.1 20; then
  centre=$(convert "$E2E_SHOTS/clock-1.png" -crop 1x1+950+694 -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" info:)
  if [ "$centre" = "255,255,255" ]; then test_pass "clock: white centre disc at the bottom right"; else
    test_fail "clock: white centre disc at the bottom right" "pixel (950, 694) is $centre"; fi
  if shot_when_changed "$E2E_SHOTS/clock-1.png" "$E2E_SHOTS/clock-2.png" 128x128+886+630 3; then
    diff_mask "$E2E_SHOTS/clock-1.png" "$E2E_SHOTS/clock-2.png" "$E2E_SHOTS/clock-diff.png"
    box=$(convert "$E2E_SHOTS/clock-diff.png" -format "%@" info:)
    x=${box#*+}; x=${x%%+*}; y=${box##*+}
    w=${box%%x*}; h=${box#*x}; h=${h%%+*}
    if [ "$x" -ge 886 ] && [ "$y" -ge 630 ] && [ $((x + w)) -le 1014 ] && [ $((y + h)) -le 758 ]; then
      test_pass "clock: between two seconds only its box changes ($box)"
    else
      test_fail "clock: between two seconds only its box changes" "changes in $box"
    fi
  else
    test_fail "clock: between two seconds only its box changes" "the box stayed the same for 3 s"
  fi
else
  test_fail "clock: window" "no clock saver on the screen"
fi
wine_key space
wine_wait "$pid" 15 || test_fail "clock: space closes" "exit code $?"
left=$(wine_list_temp | grep -i -E '^(rain|snow|clock)' || true)
if [ -z "$left" ]; then test_pass "nothing left behind"; else
  test_fail "nothing left behind" "left: $(echo $left)"; fi
