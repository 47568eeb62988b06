# The built-in settings dialog of configuration mode: it opens filled from the viewer settings
# file, OK writes the file in its key order, Cancel and the close box write nothing, a duration
# that is no number is reported and writes nothing, OK is disabled when the file is not in use,
# and every project whose UI file has no "MainWindow" opens it.
source "$LAGOON_ROOT/tests/win32/lib/fixtures.sh"

project_dir plain '[Default]\r\nDuration=25\r\n[FileList]\r\n'
tuned=$(pack_saver tuned plain)
fresh=$(pack_saver fresh plain)
tuned_ini="$LAGOON_TEST_WORK/tuned.ini"
fresh_ini="$LAGOON_TEST_WORK/fresh.ini"
printf '%b' '[Setting]\r\nImageSize=0\r\nImageMode=3\r\nSpeed=4\r\nSound=0\r\nMusic=1\r\n' \
  'Transition=0\r\nDuration=45\r\nDirectX=1\r\nDirectXQuality=2\r\nCustomMusic=1\r\n' \
  'ShuffleMusic=0\r\nShowClock=1\r\nClockPos=2\r\nIndex=1\r\n\r\n' \
  '[MusicList]\r\nC:\\Music\\one.mp3=\r\nC:\\Music\\two.wav=\r\n\r\n[Files]\r\n0=\r\n\r\n' \
  >"$tuned_ini"
cp "$tuned_ini" tuned.before

# expect_lines NAME DUMP EXPECTED: every line of EXPECTED is a line of DUMP. The width of a check
# box is left out: it grows where the system's font needs more room for its caption.
expect_lines() {
  local name=$1 dump=$2 expected=$3 missing
  if [ ! -f "$dump" ]; then
    test_fail "$name" "no dump $dump"
    return
  fi
  tr -d '\r' <"$dump" | sed -E 's/^(Button [0-9]+,[0-9]+ )[0-9]+(x[0-9]+ .* check=)/\1W\2/' >"$dump.norm"
  missing=$(grep -vxF -f "$dump.norm" <<<"$expected")
  if [ -z "$missing" ]; then
    test_pass "$name"
  else
    test_fail "$name" "not in the dialog: $(head -3 <<<"$missing" | tr '\n' '|')"
    cat "$dump" >&2
  fi
}

# same_file NAME A B: the two files are byte for byte the same.
same_file() {
  if cmp -s "$2" "$3"; then
    test_pass "$1"
  else
    test_fail "$1" "$2 differs from $3"
    diff <(tr -d '\r' <"$3") <(tr -d '\r' <"$2") >&2
  fi
}

# --- Filled from the viewer file; Cancel writes nothing -------------------------------------
wintest settings.cancel-runs-clean dialog --caption Settings --temp-stem tuned --temp-after gone \
  --exit 0 --do dump:general.txt --do shot:general.bmp --do page:1 --do dump:music.txt \
  --do shot:music.bmp --do check:Enable\ Music=0 --do text:140,157=99 --do click:Cancel \
  -- "$tuned" /c
