// Music decoded without a sound device: the mixer on SDL's disk audio driver, its post-mix
// stream taken from the period in which the music starts to the one in which it ends.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>

#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlSoundDevice.h"
#include "platform/sdl/WmaDecoder.h"

namespace Platform {
namespace {
using namespace Sdl;

// The disk driver's period, the player's too.
constexpr int PeriodFrames = 1024;
// A decoding that makes no progress for this long has failed.
constexpr auto StallLimit = std::chrono::seconds(20);

// Shared between the caller and the audio thread, which runs the callbacks under the
// device's lock.
struct TCapture {
  std::mutex Mutex;
  std::condition_variable Changed;
  uint64_t MaxFrames = 0, KeepFrames = 0;
  TDecodedMusic* Music = nullptr;
  bool Recording = false;
  bool Done = false;
  std::atomic<bool> Finished{false}; // the mixer's music has ended
};
std::atomic<TCapture*> Capture{nullptr};

void SDLCALL MusicFinished() {
  if (TCapture* c = Capture.load()) c->Finished = true;
}

// After the mixer has filled a period: from the period in which the music plays (it starts
// at a period's beginning) to the one in which it ends, or the frames asked for.
void SDLCALL PostMix(void*, Uint8* stream, int len) {
  TCapture* c = Capture.load();
  if (!c) return;
  std::lock_guard lock(c->Mutex);
  if (c->Done) return;
  const bool finished = c->Finished.load();
  if (!c->Recording && (Mix_PlayingMusic() || finished)) c->Recording = true;
  if (!c->Recording) return;
  TDecodedMusic& m = *c->Music;
  const auto* samples = reinterpret_cast<const int16_t*>(stream);
  uint64_t frames = uint64_t(len) / DeviceFrameBytes;
  frames = std::min(frames, c->MaxFrames - m.Frames);
  const uint64_t keep = m.Frames < c->KeepFrames ? std::min(frames, c->KeepFrames - m.Frames) : 0;
  m.Samples.insert(m.Samples.end(), samples, samples + keep * DeviceChannels);
  m.Frames += frames;
  if (finished || m.Frames >= c->MaxFrames) {
    m.Ended = finished;
    c->Done = true;
  }
  c->Changed.notify_all();
}

void SDLCALL NoLog(void*, int, SDL_LogPriority, const char*) {}

// The files the output plays through FFmpeg.
bool DecodeWithFfmpeg(const std::string& file, uint64_t maxFrames, uint64_t keepFrames,
                      TDecodedMusic& music, std::string& error) {
  std::unique_ptr<TWmaDecoder> decoder = TWmaDecoder::Open(file, DeviceRate, DeviceChannels);
  if (!decoder) {
    error = "neither the mixer nor FFmpeg reads it";
    return false;
  }
  std::vector<int16_t> block(size_t(PeriodFrames) * DeviceChannels);
  while (music.Frames < maxFrames) {
    const size_t want = size_t(std::min<uint64_t>(PeriodFrames, maxFrames - music.Frames));
    const size_t got = decoder->Read(block.data(), want);
    const uint64_t keep =
        music.Frames < keepFrames ? std::min<uint64_t>(got, keepFrames - music.Frames) : 0;
    music.Samples.insert(music.Samples.end(), block.begin(),
                         block.begin() + std::ptrdiff_t(keep * DeviceChannels));
    music.Frames += got;
    if (got < want) {
      music.Ended = true;
      break;
    }
  }
  return true;
}
} // namespace

void PrepareSdlMusicDecoding() {
  static std::once_flag once;
  std::call_once(once, [] { setenv("SDL_DISKAUDIODELAY", "0", 1); });
}

bool DecodeSdlMusic(const std::string& file, uint64_t maxFrames, uint64_t keepFrames,
                    TDecodedMusic& music, std::string& error) {
  music = TDecodedMusic();
  struct stat st {};
  if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "no such file";
    return false;
  }
  if (TWmaDecoder::IsAsfFile(file))
    return DecodeWithFfmpeg(file, maxFrames, keepFrames, music, error);
  if (SDL_WasInit(SDL_INIT_AUDIO)) {
    error = "the sound device is in use";
    return false;
  }
  PrepareSdlMusicDecoding();
  SDL_LogOutputFunction oldLog = nullptr;
  void* oldLogData = nullptr;
  SDL_LogGetOutputFunction(&oldLog, &oldLogData);
  SDL_LogSetOutputFunction(NoLog, nullptr); // the disk driver's warning
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
  const bool up = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!up) {
    SDL_LogSetOutputFunction(oldLog, oldLogData);
    error = std::string("SDL's audio does not start: ") + SDL_GetError();
    return false;
  }
  Mix_Init(MIX_INIT_FLAC | MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_MID);
  ChooseSoundFont();
  const bool open =
      Mix_OpenAudioDevice(DeviceRate, DeviceFormat, DeviceChannels, PeriodFrames, "/dev/null", 0) ==
      0;
  SDL_LogSetOutputFunction(oldLog, oldLogData);
  bool ok = false;
  bool ffmpeg = false;
  if (!open) {
    error = std::string("the mixer does not open: ") + Mix_GetError();
  } else if (Mix_Music* m = Mix_LoadMUS(file.c_str())) {
    if (Mix_GetMusicType(m) == MUS_MID && !IsMidiFile(file)) {
      error = "it is named as a MIDI file but is none";
    } else {
      TCapture capture;
      capture.MaxFrames = maxFrames;
      capture.KeepFrames = keepFrames;
      capture.Music = &music;
      Capture = &capture;
      // Both take the mixer's lock: from here the callbacks see the capture.
      Mix_HookMusicFinished(MusicFinished);
      Mix_SetPostMix(PostMix, nullptr);
      Mix_VolumeMusic(MIX_MAX_VOLUME);
      if (maxFrames == 0) {
        ok = true;
      } else if (Mix_PlayMusic(m, 0) != 0) {
        error = std::string("the mixer does not play it: ") + Mix_GetError();
      } else {
        // Let go of the capture's lock before the mixer's is taken again below: the audio
        // thread takes them the other way round.
        std::unique_lock lock(capture.Mutex);
        uint64_t seen = 0;
        while (!capture.Done) {
          if (!capture.Changed.wait_for(lock, StallLimit, [&] {
                return capture.Done || music.Frames != seen;
              })) {
            error = "decoding stalled";
            break;
          }
          seen = music.Frames;
        }
        ok = capture.Done;
      }
      // Once these return, the audio thread is in no callback and calls none again.
      Mix_SetPostMix(nullptr, nullptr);
      Mix_HookMusicFinished(nullptr);
      Mix_HaltMusic();
      Capture = nullptr;
    }
    Mix_FreeMusic(m);
  } else {
    ffmpeg = true; // as the output does with what the mixer does not read
  }
  if (open) Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (ffmpeg) return DecodeWithFfmpeg(file, maxFrames, keepFrames, music, error);
  if (!ok) music = TDecodedMusic();
  return ok;
}
} // namespace Platform
