#!/usr/bin/env bash
# Soak test of the real player under Wine: /S of the demo saver (living pictures with
# weather, objects and sounds, a plain picture, the clock on, transitions) for
# SOAK_WINE_MINUTES minutes (default 20). Every minute it samples the process's resident size
# (VmRSS of the Wine process), its open Unix descriptors, and the Windows counters that
# processcounters.exe reads; the handles counted are the process's entries in the system's
# handle table (Wine answers GetProcessHandleCount and GetGuiResources of another process
# with 0).
# After the first two minutes the resident size may grow by at most BOUND_KB (default 8192)
# and the handles by at most BOUND_HANDLES (default 16). Needs build/linux and build/win32.
# usage: wine-show.sh
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
minutes=${SOAK_WINE_MINUTES:-20}
bound_kb=${BOUND_KB:-8192}
bound_handles=${BOUND_HANDLES:-16}
export WINE_SCREEN=${WINE_SCREEN:-800x600x24}
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
wine_env_up || exit 1
work="$WINEPREFIX/drive_c/soak"
mkdir -p "$work"
"$root/build/linux/lagoon" demo -o "$work" --size 800x600 --player "$root/build/win32/lagoon.scr" \
  >/dev/null || exit 1
printf '[Setting]\r\nDuration=8\r\nShowClock=1\r\nDirectX=0\r\nSound=1\r\nMusic=1\r\n' >"$work/Demo.ini"
cp "$root/build/win32/tests-win32/processcounters.exe" "$work/"

wine_start pid 'C:\soak\Demo.scr' /S
if ! wine_wait_window 'Lagoon Demo' 30 >/dev/null; then
  echo "wine-soak: the show's window did not open" >&2
  exit 1
fi
rss=() handles=() fds=()
for ((m = 0; m <= minutes; ++m)); do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "wine-soak: the show ended by itself after $m minutes" >&2
    exit 1
  fi
  kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
  fd=$(ls "/proc/$pid/fd" | wc -l)
  counters=$(WINE_TIMEOUT=30 wine_run 'C:\soak\processcounters.exe' Demo.scr | tr -d '\r' | head -1)
  h=$(sed -nE 's/.* system-handles=([0-9]+).*/\1/p' <<<"$counters")
  echo "wine-soak: minute $m: rss-kb=$kb unix-fds=$fd $counters"
  rss+=("$kb") handles+=("${h:-0}") fds+=("$fd")
  [ "$m" -lt "$minutes" ] && sleep 60
done
wine_key Escape
wine_wait "$pid" 30 >/dev/null

base=2
[ ${#rss[@]} -le $base ] && base=0
top_kb=${rss[$base]} top_h=${handles[$base]} top_fd=${fds[$base]}
for ((i = base; i < ${#rss[@]}; ++i)); do
  [ "${rss[$i]}" -gt "$top_kb" ] && top_kb=${rss[$i]}
  [ "${handles[$i]}" -gt "$top_h" ] && top_h=${handles[$i]}
  [ "${fds[$i]}" -gt "$top_fd" ] && top_fd=${fds[$i]}
done
echo "wine-soak: $minutes minutes; resident size ${rss[$base]} KB at minute $base, at most" \
  "$top_kb KB, ${rss[-1]} KB at the end; handles ${handles[$base]} at minute $base, at most" \
  "$top_h; Unix descriptors ${fds[$base]}, at most $top_fd"
status=0
if [ $((top_kb - rss[base])) -gt "$bound_kb" ]; then
  echo "wine-soak: the resident size grew by $((top_kb - rss[base])) KB" >&2
  status=1
fi
if [ $((top_h - handles[base])) -gt "$bound_handles" ]; then
  echo "wine-soak: the handles grew by $((top_h - handles[base]))" >&2
  status=1
fi
exit $status
