#pragma once
// The sound and music outputs of a run, made in this one place. Until the SDL2_mixer outputs
// are wired in, both are silent: the effect buffers do not start and no music file opens, so
// the show runs as on a system without sound.
#include <memory>

#include "platform/Sound.h"

class TVuzeScrSvr;

struct TSoundOutputs {
  std::unique_ptr<Platform::ISoundOutput> Effects;
  std::unique_ptr<Platform::IMusicOutput> Music;
};

TSoundOutputs CreateSoundOutputs();

// Called on the main thread between passes: tells the show when a music file has ended.
void DeliverMusicEnd(TVuzeScrSvr& show);
