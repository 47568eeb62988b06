# A configuration window's thumbnail grid over a living picture whose header does not read:
# the player says so in an error box naming the file and the reason, under the product's
# name, as the grid's workers reach the file; after OK the window is used, and closing it
# ends the run cleanly.
source "$LAGOON_ROOT/tests/win32/lib/fixtures.sh"

ui="$LAGOON_TEST_WORK/ui"
mkdir -p "$ui"
printf '[MainWindow.dfm]\r\n' >"$ui/forms.ini"
cat >"$ui/MainWindow.dfm" <<'DFM'
object MainWindow: TfmForm
  Left = 200
  Top = 120
  Caption = 'Pictures of <ScreensaverName>'
  ClientHeight = 200
  ClientWidth = 460
  object Thumbnails: TQvThumbnail2
    Tag = 1
    Left = 8
    Top = 8
    Width = 436
    Height = 184
    ColCount = 4
    RowCount = 1
    DefaultColWidth = 100
    DefaultRowHeight = 130
  end
end
DFM
project_dir headers '[General]\r\nProductName=Header Test\r\n[FileList]\r\nbroken.qvp=1\r\nfine.bmp=1\r\n'
"$LAGOON_TOOL" make-ui "$ui" -o headers/ui.qvu >/dev/null || { test_fail thumbnails.ui "make-ui"; exit 1; }
printf 'NOTAQVP!' >headers/files/broken.qvp
python3 - headers/files/fine.bmp <<'PY'
import struct, sys
w, h = 8, 6
rows = bytes((200, 40, 20)) * w * h
data = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
data += struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0) + rows
open(sys.argv[1], "wb").write(data)
PY
saver=$(pack_saver headers headers 2>/dev/null) || { test_fail thumbnails.pack "pack"; exit 1; }

wintest thumbnails.bad-header-box-then-window dialog --caption "Header Test" --do dump:box.txt \
  --do click:OK --do switch:"Pictures of Header Test" --do close --temp-stem headers \
  --temp-after gone --exit 0 -- "$saver" /c
# The box's text: "File: " and the unpacked file's path, a line break, the loader's message.
text=$([ -f box.txt ] && tr -d '\r' <box.txt | paste -sd '|' -)
if [[ "$text" == *'"File: C:\'*'\Temp\headers'*'\broken.qvp|Incorrect Project File!"'* ]]; then
  test_pass thumbnails.box-names-file-and-reason
else
  test_fail thumbnails.box-names-file-and-reason "the box reads: $text"
fi
