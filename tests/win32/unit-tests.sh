# The core's unit tests, built with the player's toolchain (build/win32/unit_tests.exe), run
# under Wine: the same rules hold on both builds.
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
if [ $rc -eq 0 ] && grep -q 'PASSED' "$log"; then
  test_pass unit-tests.wine
else
  test_fail unit-tests.wine "exit code $rc; see $log"
fi
