#include "app/tool/SoundRecorder.h"

#include <algorithm>

#include "core/Text.h"
#include "platform/Files.h"

namespace {
uint64_t LengthMs(const TWaveSound& s) {
  return s.Frames() ? s.DurationMs() : UINT64_MAX;
}
} // namespace

TSoundRecorder::TSoundRecorder(std::function<uint32_t()> now, uint32_t origin,
                               std::function<void(const std::string&)> event, bool keepMix)
    : FNow(std::move(now)), FOrigin(origin), FEvent(std::move(event)), FKeepMix(keepMix) {}

bool TSoundRecorder::Sounding(const TVoice& v, uint64_t t) {
  if (!v.Source || t >= v.End) return false;
  return v.Loop || t < v.Start + LengthMs(v.Source->Sound);
}

void TSoundRecorder::EndVoice(TVoice& voice, uint64_t t) {
  if (!voice.Source) return;
  voice.End = std::min(voice.End, t);
  if (FKeepMix && voice.Source->Sound.Samples) FVoices.push_back(voice);
  voice.Source = nullptr;
}

bool TSoundRecorder::LoadBuffer(int index, const std::string& file,
                                const Platform::TPcmFormat& format, const uint8_t* samples,
                                size_t size) {
  if (index < 0 || index >= BufferCount) return false;
  EndVoice(FBufferVoices[size_t(index)], Elapsed());
  auto [it, added] = FSources.try_emplace(file);
  TSource& source = it->second;
  if (added || source.Sound.Format.BlockAlign() != format.BlockAlign()) {
    source.Bytes = FKeepMix ? std::string(reinterpret_cast<const char*>(samples), size) : "";
    source.Sound.Format = format;
    source.Sound.Samples = reinterpret_cast<const uint8_t*>(source.Bytes.data());
    // Without the mix only the length is needed: a view of no bytes of the right size.
    source.Sound.Size = size;
    if (!FKeepMix) source.Sound.Samples = nullptr;
  }
  FBuffers[size_t(index)] = &source;
  FBufferFiles[size_t(index)] = file;
  return true;
}

void TSoundRecorder::PlayBuffer(int index, bool loop, int32_t volume) {
  if (index < 0 || index >= BufferCount || !FBuffers[size_t(index)]) return;
  const uint64_t t = Elapsed();
  EndVoice(FBufferVoices[size_t(index)], t);
  FBufferVoices[size_t(index)] = {FBuffers[size_t(index)], t, UINT64_MAX, loop, volume, 0, false};
  FEvent("t=" + IntToStr(int64_t(t)) + " sound=" + IntToStr(index) +
         " file=" + BareFileName(FBufferFiles[size_t(index)]) + " loop=" + (loop ? "1" : "0") +
         " volume=" + IntToStr(volume));
}

void TSoundRecorder::StopBuffers() {
  const uint64_t t = Elapsed();
  bool stopped = false;
  for (TVoice& v : FBufferVoices) {
    stopped = stopped || Sounding(v, t);
    EndVoice(v, t);
  }
  if (stopped) FEvent("t=" + IntToStr(int64_t(t)) + " sounds=stop");
}

bool TSoundRecorder::Open(const std::string& file) {
  Close();
  auto [it, added] = FSources.try_emplace(file);
  if (added) {
    TSource& source = it->second;
    std::string error;
    if (!Platform::ReadWholeFile(file, source.Bytes) ||
        !ParseWave(source.Bytes, source.Sound, error))
      source.Sound = TWaveSound();
    if (!FKeepMix) {
      // Only the length is kept.
      source.Bytes.clear();
      source.Sound.Samples = nullptr;
    }
  }
  FMusic = &it->second;
  FMusicFile = file;
  return true;
}

bool TSoundRecorder::Play() {
  if (!FMusic) return false;
  Close(); // ends the voice of the play before, if any
  FMusicPlaying = true;
  FNotify = true;
  FMusicVoice = {FMusic, Elapsed(), UINT64_MAX, false, 0, FMusicVolume, true};
  FEvent("t=" + IntToStr(int64_t(FMusicVoice.Start)) + " music=" + BareFileName(FMusicFile) +
         " volume=" + IntToStr(FMusicVolume));
  return true;
}

bool TSoundRecorder::AtEnd() {
  if (!FMusicPlaying || !FMusic) return false;
  const uint64_t length = LengthMs(FMusic->Sound);
  return length != UINT64_MAX && Elapsed() >= FMusicVoice.Start + length;
}

bool TSoundRecorder::TakeMusicNotification() {
  if (!FNotify || !AtEnd()) return false;
  FNotify = false;
  return true;
}

void TSoundRecorder::Close() {
  EndVoice(FMusicVoice, Elapsed());
  FMusicPlaying = false;
  FNotify = false;
}

bool TSoundRecorder::WriteMix(uint32_t endTick, const std::string& path, std::string& error) {
  // The voices that still play end with the run.
  const uint64_t end = uint32_t(endTick - FOrigin);
  std::vector<TVoice> all = FVoices;
  for (const TVoice& v : FBufferVoices)
    if (v.Source && v.Source->Sound.Samples) all.push_back(v);
  if (FMusicVoice.Source && FMusicVoice.Source->Sound.Samples) all.push_back(FMusicVoice);
  std::vector<TMixVoice> voices;
  voices.reserve(all.size());
  for (const TVoice& v : all) {
    voices.push_back({v.Source->Sound, v.Start, v.End, v.Loop,
                      v.Music ? double(v.Volume) / 1000.0 : GainOfCentibels(v.Centibels)});
  }
  return ::WriteMix(voices, end, path, error);
}

void TSoundRecorder::MixNext(uint64_t end, std::vector<int16_t>& samples) {
  if (end <= FMixed) return;
  // The frame after the last one a voice can be heard in.
  auto silentFrom = [](const TVoice& v) {
    uint64_t last = v.End;
    if (!v.Loop) last = std::min(last, v.Start + LengthMs(v.Source->Sound) + 1);
    return last >= UINT64_MAX / MixRate ? UINT64_MAX : last * MixRate / 1000 + 1;
  };
  std::vector<TMixVoice> heard;
  auto hear = [&](const TVoice& v) {
    if (!v.Source || !v.Source->Sound.Samples || silentFrom(v) <= FMixed) return;
    heard.push_back({v.Source->Sound, v.Start, v.End, v.Loop,
                     v.Music ? double(v.Volume) / 1000.0 : GainOfCentibels(v.Centibels)});
  };
  for (const TVoice& v : FVoices) hear(v);
  for (const TVoice& v : FBufferVoices) hear(v);
  hear(FMusicVoice);
  std::vector<float> mix;
  constexpr uint64_t BlockFrames = MixRate;
  for (uint64_t at = FMixed; at < end; at += BlockFrames) {
    const size_t count = size_t(std::min(BlockFrames, end - at));
    MixVoices(heard, at, count, mix);
    for (float v : mix) samples.push_back(Pcm16OfMix(v));
  }
  FMixed = end;
  std::erase_if(FVoices, [&](const TVoice& v) { return silentFrom(v) <= end; });
}
