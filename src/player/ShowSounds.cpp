/*
 * Runs a show's music and picture sounds by polling: nothing here waits or owns a timer. Music
 * moves through a list by index, opening the next file when a notification finds the current one
 * at its end. For effects, the player must be created first; loading a picture then fills one slot
 * per sound record, and each scheduling pass compares the slots' ticks with the current one.
 * Reading ahead uses only the picture and the folders, and its result is handed to the later load.
 */
#include "player/ShowSounds.h"

#include <algorithm>
#include <exception>

#include "core/Random.h"
#include "core/Text.h"
#include "picture/Project.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "player/ShowOptions.h"

std::vector<std::string> BuildMusicList(const std::string& musicFile,
                                        const std::string& tempFolder) {
  std::vector<std::string> list;
  for (const std::string& piece : SplitString(musicFile, ';')) {
    if (piece.empty()) continue;
    // A piece equal to its own bare name has no folder. The folder already ends with the
    // delimiter, so "a.mp3;;b.mp3" gives two paths in `tempFolder`.
    list.push_back(BareFileName(piece) == piece ? tempFolder + piece : piece);
  }
  return list;
}

int32_t NextMusicIndexOf(bool inOrder, int32_t index, int32_t count) {
  if (inOrder) {
    ++index;
    return index >= count ? 0 : index;
  }
  // Fewer than two files leave no other index to draw, so the loop would not end.
  if (count < 2) return 0;
  int32_t r;
  do r = Rng::Random(count);
  while (r == index);
  return r;
}

int64_t RandomSoundWait(int32_t interval, int32_t maxInterval) {
  // The bounds may come in either order, and 64 bits keep their difference from overflowing: 10
  // and 5 give a wait of 5 to 9 seconds.
  const int64_t low = std::min(interval, maxInterval), high = std::max(interval, maxInterval);
  // The span can reach 2^32 - 1, which Random takes as its unsigned 32-bit value.
  return low + int64_t(uint32_t(Rng::Random(int32_t(uint32_t(high - low)))));
}

TShowSounds::TShowSounds(Platform::ISoundOutput& effects, Platform::IMusicOutput& music,
                         TSoundFolders folders)
    : FEffects(effects), FMusic(music), FFolders(std::move(folders)) {}

TShowSounds::~TShowSounds() {
  FreeSoundEffects();
  CloseMusic();
}

void TShowSounds::CreateSoundEffects(int32_t volume) {
  SoundEffects = std::make_unique<TSoundEffect>(FEffects);
  SoundEffects->SetVolume(volume);
}

void TShowSounds::FreeSoundEffects() {
  if (!SoundEffects) return;
  // Sounds are stopped while the player still exists.
  StopSounds();
  SoundEffects.reset();
}

void TShowSounds::StartMusic(const TShowOptions& o) {
  MusicOn = o.MusicOn && !o.MusicFile.empty();
  if (!MusicOn) return;
  FMusicInOrder = o.MusicInOrder;
  FMusicVolume = o.MusicVolume;
  MusicList = BuildMusicList(o.MusicFile, FFolders.Temp);
  // Starting at -1 makes the first step land on entry 0 in order, and excludes no entry from a
  // random first draw.
  MusicIndex = -1;
  // An empty list gives index 0 here, so the list must be checked before it is indexed.
  NextMusicIndex();
  // A list without a file, or a first file that does not open, leaves the run silent.
  if (MusicList.empty()) return;
  OpenAndPlay(MusicList[size_t(MusicIndex)]);
}

void TShowSounds::NextMusicIndex() {
  MusicIndex = NextMusicIndexOf(FMusicInOrder, MusicIndex, int32_t(MusicList.size()));
}

void TShowSounds::OpenAndPlay(const std::string& file) {
  FMusicOpen = FMusic.Open(file);
  if (!FMusicOpen) return;
  // The setting is limited to 0 to 100 and passed on in tenths of a percent: 75 becomes 750.
  FMusic.SetVolume(uint32_t(std::clamp(FMusicVolume, 0, 100)) * 10);
  FMusic.Play();
}

void TShowSounds::MediaPlayerNotify() {
  // After a failed open FMusicOpen is false, so later notifications end here too.
  if (!MusicOn || !FMusicOpen || MusicList.empty() || !FMusic.AtEnd()) return;
  NextMusicIndex();
  // The finished file is closed before OpenAndPlay overwrites FMusicOpen. A list of one file
  // closes and reopens that file, which repeats it.
  CloseMusic();
  // A file that does not open stops the music.
  OpenAndPlay(MusicList[size_t(MusicIndex)]);
}

void TShowSounds::CloseMusic() {
  if (!FMusicOpen) return;
  FMusic.Close();
  FMusicOpen = false;
}

