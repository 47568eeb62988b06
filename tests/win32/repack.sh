# A saver built with another player, moved onto this one with `lagoon repack`, runs in this
# player: its preview picture is drawn into the window.
source "$LAGOON_ROOT/tests/win32/lib/fixtures.sh"

project_dir old '[Advance]\r\nPreviewFile=preview.jpg\r\n[FileList]\r\n'
convert -size 32x24 xc:'#FF0000' -size 32x24 xc:'#0000FF' +append -quality 95 old/files/preview.jpg
# The headers of a PE32 i386 executable, as pack wants its player to start.
printf 'MZ%58s\x40\0\0\0PE\0\0\x4c\x01%14s\xe0\0\x02\0\x0b\x01another player, not this one\0\0\0' >other-player.scr
"$LAGOON_TOOL" pack old -o old.scr --player other-player.scr >/dev/null
if "$LAGOON_TOOL" repack old.scr -o "$LAGOON_TEST_WORK/repacked.scr" --player "$LAGOON_SCR" >/dev/null; then
  test_pass repack.tool
else
  test_fail repack.tool "lagoon repack failed"
fi
wintest repack.preview-draws preview --exit 0 --expect 40,60=FF0000 --expect 120,60=0000FF \
  -- "$(wine_win_path "$LAGOON_TEST_WORK/repacked.scr")"