expect_lines settings.general-page-filled general.txt 'Dialog "Settings" client=364x324
Button 198,289 75x25 "OK" shown=1 enabled=1
Button 278,289 75x25 "Cancel" shown=1 enabled=1
SysTabControl32 8,8 345x273 "" shown=1 enabled=1 sel=0
Button 29,14 Wx17 "Enable Music" shown=1 enabled=1 check=1
Button 142,14 Wx17 "Enable Sound Effects" shown=1 enabled=1 check=0
Button 29,40 Wx17 "Use DirectX (Faster Animation)" shown=1 enabled=1 check=1
ComboBox 141,67 154x21 "Low (Faster)" shown=1 enabled=1 sel=2 "Highest (Slower)" "Normal " "Low (Faster)"
ComboBox 141,97 154x21 "Original Size" shown=1 enabled=1 sel=0 "Original Size" "Stretch-Full" "Stretch-Proportional"
ComboBox 141,127 154x21 "Single - Selected Image" shown=1 enabled=1 sel=3 "All images - Random" "All images - Sequential" "User'"'"'s favorite (checked images) - Random" "Single - Selected Image"
Edit 140,157 27x21 "45" shown=1 enabled=1
msctls_updown32 167,157 16x21 "" shown=1 enabled=1 pos=45 range=10..999
msctls_trackbar32 136,189 162x20 "" shown=1 enabled=1 pos=4 range=0..20
Button 30,218 Wx17 "Show Clock" shown=1 enabled=1 check=1
ComboBox 141,216 153x21 "Bottom Left" shown=1 enabled=1 sel=2 "Top Left" "Top Right" "Bottom Left" "Bottom Right"
Button 22,341 Wx17 "Enable Transition" shown=1 enabled=1 check=0
Button 13,334 297x114 "Play Mode" shown=1 enabled=1'
for label in '29,69 "Direct X Quality"' '29,101 "Image Size"' '30,132 "Show Image"' \
  '30,160 "Image Duration"' '196,160 "seconds"' '30,190 "Animation Speed"'; do
  if grep -qE "^Static ${label%% *} [0-9]+x[0-9]+ ${label#* } shown=1" general.txt; then
    test_pass "settings.label[${label#* }]"
  else
    test_fail "settings.label[${label#* }]" "no label $label"
  fi
done
expect_lines settings.music-page-filled music.txt 'SysTabControl32 8,8 345x273 "" shown=1 enabled=1 sel=1
SysListView32 7,32 324x180 "" shown=1 enabled=1 rows=[C:\Music\one.mp3][C:\Music\two.wav] selected=-1
Button 7,7 Wx17 "Use Custom Music" shown=1 enabled=1 check=1
Button 137,7 Wx17 "Shuffle Playlist" shown=1 enabled=1 check=0
Button 50,219 49x21 "Remove" shown=1 enabled=1
Button 8,219 38x21 "Add" shown=1 enabled=1'
same_file settings.cancel-writes-nothing "$tuned_ini" tuned.before
for page in general music; do
  [ -f $page.bmp ] && convert $page.bmp "$LAGOON_ARTIFACTS/settings-$page.png"
done

wintest settings.close-box-writes-nothing dialog --caption Settings --temp-stem tuned \
  --temp-after gone --exit 0 --do check:Show\ Clock=0 --do close -- "$tuned" /c
same_file settings.close-box-leaves-the-file "$tuned_ini" tuned.before

# --- OK writes the file ------------------------------------------------------------------------
printf 'ID3' >song1.mp3
printf 'RIFF' >song2.wav
song1=$(wine_win_path "$LAGOON_TEST_WORK/song1.mp3")
song2=$(wine_win_path "$LAGOON_TEST_WORK/song2.wav")
wintest settings.ok-runs-clean dialog --caption Settings --temp-stem fresh --temp-after gone \
  --exit 0 --do check:Enable\ Sound\ Effects=0 --do select:141,97=2 --do select:141,127=1 \
  --do text:140,157=120 --do track:136,189=3 --do click:Reset --do dump:reset.txt \
  --do track:136,189=15 --do check:Show\ Clock=1 --do select:141,216=3 --do page:1 \
  --do check:Use\ Custom\ Music=1 --do check:Shuffle\ Playlist=0 \
  --do press:Add --do "open:$song1" --do press:Add --do "open:$song2" --do press:Add \
  --do "open:$song1" --do dump:added.txt --do row:0 --do click:Remove --do dump:removed.txt \
  --do click:OK -- "$fresh" /c
expect_lines settings.reset-puts-the-speed-back reset.txt \
  'msctls_trackbar32 136,189 162x20 "" shown=1 enabled=1 pos=10 range=0..20'
