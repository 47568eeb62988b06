/*
 * Reads a project's pictures, settings and UI file out of a settings container and turns them back
 * into text lines. Loading claims a set of scratch files, unpacks the container's entries into
 * them, has the picture list, the settings and the UI part each read one as an ini file, then
 * deletes the set. One table ties each section and key to a settings member; reading and printing
 * both walk it, so they agree on keys and order. The picture list keeps names and flags in two
 * parallel vectors that share an index.
 */
#include "project/QvCProject.h"

#include "core/Error.h"
#include "core/IniFile.h"
#include "core/Text.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "project/Container.h"
#include "project/TextFile.h"

// An index outside the flags, negative ones too, counts as not included, so callers need no range
// check of their own.
bool TQvCFileList::IsIncluded(int index) const {
  return index >= 0 && index < int(Included.size()) && Included[size_t(index)];
}

void TQvCFileList::SetIncluded(int index, bool included) {
  if (index >= 0 && index < int(Included.size()))
    Included[size_t(index)] = included;
}

void TQvCFileList::ReadIniFile(const std::string& path) {
  // The leading :: picks the free function; without it the name would find this member, which
  // returns nothing to pass on.
  ReadIni(::ReadIniFile(path));
}

void TQvCFileList::ReadIni(const TIniFile& ini) {
  Names = ini.ReadSection("FileList");
  Included.clear();
  // Flags are looked up by name but pushed in the order of Names, so index i means the same
  // picture in both vectors.
  for (const std::string& name : Names)
    Included.push_back(ini.ReadBool("FileList", name, false));
}

std::string TQvCSetting::AllTransitionEffects() {
  std::string all;
  for (int i = 1; i <= 169; ++i) {
    // The comma goes before every number but the first, so the list has no empty item at either
    // end.
    if (i > 1) all += ',';
    all += IntToStr(i);
  }
  return all;
}

const std::vector<TSettingKey>& SettingKeys() {
  using S = TQvCSetting;
  // Built once, on the first call, and shared by later ones. The type of the member in a row
  // decides how its value is parsed and printed. A new settings member without a row here is
  // neither read from the ini file nor printed.
  static const std::vector<TSettingKey> keys = {
      {"General", "ProductName", &S::ProductName,
       "the saver's name: the title of its configuration windows, <ScreensaverName> in their texts"},
      {"General", "Publisher", &S::Publisher,
       "<CompanyName> in the configuration windows"},
      {"General", "Website", &S::Website,
       "<Website> in the configuration windows (an http:// or https:// address)"},
      {"Default", "Stretch", &S::Stretch,
       "1: pictures are scaled to the screen; 0: shown at their own size, centred"},
      {"Default", "Proportional", &S::Proportional,
       "1: scaling keeps the pictures' proportions (black bars where they differ from the screen's)"},
      {"Default", "Sound", &S::Sound,
       "1: the sounds of living pictures play"},
      {"Default", "SoundVolume", &S::SoundVolume,
       "volume of those sounds, 0 to 100"},
      {"Default", "Random", &S::Random,
       "1: the show moves on by itself every Duration seconds; 0: the first picture stays"},
      {"Default", "Duration", &S::Duration,
       "seconds each picture is shown (the settings dialog takes 10 to 999)"},
      {"Default", "Transition", &S::Transition,
       "1: picture changes play a transition effect"},
      {"Default", "TransitionTime", &S::TransitionTime,
       "length of one transition, in milliseconds"},
      {"Default", "TransitionEffects", &S::TransitionEffects,
       "the effects to choose from, numbers 1 to 169 (lagoon transition --list names them)"},
      {"Default", "Zoom", &S::Zoom,
       "read and kept; the player does nothing with it"},
      {"Default", "LivingZoom", &S::LivingZoom,
       "read and kept; the player does nothing with it"},
      {"Default", "ZoomDuration", &S::ZoomDuration,
       "read and kept; not used"},
      {"Default", "AutoWallpaper", &S::AutoWallpaper,
       "read and kept; the player does nothing with it"},
      {"Default", "Speed", &S::Speed,
       "animation speed of living pictures, in percent"},
      {"Default", "Music", &S::Music,
       "1: the background music plays"},
      {"Default", "MusicVolume", &S::MusicVolume,
       "volume of the music, 0 to 100"},
      {"Default", "Animation", &S::Animation,
       "read and kept; the player does nothing with it"},
      {"Default", "ShowImageMode", &S::ShowImageMode,
       "order of the pictures: 1 plays [FileList] in order, 3 too; 0 and 2 choose at random"},
      {"Default", "DirectX", &S::DirectX,
       "1: frames go through DirectDraw instead of GDI"},
      {"Default", "DirectXQuality", &S::DirectXQuality,
       "DirectDraw frame size: 0 1024 x 768, 1 800 x 600, 2 640 x 480"},
      {"Default", "ShowClock", &S::ShowClock,
       "1: the analogue clock is drawn over living pictures"},
      {"Default", "ClockPos", &S::ClockPos,
       "the clock's corner: 0 top left, 1 top right, 2 bottom left, 3 bottom right"},
      {"Advance", "MusicFile", &S::MusicFile,
       "the music files, names in files/ split by ;"},
      {"Advance", "MusicMode", &S::MusicMode,
       "0 plays the music files in random order, any other value in list order"},
      {"Advance", "PreviewFile", &S::PreviewFile,
       "the JPEG drawn in the Windows preview (/P); must be in files/"},
      {"Build", "BuildMethod", &S::BuildMethod,
       "the authoring tool's build option: read and kept, not used"},
      {"Build", "BuildFileName", &S::BuildFileName,
       "the authoring tool's build option: read and kept, not used"},
      {"Build", "BuildSmallThumbs", &S::BuildSmallThumbs,
       "the authoring tool's build option: read and kept, not used"},
      {"Build", "BuildIcon", &S::BuildIcon,
       "the authoring tool's build option: read and kept, not used"},
      {"Build", "BuildInstall", &S::BuildInstall,
       "the authoring tool's build option: read and kept, not used"},
      {"Build", "CustomIcon", &S::CustomIcon,
       "the authoring tool's build option: read and kept, not used"},
  };
  return keys;
}

