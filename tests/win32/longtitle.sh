# A saver whose name (the full-screen window's title) is longer than the system takes for a
# title: /S still opens its window, titled with the name's beginning, and ends on a key.
source "$LAGOON_ROOT/tests/win32/lib/fixtures.sh"

name="Long$(head -c 40000 /dev/zero | tr '\0' 'n')"
project_dir long "[General]\r\nProductName=$name\r\n[FileList]\r\nA.bmp=1\r\n"
python3 -c "
import struct
w, h = 8, 6
row = bytes([40, 90, 160, 0]) * w
data = row * h
open('long/files/A.bmp', 'wb').write(b'BM' + struct.pack('<IHHI', 54 + len(data), 0, 0, 54) +
    struct.pack('<IiiHHIIiiII', 40, w, h, 1, 32, 0, len(data), 0, 0, 0, 0) + data)"
saver=$(pack_saver long long)
wine_start pid "$saver" /S
if wine_wait_window '^Longnnnnnnnnnn' 20 >/dev/null; then
  test_pass longtitle.full-screen-window-opens
else
  test_fail longtitle.full-screen-window-opens "no window of that title"
fi
wine_key Escape
rc=0
wine_wait "$pid" 30 || rc=$?
if [ "$rc" -eq 0 ]; then
  test_pass longtitle.ends-on-a-key
else
  test_fail longtitle.ends-on-a-key "exit code $rc"
fi