expect_lines settings.add-appends-rows added.txt \
  "SysListView32 7,32 324x180 \"\" shown=1 enabled=1 rows=[$song1][$song2][$song1] selected=-1"
expect_lines settings.remove-deletes-the-selected-row removed.txt \
  "SysListView32 7,32 324x180 \"\" shown=1 enabled=1 rows=[$song2][$song1] selected=-1"
printf '%b' '[Setting]\r\nImageSize=2\r\nImageMode=1\r\nSpeed=15\r\nSound=0\r\nMusic=1\r\n' \
  'Transition=1\r\nDuration=120\r\nDirectX=0\r\nDirectXQuality=0\r\nCustomMusic=1\r\n' \
  'ShuffleMusic=0\r\nShowClock=1\r\nClockPos=3\r\n\r\n[MusicList]\r\n' >fresh.expected
printf '%s=\r\n%s=\r\n\r\n' "$song2" "$song1" >>fresh.expected
same_file settings.ok-writes-the-keys-in-order "$fresh_ini" fresh.expected

# OK keeps what the configuration window stores ([Setting] Index, [Files]).
wintest settings.ok-over-a-file-runs-clean dialog --caption Settings --exit 0 \
  --do text:140,157=5 --do click:OK -- "$tuned" /c
# The music list is written anew, after the other sections.
printf '%b' '[Setting]\r\nImageSize=0\r\nImageMode=3\r\nSpeed=4\r\nSound=0\r\nMusic=1\r\n' \
  'Transition=0\r\nDuration=5\r\nDirectX=1\r\nDirectXQuality=2\r\nCustomMusic=1\r\n' \
  'ShuffleMusic=0\r\nShowClock=1\r\nClockPos=2\r\nIndex=1\r\n\r\n[Files]\r\n0=\r\n\r\n' \
  '[MusicList]\r\nC:\\Music\\one.mp3=\r\nC:\\Music\\two.wav=\r\n\r\n' >tuned.expected
same_file settings.ok-changes-only-its-keys "$tuned_ini" tuned.expected
cp tuned.before "$tuned_ini"

# --- A music file whose name the settings file cannot hold is refused, the dialog stays ------
# (the list holds what the OK above wrote; the refused file adds no row)
printf 'MThd' >'a=b.mid'
eq=$(wine_win_path "$LAGOON_TEST_WORK/a=b.mid")
wintest settings.add-refuses-an-equals-sign dialog --caption Settings --exit 0 --do page:1 \
  --do press:Add --do "open:$eq" \
  --do "msgbox:\"$eq\" cannot be added to the music list: the settings file cannot store a name that holds \"=\". Rename the file, or pick another." \
  --do press:Add --do "open:$song2" --do dump:refused.txt --do click:Cancel -- "$fresh" /c
expect_lines settings.add-refused-adds-no-row refused.txt \
  "SysListView32 7,32 324x180 \"\" shown=1 enabled=1 rows=[$song2][$song1][$song2] selected=-1"

# --- A settings file that cannot be written: OK says so, and the file stays as it was ---------
chmod a-w "$tuned_ini"
wintest settings.unwritable-file-says-so dialog --caption Settings --exit 0 --do click:OK \
  --do "msgbox:Your choices could not be saved: the settings file $(wine_win_path "$tuned_ini") cannot be written (Access denied.). The screen saver's folder may be read-only." \
  -- "$tuned" /c
chmod u+w "$tuned_ini"
same_file settings.unwritable-file-stays "$tuned_ini" tuned.before

# --- A duration that is no number ------------------------------------------------------------
wintest settings.duration-error dialog --caption Settings --temp-stem tuned --temp-after gone \
  --exit 0 --do text:140,157=abc --do click:OK --do "msgbox:'abc' is not a valid integer value" \
  -- "$tuned" /c
same_file settings.duration-error-writes-nothing "$tuned_ini" tuned.before

