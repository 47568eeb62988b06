# Nothing left behind: the temporary folder of a player that was killed during the show is
# removed by the next start of any player, and two players of one saver at once (/C and /S)
# keep to folders of their own and both clean up.
source "$LAGOON_ROOT/tests/win32/lib/fixtures.sh"

# A project of one picture whose name is the window's title.
one_picture() { # DIR NAME
  project_dir "$1" "[General]\r\nProductName=$2\r\n[FileList]\r\nA.bmp=1\r\n"
  python3 -c "
import struct, sys
w, h = 8, 6
data = bytes([40, 90, 160, 0]) * w * h
open(sys.argv[1], 'wb').write(b'BM' + struct.pack('<IHHI', 54 + len(data), 0, 0, 54) +
    struct.pack('<IiiHHIIiiII', 40, w, h, 1, 32, 0, len(data), 0, 0, 0, 0) + data)" "$1/files/A.bmp"
}
one_picture killedp "Killed Show"
one_picture otherp "Other Saver"
one_picture twicep "Twice Saver"
killed=$(pack_saver killed killedp)
other=$(pack_saver other otherp)
twice=$(pack_saver twice twicep)
temp=$(wine_temp_dir)
folders() { (cd "$temp" && ls -d "$1"* 2>/dev/null); }

# --- Killed during the show ----------------------------------------------------------------------
wine_start pid "$killed" /S
if ! wine_wait_window '^Killed Show$' 20 >/dev/null; then
  test_fail killed.show-runs "no show window"
fi
left=$(folders killed)
kill -KILL "$pid"
wine_wait "$pid" 10 >/dev/null
if [ -n "$left" ] && [ -f "$temp/$left/QvOwner.res" ] && [ -f "$temp/$left/A.bmp" ]; then
  test_pass killed.kill-leaves-its-folder
else
  test_fail killed.kill-leaves-its-folder "folder '$left' with its owner and picture expected"
fi
# The next start of another saver removes it.
wintest killed.next-start-of-any-player dialog --caption Settings --temp-stem other \
  --temp-after gone --exit 0 --do click:Cancel -- "$other" /c
if [ -n "$left" ] && [ ! -e "$temp/$left" ]; then
  test_pass killed.next-start-removes-the-folder
else
  test_fail killed.next-start-removes-the-folder "still there: $(folders killed)"
fi

# --- /C and /S of one saver at once ------------------------------------------------------------
wine_start config "$twice" /c
wine_wait_window '^Settings$' 20 >/dev/null || test_fail killed.twice-config-opens "no dialog"
wine_start show "$twice" /S
wine_wait_window '^Twice Saver$' 20 >/dev/null || test_fail killed.twice-show-opens "no window"
during=$(folders twice | wc -l)
if [ "$during" -eq 2 ]; then
  test_pass killed.twice-keep-apart
else
  test_fail killed.twice-keep-apart "$during folders: $(folders twice | tr '\n' ' ')"
fi
wine_key Escape
rc=0
wine_wait "$show" 30 || rc=$?
[ "$rc" -eq 0 ] || test_fail killed.twice-show-ends "exit code $rc"
if dialog=$(wine_wait_window '^Settings$' 5); then
  xdotool windowactivate --sync "$dialog" key Escape 2>/dev/null || xdotool key Escape
fi
rc=0
wine_wait "$config" 30 || rc=$?
[ "$rc" -eq 0 ] || test_fail killed.twice-config-ends "exit code $rc"
if [ -z "$(folders twice)" ]; then
  test_pass killed.twice-both-clean-up
else
  test_fail killed.twice-both-clean-up "left: $(folders twice | tr '\n' ' ')"
fi
