#pragma once
// The Windows sound outputs: effect buffers through DirectSound (loaded at run time, so that
// a system without it takes the simple sound call), and music through the media control
// interface, which notifies `window` with MM_MCINOTIFY when a play ends.
#include <windows.h>

#include <memory>

#include "platform/Sound.h"

namespace Platform {
std::unique_ptr<ISoundOutput> CreateSoundOutput(HWND window);
std::unique_ptr<IMusicOutput> CreateMusicOutput(HWND window);
} // namespace Platform
