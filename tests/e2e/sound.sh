# Music and picture sounds under Wine, heard for real: a PulseAudio server with a null sink
# records what the saver plays, and the recording's spectrum must hold the music's tone from
# the start and the picture sound's tone once the living picture shows.
E2E_NAME=sound
source "$LAGOON_ROOT/tests/e2e/common.bash"
check="$LAGOON_ROOT/tests/e2e/sound-check.py"
work="$LAGOON_TEST_WORK/sound"
MUSIC_HZ=440
SOUND_HZ=1000

# The saver: a plain picture for 5 s, then a living picture whose sound 0 is a chime looped
# from its start; the music is one WAV file of 2 s, so it plays again and again.
mkdir -p "$work/project/files" "$work/picture"
python3 "$check" tone "$work/project/files/Music.wav" $MUSIC_HZ 2
python3 "$check" tone "$work/project/files/Chime.wav" $SOUND_HZ 0.5 44100 2
convert -size 320x240 gradient:orange-red "$work/project/files/Plain.jpg"
convert -size 320x240 gradient:skyblue-navy "$work/picture/living.png"
convert -size 320x240 xc:black -fill '#0000FF' -draw 'rectangle 0,160 320,240' "$work/picture/areas.png"
printf '[Picture]\nTitle=Chime\nPicture=living.png\nAreaMap=areas.png\n[Wave0]\nAmplitude=2\n[Sound0]\nFile=Chime.wav\nPlayMode=0\n' \
  >"$work/picture/living.ini"
"$LAGOON_TOOL" make-picture "$work/picture/living.ini" -o "$work/project/files/Living.qvp" >/dev/null ||
  { test_fail "saver" "make-picture failed"; exit 1; }
cp "$LAGOON_ROOT/samples/Sample/ui.qvu" "$work/project/"
printf '[General]\r\nProductName=Sound Test\r\n[Default]\r\nDuration=5\r\nTransition=0\r\nShowImageMode=1\r\nMusic=1\r\nSound=1\r\n[Advance]\r\nMusicFile=Music.wav\r\nMusicMode=1\r\n[FileList]\r\nPlain.jpg=1\r\nLiving.qvp=1\r\n' \
  >"$work/project/project.ini"
"$LAGOON_TOOL" pack "$work/project" -o "$work/Sound.scr" --player "$LAGOON_SCR" >/dev/null ||
  { test_fail "saver" "pack failed"; exit 1; }
# The same saver with both volumes at 50: the sound at -20 dB, the music sent 500.
sed -i 's/^Sound=1\r$/Sound=1\r\nSoundVolume=50\r\nMusicVolume=50\r/' "$work/project/project.ini"
"$LAGOON_TOOL" pack "$work/project" -o "$work/Quiet.scr" --player "$LAGOON_SCR" >/dev/null ||
  { test_fail "saver" "pack failed"; exit 1; }
# The same saver with the music as MP3 (through the media control interface's MPEG device:
# quartz and winegstreamer, which needs GStreamer's 32-bit plugins, which setup installs).
ffmpeg -loglevel error -y -i "$work/project/files/Music.wav" -ar 44100 "$work/project/files/Music.mp3"
rm "$work/project/files/Music.wav"
sed -i 's/^SoundVolume=50\r$//; s/^MusicVolume=50\r$//; s/^MusicFile=Music.wav\r$/MusicFile=Music.mp3\r/' \
  "$work/project/project.ini"
"$LAGOON_TOOL" pack "$work/project" -o "$work/Mp3.scr" --player "$LAGOON_SCR" >/dev/null ||
  { test_fail "saver" "pack failed"; exit 1; }
mkdir -p "$WINEPREFIX/drive_c/savers"
cp "$work/Sound.scr" "$work/Quiet.scr" "$work/Mp3.scr" "$WINEPREFIX/drive_c/savers/"

# The sound server, private to this test: its own runtime folder, one null sink, clients
# without a cookie. Ended by its pid when the test ends.
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d "$LAGOON_WINE_ROOT/pulse.XXXXXX")
chmod 700 "$XDG_RUNTIME_DIR"
PULSE_PID=""
REC_PID=""
sound_down() {
  [ -n "$REC_PID" ] && kill "$REC_PID" 2>/dev/null && wait "$REC_PID" 2>/dev/null
  if [ -n "$PULSE_PID" ]; then
    kill "$PULSE_PID" 2>/dev/null
    wait "$PULSE_PID" 2>/dev/null
  fi
  rm -rf "$XDG_RUNTIME_DIR"
  wine_env_down
}
trap sound_down EXIT
HOME="$XDG_RUNTIME_DIR" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -L "module-null-sink sink_name=lagoon rate=44100" \
  -L "module-native-protocol-unix auth-anonymous=1" \
  --log-target=file:"$XDG_RUNTIME_DIR/pulse.log" >/dev/null 2>&1 &
PULSE_PID=$!
for i in $(seq 1 100); do
  HOME="$XDG_RUNTIME_DIR" pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
if ! HOME="$XDG_RUNTIME_DIR" pactl info >/dev/null 2>&1; then
  test_fail "sound server" "PulseAudio did not start ($(tail -3 "$XDG_RUNTIME_DIR/pulse.log" 2>/dev/null))"
  exit 1
