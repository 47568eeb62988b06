# The demo saver under Wine: frames appear and move, input ends the run, nothing is left.
E2E_NAME=show
source "$LAGOON_ROOT/tests/e2e/common.bash"
e2e_make_demo || { test_fail "demo" "lagoon demo failed"; exit 1; }

# Waits (up to 20 s) for the picture of the show, its sky bright, in the screenshot NAME.png.
await_picture() {
  local shot="$E2E_SHOTS/$1.png"
  sky_bright() {
    wine_screenshot "$shot"
    awk "BEGIN{exit !($(e2e_mean "$shot" 1024x300+0+0) > 0.25)}"
  }
  until_ok 20 sky_bright
}
# Waits (up to 10 s) for a frame drawn after this call: the screen changes from how it is now
# (the water moves, or at least the clock's second hand). The player handles the input that
# came before a frame before it draws the frame.
await_frame() {
  wine_screenshot "$LAGOON_TEST_WORK/frame-before.png"
  changed() {
    wine_screenshot "$LAGOON_TEST_WORK/frame-after.png"
    [ -n "$(e2e_diff_box "$LAGOON_TEST_WORK/frame-before.png" "$LAGOON_TEST_WORK/frame-after.png")" ]
  }
  until_ok 10 changed
}
temp_clean() { [ -z "$(e2e_left_in_temp)" ]; }

# 1. The first picture is the lake: between two screenshots only its water and its two
#    objects move (the boat sails on the water; the gull, 61 x 36 on the screen, wanders over
#    the sky, by a few pixels between two frames).
if ! e2e_start; then
  test_fail "window" "no window titled Lagoon Demo"
  exit 1
fi
test_pass "window"
await_picture lake-1
sky=$(e2e_mean "$E2E_SHOTS/lake-1.png" 1024x300+0+0)
if awk "BEGIN{exit !($sky > 0.25)}"; then test_pass "picture shown"; else
  test_fail "picture shown" "sky brightness $sky"; fi
# The second screenshot once the water has moved (a few frames later).
water_moved() {
  wine_screenshot "$E2E_SHOTS/lake-2.png"
  [ -n "$(e2e_diff_box "$E2E_SHOTS/lake-1.png" "$E2E_SHOTS/lake-2.png" 1024x346+0+422)" ]
}
until_ok 10 water_moved
# The lake starts at 55 % of the picture's height: row 422 of 768. The reflection shows the
# mirrored row one above the edge, so a change may reach one row up. The bird flies in the
# sky above the hills and the boat sails on the water: the hills between them stay still.
water=$(e2e_diff_box "$E2E_SHOTS/lake-1.png" "$E2E_SHOTS/lake-2.png" 1024x346+0+422)
hills=$(compare -metric AE -crop 1024x170+0+248 "$E2E_SHOTS/lake-1.png" "$E2E_SHOTS/lake-2.png" \
  null: 2>&1)
if [ -n "$water" ] && [ "$hills" = 0 ]; then
  test_pass "water moves, the hills stay ($water)"
else
  test_fail "water moves, the hills stay" "water changes in '$water', $hills hill pixels changed"
fi

# 2. A few mouse moves are skipped; more of them end the run. Each move is handled before a
#    frame is drawn after it, so waiting for that frame keeps the moves apart.
for p in "300 300" "320 320" "340 340"; do
  wine_mouse $p
  await_frame
done
if e2e_running; then test_pass "first mouse moves are ignored"; else
  test_fail "first mouse moves are ignored" "the run ended"; fi
for i in 1 2 3 4 5 6 7 8 9 10; do
  wine_mouse $((400 + 20 * i)) $((400 + 10 * i))
  e2e_running && await_frame
done
wine_wait "$E2E_PID" 15
rc=$?
if [ "$rc" -eq 0 ]; then test_pass "mouse movement closes, exit code 0"; else
  test_fail "mouse movement closes, exit code 0" "exit code $rc"; fi
until_ok 10 temp_clean
left=$(e2e_left_in_temp)
if [ -z "$left" ]; then test_pass "temporary folder removed"; else
  test_fail "temporary folder removed" "left: $(echo $left)"; fi

# 3. The space bar closes.
e2e_start || test_fail "space" "no window"
await_picture space
wine_key space
wine_wait "$E2E_PID" 15
rc=$?
if [ "$rc" -eq 0 ]; then test_pass "space closes"; else test_fail "space closes" "exit code $rc"; fi

