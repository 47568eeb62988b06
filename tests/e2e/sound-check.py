#!/usr/bin/env python3
"""Tones to play and recordings to judge, for the sound tests under Wine.

  sound-check.py tone OUT.wav HZ SECONDS [RATE] [CHANNELS]
      writes a sine tone of HZ as 16-bit PCM (default 22050 Hz, mono)
  sound-check.py analyse REC.raw MUSIC_HZ SOUND_HZ [THRESHOLD]
      reads a recording (16-bit mono little-endian at 44100 Hz), measures the level of both
      tones in windows of 0.25 s (a tone is heard in a window when its level passes THRESHOLD,
      default 400) and prints Key=value lines:
        MusicOnset, SoundOnset   seconds into the recording where each tone is first heard
                                 (-1: never)
        MusicCover               share of the windows in the 8 s from the music's onset
                                 that hear it
        SoundLongest             the longest stretch in seconds that hears the sound
        SoundStopsUnderMusic     1 when, after the sound was heard, a window hears the
                                 music without it
        MusicLevel, SoundLevel   the median level of each tone where it is heard
        Windows                  the level of both tones in every window, for the log
"""
import math
import struct
import sys
import wave

RATE = 44100
WINDOW = RATE // 4
# A full-scale tone measures 16384, the test tones (amplitude 10000) 5000, silence 0.
THRESHOLD = 400


def tone(path, hz, seconds, rate=22050, channels=1):
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        frames = bytearray()
        for i in range(int(rate * seconds)):
            v = int(10000 * math.sin(2 * math.pi * hz * i / rate))
            frames += struct.pack("<h", v) * channels
        w.writeframes(bytes(frames))


def level(samples, hz):
    k = 2 * math.cos(2 * math.pi * hz / RATE)
    a = b = 0.0
    for v in samples:
        a, b = v + k * a - b, a
    return math.sqrt(max(a * a + b * b - k * a * b, 0.0)) / len(samples)


def median(values):
    values = sorted(values)
    return values[len(values) // 2] if values else 0


def analyse(path, music_hz, sound_hz, threshold=THRESHOLD):
    data = open(path, "rb").read()
    n = len(data) // 2
    s = struct.unpack("<%dh" % n, data[: 2 * n])
    windows = []
    for i in range(0, n - WINDOW + 1, WINDOW):
        x = s[i : i + WINDOW]
        windows.append((i / RATE, level(x, music_hz), level(x, sound_hz)))
    music = [m > threshold for _, m, _ in windows]
    sound = [q > threshold for _, _, q in windows]
    music_onset = next((i for i, on in enumerate(music) if on), -1)
    sound_onset = next((i for i, on in enumerate(sound) if on), -1)
    cover = 0.0
    if music_onset >= 0:
        span = music[music_onset : music_onset + 32]
        cover = sum(span) / 32
    longest = run = 0
    for on in sound:
        run = run + 1 if on else 0
        longest = max(longest, run)
    stops = 0
    if sound_onset >= 0:
        stops = int(any(m and not q for m, q in zip(music[sound_onset:], sound[sound_onset:])))
    print("MusicOnset=%.2f" % (music_onset / 4 if music_onset >= 0 else -1))
    print("SoundOnset=%.2f" % (sound_onset / 4 if sound_onset >= 0 else -1))
    print("MusicCover=%.2f" % cover)
    print("SoundLongest=%.2f" % (longest / 4))
    print("SoundStopsUnderMusic=%d" % stops)
    print("MusicLevel=%d" % median([m for _, m, _ in windows if m > threshold]))
    print("SoundLevel=%d" % median([q for _, _, q in windows if q > threshold]))
    print("Windows=" + " ".join("%.2f:%d/%d" % (t, m, q) for t, m, q in windows))


def main():
    if len(sys.argv) >= 5 and sys.argv[1] == "tone":
        rest = [int(v) for v in sys.argv[5:7]]
        tone(sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), *rest)
    elif len(sys.argv) in (5, 6) and sys.argv[1] == "analyse":
        analyse(sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), *[float(v) for v in sys.argv[5:]])
    else:
        sys.exit(__doc__)


main()
