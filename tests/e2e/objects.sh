# A saver whose living picture carries a PNG object that moves round an ellipse and two animated
# GIF objects that stay put, shown with /S at 1024x768: screenshots find them where the trace
# of `lagoon render` on the same picture puts them, the GIFs' frames change, and the GIF that
# ImageMagick wrote (transparent index 1, frames disposed to the background, later frames
# with colour tables of their own, a comment and ImageMagick's application extension between
# each frame's control extension and its image) shows in every screenshot one of its frames
# exactly as ImageMagick composes them.
E2E_NAME=objects
source "$LAGOON_ROOT/tests/e2e/common.bash"

w="$LAGOON_TEST_WORK"
proj="$w/project"
mkdir -p "$proj/files"
# A plain grey picture without water, a magenta disc with soft edges (PNG with alpha) and a
# two-frame GIF, green then blue, 0.2 s each.
convert -size 1024x768 xc:'#303030' "$w/grey.png"
convert -size 1024x768 xc:black "$w/dry.png"
convert -size 64x64 xc:none -fill '#FF00FF' -draw 'circle 32,32 32,3' \
  -channel A -blur 0x1 +channel "PNG32:$proj/files/disc.png"
convert -delay 20 -size 48x40 xc:'#00FF00' xc:'#0000FF' -loop 0 "$proj/files/fish.gif"
# Its frames come from PNGs (with a gamma chunk) and carry a comment: ImageMagick puts the
# comment and its own application extension ("gamma=...") between each frame's graphic control
# extension and its image, which must still govern the image's transparency and disposal.
convert -size 96x72 xc:none -fill '#E03010' -draw 'circle 24,36 24,14' \
  \( -size 96x72 xc:none -fill '#20C040' -draw 'rectangle 36,12 72,60' \) \
  \( -size 96x72 xc:none -fill '#1030E0' -draw 'circle 68,36 68,14' \) "$w/shape-frame-%d.png"
convert "$w/shape-frame-0.png" "$w/shape-frame-1.png" "$w/shape-frame-2.png" -set delay 25 \
  -set dispose Background -set comment 'shapes' -loop 0 "$proj/files/shapes.gif"
if [ "$(grep -c -a 'gamma=' "$proj/files/shapes.gif")" -ge 1 ]; then
  test_pass "ImageMagick GIF carries its extension"
else
  test_fail "ImageMagick GIF carries its extension" "no gamma= in shapes.gif"
fi
# Its frames over the picture's grey, as they must look on the screen.
convert "$proj/files/shapes.gif" -coalesce -background '#303030' -alpha remove "$w/shape-%d.png"
cat >"$w/objects.ini" <<'INI'
[Obj0]
ObjType=IMG
Filename=C:\Authoring\disc.png
Motion=7
MotionSpeed=40
[Obj1]
ObjType=GIF
Filename=fish.gif
PosLeft=800
PosTop=120
[Obj2]
ObjType=GIF
Filename=shapes.gif
PosLeft=800
PosTop=600
INI
cat >"$w/picture.ini" <<INI
[Picture]
Title=Objects
Picture=$w/grey.png
AreaMap=$w/dry.png
[Objects]
File=$w/objects.ini
INI
"$LAGOON_TOOL" make-picture "$w/picture.ini" -o "$proj/files/Objects.qvp" >/dev/null ||
  { test_fail "make-picture" "failed"; exit 1; }
cp "$LAGOON_ROOT/samples/Sample/ui.qvu" "$proj/ui.qvu"
printf '[General]\r\nProductName=Object Test\r\n\r\n[Default]\r\nStretch=1\r\nProportional=1\r\nDuration=600\r\nTransition=0\r\nMusic=0\r\nSound=0\r\nDirectX=0\r\n\r\n[FileList]\r\nObjects.qvp=1\r\n' \
  >"$proj/project.ini"
"$LAGOON_TOOL" pack "$proj" -o "$w/Objects.scr" --player "$LAGOON_SCR" >/dev/null ||
  { test_fail "pack" "failed"; exit 1; }

# The trace: 5 s in 10 ms frames, looking for the images beside the picture.
"$LAGOON_TOOL" render "$proj/files/Objects.qvp" -o "$w/frames" --frames 500 --step 10 \
  --object-trace "$w/trace.txt" >/dev/null || { test_fail "render" "failed"; exit 1; }
shapes_at=$(awk '/obj=2 /{sub("left=","",$6); sub("top=","",$7); print $6 "+" $7; exit}' "$w/trace.txt")
# is_shape_frame FILE: the 96 x 72 at the ImageMagick GIF's place is one of its frames as
# ImageMagick composes them; prints the frame's number.
is_shape_frame() {
  local f
  convert "$1" -crop "96x72+$shapes_at" +repage "$w/shapes-crop.png"
  for f in 0 1 2; do
    [ "$(compare -metric AE "$w/shapes-crop.png" "$w/shape-$f.png" null: 2>&1)" = 0 ] &&
      { echo "$f"; return 0; }
  done
  return 1
}
# `lagoon render` draws it so, as /S must below.
render_ok=0 render_seen=""
for n in $(seq 20 50 499); do
  if f=$(is_shape_frame "$(printf '%s/frames/frame-%06d.png' "$w" "$n")"); then
    render_ok=$((render_ok + 1))
    case "$render_seen" in *$f*) ;; *) render_seen="$render_seen$f" ;; esac
  fi
