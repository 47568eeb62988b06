#!/usr/bin/env bash
# The SDL sound outputs of the Linux player, heard for real: a PulseAudio server private to
# this run (its own runtime folder, one null sink, clients without a cookie) takes what the
# outputs play, and linux_sound_tests records the sink's monitor and judges the recording.
#
# Usage: tests/e2e-linux/sound.sh [BUILD_DIR [GTEST_OPTIONS...]]   (default build/linux)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/linux}
[ $# -gt 0 ] && shift
bin="$build/linux_sound_tests"
if [ ! -x "$bin" ]; then
  echo "sound.sh: $bin is missing; run make linux first" >&2
  echo "0 passed, 1 failed"
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/lagoon-sound-test.XXXXXX")
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" TMPDIR="$work/tmp"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME" "$TMPDIR"
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
export LAGOON_SOUND_MONITOR=lagoon.monitor
# Only PulseAudio: a machine's own sound card is never played to.
export SDL_AUDIODRIVER=pulseaudio

pulse_pid=""
down() {
  if [ -n "$pulse_pid" ]; then
    kill "$pulse_pid" 2>/dev/null
    wait "$pulse_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap down EXIT

pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -L "module-null-sink sink_name=lagoon rate=44100" \
  -L "module-native-protocol-unix auth-anonymous=1" \
  --log-target=file:"$work/pulse.log" >/dev/null 2>&1 &
pulse_pid=$!
for _ in $(seq 1 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
  echo "sound.sh: PulseAudio did not start: $(tail -3 "$work/pulse.log" 2>/dev/null)" >&2
  echo "0 passed, 1 failed"
  exit 1
fi

timeout -k 10 180 "$bin" "$@"
