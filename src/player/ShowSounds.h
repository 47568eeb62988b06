#pragma once
// The sound side of the screen saver window: background music and the sound effects of
// living pictures. The window calls these at the points of its run, with the tick count of
// the pass where timing matters; TShowSounds plays through the system's sound and music
// outputs, TNoShowSounds plays nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "picture/WaveParam.h"
#include "platform/Sound.h"
#include "sound/SoundEffect.h"

struct TShowOptions;
class TProject;

// The sound files of a picture found and read ahead, one per sound record in the picture's
// order: File empty when none of the places has it, Read false when it did not read.
struct TReadSound {
  std::string File;
  std::string Bytes;
  bool Read = false;
};
using TReadSounds = std::vector<TReadSound>;

class IShowSounds {
public:
  virtual ~IShowSounds() = default;
  // When the window is shown: creates the sound-effect player at the effect volume.
  virtual void CreateSoundEffects(int32_t volume) = 0;
  // When the window closes: StopSounds, then frees the sound-effect player.
  virtual void FreeSoundEffects() = 0;
  // Builds the music list from the show's options and starts the first file.
  virtual void StartMusic(const TShowOptions& options) = 0;
  // The music player reports the end of an operation: the next file when one has ended.
  virtual void MediaPlayerNotify() = 0;
  // Closes the music player (the window goes).
  virtual void CloseMusic() = 0;
  // Stops every sound effect and forgets the picture's sounds.
  virtual void StopSounds() = 0;
  // Finds and reads the sound files of `picture`, touching nothing of this object's state, so
  // that a worker may call it while the show runs.
  virtual TReadSounds ReadPictureSounds(const TProject& picture) const = 0;
  // Finds and loads the sounds of the living picture just loaded at tick `now`; with `read`
  // (from ReadPictureSounds for this picture), the files found and read there.
  virtual void LoadPictureSounds(const TProject& picture, uint32_t now,
                                 TReadSounds* read = nullptr) = 0;
  // Starts the sounds that are due at tick `now`; the number of sounds started.
  virtual int ScheduleSounds(uint32_t now) = 0;
  // Stops what the system's simple sound call plays.
  virtual void StopSimpleSound() = 0;
};

class TNoShowSounds : public IShowSounds {
public:
  void CreateSoundEffects(int32_t) override {}
  void FreeSoundEffects() override {}
  void StartMusic(const TShowOptions&) override {}
  void MediaPlayerNotify() override {}
  void CloseMusic() override {}
  void StopSounds() override {}
  TReadSounds ReadPictureSounds(const TProject&) const override { return {}; }
  void LoadPictureSounds(const TProject&, uint32_t, TReadSounds*) override {}
  int ScheduleSounds(uint32_t) override { return 0; }
  void StopSimpleSound() override {}
};

// The timing of one sound of the picture in use.
struct TSoundSlot {
  bool SlotActive = false;  // the slot's file was found and loaded
  bool SlotStarted = false; // a looping sound has been started
  uint32_t SlotTick = 0;    // tick of the picture's load or of the slot's last play
  int64_t SlotWait = 0;     // seconds to wait in play mode 1
  int32_t SlotDevice = 0;   // entry of the sound-effect player's Files
};

// Where the sounds of a picture are looked for, each folder ending with the path delimiter:
// the run's temporary folder, the shared content folder and the program file's folder.
struct TSoundFolders {
  std::string Temp;
  std::string Shared;
  std::string Program;
};

// The files of a music setting: the ";"-separated names of `musicFile`, empty pieces left
// out, a name without a folder taken from `tempFolder`.
std::vector<std::string> BuildMusicList(const std::string& musicFile,
                                        const std::string& tempFolder);
// The music entry after `index` in a list of `count`: the next one, wrapping, when `inOrder`;
// otherwise a random one that differs from `index` when count >= 2 (0 for fewer).
int32_t NextMusicIndexOf(bool inOrder, int32_t index, int32_t count);
// The seconds to wait in play mode 1: a random whole number between the two bounds, the
// larger one left out (the bound itself when they are equal).
int64_t RandomSoundWait(int32_t interval, int32_t maxInterval);

class TShowSounds : public IShowSounds {
public:
  // The outputs are borrowed and outlive this object.
  TShowSounds(Platform::ISoundOutput& effects, Platform::IMusicOutput& music,
              TSoundFolders folders);
  ~TShowSounds() override;

  void CreateSoundEffects(int32_t volume) override;
  void FreeSoundEffects() override;
  void StartMusic(const TShowOptions& options) override;
  void MediaPlayerNotify() override;
  void CloseMusic() override;
  void StopSounds() override;
  TReadSounds ReadPictureSounds(const TProject& picture) const override;
  void LoadPictureSounds(const TProject& picture, uint32_t now,
                         TReadSounds* read = nullptr) override;
  int ScheduleSounds(uint32_t now) override;
  void StopSimpleSound() override;

  void NextMusicIndex();

  std::unique_ptr<TSoundEffect> SoundEffects;
  bool MusicOn = false;
  std::vector<std::string> MusicList;
  int32_t MusicIndex = -1;
  std::array<TSoundSlot, ::SoundSlots> SoundSlots{};

private:
  void OpenAndPlay(const std::string& file);

  Platform::ISoundOutput& FEffects;
  Platform::IMusicOutput& FMusic;
  TSoundFolders FFolders;
  bool FMusicOpen = false; // a music file is open on the output
  bool FMusicInOrder = false;
  int32_t FMusicVolume = 100;
  TSoundRecords FRecords{};
  int FSoundCount = 0;
};
