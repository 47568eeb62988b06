/*
 * Turns the calls of a sound output and a music output into timed event lines and into voices,
 * each a source with a start and an end in milliseconds after the origin. Voices point at sources
 * held in two maps, whose elements stay at one address while others are added. A running voice
 * sits in its buffer's slot or in the music slot, and EndVoice moves it to the ended voices when
 * the mix is kept. WriteMix mixes them all in one go, MixNext stretch by stretch; both first
 * decode the music as far as it has been heard.
 */
#include "app/tool/SoundRecorder.h"

#include <algorithm>

#include "core/Text.h"
#include "platform/Files.h"
#include "platform/sdl/SdlSound.h"

namespace {
uint64_t LengthMs(const TWaveSound& s) {
  // A sound with no frames gets the unknown length, so Sounding counts it as sounding until
  // something ends it.
  return s.Frames() ? s.DurationMs() : UINT64_MAX;
}

// A music file's first decoding; later ones go twice as far each time.
constexpr uint64_t FirstMusicFrames = uint64_t(MixRate) * 30;
// The frames of one music file the mix keeps (20 minutes, 212 MB); past them the file goes
// on playing, silent in the mix.
constexpr uint64_t KeptMusicFrames = uint64_t(MixRate) * 60 * 20;

uint64_t FramesOfMs(uint64_t ms) {
  // Saturates where the product would overflow, so an open end stays open. Otherwise it rounds
  // down: 1 ms is 44 frames, not 44.1, which is why callers that decode add one frame.
  return ms >= UINT64_MAX / MixRate ? UINT64_MAX : ms * MixRate / 1000;
}
} // namespace

TSoundRecorder::TSoundRecorder(std::function<uint32_t()> now, uint32_t origin,
                               std::function<void(const std::string&)> event, bool keepMix)
    : FNow(std::move(now)), FOrigin(origin), FEvent(std::move(event)), FKeepMix(keepMix) {}

bool TSoundRecorder::Sounding(const TVoice& v, uint64_t t) {
  if (!v.Source || t >= v.End) return false;
  // The end itself is silent: a voice started at 1000 with a length of 500 sounds at 1499 and not
  // at 1500.
  return v.Loop || v.Source->LengthMs == UINT64_MAX || t < v.Start + v.Source->LengthMs;
}

void TSoundRecorder::EndVoice(TVoice& voice, uint64_t t) {
  if (!voice.Source) return;
  voice.End = std::min(voice.End, t);
  if (FKeepMix && voice.Source->Sound.Samples) FVoices.push_back(voice);
  // An empty source marks the slot as free. A second call then returns at once, so a voice enters
  // the mix list no more than once.
  voice.Source = nullptr;
}

bool TSoundRecorder::LoadBuffer(int index, const std::string& file,
                                const Platform::TPcmFormat& format, const uint8_t* samples,
                                size_t size) {
  if (index < 0 || index >= BufferCount) return false;
  EndVoice(FBufferVoices[size_t(index)], Elapsed());
  // Sources go by file name, so buffers loaded with the same file share one copy of its bytes.
  auto [it, added] = FSources.try_emplace(file);
  TSource& source = it->second;
  if (added || source.Sound.Format.BlockAlign() != format.BlockAlign()) {
    source.Bytes = FKeepMix ? std::string(reinterpret_cast<const char*>(samples), size) : "";
    source.Sound.Format = format;
    // Points into the string owned by the same source, so it is set after the bytes are in place
    // and must be set again whenever they change.
    source.Sound.Samples = reinterpret_cast<const uint8_t*>(source.Bytes.data());
    // Without the mix only the length is needed: a view of no bytes of the right size.
    source.Sound.Size = size;
    if (!FKeepMix) source.Sound.Samples = nullptr;
    source.LengthMs = LengthMs(source.Sound);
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
    // Asked before EndVoice, which clears the source. A buffer whose sound has already run out
    // does not count, so stopping silence writes no event line.
    stopped = stopped || Sounding(v, t);
    EndVoice(v, t);
  }
  if (stopped) FEvent("t=" + IntToStr(int64_t(t)) + " sounds=stop");
}

bool TSoundRecorder::DecodeMusic(const std::string& file, TSource& source, uint64_t frames,
                                 std::string& error) {
  if (source.Ended || (source.Decoded >= frames && source.Decoded > 0)) return true;
  // Decoding starts over from the beginning, so the target at least doubles: 30 seconds (1323000
  // frames) first, then 60, then 120, or straight to `frames` when that is further.
  const uint64_t target = std::max({frames, 2 * source.Decoded, FirstMusicFrames});
  Platform::TDecodedMusic music;
  // A failure returns before the source is touched, so what an earlier decoding gave stays usable.
  if (!Platform::DecodeSdlMusic(file, target, FKeepMix ? KeptMusicFrames : 0, music, error))
    return false;
  source.Bytes.assign(reinterpret_cast<const char*>(music.Samples.data()),
                      music.Samples.size() * sizeof(int16_t));
  source.Sound.Format = {2, MixRate, 16};
  source.Sound.Samples = reinterpret_cast<const uint8_t*>(source.Bytes.data());
  source.Sound.Size = source.Bytes.size();
  source.Decoded = music.Frames;
  source.Ended = music.Ended;
  // Rounded up, so the last frame still falls inside the length: 44101 frames give 1001 ms, not
  // 1000.
  source.LengthMs = music.Ended ? (music.Frames * 1000 + MixRate - 1) / MixRate : UINT64_MAX;
  return true;
}

