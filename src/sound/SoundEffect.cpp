/*
 * Keeps a list of sound files in which an entry's position is also its buffer number. The mode
 * chosen at construction steers every later call: with buffers, sounds are loaded when added and
 * played by index; without them, adding only checks the file, and entry 0 is played by its path.
 */
#include "sound/SoundEffect.h"

#include "core/Error.h"
#include "platform/Files.h"
#include "sound/WaveFile.h"

int32_t EffectVolume(int32_t volume) {
  // The default volume 80 gives 80 * 40 - 4000 = -800, which is -8 dB.
  return volume * 40 - 4000;
}

TSoundEffect::TSoundEffect(Platform::ISoundOutput& output) : FOutput(output) {
  Mode = FOutput.BuffersStarted() ? BuffersMode : SimpleSoundMode;
}

TSoundEffect::~TSoundEffect() {
  StopAll();
  Files.clear();
}

void TSoundEffect::AddSound(const std::string& file, std::string* readAhead, bool read) {
  Files.push_back(file);
  const int index = int(Files.size()) - 1;
  if (Mode == BuffersMode && index >= Platform::ISoundOutput::BufferCount)
    throw EError("The sound " + file + " has no buffer left.");
  // The file is checked in both modes, so that one that does not play takes no slot.
  std::string own;
  // The caller's flag counts only together with its bytes; otherwise the result of this read
  // replaces it.
  if (!readAhead) read = Platform::ReadWholeFile(file, own);
  if (!read) throw EError("Cannot open file " + file);
  const std::string& bytes = readAhead ? *readAhead : own;
  TWaveSound sound;
  std::string error;
  if (!ParseWave(bytes, sound, error))
    throw EError("The sound " + file + " does not play: " + error);
  if (Mode != BuffersMode) return;
  if (!FOutput.LoadBuffer(index, file, sound.Format, sound.Samples, sound.Size))
    throw EError("The sound " + file + " cannot be loaded.");
}

void TSoundEffect::PlaySound(int32_t index, bool loop) {
  if (index < 0 || size_t(index) >= Files.size()) return;
  if (Mode == BuffersMode) {
    // The volume is converted at each start, as SetVolume only stores the number.
    FOutput.PlayBuffer(index, loop, EffectVolume(Volume));
  } else if (Mode == SimpleSoundMode && index == 0) {
    FOutput.PlayFile(Files[0], loop);
  }
}

void TSoundEffect::StopAll() {
  if (Mode == BuffersMode)
    FOutput.StopBuffers();
  else if (Mode == SimpleSoundMode)
    FOutput.StopFile();
}
