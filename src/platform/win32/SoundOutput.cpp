#include "platform/win32/SoundOutput.h"

#include <mmreg.h>
#include <mmsystem.h>

#include <dsound.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "platform/Library.h"

namespace Platform {
namespace {
template <class T> void Release(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

// DirectSound with one buffer per effect, each keeping its sound audible when the window
// loses the focus. dsound.dll is loaded when the output is made; when it is missing or the
// device does not start, only the simple sound call plays.
class TWin32SoundOutput final : public ISoundOutput {
public:
  explicit TWin32SoundOutput(HWND window) {
    FLibrary = TLibrary::Load("dsound.dll");
    if (!FLibrary) return;
    using TCreate = HRESULT(WINAPI*)(LPCGUID, LPDIRECTSOUND*, LPUNKNOWN);
    auto create = FLibrary->Function<TCreate>("DirectSoundCreate");
    if (!create || FAILED(create(nullptr, &FSound, nullptr)) || !FSound ||
        FAILED(FSound->SetCooperativeLevel(window, DSSCL_PRIORITY))) {
      Release(FSound);
      FLibrary.reset();
    }
  }

  ~TWin32SoundOutput() override {
    StopFile();
    for (int i = BufferCount - 1; i >= 0; --i) {
      if (FBuffers[size_t(i)]) FBuffers[size_t(i)]->Stop();
      Release(FBuffers[size_t(i)]);
    }
    Release(FSound);
    FLibrary.reset();
  }

  bool BuffersStarted() override { return FSound != nullptr; }

  bool LoadBuffer(int index, const std::string&, const TPcmFormat& format, const uint8_t* samples,
                  size_t size) override {
    if (!FSound || index < 0 || index >= BufferCount) return false;
    IDirectSoundBuffer*& buffer = FBuffers[size_t(index)];
    if (buffer) buffer->Stop();
    Release(buffer);
    if (size < DSBSIZE_MIN || size > DSBSIZE_MAX) return false;
    WAVEFORMATEX wave{};
    wave.wFormatTag = WAVE_FORMAT_PCM;
    wave.nChannels = format.Channels;
    wave.nSamplesPerSec = format.SampleRate;
    wave.wBitsPerSample = format.BitsPerSample;
    wave.nBlockAlign = WORD(format.BlockAlign());
    wave.nAvgBytesPerSec = format.SampleRate * format.BlockAlign();
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_GLOBALFOCUS | DSBCAPS_GETCURRENTPOSITION2;
    desc.dwBufferBytes = DWORD(size);
    desc.lpwfxFormat = &wave;
    if (FAILED(FSound->CreateSoundBuffer(&desc, &buffer, nullptr)) || !buffer) {
      buffer = nullptr;
      return false;
    }
    void *first = nullptr, *second = nullptr;
    DWORD firstSize = 0, secondSize = 0;
    if (FAILED(buffer->Lock(0, DWORD(size), &first, &firstSize, &second, &secondSize, 0))) {
      Release(buffer);
      return false;
    }
    std::memcpy(first, samples, std::min<size_t>(firstSize, size));
    if (second && firstSize < size)
      std::memcpy(second, samples + firstSize, std::min<size_t>(secondSize, size - firstSize));
    buffer->Unlock(first, firstSize, second, secondSize);
    return true;
  }

  void PlayBuffer(int index, bool loop, int32_t volume) override {
    if (index < 0 || index >= BufferCount) return;
    IDirectSoundBuffer* buffer = FBuffers[size_t(index)];
    if (!buffer) return;
    buffer->Stop();
    buffer->SetCurrentPosition(0);
    buffer->SetVolume(std::clamp<LONG>(volume, DSBVOLUME_MIN, DSBVOLUME_MAX));
    buffer->Play(0, 0, loop ? DSBPLAY_LOOPING : 0);
  }

  void StopBuffers() override {
    for (IDirectSoundBuffer* buffer : FBuffers)
      if (buffer) buffer->Stop();
  }

  void PlayFile(const std::string& file, bool loop) override {
    FFilePlaying = PlaySoundA(file.c_str(), nullptr,
                              SND_FILENAME | SND_ASYNC | SND_NODEFAULT | (loop ? SND_LOOP : 0));
  }
  // Only a sound that this output started is stopped: under Wine, stop calls made while the
  // media control interface played music were seen to hang the show.
  void StopFile() override {
    if (!FFilePlaying) return;
    PlaySoundA(nullptr, nullptr, 0);
    FFilePlaying = false;
  }

private:
  std::unique_ptr<TLibrary> FLibrary;
  IDirectSound* FSound = nullptr;
  std::array<IDirectSoundBuffer*, BufferCount> FBuffers{};
  bool FFilePlaying = false;
};

// The audio-volume command of digital-video devices and its parameters (digitalv.h).
constexpr UINT McSetAudio = 0x0873;
constexpr DWORD McSetAudioItemValue = 0x01800000; // MCI_DGV_SETAUDIO_ITEM | _VALUE
constexpr DWORD McAudioVolume = 0x4002;           // MCI_DGV_SETAUDIO_VOLUME
struct TSetAudioParams {
  DWORD_PTR dwCallback;
  DWORD dwItem;
  DWORD dwValue;
  DWORD dwOver;
  LPSTR lpstrAlgorithm;
  LPSTR lpstrQuality;
};

// One media control interface device, opened by file name: the system picks the device
// for the file's kind (waveaudio, sequencer, MPEG video, ...).
//
// A closed device is stopped at once but closed one file later. A device's end-of-play
// notification comes from its playing thread while that thread still runs in the device's
// driver, and closing the last device of a driver unloads the driver under it: under Wine the
// show crashed in the unloaded mciwave.dll when a file that had played to its end was closed
// at its notification and the next one opened.
class TMciMusicOutput final : public IMusicOutput {
public:
  explicit TMciMusicOutput(HWND window) : FWindow(window) {}
  ~TMciMusicOutput() override {
    Close();
    CloseRetired();
  }

  bool Open(const std::string& file) override {
    Close();
    // An alias of its own for each device: the file's name is the default one, and the
    // device kept open after Close may hold the same file.
    std::string alias = "LagoonMusic" + std::to_string(++FOpened);
    MCI_OPEN_PARMSA open{};
    open.lpstrElementName = file.c_str();
    open.lpstrAlias = alias.c_str();
    if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_OPEN_ALIAS, DWORD_PTR(&open)) != 0)
      return false;
    FDevice = open.wDeviceID;
    MCI_SET_PARMS set{};
    set.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    mciSendCommandA(FDevice, MCI_SET, MCI_SET_TIME_FORMAT, DWORD_PTR(&set));
    return true;
  }