void TShowSounds::StopSounds() {
  if (!SoundEffects) return;
  SoundEffects->StopAll();
  SoundEffects->ClearSounds();
}

void TShowSounds::StopSimpleSound() {
  FEffects.StopFile();
}

namespace {
// The first of the four places where a picture's sound file lies, or "" when none has it.
std::string FindSoundFile(const std::string& name, const TSoundFolders& folders) {
  // The name as stored wins; after that only its bare file name is tried, in the temporary, shared
  // and program folders in turn.
  if (Platform::FileExists(name)) return name;
  const std::string bare = BareFileName(name);
  const std::string sounds = std::string("sounds") + Platform::PathDelimiter();
  for (const std::string& f :
       {folders.Temp + bare, folders.Shared + sounds + bare, folders.Program + sounds + bare})
    if (Platform::FileExists(f)) return f;
  return {};
}
} // namespace

TReadSounds TShowSounds::ReadPictureSounds(const TProject& picture) const {
  // One entry per record even when no file is found, so that indexes match the picture's records
  // at load time.
  TReadSounds read(size_t(std::max(picture.SoundCount(), 0)));
  for (size_t i = 0; i < read.size(); ++i) {
    read[i].File = FindSoundFile(picture.Sounds[i].FileName(), FFolders);
    if (!read[i].File.empty()) read[i].Read = Platform::ReadWholeFile(read[i].File, read[i].Bytes);
  }
  return read;
}

void TShowSounds::LoadPictureSounds(const TProject& picture, uint32_t now, TReadSounds* read) {
  // The records are copied, so scheduling does not need `picture` after this call.
  FRecords = picture.Sounds;
  FSoundCount = picture.SoundCount();
  // All slots are cleared before the early return, so no sound of the previous picture stays due.
  SoundSlots.fill(TSoundSlot());
  if (!SoundEffects) return;
  // Entries are matched by index; a read-ahead of another length is ignored and the files are
  // searched for again.
  if (read && read->size() != size_t(std::max(FSoundCount, 0))) read = nullptr;
  for (int i = 0; i < FSoundCount; ++i) {
    TSoundSlot& slot = SoundSlots[size_t(i)];
    const TSoundRecord& record = FRecords[size_t(i)];
    slot.SlotTick = now;
    TReadSound* ahead = read ? &(*read)[size_t(i)] : nullptr;
    const std::string file = ahead ? ahead->File : FindSoundFile(record.FileName(), FFolders);
    if (file.empty()) continue;
    slot.SlotActive = true;
    // Taken before AddSound, as the index its new entry will have.
    slot.SlotDevice = int32_t(SoundEffects->Files.size());
    try {
      SoundEffects->AddSound(file, ahead ? &ahead->Bytes : nullptr,
                             ahead ? ahead->Read : false);
    } catch (const std::exception&) {
      // A sound that fails to load only silences its own slot; the remaining records are still
      // tried.
      slot.SlotActive = false;
      continue;
    }
    if (record.PlayMode == 1)
      slot.SlotWait = RandomSoundWait(record.Interval, record.MaxInterval);
    else if (record.PlayMode == 2)
      slot.SlotWait = record.Interval;
  }
}

int TShowSounds::ScheduleSounds(uint32_t now) {
  if (!SoundEffects) return 0;
  int played = 0;
  for (int i = 0; i < FSoundCount; ++i) {
    TSoundSlot& slot = SoundSlots[size_t(i)];
    if (!slot.SlotActive) continue;
    // Slot and record share the index i, as LoadPictureSounds filled them.
    const TSoundRecord& record = FRecords[size_t(i)];
    // Unsigned subtraction keeps the elapsed time right across a wrap of the tick count.
    const int64_t elapsed = int64_t(uint32_t(now - slot.SlotTick) / 1000);
    switch (record.PlayMode) {
    case 0:
      // Mode 0 starts once per loaded picture, on the first pass.
      if (slot.SlotStarted) break;
      slot.SlotStarted = true;
      SoundEffects->PlaySound(slot.SlotDevice, true);
      ++played;
      break;
    case 1:
      // Elapsed time is in whole seconds, so 4999 ms does not yet meet a wait of 5.
      if (elapsed < slot.SlotWait) break;
      // The next wait counts from this pass, not from the moment the sound fell due, so a late
      // pass causes no burst of catch-up plays.
      slot.SlotTick = now;
      slot.SlotWait = RandomSoundWait(record.Interval, record.MaxInterval);
      SoundEffects->PlaySound(slot.SlotDevice, false);
      ++played;
      break;
    case 2:
      // Mode 2 repeats at a fixed interval; an Interval of 0 is due on every pass.
      if (elapsed < record.Interval) break;
      slot.SlotTick = now;
      SoundEffects->PlaySound(slot.SlotDevice, false);
      ++played;
      break;
    default:
      break;
    }
  }
  return played;
}
