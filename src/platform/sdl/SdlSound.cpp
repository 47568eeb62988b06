// The effect buffers and the simple sound call on the mixer's channels.
#include "platform/sdl/SdlSound.h"

#include <SDL_mixer.h>

#include <array>
#include <vector>

#include "platform/sdl/SdlSoundDevice.h"

namespace Platform {
namespace {
using namespace Sdl;

// One sound held for a channel: its samples in the device's format and the mixer's chunk
// that points into them.
struct TChannelSound {
  std::vector<uint8_t> Samples;
  Mix_Chunk* Chunk = nullptr;

  // Stops `channel` and lets the sound go.
  void Free(int channel) {
    Mix_HaltChannel(channel);
    if (Chunk) Mix_FreeChunk(Chunk);
    Chunk = nullptr;
    Samples.clear();
  }
  // Takes the converted samples in `samples`; false when the mixer refuses them.
  bool Take(std::vector<uint8_t>&& samples) {
    Samples = std::move(samples);
    if (Samples.empty()) return false;
    Chunk = Mix_QuickLoad_RAW(Samples.data(), Uint32(Samples.size()));
    if (!Chunk) Samples.clear();
    return Chunk != nullptr;
  }
};

// Buffer i plays on mixer channel i, at the volume of each play; the simple sound call
// plays its file on a channel of its own, so that it and the buffers sound together.
class TSdlSoundOutput final : public ISoundOutput {
public:
  explicit TSdlSoundOutput(std::shared_ptr<TAudioDevice> device) : FDevice(std::move(device)) {}

  ~TSdlSoundOutput() override {
    for (int i = FileChannel; i >= 0; --i) FSounds[size_t(i)].Free(i);
  }

  bool BuffersStarted() override { return true; }

  bool LoadBuffer(int index, const std::string&, const TPcmFormat& format, const uint8_t* samples,
                  size_t size) override {
    if (index < 0 || index >= BufferCount) return false;
    TChannelSound& sound = FSounds[size_t(index)];
    sound.Free(index);
    // As DirectSound, which makes no buffer of fewer than 4 bytes.
    if (size < 4 || (format.Channels != 1 && format.Channels != 2)) return false;
    SDL_AudioFormat sdlFormat;
    if (format.BitsPerSample == 8)
      sdlFormat = AUDIO_U8;
    else if (format.BitsPerSample == 16)
      sdlFormat = AUDIO_S16LSB;
    else
      return false;
    std::vector<uint8_t> converted;
    if (!ConvertToDevice(sdlFormat, format.Channels, int(format.SampleRate), samples, size,
                         converted))
      return false;
    return sound.Take(std::move(converted));
  }

  void PlayBuffer(int index, bool loop, int32_t volume) override {
    if (index < 0 || index >= BufferCount) return;
    const TChannelSound& sound = FSounds[size_t(index)];
    if (!sound.Chunk) return;
    Mix_HaltChannel(index);
    Mix_Volume(index, MixerVolumeOfCentibels(volume));
    Mix_PlayChannel(index, sound.Chunk, loop ? -1 : 0);
  }

  void StopBuffers() override {
    for (int i = 0; i < BufferCount; ++i) Mix_HaltChannel(i);
  }

  // A file that does not play stops what played before and plays nothing.
  void PlayFile(const std::string& file, bool loop) override {
    TChannelSound& sound = FSounds[FileChannel];
    sound.Free(FileChannel);
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &data, &size)) return;
    std::vector<uint8_t> converted;
    const bool ok = ConvertToDevice(wav.format, wav.channels, wav.freq, data, size, converted);
    SDL_FreeWAV(data);
    if (!ok || !sound.Take(std::move(converted))) return;
    Mix_Volume(FileChannel, MIX_MAX_VOLUME);
    Mix_PlayChannel(FileChannel, sound.Chunk, loop ? -1 : 0);
  }

  void StopFile() override { Mix_HaltChannel(FileChannel); }

private:
  std::shared_ptr<TAudioDevice> FDevice; // freed after the sounds
  std::array<TChannelSound, EffectChannels + 1> FSounds{};
};

// Without a device: the buffers take sounds and play nothing, so that a show runs on as it
// would with sound.
class TSilentSoundOutput final : public ISoundOutput {
public:
  bool BuffersStarted() override { return true; }
  bool LoadBuffer(int index, const std::string&, const TPcmFormat&, const uint8_t*,
                  size_t size) override {
    return index >= 0 && index < BufferCount && size >= 4;
  }
  void PlayBuffer(int, bool, int32_t) override {}
  void StopBuffers() override {}
  void PlayFile(const std::string&, bool) override {}
  void StopFile() override {}
};
} // namespace

std::unique_ptr<ISoundOutput> CreateSdlSoundOutput() {
  if (std::shared_ptr<TAudioDevice> device = TAudioDevice::Acquire())
    return std::make_unique<TSdlSoundOutput>(std::move(device));
  return std::make_unique<TSilentSoundOutput>();
}
} // namespace Platform
