#pragma once
// The sound and music outputs of a run, made in this one place: SDL2_mixer's (they play
// silently when no audio device opens, or when another process of the session holds the
// sound lock).
#include <memory>

#include "platform/Sound.h"

class TVuzeScrSvr;

struct TSoundOutputs {
  std::unique_ptr<Platform::ISoundOutput> Effects;
  std::unique_ptr<Platform::IMusicOutput> Music;
};

// After SDL's video has started; the outputs go before SDL_Quit.
TSoundOutputs CreateSoundOutputs();

// Called on the main thread between passes: tells the show when a music file has ended.
void DeliverMusicEnd(TVuzeScrSvr& show);
