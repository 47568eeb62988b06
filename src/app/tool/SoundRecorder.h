#pragma once
// The sound and music outputs of the headless show: nothing is heard; every start of a
// music file, play of an effect buffer and stop of the effects becomes one event line, and
// what would be heard can be mixed into a WAV file afterwards. Music files are decoded as
// the Linux player's music output plays them (DecodeSdlMusic: WAV, MP3, OGG, FLAC, MIDI with
// the General MIDI sound font, WMA), as far as the show has heard them.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Sound.h"
#include "sound/SoundMixer.h"

class TSoundRecorder final : public Platform::ISoundOutput, public Platform::IMusicOutput {
public:
  // `now` gives the tick count; event times are milliseconds after `origin`. `event` gets
  // each line (without its line break):
  //   t=MS music=FILE volume=V
  //   t=MS music=FILE error=TEXT          (the file does not open: the music stops)
  //   t=MS sound=DEVICE file=NAME loop=0|1 volume=CB
  //   t=MS sounds=stop
  // With `keepMix`, the sounds are kept for WriteMix.
  TSoundRecorder(std::function<uint32_t()> now, uint32_t origin,
                 std::function<void(const std::string&)> event, bool keepMix);

  // True once, when the music file that plays has reached its end after a play that asked
  // for a notification: the host then calls the player's MediaPlayerNotify. A file ends after
  // the length it decodes to.
  bool TakeMusicNotification();
  // Writes what was heard up to `endTick` as a 44.1 kHz 16-bit stereo WAV file, limited
  // where sounds overlap (TPeakLimiter).
  bool WriteMix(uint32_t endTick, const std::string& path, std::string& error);
  // The same mix as it goes, for a run that does not call WriteMix: appends to `samples`
  // the 44.1 kHz stereo frames (left, right, ...) from the end of the last call up to frame
  // `end` (counted from the origin), the values WriteMix would write there. Only frames
  // before the clock's time are final. The voices that have fallen silent before `end` are
  // let go.
  void MixNext(uint64_t end, std::vector<int16_t>& samples);

  // ISoundOutput: the eight buffers always start.
  bool BuffersStarted() override { return true; }
  bool LoadBuffer(int index, const std::string& file, const Platform::TPcmFormat& format,
                  const uint8_t* samples, size_t size) override;
  void PlayBuffer(int index, bool loop, int32_t volume) override;
  void StopBuffers() override;
  // The buffers always start, so the simple sound call is never asked for.
  void PlayFile(const std::string&, bool) override {}
  void StopFile() override {}

  // IMusicOutput
  bool Open(const std::string& file) override;
  bool Play() override;
  void SetVolume(uint32_t value) override { FMusicVolume = value; }
  bool AtEnd() override;
  void Close() override;

private:
  struct TSource {
    std::string Bytes;
    TWaveSound Sound; // into Bytes; no frames when the file is not a WAV file that plays
    // How long it sounds once played; UINT64_MAX while not known (music not decoded to its
    // end) and for a sound with no frames.
    uint64_t LengthMs = UINT64_MAX;
    // Music: the frames decoded so far (of which Sound holds the first, up to the kept
    // length), and whether they are the whole file.
    uint64_t Decoded = 0;
    bool Ended = false;
  };
  struct TVoice {
    const TSource* Source;
    uint64_t Start, End;
    bool Loop;
    int32_t Centibels; // effects
    uint32_t Volume;   // music, 0..1000
    bool Music;
  };
  uint64_t Elapsed() const { return uint32_t(FNow() - FOrigin); }
  // Whether a voice still sounds at `t`.
  static bool Sounding(const TVoice& v, uint64_t t);
  // Ends a voice at `t` and, for the mix, keeps it.
  void EndVoice(TVoice& voice, uint64_t t);
  // Decodes the music file of `source` (again, from its start) until at least `frames`
  // frames or its end are known: twice as far as before at least, so that a file heard for
  // long is decoded a few times only. False, with a reason, when it does not decode.
  bool DecodeMusic(const std::string& file, TSource& source, uint64_t frames,
                   std::string& error);
  // A music voice's source decoded as far as the voice is heard before `t`.
  void DecodeHeard(const TVoice& voice, uint64_t t);

  std::function<uint32_t()> FNow;
  uint32_t FOrigin;
  std::function<void(const std::string&)> FEvent;
  bool FKeepMix;
  std::map<std::string, TSource> FSources;
  std::vector<TVoice> FVoices; // ended voices, for the mix
  std::array<const TSource*, BufferCount> FBuffers{};
  std::array<std::string, BufferCount> FBufferFiles;
  std::array<TVoice, BufferCount> FBufferVoices{}; // the last play of each buffer
  std::map<std::string, TSource> FMusicSources;
  TSource* FMusic = nullptr;
  std::string FMusicFile;
  TVoice FMusicVoice{};
  uint32_t FMusicVolume = 1000;
  bool FMusicPlaying = false;
  bool FNotify = false;
  uint64_t FMixed = 0; // frames MixNext has given
  TPeakLimiter FLimiter; // MixNext's
};
