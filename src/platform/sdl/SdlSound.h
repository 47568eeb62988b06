#pragma once
// The Linux sound outputs, through SDL2_mixer: the eight effect buffers are mixer channels 0
// to 7 and the simple sound call is channel 8; music plays on the mixer's music stream (WAV,
// MP3, OGG, FLAC, and MIDI through FluidSynth with a General MIDI sound font), and WMA, which
// the mixer does not read, is decoded with FFmpeg into the mixer's music hook.
//
// Both outputs share one audio device, opened by the first output made and closed with the
// last one freed; each output stops what the audio thread does for it before it goes. Free
// the outputs before SDL_Quit. All calls are made on the host's main thread.
//
// Outputs that play silently, without an error, are made instead when no audio device opens
// or when another process holds the sound lock (TakeSoundLock): their buffers take sounds
// and play nothing, and their music opens no file, so the show runs on without music.
//
// The end of a music file, on the host's main thread: the mixer reports it on its audio
// thread, where an atomic flag is set and an SDL user event of type SdlMusicEndEvent() is
// pushed (when SDL's event queue runs) to wake a host that waits in SDL_WaitEventTimeout.
// The host calls TakeSdlMusicEnd() on that event, or on every pass of its loop, and calls
// the show's MediaPlayerNotify() when it returns true; the show's music logic then asks the
// output whether the file is at its end and opens the next one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Sound.h"

namespace Platform {
// The sound lock of the user's session: with several monitors the screen saver runs one
// process per monitor, and only the one that holds the lock plays sound. Takes the lock
// file "lagoon-sound.lock" in $XDG_RUNTIME_DIR (in /tmp, with the user id in its name, when
// that is not set) with flock; the lock stays until the process ends. True when this process
// holds it (a second call in the same process gives the answer of the first), false when
// another process does. A lock file that cannot be made gives true: the sound plays.
bool TakeSoundLock();

// The effect buffers and the simple sound call. Takes the sound lock.
std::unique_ptr<ISoundOutput> CreateSdlSoundOutput();
// The music player: one file at a time. Takes the sound lock. Only one music output may
// exist at a time: the mixer has one music stream.
std::unique_ptr<IMusicOutput> CreateSdlMusicOutput();

// The type of the SDL user event pushed when a music file has played to its end; registered
// when the first music output is made (0 before).
uint32_t SdlMusicEndEvent();
// True once for each end of a music file reported since the last call; clears the report.
bool TakeSdlMusicEnd();

// A music file decoded as the music output plays it, without a sound device: the mixer's
// own decoders (WAV, MP3, OGG, FLAC; MIDI through FluidSynth with the same sound font), or
// FFmpeg where the output takes it (WMA), at the device's 44.1 kHz, 16-bit stereo.
struct TDecodedMusic {
  // Interleaved left and right samples of the first frames decoded, at most `keepFrames`.
  std::vector<int16_t> Samples;
  // The frames decoded, kept or not.
  uint64_t Frames = 0;
  // The file ended within them; otherwise decoding stopped at `maxFrames`.
  bool Ended = false;
};
// Decodes `file` from its start up to its end or `maxFrames` frames, keeping the samples of
// the first `keepFrames`. The mixer runs on SDL's disk audio driver, writing nowhere and
// waiting for nothing, so that a file decodes as fast as the machine goes; the output's end is
// found as the player finds it, to within one of its 1024-frame periods. False, with a reason,
// when the output would not open the file, or while SDL's audio is in use in this process (a
// sound output is open). The first call sets SDL_DISKAUDIODELAY=0 in the environment: make it
// (or PrepareSdlMusicDecoding) before other threads start.
bool DecodeSdlMusic(const std::string& file, uint64_t maxFrames, uint64_t keepFrames,
                    TDecodedMusic& music, std::string& error);
// Sets what DecodeSdlMusic needs in the environment.
void PrepareSdlMusicDecoding();
} // namespace Platform