# 4. Arrows, Shift and F1 twice keep the run going; a click ends it.
e2e_start || test_fail "keys" "no window"
await_picture keys
wine_key Right Left Up Down Shift_L F5
await_frame
if e2e_running; then test_pass "arrow keys do not close"; else test_fail "arrow keys do not close" "the run ended"; fi
wine_key F1
await_frame
wine_key F1
await_frame
wine_screenshot "$E2E_SHOTS/after-f1.png"
if e2e_running; then test_pass "F1 twice keeps the run"; else test_fail "F1 twice keeps the run" "the run ended"; fi
wine_click 3
wine_wait "$E2E_PID" 15
rc=$?
if [ "$rc" -eq 0 ]; then test_pass "right click closes"; else test_fail "right click closes" "exit code $rc"; fi

# 5. DirectX=1 in the viewer settings: DirectDraw where it starts (Wine's own), and with
#    ddraw.dll unavailable the GDI fallback over the whole screen, the same frame as before.
printf '[Setting]\r\nDirectX=1\r\nDirectXQuality=1\r\nDuration=2\r\n' >"$E2E_DIR/Demo.ini"
e2e_start || test_fail "directx" "no window"
await_picture directx
sky=$(e2e_mean "$E2E_SHOTS/directx.png" 1024x300+0+0)
if awk "BEGIN{exit !($sky > 0.25)}"; then test_pass "DirectX=1 shows the picture"; else
  test_fail "DirectX=1 shows the picture" "sky brightness $sky"; fi
# Two seconds a picture: changes with their transitions go through DirectDraw. Awaited: a sky
# other than the first picture's, then one other than that (two changes at least).
sky_changed() {
  wine_screenshot "$E2E_SHOTS/$2.png"
  changed=$(compare -metric AE -fuzz 5% -crop 1024x300+0+0 "$E2E_SHOTS/$1.png" \
    "$E2E_SHOTS/$2.png" null: 2>&1)
  [ "${changed%%.*}" -gt 10000 ] 2>/dev/null
}
changed=0
if until_ok 20 sky_changed directx directx-next && until_ok 20 sky_changed directx-next directx-later &&
  e2e_running; then test_pass "DirectDraw runs through picture changes"; else
  test_fail "DirectDraw runs through picture changes" "running=$(e2e_running && echo yes || echo no), $changed sky pixels changed"; fi
wine_click 1
wine_wait "$E2E_PID" 15
rc=$?
if [ "$rc" -eq 0 ]; then test_pass "click closes"; else test_fail "click closes" "exit code $rc"; fi

WINE_EXTRA_OVERRIDES="ddraw=d" e2e_start || test_fail "directx fallback" "no window"
# The first picture shows for two seconds from its load: poll for its frame until then.
land=unknown
same_hills() {
  wine_screenshot "$E2E_SHOTS/directx-fallback.png"
  land=$(compare -metric AE -crop 1024x170+0+248 "$E2E_SHOTS/lake-1.png" \
    "$E2E_SHOTS/directx-fallback.png" null: 2>&1)
  [ "$land" = 0 ]
}
until_ok 4 same_hills
if [ "$land" = 0 ]; then test_pass "no DirectDraw: GDI fallback shows the same frame"; else
  test_fail "no DirectDraw: GDI fallback shows the same frame" "$land pixels of the hills differ"; fi
wine_key a
wine_wait "$E2E_PID" 15
rc=$?
if [ "$rc" -eq 0 ]; then test_pass "a letter closes"; else test_fail "a letter closes" "exit code $rc"; fi
rm -f "$E2E_DIR/Demo.ini"
until_ok 10 temp_clean
left=$(e2e_left_in_temp)
if [ -z "$left" ]; then test_pass "nothing left after five runs"; else
  test_fail "nothing left after five runs" "left: $(echo $left)"; fi

# 5b. The headless preview takes the presenter the player takes: a 2:1 picture with
#     DirectX=1 and Proportional=1 fills the screen under Wine (the 800 x 600 surface
#     stretched over it), and `lagoon show` draws the same frame, where GDI would letterbox.
wide="$LAGOON_TEST_WORK/wide"
mkdir -p "$wide/project/files"
convert -size 800x400 gradient:gold-darkgreen "$wide/project/files/Wide.jpg"
cp "$LAGOON_ROOT/samples/Sample/ui.qvu" "$wide/project/"
printf '[General]\r\nProductName=Wide Test\r\n[Default]\r\nStretch=1\r\nProportional=1\r\nDirectX=1\r\nDirectXQuality=1\r\nDuration=30\r\nTransition=0\r\nMusic=0\r\nSound=0\r\n[FileList]\r\nWide.jpg=1\r\n' \
  >"$wide/project/project.ini"
