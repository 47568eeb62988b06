# The core's unit tests, built with the player's toolchain (build/win32/unit_tests.exe), run
# under Wine: the same rules hold on both builds. A failed test gets a FAIL line of its own
# with the places (source file and line) of its failed checks.
source "$LAGOON_WINE_ENV"
wine_env_up

exe="$LAGOON_ROOT/build/win32/unit_tests.exe"
if [ ! -f "$exe" ]; then
  test_fail unit-tests "$exe is missing"
  exit 1
fi
log="$LAGOON_ARTIFACTS/unit-tests-wine.txt"
(cd "$LAGOON_ROOT" && WINE_TIMEOUT=300 wine_run "$exe" --gtest_brief=1) >"$log" 2>&1
rc=$?
tr -d '\r' <"$log" | tail -n 5
# GoogleTest prints "FILE:LINE: Failure" for each failed check, then "[  FAILED  ] NAME (T ms)"
# when the test ends (the summary repeats the names without the time).
failed=$(tr -d '\r' <"$log" | awk -v root="$LAGOON_ROOT/" '
  /^[^ ]+:[0-9]+: Failure$/ { place = $1; sub(/:$/, "", place); sub(root, "", place);
                             if (index(places, place) == 0) places = places (places ? ", " : "") place }
  /^\[  FAILED  \] [^ ]+ \([0-9]+ ms\)$/ { print $4 "\t" (places ? places : "no place given"); places = "" }')
if [ -n "$failed" ]; then
  while IFS=$'\t' read -r test places; do
    test_fail "unit-tests.wine.$test" "$places"
  done <<<"$failed"
fi
if [ $rc -eq 0 ] && grep -q 'PASSED' "$log"; then
  test_pass unit-tests.wine
else
  test_fail unit-tests.wine "exit code $rc; see $log"
fi
