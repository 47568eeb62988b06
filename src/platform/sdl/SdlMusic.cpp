// The music player on the mixer's music stream, with WMA decoded into its music hook, and the
// report of a file's end to the host's main thread.
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlSoundDevice.h"
#include "platform/sdl/WmaDecoder.h"

namespace Platform {
namespace {
using namespace Sdl;

// Shared with the audio thread. A play waits for its end while Playing; the first end that
// comes (the mixer's or the decoder's) clears it, so that a play reports one end only, and a
// play stopped by Close reports none.
std::atomic<bool> Playing{false};
std::atomic<bool> PlayedToEnd{false}; // the open file's last play reached its end
std::atomic<bool> EndReported{false}; // an end not yet taken by the host
std::atomic<uint32_t> EndEvent{0};

// On the audio thread (or in a call of the mixer that halts the music).
void ReportEnd() {
  if (!Playing.exchange(false)) return;
  PlayedToEnd = true;
  EndReported = true;
  if (const uint32_t type = EndEvent.load()) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
  }
}

void SDLCALL MusicFinished() {
  ReportEnd();
}

// The music stream's volume, 0 to MIX_MAX_VOLUME, for a volume 0 to 1000: linear, so that 500
// sounds 6 dB below 1000.
int MixerVolumeOf(uint32_t value) {
  return int(std::lround(std::min<uint32_t>(value, 1000) * double(MIX_MAX_VOLUME) / 1000));
}

// A file the mixer reads plays as its music; a WMA file (or another that FFmpeg reads and the
// mixer does not) is decoded by this output's hook, which takes the music stream's place
// while it is set.
class TSdlMusicOutput final : public IMusicOutput {
public:
  explicit TSdlMusicOutput(std::shared_ptr<TAudioDevice> device) : FDevice(std::move(device)) {
    Mix_HookMusicFinished(MusicFinished);
  }

  ~TSdlMusicOutput() override {
    Close();
    Mix_HookMusicFinished(nullptr);
  }

  bool Open(const std::string& file) override {
    Close();
    // Each file opens at full volume, as a new device of the media control interface does.
    SetVolume(1000);
    if (!TWmaDecoder::IsAsfFile(file)) FMusic = Mix_LoadMUS(file.c_str());
    // The mixer takes a file named .mid for MIDI whatever it holds, and plays nothing.
    if (FMusic && Mix_GetMusicType(FMusic) == MUS_MID && !IsMidiFile(file)) {
      Mix_FreeMusic(FMusic);
      FMusic = nullptr;
      return false;
    }
    if (!FMusic) FDecoder = TWmaDecoder::Open(file, DeviceRate, DeviceChannels);
    if (!FMusic && !FDecoder) return false;
    FFile = file;
    return true;
  }

  bool Play() override {
    if (FMusic) {
      // A second play starts the file again; the halt of the first reports no end.
      Playing = false;
      Mix_HaltMusic();
      PlayedToEnd = false;
      Playing = true;
      if (Mix_PlayMusic(FMusic, 0) == 0) return true;
      Playing = false;
      return false;
    }
    if (FFile.empty()) return false;
    // A second play starts the file again, with a decoder of its own.
    Mix_HookMusic(nullptr, nullptr);
    if (FDecoderPlayed) FDecoder = TWmaDecoder::Open(FFile, DeviceRate, DeviceChannels);
    if (!FDecoder) return false;
    FDecoderPlayed = true;
    PlayedToEnd = false;
    Playing = true;
    Mix_HookMusic(Decode, this);
    return true;
  }

  void SetVolume(uint32_t value) override {
    FVolume = MixerVolumeOf(value);
    Mix_VolumeMusic(FVolume);
  }

  bool AtEnd() override { return !FFile.empty() && PlayedToEnd; }

  // The audio thread lets go of the decoder before it is freed: setting the hook takes the
  // mixer's lock.
  void Close() override {
    Playing = false;
    Mix_HookMusic(nullptr, nullptr);
    FDecoder.reset();
    FDecoderPlayed = false;
    if (FMusic) {
      Mix_HaltMusic();
      Mix_FreeMusic(FMusic);
      FMusic = nullptr;
    }
    FFile.clear();
    PlayedToEnd = false;
  }

private:
  // On the audio thread, under the mixer's lock; `stream` holds silence on entry.
  static void SDLCALL Decode(void* self, Uint8* stream, int len) {
    auto& output = *static_cast<TSdlMusicOutput*>(self);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const size_t frames = size_t(len) / DeviceFrameBytes;
    const size_t got = output.FDecoder->Read(out, frames);
    const int volume = output.FVolume.load();
    if (volume < MIX_MAX_VOLUME)
      for (size_t i = 0; i < got * DeviceChannels; ++i)
        out[i] = int16_t(out[i] * volume / MIX_MAX_VOLUME);
    if (got < frames) ReportEnd();
  }

  std::shared_ptr<TAudioDevice> FDevice; // freed after the music
  Mix_Music* FMusic = nullptr;
  std::unique_ptr<TWmaDecoder> FDecoder;
  bool FDecoderPlayed = false; // the decoder has been played from, so a play needs a new one
  std::string FFile;           // the open file
  std::atomic<int> FVolume{MIX_MAX_VOLUME};
};

// Without a device no file opens: the show goes on without music.
class TSilentMusicOutput final : public IMusicOutput {
public:
  bool Open(const std::string&) override { return false; }
  bool Play() override { return false; }
  void SetVolume(uint32_t) override {}
  bool AtEnd() override { return false; }
  void Close() override {}
};
} // namespace

std::unique_ptr<IMusicOutput> CreateSdlMusicOutput() {
  if (EndEvent.load() == 0) {
    const Uint32 type = SDL_RegisterEvents(1);
    if (type != Uint32(-1)) EndEvent = type;
  }
  if (std::shared_ptr<TAudioDevice> device = TAudioDevice::Acquire())
    return std::make_unique<TSdlMusicOutput>(std::move(device));
  return std::make_unique<TSilentMusicOutput>();
}

uint32_t SdlMusicEndEvent() {
  return EndEvent.load();
}

bool TakeSdlMusicEnd() {
  return EndReported.exchange(false);
}
} // namespace Platform
