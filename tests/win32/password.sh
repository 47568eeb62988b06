# Password mode of the real player: PwdChangePasswordA of the system folder's MPR.DLL gets
# "SCRSAVE", the window handle, 0 and 0; nothing is unpacked; the exit code is 0.
source "$LAGOON_ROOT/tests/win32/lib/fixtures.sh"

project_dir pwsaver
saver=$(pack_saver pwsaver pwsaver)
project_dir pwbroken '[FileList]\r\n' 'x\r\n'
broken=$(pack_saver pwbroken pwbroken --unchecked-ui)
cp "$LAGOON_SCR" pwbare.scr
bare=$(wine_win_path "$LAGOON_TEST_WORK/pwbare.scr")
record="$LAGOON_TEST_WORK/record.txt"
system=$(wine_system_dir)

# The test library takes the place of the system's for these runs only.
builtin=$(ls "$system" | grep -i -x mpr.dll | head -1)
cp "$system/$builtin" mpr-original.dll
restore() { cp mpr-original.dll "$system/$builtin"; }
trap 'restore; wine_env_down' EXIT
cp "$LAGOON_WIN32_BIN/MPR.DLL" "$system/$builtin"

export LAGOON_MPR_RECORD
LAGOON_MPR_RECORD=$(wine_win_path "$record")
for sw in /a -a A /A; do
  rm -f "$record"
  WINE_EXTRA_OVERRIDES="mpr=n" wintest "password.exit-code-0[$sw]" run --temp-stem pwsaver \
    --temp-after never --exit 0 -- "$saver" "$sw" 1234
  got=$(tr -d '\r' <"$record" 2>/dev/null)
  if [ "$got" = "SCRSAVE|1234|0|0" ]; then
    test_pass "password.arguments[$sw]"
  else
    test_fail "password.arguments[$sw]" "recorded '${got:-nothing}'"
  fi
done

# A player without a project changes the password just the same: nothing is unpacked.
rm -f "$record"
WINE_EXTRA_OVERRIDES="mpr=n" wintest "password.without-project" run --temp-stem pwbare \
  --temp-after never --exit 0 -- "$bare" /a 77
[ "$(tr -d '\r' <"$record" 2>/dev/null)" = "SCRSAVE|77|0|0" ] &&
  test_pass password.without-project.arguments ||
  test_fail password.without-project.arguments "recorded '$(cat "$record" 2>/dev/null)'"

# Nor is the UI file read: a broken one changes nothing.
rm -f "$record"
WINE_EXTRA_OVERRIDES="mpr=n" wintest "password.broken-ui-file-is-not-read" run --temp-stem pwbroken \
  --temp-after never --exit 0 -- "$broken" /a 1234
[ "$(tr -d '\r' <"$record" 2>/dev/null)" = "SCRSAVE|1234|0|0" ] &&
  test_pass password.broken-ui-file-is-not-read.arguments ||
  test_fail password.broken-ui-file-is-not-read.arguments "recorded '$(cat "$record" 2>/dev/null)'"

# The system's own library (Wine's) in its place.
restore
unset LAGOON_MPR_RECORD
wintest "password.system-library" run --exit 0 -- "$saver" /a 1234
