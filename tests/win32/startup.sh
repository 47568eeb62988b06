# Start-up of the real player: the switch rules, the message boxes that end a start, the
# temporary folder during and after the run.
source "$LAGOON_ROOT/tests/win32/lib/fixtures.sh"

project_dir nopics
nopics=$(pack_saver nopics nopics)
project_dir brokenui '[FileList]\r\n' 'x\r\n'
broken=$(pack_saver brokenui brokenui --unchecked-ui)
cp "$LAGOON_SCR" bare.scr
bare=$(wine_win_path "$LAGOON_TEST_WORK/bare.scr")

none="This screensaver does not contain any image."
for sw in /s /S s -s /SAVE -S; do
  wintest "startup.no-pictures-message[$sw]" msgbox --text "$none" --temp-stem nopics \
    --temp-during --temp-after gone --exit 0 -- "$nopics" "$sw"
done

for sw in /s /c; do
  wintest "startup.broken-ui-file[$sw]" msgbox --text "'x' is not a valid integer value" \
    --temp-stem brokenui --temp-after gone --exit 1 -- "$broken" "$sw"
done
wintest "startup.broken-ui-file[/p]" msgbox --text "'x' is not a valid integer value" \
  --exit 1 -- "$broken" /p 1

wintest "startup.no-container[/s]" msgbox --text-prefix 'Cannot open file "' \
  --temp-stem bare --temp-after gone --exit 1 -- "$bare" /s

# Configuration mode opens the settings dialog; once it is closed the unpacked files are gone.
for sw in /c /C c -c /c:1234 ""; do
  args=("$nopics")
  [ -n "$sw" ] && args+=("$sw")
  wintest "startup.configure-opens-settings[${sw:-no argument}]" dialog --caption Settings \
    --do click:Cancel --temp-stem nopics --temp-after gone --exit 0 -- "${args[@]}"
done

for sw in /x /Q 5; do
  wintest "startup.unknown-switch-runs-nothing[$sw]" run --temp-stem nopics --temp-after never \
    --exit 0 -- "$nopics" "$sw"
done
