# Shared by the Windows test scripts: the Wine helper, savers built for a test, and the test
# program. Source it from a test script; it joins (or boots) the Wine environment.
source "$LAGOON_WINE_ENV"
wine_env_up || exit 1

WINTEST="$LAGOON_WIN32_BIN/wintest.exe"

# pack_saver NAME DIR [pack options]: packs the project folder DIR with the tool into NAME.scr
# in the working folder and prints its Windows path.
pack_saver() {
  local name=$1 dir=$2
  shift 2
  "$LAGOON_TOOL" pack "$dir" -o "$LAGOON_TEST_WORK/$name.scr" --player "$LAGOON_SCR" "$@" \
    >/dev/null || return 1
  wine_win_path "$LAGOON_TEST_WORK/$name.scr"
}

# project_dir DIR [PROJECT.INI TEXT] [UI FILE TEXT]: a project folder for pack_saver; the
# settings default to none and no pictures, the UI file to one without forms.
project_dir() {
  mkdir -p "$1/files"
  printf '%b' "${2:-[FileList]\r\n}" >"$1/project.ini"
  printf '%b' "${3:-0\r\n}" >"$1/ui.qvu"
}

# make_saver NAME [make-saver.py options]: builds NAME.scr byte for byte (for what the tool
# refuses to pack, such as hostile names) and prints its Windows path.
make_saver() {
  local name=$1
  shift
  python3 "$LAGOON_ROOT/tests/win32/make-saver.py" --player "$LAGOON_SCR" \
    --out "$LAGOON_TEST_WORK/$name.scr" "$@" || return 1
  wine_win_path "$LAGOON_TEST_WORK/$name.scr"
}

# wintest NAME MODE [options] -- SAVER ARG...: one check through the test program. Its output
# goes to the log; a failure's FAIL line carries the program's own failure lines (each naming
# its place in WinTest.cpp) after the script line of the call.
wintest() {
  local name=$1
  shift
  # Outside the working folder, which some tests compare before and after.
  local rc=0 out failures
  out=$(mktemp)
  WINE_TIMEOUT=90 wine_run "$WINTEST" "$@" >"$out" || rc=$?
  tr -d '\r' <"$out"
  if [ "$rc" -eq 0 ]; then
    test_pass "$name"
  else
    failures=$(tr -d '\r' <"$out" | sed -n 's/^wintest: \(WinTest\.cpp:[0-9]*: \)/\1/p' | head -3 |
      paste -sd '|' -)
    test_fail "$name" "wintest exit code $rc${failures:+: $failures}"
  fi
  rm -f "$out"
  return 0
}