# --- The viewer file is in use for a .scr, or with /C ------------------------------------------
cp "$LAGOON_TEST_WORK/tuned.scr" "$LAGOON_TEST_WORK/asexe.exe"
asexe=$(wine_win_path "$LAGOON_TEST_WORK/asexe.exe")
wintest settings.not-in-use-disables-ok dialog --caption Settings --temp-stem asexe \
  --temp-after gone --exit 0 --do enabled:OK=0 --do dump:asexe.txt --do click:Cancel -- "$asexe"
expect_lines settings.not-in-use-shows-the-project asexe.txt 'Edit 140,157 27x21 "25" shown=1 enabled=1'
if [ -e "$LAGOON_TEST_WORK/asexe.ini" ]; then
  test_fail settings.not-in-use-writes-nothing "asexe.ini was written"
else
  test_pass settings.not-in-use-writes-nothing
fi
for sw in /c:1234 c; do
  wintest "settings.not-in-use[$sw]" dialog --caption Settings --exit 0 --do enabled:OK=0 \
    --do click:Cancel -- "$asexe" "$sw"
done
wintest "settings.in-use-with-/C" dialog --caption Settings --exit 0 --do enabled:OK=1 \
  --do click:OK -- "$asexe" /C
if [ -e "$LAGOON_TEST_WORK/asexe.ini" ]; then
  test_pass settings.in-use-with-/C-writes
else
  test_fail settings.in-use-with-/C-writes "no asexe.ini"
fi

# --- A project without a "MainWindow" opens the dialog, whatever other forms it describes ------
form() { printf '1\r\n3\r\nobject %s: TfmQvCOnfigWindow\r\n  Caption = %s\r\nend\r\n0\r\n0\r\n' "$1" "'x'"; }
project_dir thumbs '[FileList]\r\n' "$(form ThumbnailWindow)"
for ui in plain thumbs; do
  s=$(pack_saver "ui-$ui" "$ui")
  wintest "settings.opens-for-ui[$ui]" dialog --caption Settings --temp-stem "ui-$ui" \
    --temp-after gone --exit 0 --do click:Cancel -- "$s" /c
done

# --- Modal to the foreground window; the keyboard order of the pages ---------------------------
wintest settings.modal-to-the-foreground-window dialog --owner --caption Settings --exit 0 \
  --do owned --do click:Cancel -- "$tuned" /c

order=(OK Cancel 8,8 "Enable Music" "Enable Sound Effects" "Use DirectX (Faster Animation)"
  141,67 141,97 141,127 140,157 136,189 "Show Clock" 141,216 "Enable Transition" OK)
steps=(--do focused:OK)
for control in "${order[@]:1}"; do steps+=(--do key:tab --do "focused:$control"); done
# Shift+Tab goes back; Ctrl+Tab on the tabs turns the page, whose controls Tab visits then.
steps+=(--do key:shift+tab --do "focused:Enable Transition" --do key:tab --do key:tab
  --do key:tab --do focused:8,8 --do key:ctrl+tab --do focused:8,8)
for control in 7,32 "Use Custom Music" "Shuffle Playlist" Remove Add "Enable Transition"; do
  steps+=(--do key:tab --do "focused:$control")
done
wintest settings.keyboard-order dialog --caption Settings --exit 0 "${steps[@]}" \
  --do key:escape -- "$tuned" /c
same_file settings.escape-writes-nothing "$tuned_ini" tuned.before

# --- A screenshot of the dialog on the screen -------------------------------------------------
rm -f ready
wine_start pid "$WINTEST" dialog --caption Settings --do pause:ready --do click:Cancel -- "$tuned" /c
ticks=0
while [ ! -f ready ] && [ $ticks -lt 300 ]; do
  sleep 0.1
  ticks=$((ticks + 1))
done
[ -f ready ] && wine_screenshot "$LAGOON_ARTIFACTS/settings-screen.png"
rm -f ready
wine_wait "$pid" 60 || test_fail settings.screenshot-run "the run did not end cleanly"
