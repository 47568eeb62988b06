/*
 * Builds the two SDL outputs of a run and hands a finished-music signal on to the show.
 */
#include "app/linux/SoundOutputs.h"

#include "platform/sdl/SdlSound.h"
#include "player/VuzeScrSvr.h"

TSoundOutputs CreateSoundOutputs() {
  return {Platform::CreateSdlSoundOutput(), Platform::CreateSdlMusicOutput()};
}

void DeliverMusicEnd(TVuzeScrSvr& show) {
  if (Platform::TakeSdlMusicEnd()) show.MediaPlayerNotify();
}
