# The screen saver password through PASSWORD.CPL on Windows 98: the first close is refused, the
# next five mouse moves are ignored, the second close goes through; with
# ScreenSaveUsePassword 0 no password is asked.
E2E_NAME=password98
source "$LAGOON_ROOT/tests/e2e/common.bash"
e2e_make_demo || { test_fail "demo" "lagoon demo failed"; exit 1; }

sys=$(wine_system_dir)
calls="$sys/password-calls.txt"
if ! i686-w64-mingw32-gcc -shared -O2 -o "$sys/PASSWORD.CPL" \
  "$LAGOON_ROOT/tests/e2e/PasswordCpl.c" -Wl,--kill-at; then
  test_fail "PASSWORD.CPL" "does not build"
  exit 1
fi
restore() {
  wine reg delete 'HKCU\Software\Wine' /v Version /f >/dev/null 2>&1
  wine reg delete 'HKCU\Control Panel\Desktop' /v ScreenSaveUsePassword /f >/dev/null 2>&1
  rm -f "$sys/PASSWORD.CPL" "$calls"
  wine_env_down
}
trap restore EXIT
wine reg add 'HKCU\Software\Wine' /v Version /d win98 /f >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v ScreenSaveUsePassword /t REG_DWORD /d 1 /f \
  >/dev/null 2>&1
count_calls() { [ -f "$calls" ] && grep -c . "$calls" || echo 0; }
# The show's picture is on the screen, so the saver's window takes the input that follows.
shows_picture() {
  wine_screenshot "$LAGOON_TEST_WORK/shown.png"
  awk "BEGIN{exit !($(e2e_mean "$LAGOON_TEST_WORK/shown.png" 1024x300+0+0) > 0.25)}"
}
start_shown() { e2e_start && until_ok 20 shows_picture; }
calls_are() { [ "$(count_calls)" -eq "$1" ]; }

rm -f "$calls"
start_shown || { test_fail "window" "no window with the show"; exit 1; }
wine_key space
until_ok 15 calls_are 1
if e2e_running && [ "$(count_calls)" -eq 1 ]; then test_pass "first close is refused"; else
  test_fail "first close is refused" "running=$(e2e_running && echo yes || echo no) calls=$(count_calls)"; fi
# Moves that would end the show otherwise; nothing may follow them (a short look suffices:
# the space bar after them must still find the saver asking).
for i in 1 2 3 4 5; do wine_mouse $((100 + 60 * i)) $((100 + 40 * i)); sleep 0.2; done
sleep 0.5
if e2e_running && [ "$(count_calls)" -eq 1 ]; then test_pass "next five mouse moves ignored"; else
  test_fail "next five mouse moves ignored" "calls=$(count_calls)"; fi
wine_key space
wine_wait "$E2E_PID" 15
rc=$?
if [ "$rc" -eq 0 ] && [ "$(count_calls)" -eq 2 ]; then test_pass "second close goes through"; else
  test_fail "second close goes through" "exit code $rc, calls=$(count_calls)"; fi

# A run that the space bar ends at once, without any password call.
closes_without_password() {
  rm -f "$calls"
  start_shown || { test_fail "$1" "no window with the show"; return; }
  wine_key space
  wine_wait "$E2E_PID" 15
  local rc=$?
  if [ "$rc" -eq 0 ] && [ "$(count_calls)" -eq 0 ]; then test_pass "$1"; else
    test_fail "$1" "exit code $rc, calls=$(count_calls)"; fi
}

wine reg add 'HKCU\Control Panel\Desktop' /v ScreenSaveUsePassword /t REG_DWORD /d 0 /f \
  >/dev/null 2>&1
closes_without_password "no password with ScreenSaveUsePassword 0"

# Windows NT and later never ask, whatever the registry says.
wine reg delete 'HKCU\Software\Wine' /v Version /f >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v ScreenSaveUsePassword /t REG_DWORD /d 1 /f \
  >/dev/null 2>&1
closes_without_password "no password on Windows NT"