fi

# One run of the saver with the sink's monitor recorded: from before the start until
# RECORD_S seconds after the window appeared.
RECORD_S=14
record_run() { # NAME [DLL overrides [SAVER [THRESHOLD]]]
  local name=$1 rec="$work/$1.raw" size0 want i
  HOME="$XDG_RUNTIME_DIR" parec -d lagoon.monitor --rate=44100 --channels=1 --format=s16le >"$rec" &
  REC_PID=$!
  WINE_EXTRA_OVERRIDES="${2:-}" wine_start E2E_PID "C:\\savers\\${3:-Sound}.scr" /S
  if ! wine_wait_window "Sound Test" 20 >/dev/null; then
    test_fail "$name: window" "no window titled Sound Test"
    return 1
  fi
  size0=$(stat -c %s "$rec")
  want=$((size0 + RECORD_S * 88200))
  for i in $(seq 1 $((RECORD_S * 10 + 200))); do
    [ "$(stat -c %s "$rec")" -ge "$want" ] && break
    sleep 0.1
  done
  wine_key a
  wine_wait "$E2E_PID" 15
  local rc=$?
  kill "$REC_PID" 2>/dev/null
  wait "$REC_PID" 2>/dev/null
  REC_PID=""
  if [ "$rc" -eq 0 ]; then test_pass "$name: a key ends the run, exit code 0"; else
    test_fail "$name: a key ends the run, exit code 0" "exit code $rc"; fi
  python3 "$check" analyse "$rec" $MUSIC_HZ $SOUND_HZ ${4:-} >"$LAGOON_ARTIFACTS/$E2E_NAME/$name.txt"
  cp "$rec" "$LAGOON_ARTIFACTS/$E2E_NAME/$name.raw"
  # shellcheck disable=SC1090
  source <(grep -v '^Windows=' "$LAGOON_ARTIFACTS/$E2E_NAME/$name.txt")
  grep '^Windows=' "$LAGOON_ARTIFACTS/$E2E_NAME/$name.txt"
}
is() { awk "BEGIN{exit !($1)}"; }

# 1. DirectSound for the picture sound, the media control interface for the music.
if record_run directsound; then
  summary="music at ${MusicOnset}s covering $MusicCover, sound at ${SoundOnset}s for ${SoundLongest}s"
  if is "$MusicOnset >= 0 && $MusicCover >= 0.9"; then
    test_pass "music heard from the start and again after its 2 s ($summary)"
  else
    test_fail "music heard from the start and again after its 2 s" "$summary"
  fi
  if is "$SoundOnset >= 0 && $SoundLongest >= 3"; then
    test_pass "the living picture's looping sound heard ($summary)"
  else
    test_fail "the living picture's looping sound heard" "$summary"
  fi
  if is "$MusicOnset >= 0 && $SoundOnset >= $MusicOnset + 2"; then
    test_pass "the sound only once the living picture shows ($summary)"
  else
    test_fail "the sound only once the living picture shows" "$summary"
  fi
  if [ "$SoundStopsUnderMusic" = 1 ]; then test_pass "the plain picture after it silences the sound"; else
    test_fail "the plain picture after it silences the sound" "the sound never stopped under the music"; fi
fi

# 2. Without DirectSound the first sound plays through the simple sound call.
if record_run playsound "dsound=d"; then
  summary="sound at ${SoundOnset}s for ${SoundLongest}s"
  if is "$SoundOnset >= 0 && $SoundLongest >= 3"; then
    test_pass "no DirectSound: the sound plays through PlaySound ($summary)"
  else
    test_fail "no DirectSound: the sound plays through PlaySound" "$summary"
  fi
fi
# 3. SoundVolume 50: the buffer plays at -20 dB, a tenth of the level at 100.
if record_run volume "" Quiet 150; then
  full=$(grep -o '^SoundLevel=.*' "$LAGOON_ARTIFACTS/$E2E_NAME/directsound.txt" | cut -d= -f2)
  summary="sound level $SoundLevel against $full at SoundVolume 100, music level $MusicLevel"
  if is "$SoundLongest >= 3 && $SoundLevel > 0.07 * $full && $SoundLevel < 0.14 * $full"; then
    test_pass "SoundVolume 50 plays the sound at -20 dB ($summary)"
  else
    test_fail "SoundVolume 50 plays the sound at -20 dB" "$summary"
  fi
fi

# 4. MP3 music plays through the media control interface as the WAV music does. (MIDI music
#    would go to Wine's MIDI mapper, whose only synthesizers are the kernel's ALSA sequencer
#    and OSS: a machine without /dev/snd/seq, as this test's, has no MIDI output at all.)
if record_run mp3 "" Mp3; then
  summary="music at ${MusicOnset}s covering $MusicCover, level $MusicLevel"
  if is "$MusicOnset >= 0 && $MusicOnset < 1.5 && $MusicCover >= 0.9"; then
    test_pass "MP3 music heard from the start and again after its 2 s ($summary)"
  else
    test_fail "MP3 music heard from the start and again after its 2 s" "$summary"
  fi
fi
