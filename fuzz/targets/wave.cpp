// WAV files: the reader's view must lie inside the input, hold whole frames of a format that
// plays, and mix without reading past it; what is accepted writes back and reads back alike.
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "sound/SoundMixer.h"
#include "sound/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TWaveSound sound;
  std::string error;
  if (!ParseWave(bytes, sound, error)) {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(sound.Size == 0);
    return 0;
  }
  const Platform::TPcmFormat& f = sound.Format;
  FUZZ_CHECK(f.Channels == 1 || f.Channels == 2);
  FUZZ_CHECK(f.BitsPerSample == 8 || f.BitsPerSample == 16);
  FUZZ_CHECK(f.SampleRate >= MinSampleRate && f.SampleRate <= MaxSampleRate);
  FUZZ_CHECK(sound.Size > 0 && sound.Size % f.BlockAlign() == 0);
  FUZZ_CHECK(sound.Samples >= data && sound.Samples + sound.Size <= data + size);

  // A looped and a single voice over the first 50 ms.
  std::vector<TMixVoice> voices = {{sound, 0, 40, true, 1.0}, {sound, 10, UINT64_MAX, false, 0.5}};
  std::vector<float> mix;
  MixVoices(voices, 0, MixRate / 20, mix);
  for (float v : mix) FUZZ_CHECK(v >= -1.6f && v <= 1.6f);

  const std::string written =
      EncodeWave(f, std::string_view(reinterpret_cast<const char*>(sound.Samples), sound.Size));
  TWaveSound back;
  FUZZ_CHECK(ParseWave(written, back, error));
  FUZZ_CHECK(back.Size == sound.Size && back.Format.SampleRate == f.SampleRate &&
             back.Format.Channels == f.Channels && back.Format.BitsPerSample == f.BitsPerSample);
  FUZZ_CHECK(std::string_view(reinterpret_cast<const char*>(back.Samples), back.Size) ==
             std::string_view(reinterpret_cast<const char*>(sound.Samples), sound.Size));
  return 0;
}
