#pragma once
// The sound-effect player of the screen saver window: the sound files of the current picture,
// entry i in buffer i, played through the eight buffers of the sound output, or, when those
// cannot start, the first one through the system's simple sound call.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Sound.h"

class TSoundEffect {
public:
  enum : uint8_t { BuffersMode = 0, SimpleSoundMode = 2 };

  // Decides the mode: BuffersMode when the output's eight buffers started, SimpleSoundMode
  // otherwise. The output is borrowed and outlives this player.
  explicit TSoundEffect(Platform::ISoundOutput& output);
  // Stops all sounds.
  ~TSoundEffect();
  TSoundEffect(const TSoundEffect&) = delete;
  TSoundEffect& operator=(const TSoundEffect&) = delete;

  // Appends `file` to Files and checks that it is a WAV file that plays (see ParseWave); in
  // BuffersMode loads it into the buffer of the new entry's index. Throws EError when the
  // file cannot be read or does not play, or the buffer refuses it; the entry stays taken.
  // With `bytes`, the file was read ahead into them (or failed to read, `read` false).
  void AddSound(const std::string& file, std::string* bytes = nullptr, bool read = false);
  // Plays entry `index` (nothing for an index past Files): in BuffersMode its buffer at
  // EffectVolume(Volume), looping when `loop`; in SimpleSoundMode entry 0 alone, through
  // the simple sound call.
  void PlaySound(int32_t index, bool loop);
  void StopAll();
  void ClearSounds() { Files.clear(); }
  void SetVolume(int32_t volume) { Volume = volume; }

  std::vector<std::string> Files;
  uint8_t Mode = SimpleSoundMode;
  int32_t Volume = 80; // 0..100

private:
  Platform::ISoundOutput& FOutput;
};

// The buffer volume in hundredths of a decibel for an effect volume 0..100: volume × 40 −
// 4000 (100 is full volume, 0 is −40 dB).
int32_t EffectVolume(int32_t volume);
