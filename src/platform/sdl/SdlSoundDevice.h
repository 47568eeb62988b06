#pragma once
// The audio device that the SDL sound outputs share, and the conversion of samples into its
// format.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Sdl {
// The device plays 16-bit stereo at 44.1 kHz in the machine's byte order; SDL converts that
// to what the sound server takes.
constexpr int DeviceRate = 44100;
constexpr int DeviceChannels = 2;
constexpr SDL_AudioFormat DeviceFormat = AUDIO_S16SYS;
constexpr int DeviceFrameBytes = 2 * DeviceChannels;

// Mixer channels: the eight effect buffers, then the simple sound call's.
constexpr int EffectChannels = 8;
constexpr int FileChannel = EffectChannels;

// A sound in the device's format may take this many bytes (about 12 minutes); a longer one is
// refused before anything is allocated for it.
constexpr size_t MaxDeviceBytes = size_t(128) << 20;

// SDL's audio subsystem and the mixer, open while an output holds one.
class TAudioDevice {
public:
  // The open device, opened when no output holds it yet; null when this process does not hold
  // the sound lock or no device opens.
  static std::shared_ptr<TAudioDevice> Acquire();
  ~TAudioDevice();
  TAudioDevice(const TAudioDevice&) = delete;
  TAudioDevice& operator=(const TAudioDevice&) = delete;

private:
  TAudioDevice() = default;
};

// MIDI files play through FluidSynth with the first General MIDI sound font found (Debian's
// places), unless the user named one in SDL_SOUNDFONTS. Called before the mixer opens.
void ChooseSoundFont();

// A Standard MIDI File, or one in a RIFF "RMID" wrapper. (The mixer takes a file named .mid
// for MIDI whatever it holds, and plays nothing.)
bool IsMidiFile(const std::string& file);

// Converts `size` bytes of `channels`-channel samples of `format` at `rate` frames a second
// into the device's format in `out`. False when SDL cannot convert them or the result would
// pass MaxDeviceBytes.
bool ConvertToDevice(SDL_AudioFormat format, int channels, int rate, const uint8_t* samples,
                     size_t size, std::vector<uint8_t>& out);

// The mixer's volume, 0 to MIX_MAX_VOLUME, for a volume in hundredths of a decibel: the
// linear gain 10^(volume / 2000), with `volume` taken in [-10000, 0].
int MixerVolumeOfCentibels(int32_t volume);
} // namespace Platform::Sdl