if "$LAGOON_TOOL" pack "$wide/project" -o "$wide/Wide.scr" --player "$LAGOON_SCR" >/dev/null &&
  "$LAGOON_TOOL" show "$wide/Wide.scr" -o "$wide/frames" --seconds 1 --every 1 >/dev/null &&
  "$LAGOON_TOOL" show "$wide/Wide.scr" -o "$wide/gdi" --seconds 1 --every 1 --no-directdraw \
    >/dev/null; then
  cp "$wide/Wide.scr" "$E2E_DIR/Wide.scr"
  wine_start E2E_PID 'C:\savers\Wide.scr' /S
  if wine_wait_window "Wide Test" 20 >/dev/null; then
    # The picture's top row is gold: poll for it in the screenshot's first row.
    top=0
    for _ in $(seq 1 40); do
      wine_screenshot "$E2E_SHOTS/wide-directx.png"
      top=$(e2e_mean "$E2E_SHOTS/wide-directx.png" 1024x4+0+0)
      awk "BEGIN{exit !($top > 0.3)}" && break
      sleep 0.1
    done
    cp "$wide/frames/frame-000001.png" "$E2E_SHOTS/wide-show.png"
    cp "$wide/gdi/frame-000001.png" "$E2E_SHOTS/wide-show-gdi.png"
    show_top=$(e2e_mean "$E2E_SHOTS/wide-show.png" 1024x4+0+0)
    gdi_top=$(e2e_mean "$E2E_SHOTS/wide-show-gdi.png" 1024x4+0+0)
    # The two frames agree to within the stretch's rounding and JPEG decoding.
    rmse=$(compare -metric RMSE "$E2E_SHOTS/wide-directx.png" "$E2E_SHOTS/wide-show.png" null: 2>&1 |
      sed 's/.*(\(.*\))/\1/')
    summary="top rows: player $top, show $show_top, show --no-directdraw $gdi_top; RMSE $rmse"
    if awk "BEGIN{exit !($top > 0.3 && $show_top > 0.3 && $gdi_top < 0.01 && $rmse < 0.03)}"; then
      test_pass "DirectX=1 and Proportional=1: lagoon show draws the player's frame ($summary)"
    else
      test_fail "DirectX=1 and Proportional=1: lagoon show draws the player's frame" "$summary"
    fi
    wine_key a
    wine_wait "$E2E_PID" 15 || true
  else
    test_fail "DirectX=1 and Proportional=1: lagoon show draws the player's frame" "no window"
    wine_stop "$E2E_PID"
  fi
  rm -f "$E2E_DIR/Wide.scr" "$E2E_DIR/Wide.ini"
else
  test_fail "DirectX=1 and Proportional=1: lagoon show draws the player's frame" "pack or show failed"
fi

# 6. Every picture left out by the viewer: the message, then the black window until a click.
printf '[Setting]\r\nImageMode=2\r\n[Files]\r\n0=\r\n1=\r\n2=\r\n3=\r\n4=\r\n5=\r\n6=\r\n' \
  >"$E2E_DIR/Demo.ini"
wine_start E2E_PID "$E2E_SCR" /S
if box=$(wine_wait_window "^ $" 20); then
  wine_screenshot "$E2E_SHOTS/configure-message.png"
  test_pass "message for an empty show"
  # Its one button, OK, dismisses it; the box takes a moment to go, and the black window is
  # drawn where it stood.
  eval "$(xdotool getwindowgeometry --shell "$box")"
  wine_mouse $((X + WIDTH / 2)) $((Y + HEIGHT - 18))
  wine_click 1
  box_gone() { ! xdotool search --onlyvisible --name "^ $" >/dev/null 2>&1; }
  until_ok 10 box_gone
  black() {
    wine_screenshot "$E2E_SHOTS/empty-show.png"
    awk "BEGIN{exit !($(e2e_mean "$E2E_SHOTS/empty-show.png" 1024x768+0+0) < 0.01)}"
  }
  until_ok 10 black
  dark=$(e2e_mean "$E2E_SHOTS/empty-show.png" 1024x768+0+0)
  if e2e_running && awk "BEGIN{exit !($dark < 0.01)}"; then test_pass "empty show: black window"; else
    test_fail "empty show: black window" "brightness $dark"; fi
  wine_click 1
  wine_wait "$E2E_PID" 15
  rc=$?
  if [ "$rc" -eq 0 ]; then test_pass "empty show: click closes"; else
    test_fail "empty show: click closes" "exit code $rc"; fi
else
  test_fail "message for an empty show" "no message box"
  wine_stop "$E2E_PID"
fi
rm -f "$E2E_DIR/Demo.ini"
