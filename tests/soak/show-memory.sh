#!/usr/bin/env bash
# Soak test of the show: `lagoon show` of the demo saver (living pictures with weather,
# objects and sounds, a plain picture among them, the clock on, a transition at every change)
# at 64x48 for CHANGES picture changes, or for HOURS hours of the show's virtual clock
# ("24h"), each picture shown for one second. Sounds are counted as they play. With --rss the
# resident size is sampled while it runs and must stay flat after the first fifth of the run
# (growth of at most BOUND_KB, default 4096); without it only the run's own exit status counts
# (the ASan build reports leaks through it).
# usage: show-memory.sh LAGOON CHANGES|HOURSh [--rss]
set -euo pipefail
lagoon=$1
changes=$2
rss=${3:-}
if [[ "$changes" == *h ]]; then
  seconds=$((${changes%h} * 3600))
  # A picture and its transition take about 2.5 s of the show's time; some are longer.
  changes=$((seconds * 2 / 5 * 9 / 10))
else
  # A picture and its transition take about 2.5 s of the show's time.
  seconds=$((changes * 5 / 2 + 5))
fi
bound_kb=${BOUND_KB:-4096}
work="$(mktemp -d "${TMPDIR:-/tmp}/lagoon-soak.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# A stand-in for the player: the headers of an i386 PE32 executable, which is all a
# headless show needs of it.
python3 - "$work/player.scr" <<'PY'
import sys
pe = bytearray(0x60)
pe[0:2] = b"MZ"; pe[0x3C] = 0x40; pe[0x40:0x44] = b"PE\0\0"
pe[0x44:0x46] = b"\x4c\x01"; pe[0x54] = 0xE0; pe[0x56] = 0x02; pe[0x58:0x5A] = b"\x0b\x01"
open(sys.argv[1], "wb").write(bytes(pe) + b"player")
PY
"$lagoon" demo -o "$work/demo" --size 160x120 --player "$work/player.scr" >/dev/null
printf '[Setting]\r\nDuration=1\r\nShowClock=1\r\n' >"$work/viewer.ini"
mkdir -p "$work/frames"
"$lagoon" show "$work/demo/Demo.scr" -o "$work/frames" --screen 64x48 --seconds "$seconds" \
  --every 100000000 --viewer "$work/viewer.ini" --audio >"$work/changes.txt" &
pid=$!
samples=()
while kill -0 "$pid" 2>/dev/null; do
  if [ -n "$rss" ]; then
    kb="$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)"
    [ -n "$kb" ] && samples+=("$kb")
  fi
  sleep 0.1
done
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "soak: lagoon show ended with status $status" >&2
  exit 1
fi
made="$(grep -c '^t=.* index=' "$work/changes.txt" || true)"
if [ "$made" -lt "$changes" ]; then
  echo "soak: $made picture changes, wanted $changes" >&2
  exit 1
fi
played="$(grep -c '^t=.* sound=' "$work/changes.txt" || true)"
plain="$(grep -c '^t=.* file=Sunset.jpg ' "$work/changes.txt" || true)"
if [ "$played" -eq 0 ] || [ "$plain" -eq 0 ]; then
  echo "soak: $played sounds played, $plain changes to the plain picture; wanted some of each" >&2
  exit 1
fi
if [ -n "$rss" ]; then
  n=${#samples[@]}
  if [ "$n" -lt 10 ]; then
    echo "soak: only $n resident-size samples" >&2
    exit 1
  fi
  first=$((n / 5))
  base=${samples[$first]}
  top=$base
  for ((i = first; i < n; ++i)); do [ "${samples[$i]}" -gt "$top" ] && top=${samples[$i]}; done
  echo "soak: $seconds s of show, $made picture changes ($plain to the plain picture), $played" \
    "sounds; resident size ${samples[0]} KB at start, $base KB after warm-up, at most $top KB" \
    "later, ${samples[$((n - 1))]} KB at the end ($n samples)"
  if [ $((top - base)) -gt "$bound_kb" ]; then
    echo "soak: the resident size grew by $((top - base)) KB after warm-up" >&2
    exit 1
  fi
else
  echo "soak: $seconds s of show, $made picture changes, $played sounds"
fi
