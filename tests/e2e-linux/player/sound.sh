# The native player's music and picture sounds, heard for real: a private PulseAudio server
# with a null sink records what lagoon-player plays, and the recording's spectrum must hold
# the music's tone from the start and again after the file's end, the living picture's
# looping sound only once that picture shows, silence of the sound at the plain picture, MP3
# music as well as WAV, and MusicVolume 50 about 6 dB below 100.
T_NAME=sound
source "$LAGOON_ROOT/tests/e2e-linux/player/lib.bash"
check_py="$LAGOON_ROOT/tests/e2e/sound-check.py"
work="$LAGOON_TEST_WORK/sound"
MUSIC_HZ=440
SOUND_HZ=1000
x_up 640x480 || { test_fail "X server" "did not start"; exit 1; }

# The saver: a plain picture for 5 s, then a living picture whose sound 0 is a chime looped
# from its start; the music is one file of 2 s, so the list plays it again and again.
mkdir -p "$work/project/files" "$work/picture"
python3 "$check_py" tone "$work/project/files/Music.wav" $MUSIC_HZ 2
python3 "$check_py" tone "$work/project/files/Chime.wav" $SOUND_HZ 0.5 44100 2
convert -size 320x240 gradient:orange-red "$work/project/files/Plain.jpg"
convert -size 320x240 gradient:skyblue-navy "$work/picture/living.png"
convert -size 320x240 xc:black -fill '#0000FF' -draw 'rectangle 0,160 320,240' "$work/picture/areas.png"
printf '[Picture]\nTitle=Chime\nPicture=living.png\nAreaMap=areas.png\n[Wave0]\nAmplitude=2\n[Sound0]\nFile=Chime.wav\nPlayMode=0\n' \
  >"$work/picture/living.ini"
"$LAGOON_TOOL" make-picture "$work/picture/living.ini" -o "$work/project/files/Living.qvp" >/dev/null ||
  { test_fail "saver" "make-picture failed"; exit 1; }
project() { # NAME MUSICFILE [EXTRA DEFAULT LINES]
  printf '[General]\r\nProductName=Sound Test\r\n[Default]\r\nDuration=5\r\nTransition=0\r\nShowImageMode=1\r\nMusic=1\r\nSound=1\r\n%s[Advance]\r\nMusicFile=%s\r\nMusicMode=1\r\n[FileList]\r\nPlain.jpg=1\r\nLiving.qvp=1\r\n' \
    "${3:-}" "$2" >"$work/project/project.ini"
  "$LAGOON_TOOL" pack "$work/project" -o "$work/$1.scr" --player "$LAGOON_SCR" >/dev/null 2>&1
}
project Wav Music.wav || { test_fail "saver" "pack failed"; exit 1; }
project Quiet Music.wav $'MusicVolume=50\r\n' || { test_fail "saver" "pack failed"; exit 1; }
if ffmpeg -v error -i "$work/project/files/Music.wav" -b:a 128k "$work/project/files/Music.mp3" \
  && project Mp3 Music.mp3; then
  have_mp3=1
else
  have_mp3=0
fi

# The sound server, private to this test, ended when the test ends.
export PULSE_RUNTIME_PATH="$XDG_RUNTIME_DIR/pulse"
PULSE_PID=""
REC_PID=""
sound_down() {
  [ -n "$REC_PID" ] && kill "$REC_PID" 2>/dev/null && wait "$REC_PID" 2>/dev/null
  [ -n "$PULSE_PID" ] && kill "$PULSE_PID" 2>/dev/null && wait "$PULSE_PID" 2>/dev/null
  x_down
}
trap sound_down EXIT
HOME="$XDG_RUNTIME_DIR" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -L "module-null-sink sink_name=lagoon rate=44100" \
  -L "module-native-protocol-unix auth-anonymous=1" \
  --log-target=file:"$XDG_RUNTIME_DIR/pulse.log" >/dev/null 2>&1 &
PULSE_PID=$!
pulse_up() { HOME="$XDG_RUNTIME_DIR" pactl info >/dev/null 2>&1; }
if ! until_ok 10 pulse_up; then
  test_fail "sound server" "PulseAudio did not start ($(tail -3 "$XDG_RUNTIME_DIR/pulse.log" 2>/dev/null))"
  exit 1
fi
export SDL_AUDIODRIVER=pulseaudio

# One run of a saver for RECORD_S seconds with the sink's monitor recorded from before its
# start; the analysis goes to $T_SHOTS/NAME.txt and its values into the shell.
RECORD_S=13
record_run() { # NAME SAVER
  local name=$1 rec="$work/$1.raw" pid rc=0
  HOME="$XDG_RUNTIME_DIR" parec -d lagoon.monitor --rate=44100 --channels=1 --format=s16le >"$rec" &
  REC_PID=$!
  start_player pid --window 320x240 --seconds "$RECORD_S" "$work/$2.scr"
  wait_pid "$pid" $((RECORD_S + 15)) || rc=$?
  kill "$REC_PID" 2>/dev/null
  wait "$REC_PID" 2>/dev/null
  REC_PID=""
  check "$name: the run ends after --seconds with status 0" "exit status $rc" [ "$rc" -eq 0 ]
  python3 "$check_py" analyse "$rec" $MUSIC_HZ $SOUND_HZ >"$T_SHOTS/$name.txt"
  # shellcheck disable=SC1090
  source <(grep -v '^Windows=' "$T_SHOTS/$name.txt")
}
is() { awk "BEGIN{exit !($1)}"; }

record_run wav Wav
summary="music at ${MusicOnset}s covering $MusicCover, sound at ${SoundOnset}s for ${SoundLongest}s"
check "music heard from the start and again after its 2 s ($summary)" "$summary" \
  is "$MusicOnset >= 0 && $MusicOnset < 2 && $MusicCover >= 0.9"
check "the living picture's looping sound heard ($summary)" "$summary" \
  is "$SoundOnset >= 0 && $SoundLongest >= 3"
check "the sound only once the living picture shows ($summary)" "$summary" \
  is "$MusicOnset >= 0 && $SoundOnset >= $MusicOnset + 2"
check "the plain picture after it silences the sound" "the sound never stopped under the music" \
  [ "$SoundStopsUnderMusic" = 1 ]
full_music=$MusicLevel

if [ "$have_mp3" = 1 ]; then
  record_run mp3 Mp3
  summary="music at ${MusicOnset}s covering $MusicCover"
  check "MP3 music heard from the start ($summary)" "$summary" \
    is "$MusicOnset >= 0 && $MusicOnset < 2 && $MusicCover >= 0.9"
else
  test_fail "MP3 music" "ffmpeg could not make the MP3 file"
fi

record_run quiet Quiet
summary="music level $MusicLevel against $full_music at MusicVolume 100"
# 6 dB is half the amplitude: between 0.4 and 0.63 of it.
check "MusicVolume 50 plays the music about 6 dB lower ($summary)" "$summary" \
  is "$MusicLevel > 0.4 * $full_music && $MusicLevel < 0.63 * $full_music"