std::string SettingValueText(const TQvCSetting& setting, const TSettingKey& key) {
  // One overload for each type a table row can point to; std::visit picks it by the member pointer
  // held. A further type in the variant will not compile until it gets an overload here. With the
  // defaults, Duration gives "30" and Stretch gives "1".
  struct {
    const TQvCSetting& S;
    std::string operator()(std::string TQvCSetting::*f) const { return S.*f; }
    std::string operator()(int32_t TQvCSetting::*f) const { return IntToStr(S.*f); }
    std::string operator()(bool TQvCSetting::*f) const { return S.*f ? "1" : "0"; }
  } text{setting};
  return std::visit(text, key.Field);
}

void TQvCSetting::ReadIniFile(const std::string& path) {
  ReadIni(::ReadIniFile(path));
}

void TQvCSetting::ReadIni(const TIniFile& ini) {
  // The member's present value is passed as the fallback, so a fresh object keeps its defaults,
  // and a second file read into the same object changes only what it holds, apart from the two
  // fixed cases below.
  for (const TSettingKey& k : SettingKeys()) {
    if (auto* text = std::get_if<std::string TQvCSetting::*>(&k.Field)) {
      this->*(*text) = ini.ReadString(k.Section, k.Key, this->*(*text));
    } else if (auto* integer = std::get_if<int32_t TQvCSetting::*>(&k.Field)) {
      this->*(*integer) = ini.ReadInteger(k.Section, k.Key, this->*(*integer));
    } else {
      // std::get throws when the row holds another type, so a fourth type in the variant needs its
      // own branch before this one.
      bool TQvCSetting::*flag = std::get<bool TQvCSetting::*>(k.Field);
      // These two fall back to fixed values, whatever the field held.
      bool fallback = flag == &TQvCSetting::BuildSmallThumbs ? true
                      : flag == &TQvCSetting::CustomIcon     ? false
                                                             : this->*flag;
      this->*flag = ini.ReadBool(k.Section, k.Key, fallback);
    }
  }
}

void TUISetting::ReadIniFile(const std::string& path) {
  ReadIni(::ReadIniFile(path));
}