void TSoundRecorder::DecodeHeard(const TVoice& voice, uint64_t t) {
  if (!voice.Music || !voice.Source || voice.Source->Ended) return;
  const uint64_t until = std::min(voice.End, t);
  if (until <= voice.Start) return;
  // The voice holds a read-only pointer and no file name; the map entry with the same address
  // supplies both the name and the writable source.
  for (auto& [file, source] : FMusicSources) {
    if (&source != voice.Source) continue;
    std::string error;
    DecodeMusic(file, source, FramesOfMs(until - voice.Start) + 1, error);
    return;
  }
}

bool TSoundRecorder::Open(const std::string& file) {
  Close();
  FMusic = nullptr;
  FMusicFile = file;
  auto [it, added] = FMusicSources.try_emplace(file);
  std::string error;
  // One frame is enough to learn whether the file decodes, and DecodeMusic raises it to its first
  // target. A file that already has frames from an earlier Open passes without decoding.
  if (!DecodeMusic(file, it->second, 1, error)) {
    // The entry goes again, so a later Open of this file starts afresh.
    FMusicSources.erase(it);
    FEvent("t=" + IntToStr(int64_t(Elapsed())) + " music=" + BareFileName(file) +
           " error=" + error);
    return false;
  }
  FMusic = &it->second;
  return true;
}

bool TSoundRecorder::Play() {
  if (!FMusic) return false;
  Close(); // ends the voice of the play before, if any
  // Close clears both flags, so they are set after it.
  FMusicPlaying = true;
  FNotify = true;
  // The voice takes the volume of this moment; a later SetVolume counts from the next Play on.
  FMusicVoice = {FMusic, Elapsed(), UINT64_MAX, false, 0, FMusicVolume, true};
  FEvent("t=" + IntToStr(int64_t(FMusicVoice.Start)) + " music=" + BareFileName(FMusicFile) +
         " volume=" + IntToStr(FMusicVolume));
  return true;
}

bool TSoundRecorder::AtEnd() {
  if (!FMusicPlaying || !FMusic) return false;
  const uint64_t now = Elapsed();
  std::string error;
  // The length is unknown until decoding has reached the file's end, so each question first
  // decodes a little past the time played.
  if (now > FMusicVoice.Start)
    DecodeMusic(FMusicFile, *FMusic, FramesOfMs(now - FMusicVoice.Start) + 1, error);
  const uint64_t length = FMusic->LengthMs;
  return length != UINT64_MAX && now >= FMusicVoice.Start + length;
}

bool TSoundRecorder::TakeMusicNotification() {
  // The flag is tested first, which spares the decoding in AtEnd once the notification has been
  // taken. AtEnd itself stays true until Close.
  if (!FNotify || !AtEnd()) return false;
  FNotify = false;
  return true;
}

void TSoundRecorder::Close() {
  EndVoice(FMusicVoice, Elapsed());
  FMusicPlaying = false;
  FNotify = false;
}

// The tick difference is taken in 32 bits, so it stays right when the counter wraps: origin
// 0xFFFFFFF0 and end 0x10 give 32 ms.
bool TSoundRecorder::WriteMix(uint32_t endTick, const std::string& path, std::string& error) {
  // The voices that still play end with the run.
  const uint64_t end = uint32_t(endTick - FOrigin);
  // Decoding comes before any sound is copied into a mix voice, because it replaces the bytes
  // those copies point at.
  for (const TVoice& v : FVoices) DecodeHeard(v, end);
  DecodeHeard(FMusicVoice, end);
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
  // The leading colons pick the mixer's free function, which this method's own name would hide.
  return ::WriteMix(voices, end, path, error);
}

void TSoundRecorder::MixNext(uint64_t end, std::vector<int16_t>& samples) {
  if (end <= FMixed) return;
  // The frame after the last one a voice can be heard in.
  auto silentFrom = [](const TVoice& v) {
    uint64_t last = v.End;
    if (!v.Loop && v.Source->LengthMs != UINT64_MAX)
      last = std::min(last, v.Start + v.Source->LengthMs + 1);
    // Rounded up in both steps: a voice from 1000 ms with a length of 500 gives 1501 ms and so
    // frame 66195.
    return last >= UINT64_MAX / MixRate ? UINT64_MAX : last * MixRate / 1000 + 1;
  };
  const uint64_t endMs = end * 1000 / MixRate + 1;
  for (const TVoice& v : FVoices) DecodeHeard(v, endMs);
  DecodeHeard(FMusicVoice, endMs);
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
    // Mixed past the block's end, so the limiter has the frames that follow. Only the first
    // `count` are given out; the next block mixes the others again as its own.
    MixVoices(heard, at, count + TPeakLimiter::LookAhead, mix);
    FLimiter.Limit(mix, count);
    for (size_t k = 0; k < 2 * count; ++k) samples.push_back(Pcm16OfMix(mix[k]));
  }
  FMixed = end;
  // Done after mixing and measured against the new end, since the next call starts there. Voices
  // still in a buffer or music slot are not in this list and stay.
  std::erase_if(FVoices, [&](const TVoice& v) { return silentFrom(v) <= end; });
}