  bool Play() override {
    if (!FDevice) return false;
    MCI_PLAY_PARMS play{};
    play.dwCallback = DWORD_PTR(FWindow);
    FPlayTick = GetTickCount();
    FPlaying = mciSendCommandA(FDevice, MCI_PLAY, MCI_NOTIFY, DWORD_PTR(&play)) == 0;
    return FPlaying;
  }

  void SetVolume(uint32_t value) override {
    if (!FDevice) return;
    TSetAudioParams audio{};
    audio.dwItem = McAudioVolume;
    audio.dwValue = value;
    mciSendCommandA(FDevice, McSetAudio, McSetAudioItemValue, DWORD_PTR(&audio));
  }

  // At or past its length; or stopped once the length has gone by since the play began:
  // Wine's MPEG device (MP3) stops at the end of a play and puts its position back to 0. A
  // device stops only so here (Close stops a device and forgets it), and a play that fails
  // early is no end.
  bool AtEnd() override {
    if (!FDevice) return false;
    DWORD position = 0, length = 0, mode = 0;
    if (!Status(MCI_STATUS_POSITION, position) || !Status(MCI_STATUS_LENGTH, length)) return false;
    if (position >= length) return true;
    const DWORD played = GetTickCount() - FPlayTick;
    return FPlaying && played + EndSlackMs >= length && Status(MCI_STATUS_MODE, mode) &&
           mode == MCI_MODE_STOP;
  }

  void Close() override {
    if (!FDevice) return;
    MCI_GENERIC_PARMS stop{};
    mciSendCommandA(FDevice, MCI_STOP, MCI_WAIT, DWORD_PTR(&stop));
    CloseRetired();
    FRetired = FDevice;
    FDevice = 0;
    FPlaying = false;
  }

private:
  void CloseRetired() {
    if (!FRetired) return;
    MCI_GENERIC_PARMS close{};
    mciSendCommandA(FRetired, MCI_CLOSE, MCI_WAIT, DWORD_PTR(&close));
    FRetired = 0;
  }

  bool Status(DWORD item, DWORD& value) {
    MCI_STATUS_PARMS status{};
    status.dwItem = item;
    if (mciSendCommandA(FDevice, MCI_STATUS, MCI_STATUS_ITEM, DWORD_PTR(&status)) != 0)
      return false;
    value = DWORD(status.dwReturn);
    return true;
  }

  HWND FWindow;
  MCIDEVICEID FDevice = 0;
  MCIDEVICEID FRetired = 0; // stopped, closed at the next Close or at the end
  uint32_t FOpened = 0;      // devices opened so far, for their aliases
  bool FPlaying = false;     // the open device was asked to play
  DWORD FPlayTick = 0;       // when
  // A play ends no sooner than its length less this after it began (the device's own clock
  // and the tick count differ by a little).
  static constexpr DWORD EndSlackMs = 250;
};
} // namespace

std::unique_ptr<ISoundOutput> CreateSoundOutput(HWND window) {
  return std::make_unique<TWin32SoundOutput>(window);
}
std::unique_ptr<IMusicOutput> CreateMusicOutput(HWND window) {
  return std::make_unique<TMciMusicOutput>(window);
}
} // namespace Platform
