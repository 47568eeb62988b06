#pragma once
// The sound side of the screen saver window: background music and the sound effects of
// living pictures. The window calls these at the points of its run; TNoShowSounds plays
// nothing (a build without sound, and the headless screen).
#include <cstdint>

class TQvCProject;
class TProject;

class IShowSounds {
public:
  virtual ~IShowSounds() = default;
  virtual void SetVolume(int32_t volume) = 0;
  // Builds the music list from the project's settings and starts the first file.
  virtual void StartMusic(TQvCProject& project) = 0;
  // Stops every sound effect and forgets the picture's sounds.
  virtual void StopSounds() = 0;
  // Finds and loads the sounds of the living picture just loaded.
  virtual void LoadPictureSounds(TProject& picture) = 0;
  // Starts the sounds that are due.
  virtual void ScheduleSounds() = 0;
  // Stops what the system's simple sound call plays.
  virtual void StopSimpleSound() = 0;
};

class TNoShowSounds : public IShowSounds {
public:
  void SetVolume(int32_t) override {}
  void StartMusic(TQvCProject&) override {}
  void StopSounds() override {}
  void LoadPictureSounds(TProject&) override {}
  void ScheduleSounds() override {}
  void StopSimpleSound() override {}
};
