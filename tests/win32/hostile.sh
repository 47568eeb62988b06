# A saver whose name list tries to write outside the temporary folder, or onto devices and
# the unpacking's own files: only the harmless bare names are unpacked, into the run's own
# folder, and nothing outside it changes.
source "$LAGOON_ROOT/tests/win32/lib/fixtures.sh"

names=(
  '..\..\escape1.txt'          # bare name escape1.txt: unpacked inside the folder
  'C:\windows\win.ini'         # bare name win.ini: unpacked inside the folder
  'sub/../../../escape2.txt'   # bare name escape2.txt
  'D:escape3.txt'              # bare name escape3.txt
  '..' '.' '' 'C:\dir\' 'a\..'
  'CON' 'con.txt' 'NUL' 'PRN.log' 'AUX' 'COM1' 'com9.dat' 'LPT1' 'LPT9.txt'
  'COM0' 'lpt0.txt' 'CONIN$' 'conout$.txt' 'CLOCK$' $'COM\xb9' $'lpt\xb2.txt' $'LPT\xc2\xb3'
  'a|b' 'a<b' 'a>b' 'q?' 'star*' 'quo"te' $'tab\there' $'bell\a'
  'QvFilenames.res' 'QvGUI.qvu' 'QvC.res' 'QvFiles.res' 'QvFinal.res'
)
args=()
for i in "${!names[@]}"; do
  printf 'hostile entry %d\r\n' "$i" >"entry$i"
  args+=(--entry "${names[$i]}" "entry$i")
done
saver=$(make_saver hostile "${args[@]}")

# Everything on drive C: and in the saver's folder, with contents, except the run's folder.
snapshot() {
  (
    cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp/hostile*' -prune -o -type f -print0 |
      LC_ALL=C sort -z | xargs -0 md5sum
    cd "$LAGOON_TEST_WORK" && find . -maxdepth 1 -type f ! -name '*.txt' -print0 |
      LC_ALL=C sort -z | xargs -0 md5sum
  ) 2>/dev/null
}
snapshot >before.txt

wintest hostile.full-screen-cleans-up msgbox --text "This screensaver does not contain any image." \
  --temp-stem hostile --temp-during --list-temp "$(wine_win_path "$LAGOON_TEST_WORK/during.txt")" \
  --temp-after gone --exit 0 -- "$saver" /s
wintest "hostile.configure-cleans-up" dialog --caption Settings --do click:Cancel \
  --temp-stem hostile --temp-after gone --exit 0 -- "$saver" /c

expected=$(printf '%s\n' QvC.res QvFilenames.res QvFiles.res QvGUI.qvu QvOwner.res escape1.txt \
  escape2.txt escape3.txt win.ini | LC_ALL=C sort)
got=$(tr -d '\r' <during.txt 2>/dev/null | LC_ALL=C sort)
if [ "$got" = "$expected" ]; then
  test_pass hostile.only-harmless-names-unpacked
else
  test_fail hostile.only-harmless-names-unpacked "the folder held: $(echo $got)"
fi

snapshot >after.txt
if diff before.txt after.txt >diff.txt; then
  test_pass hostile.nothing-written-outside
else
  test_fail hostile.nothing-written-outside "changed: $(grep '^[<>]' diff.txt | head -5 | tr '\n' ' ')"
fi