void TUISetting::ReadIni(const TIniFile& ini) {
  // The fallback is empty rather than the present value: unlike most settings, a missing key
  // clears a path read earlier.
  UIFile = ini.ReadString("UI", "UIFile", "");
}

std::string ScratchFileName(const std::string& containerPath, int k, int set) {
  std::string name = BareFileName(containerPath);
  size_t dot = name.rfind('.');
  // The dot stays in the head: "QvC.res" with k 2 and set 1 gives "QvQvC.1~2.tmp". A name without
  // a dot contributes nothing, which leaves "Qv~2.tmp" for set 0.
  std::string head = dot == std::string::npos ? std::string() : name.substr(0, dot + 1);
  return Platform::TempPath() + "Qv" + head + (set ? IntToStr(set) : "") + "~" + IntToStr(k) +
         ".tmp";
}

namespace {
// Claims the first free set of scratch names by creating its file 1; a set whose file 1 exists
// is another run's (or a crashed run's leftover) and is left alone. Empty when no set can be
// claimed.
std::vector<std::string> ClaimScratchFiles(const std::string& containerPath) {
  // The ninth such failure gives up instead of trying all 10000 sets; a file 1 that exists does
  // not count.
  int refusals = 0; // failures with no file in the way: the folder may not be writable
  for (int set = 0; set < 10000; ++set) {
    std::string first = ScratchFileName(containerPath, 1, set);
    // Opening with CreateNew makes the test and the claim one step, so two runs cannot both win
    // the same set.
    if (!Platform::TFile::Open(first, Platform::TFile::TMode::CreateNew)) {
      // No file in the way: the folder refuses files, or that set was given up just now.
      if (!Platform::FileExists(first) && ++refusals > 8) return {};
      continue;
    }
    // File k sits at index k - 1, the order in which the container's entries are unpacked.
    std::vector<std::string> scratch{first};
    for (int k = 2; k <= 4; ++k) {
      scratch.push_back(ScratchFileName(containerPath, k, set));
      // Leftovers of a crashed run must not be read as this project's settings.
      Platform::DeleteFile(scratch.back());
    }
    return scratch;
  }
  return {};
}
} // namespace

void TQvCProject::LoadFromContainer(const std::string& path) {
  std::vector<std::string> scratch = ClaimScratchFiles(path);
  if (scratch.empty()) return;
  TContainerInfo info = FindContainer(path);
  // A missing marker counts as zero entries: neither extraction runs, and the reads below meet an
  // empty file 1 and no files 2 and 3.
  int32_t count = info.Found ? info.Count : 0;
  // File 1 last: it holds the claim on the set.
  auto release = [&] {
    // Once file 1 is gone another run may claim the same names, and deleting the others after that
    // could remove files it has just unpacked.
    for (int k = 3; k >= 0; --k) Platform::DeleteFile(scratch[size_t(k)]);
  };
  try {
    if (count == 3) ExtractEntries(path, {scratch[0], scratch[1], scratch[2]});
    // The fourth entry gets a target of its own but is not read here; it is deleted with the rest.
    if (count == 4) ExtractEntries(path, scratch);
  } catch (const EWriteError&) {
    // The extraction leaves its partial files to the caller. No part of the project has been read
    // yet, so it keeps its earlier values when the error passes on.
    release();
    throw;
  }
  FileList.ReadIniFile(scratch[0]);
  Setting.ReadIniFile(scratch[1]);
  UI.ReadIniFile(scratch[2]);
  release();
}

std::vector<std::string> DescribeProject(const TQvCProject& project) {
  std::vector<std::string> lines;
  for (const TSettingKey& k : SettingKeys())
    lines.push_back(std::string(k.Section) + "." + k.Key + "=" +
                    SettingValueText(project.Setting, k));
  const TQvCFileList& files = project.FileList;
  // Pictures are numbered from 0: a first picture "a.jpg" that takes part gives
  // "FileList.0=a.jpg,TRUE".
  for (int i = 0; i < files.Count(); ++i)
    lines.push_back("FileList." + IntToStr(i) + "=" + files.Names[size_t(i)] + "," +
                    (files.IsIncluded(i) ? "TRUE" : "FALSE"));
  lines.push_back("UI.UIFile=" + project.UI.UIFile);
  return lines;
}
