#include "platform/sdl/SdlSoundDevice.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/stat.h>

#include "platform/sdl/SdlSound.h"

namespace Platform::Sdl {
namespace {
std::mutex DeviceMutex;
std::weak_ptr<TAudioDevice> OpenDevice;

// General MIDI sound fonts where Debian's packages (and a few other systems) put them, the
// small one that setup installs second.
constexpr const char* SoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",        "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",        "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf3/MuseScore_General.sf3", "/usr/share/soundfonts/default.sf2",
    "/usr/share/soundfonts/FluidR3_GM.sf2",
};

} // namespace

void ChooseSoundFont() {
  const char* own = std::getenv("SDL_SOUNDFONTS");
  if (own && *own) return;
  for (const char* path : SoundFonts) {
    struct stat st {};
    if (stat(path, &st) == 0 && S_ISREG(st.st_mode)) {
      Mix_SetSoundFonts(path);
      return;
    }
  }
}

bool IsMidiFile(const std::string& file) {
  char head[12] = {};
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  return (n >= 4 && std::memcmp(head, "MThd", 4) == 0) ||
         (n == 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "RMID", 4) == 0);
}

std::shared_ptr<TAudioDevice> TAudioDevice::Acquire() {
  std::lock_guard lock(DeviceMutex);
  if (std::shared_ptr<TAudioDevice> device = OpenDevice.lock()) return device;
  if (!TakeSoundLock()) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  Mix_Init(MIX_INIT_FLAC | MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_MID);
  ChooseSoundFont();
  // No change allowed: SDL converts to the server's format, so that samples are converted
  // into one known format.
  if (Mix_OpenAudioDevice(DeviceRate, DeviceFormat, DeviceChannels, 1024, nullptr, 0) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(EffectChannels + 1);
  std::shared_ptr<TAudioDevice> device(new TAudioDevice);
  OpenDevice = device;
  return device;
}

// The outputs have stopped their channels, hooks and music when the last one lets go.
// Closing the device ends its audio thread.
TAudioDevice::~TAudioDevice() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool ConvertToDevice(SDL_AudioFormat format, int channels, int rate, const uint8_t* samples,
                     size_t size, std::vector<uint8_t>& out) {
  out.clear();
  const size_t frameBytes = size_t(SDL_AUDIO_BITSIZE(format) / 8) * size_t(channels);
  if (frameBytes == 0 || rate <= 0) return false;
  // The result's size, checked before anything is allocated for it, with room for the
  // resampler's rounding.
  const double frames = double(size / frameBytes) * DeviceRate / rate + 64;
  if (frames * DeviceFrameBytes > double(MaxDeviceBytes)) return false;
  SDL_AudioStream* stream =
      SDL_NewAudioStream(format, Uint8(channels), rate, DeviceFormat, DeviceChannels, DeviceRate);
  if (!stream) return false;
  out.reserve(size_t(frames) * DeviceFrameBytes);
  // In pieces of whole frames, so that the stream's own buffers stay small.
  const size_t piece = 65536 / frameBytes * frameBytes;
  size -= size % frameBytes;
  bool ok = true;
  auto drain = [&] {
    while (ok) {
      const int available = SDL_AudioStreamAvailable(stream);
      if (available <= 0) break;
      const size_t at = out.size();
      if (at + size_t(available) > MaxDeviceBytes) {
        ok = false;
        break;
      }
      out.resize(at + size_t(available));
      const int got = SDL_AudioStreamGet(stream, out.data() + at, available);
      if (got < 0) ok = false;
      out.resize(at + size_t(std::max(got, 0)));
    }
  };
  for (size_t at = 0; ok && at < size; at += piece) {
    const size_t n = std::min(piece, size - at);
    if (SDL_AudioStreamPut(stream, samples + at, int(n)) != 0) ok = false;
    drain();
  }
  if (ok && SDL_AudioStreamFlush(stream) != 0) ok = false;
  drain();
  SDL_FreeAudioStream(stream);
  out.resize(out.size() / DeviceFrameBytes * DeviceFrameBytes);
  if (!ok) out.clear();
  return ok;
}

int MixerVolumeOfCentibels(int32_t volume) {
  const double gain = std::pow(10.0, std::clamp<int32_t>(volume, -10000, 0) / 2000.0);
  return int(std::lround(gain * MIX_MAX_VOLUME));
}
} // namespace Platform::Sdl