done
if [ "$render_ok" -eq 10 ] && [ ${#render_seen} -ge 2 ]; then
  test_pass "render draws the ImageMagick GIF as ImageMagick composes it (frames $render_seen)"
else
  test_fail "render draws the ImageMagick GIF as ImageMagick composes it" \
    "$render_ok of 10 frames (frames seen: $render_seen)"
fi
rm -rf "$w/frames"
if grep -q 'obj=0 visible=1' "$w/trace.txt" && grep -q 'obj=1 visible=1.*gif-frame=1' "$w/trace.txt"; then
  test_pass "trace shows both objects"
else
  test_fail "trace shows both objects" "$(head -2 "$w/trace.txt")"
fi

dir="$WINEPREFIX/drive_c/objects"
mkdir -p "$dir"
cp "$w/Objects.scr" "$dir/Objects.scr"
wine_start pid 'C:\objects\Objects.scr' /S
if ! wine_wait_window "Object Test" 20 >/dev/null; then
  test_fail "window" "no window titled Object Test"
  exit 1
fi
test_pass "window"

# The box "WxH+X+Y" of the pixels near a colour in a screenshot.
box_of() {
  convert "$1" -fuzz 12% -fill black +opaque "$2" -fill white -opaque "$2" -trim \
    -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+'
}

# Wait until the picture is on the screen.
ticks=0
while [ $ticks -lt 100 ]; do
  wine_screenshot "$E2E_SHOTS/first.png"
  read -r bw bh bx by < <(box_of "$E2E_SHOTS/first.png" '#FF00FF')
  [ -n "${bw:-}" ] && [ "${bw:-0}" -gt 20 ] && [ "${bw:-0}" -lt 100 ] && break
  sleep 0.1
  ticks=$((ticks + 1))
done

disc_ok=0 disc_moved=0 green=0 blue=0 gif_ok=0 shots=0 last="" shapes_ok=0 shapes_seen=""
gif_left=$(awk '/obj=1 /{sub("left=","",$6); print $6; exit}' "$w/trace.txt")
gif_top=$(awk '/obj=1 /{sub("top=","",$7); print $7; exit}' "$w/trace.txt")
# At least 12 screenshots, and more until both of the two-frame GIF's colours were seen (a
# loaded machine may take its shots in step with the GIF's 0.4 s cycle), 40 at most.
for i in $(seq 1 40); do
  [ "$i" -gt 12 ] && [ "$green" -eq 1 ] && [ "$blue" -eq 1 ] && break
  shot="$E2E_SHOTS/shot-$i.png"
  wine_screenshot "$shot"
  shots=$((shots + 1))
  # The disc: its box's corner lies on the trace's ellipse (the disc fills its 64 x 64
  # rectangle up to its soft edge, 3 pixels in), within 4 pixels.
  read -r bw bh bx by < <(box_of "$shot" '#FF00FF')
  if [ -n "${bx:-}" ]; then
    d=$(awk -v x="$((bx - 3))" -v y="$((by - 3))" '/obj=0 /{
          sub("left=","",$6); sub("top=","",$7); dx=$6-x; dy=$7-y; d=sqrt(dx*dx+dy*dy);
          if (best=="" || d<best) best=d } END { print best }' "$w/trace.txt")
    awk "BEGIN{exit !($d <= 4)}" && disc_ok=$((disc_ok + 1))
    [ -n "$last" ] && [ "$last" != "$bx,$by" ] && disc_moved=1
    last="$bx,$by"
  fi
  # The GIF: where the trace puts it, green or blue.
  for c in '#00FF00' '#0000FF'; do
    read -r gw gh gx gy < <(box_of "$shot" "$c")
    if [ -n "${gx:-}" ] && [ "${gw:-0}" -ge 40 ] && [ "$gx" -eq "$gif_left" ] && [ "$gy" -eq "$gif_top" ]; then
      gif_ok=$((gif_ok + 1))
      [ "$c" = '#00FF00' ] && green=1 || blue=1
    fi
  done
  # The ImageMagick GIF: one of its frames, pixel for pixel.
  if f=$(is_shape_frame "$shot"); then
    shapes_ok=$((shapes_ok + 1))
    case "$shapes_seen" in *$f*) ;; *) shapes_seen="$shapes_seen$f" ;; esac
  fi
  sleep 0.13
done
if [ "$disc_ok" -ge $((shots - 1)) ]; then test_pass "PNG object on the trace's path ($disc_ok of $shots)"; else
  test_fail "PNG object on the trace's path" "$disc_ok of $shots screenshots; last box ${bw:-}x${bh:-}+${bx:-}+${by:-}"; fi
if [ "$disc_moved" -eq 1 ]; then test_pass "PNG object moves"; else test_fail "PNG object moves" "same place"; fi
if [ "$gif_ok" -ge $((shots - 1)) ]; then test_pass "GIF object where the trace puts it ($gif_left,$gif_top)"; else
  test_fail "GIF object where the trace puts it" "$gif_ok of $shots at ($gif_left,$gif_top)"; fi
if [ "$green" -eq 1 ] && [ "$blue" -eq 1 ]; then test_pass "GIF frames change"; else
  test_fail "GIF frames change" "green=$green blue=$blue"; fi
if [ "$shapes_ok" -ge $((shots - 1)) ] && [ ${#shapes_seen} -ge 2 ]; then
  test_pass "ImageMagick GIF composed as ImageMagick composes it ($shapes_ok of $shots, frames $shapes_seen)"
else
  cp "$w/shapes-crop.png" "$E2E_SHOTS/shapes-last.png"
  test_fail "ImageMagick GIF composed as ImageMagick composes it" \
    "$shapes_ok of $shots screenshots show one of its frames at $shapes_at (frames seen: $shapes_seen)"
fi

wine_key space
wine_wait "$pid" 15
rc=$?
if [ "$rc" -eq 0 ]; then test_pass "space closes, exit code 0"; else test_fail "space closes" "exit code $rc"; fi
