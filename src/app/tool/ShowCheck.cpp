/*
 * Judges what a show would do with its pictures, sounds, object images and music, and picks the
 * pictures for a show that has no list of its own. CheckShowPicture examines one picture, taking
 * the cheapest route that answers the question: header, first rows, or a full load.
 * ChooseShowPictures runs it on every candidate, gathers what manifests and living pictures use,
 * and only then sorts the candidates into shown and left out. Problems come back as text for the
 * caller to print. Folder arguments must end with a slash, because file names are appended to them
 * directly.
 */
#include "app/tool/ShowCheck.h"

#include "app/tool/SaverCheck.h"
#include "core/IniFile.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/ImageHeader.h"
#include "core/Text.h"
#include "picture/PictureFile.h"
#include "picture/AreaMap.h"
#include "picture/Project.h"
#include "picture/objects/AnimImgObject.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "player/ShowSounds.h"
#include "project/QvCProject.h"
#include "sound/WaveFile.h"

namespace {
// The kind of music file that `data` starts as, or nullptr.
const char* MusicKind(const std::string& data) {
  // The length is tested first, so data shorter than a signature is no match and nothing is read
  // past its end.
  auto starts = [&](size_t at, const char* bytes, size_t n) {
    return data.size() >= at + n && std::memcmp(data.data() + at, bytes, n) == 0;
  };
  // WAV and RMID files both start with RIFF; the four bytes at 8 tell them apart.
  if (starts(0, "RIFF", 4) && starts(8, "WAVE", 4)) return "WAV";
  if (starts(0, "MThd", 4) || (starts(0, "RIFF", 4) && starts(8, "RMID", 4))) return "MIDI";
  if (starts(0, "ID3", 3)) return "MP3";
  // An MP3 without an ID3 tag starts with a frame header, whose first 11 bits are set: FF FB
  // passes, since FB & E0 is E0.
  if (data.size() >= 2 && uint8_t(data[0]) == 0xFF && (uint8_t(data[1]) & 0xE0) == 0xE0)
    return "MP3";
  if (starts(0, "\x30\x26\xB2\x75\x8E\x66\xCF\x11", 8)) return "WMA";
  if (starts(0, "OggS", 4)) return "OGG";
  if (starts(0, "fLaC", 4)) return "FLAC";
  return nullptr;
}

// Where the show finds a file a living picture names: as named, else among the saver's files.
std::string FindInSaver(const std::string& name, const std::string& folder) {
  // The name as it stands wins over the saver's own copy. An empty result means that neither
  // exists.
  if (!name.empty() && Platform::FileExists(name)) return name;
  const std::string bare = BareFileName(name);
  if (!bare.empty() && Platform::FileExists(folder + bare)) return folder + bare;
  return {};
}

// Near means that red, green and blue each differ by at most 96 from the same area colour; alpha
// is ignored. A channel of 255 in the area colour thus accepts 159 to 255. Code 0 is not compared.
bool NearAreaColour(TColor32 p) {
  for (int code = 1; code < AreaCodes; ++code) {
    const TColor32 a = AreaColorOfCode(code);
    bool near = true;
    for (int shift : {0, 8, 16})
      near = near && std::abs(int((p >> shift) & 0xFF) - int((a >> shift) & 0xFF)) <= 96;
    if (near) return true;
  }
  return false;
}

// LooksLikeAreaMap's count, row by row: nearly all pixels (98 in 100) grey or near an area
// colour, and some (1 in 100) near an area colour. Once more than 2 in 100 pixels of the
// whole are neither, no rest can make the picture one.
class TAreaMapCount {
public:
  // Takes the pixel count of the whole picture, not of the rows seen so far, since Add judges
  // against the whole.
  explicit TAreaMapCount(size_t pixels) : Total(pixels) {}
  // False once the picture cannot look like an area map any more.
  bool Add(const TColor32* row, int width) {
    for (int x = 0; x < width; ++x) {
      const TColor32 p = row[x];
      const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
      // A pixel is grey when its channels lie within 24 of each other: (100, 110, 120) is, (100,
      // 110, 130) is not and goes on to the area colours. Each pixel is counted once, grey first.
      if (std::max({r, g, b}) - std::min({r, g, b}) <= 24)
        ++Grey;
      else if (NearAreaColour(p))
        ++Area;
      else
        ++Other;
    }
    // In a picture of 10000 pixels the 200th stray pixel is still accepted and the 201st decides
    // against it. Multiplying avoids the rounding of a division.
    return Other * 100 <= Total * 2;
  }
  bool LooksLikeAreaMap() const {
    // Of 10000 pixels at least 100 must be near an area colour, so a purely grey picture is no
    // map. The test of Total is needed because the other two hold for an empty picture.
    return Total > 0 && Area * 100 >= Total && (Grey + Area) * 100 >= Total * 98;
  }

private:
  size_t Total, Grey = 0, Area = 0, Other = 0;
};

// The first `count` bytes of a file (fewer when it is shorter or cannot be read).
std::string FileStart(const std::string& path, size_t count) {
  std::string data(count, '\0');
  size_t got = 0;
  if (auto f = Platform::TFile::Open(path, Platform::TFile::TMode::Read))
    while (got < count) {
      // A read may give fewer bytes than asked for, so it is repeated until the count is reached
      // or nothing more comes.
      const size_t n = f->Read(data.data() + got, count - got);
      if (n == 0) break;
      got += n;
    }
  // Cuts off the zero bytes that were never filled, so callers see the true length and an
  // unreadable file gives an empty string.
  data.resize(got);
  return data;
}

// Enough of a picture file for its header: a JPEG's frame header follows its application
// markers (an EXIF thumbnail among them), each at most 64 KB.
constexpr size_t HeaderBytes = size_t(1) << 20;

} // namespace

std::vector<std::string> MusicProblems(const std::string& musicFile, const std::string& folder) {
  std::vector<std::string> problems;
  for (const std::string& path : BuildMusicList(musicFile, folder)) {
    const std::string name = path.starts_with(folder) ? path.substr(folder.size()) : path;
    // A path outside the folder is reported without being opened, since finding it on this machine
    // says nothing about the viewer's.
    if (!path.starts_with(folder)) {
      problems.push_back("music " + name + " is not in the saver: it names a folder, and plays "
                                           "only on a machine that has that file");
      continue;
    }
    // Its first bytes tell its kind.
    if (!Platform::FileExists(path) || !Platform::TFile::Open(path, Platform::TFile::TMode::Read)) {
      problems.push_back("music " + name + " ([Advance] MusicFile) is not in the saver");
      continue;
    }
    // 16 bytes are enough: MusicKind looks no further than the first 12.
    const std::string data = FileStart(path, 16);
    if (data.empty()) {
      problems.push_back("music " + name + " is empty");
      continue;
    }
    if (!MusicKind(data))
      problems.push_back("music " + name + " does not play: it starts as none of the music "
                                           "files the player plays (WAV, MIDI, MP3, WMA, OGG, "
                                           "FLAC)");
  }
  return problems;
}

// Gives bare names, without folders, because ChooseShowPictures compares them with the names of
// the candidates.
std::vector<TPictureUse> PictureUses(const TProject& picture) {
  std::vector<TPictureUse> uses;
  for (int i = 0; i < picture.SoundCount(); ++i)
    uses.push_back({BareFileName(picture.Sounds[size_t(i)].FileName()), "a sound"});
  for (int i = 0; i < picture.Objects.Count(); ++i)
    uses.push_back({BareFileName(picture.Objects.Item(i).Settings().Filename), "an object image"});
  return uses;
}

// Changes the picture it is given: image objects get the path that was found and new bounds, and
// are started and stopped. The caller should not count on their earlier settings afterwards.
std::vector<std::string> PictureFileProblems(TProject& picture, const std::string& folder) {
  std::vector<std::string> problems;
  for (int i = 0; i < picture.SoundCount(); ++i) {
    const std::string name = picture.Sounds[size_t(i)].FileName();
    const std::string what = "sound " + IntToStr(i) + " " + BareFileName(name);
    const std::string path = FindInSaver(name, folder);
    // `error` stays empty when the file could not even be read, which is how the message below
    // tells that from a sound ParseWave refuses.
    std::string data, error;
    TWaveSound sound;
    if (path.empty())
      problems.push_back(what + " is not in the saver: the show plays it only where the "
                                "viewer's machine has it (Kestrix\\Common\\sounds\\, or sounds\\ "
                                "beside the saver)");
    else if (!Platform::ReadWholeFile(path, data) || !ParseWave(data, sound, error))
      problems.push_back(what + " does not play: " +
                         (error.empty() ? std::string("it cannot be read") : error) +
                         "; a sound is a WAV file of plain PCM, 8 or 16 bits, mono or stereo");
  }
  for (int i = 0; i < picture.Objects.Count(); ++i) {
    TAnimObject& object = picture.Objects.Item(i);
    const std::string name = object.Settings().Filename;
    const std::string what = "object " + IntToStr(object.Index()) + " " + BareFileName(name);
    const std::string path = FindInSaver(name, folder);
    if (path.empty()) {
      problems.push_back(what + " is not in the saver: the object shows only where the "
                                "viewer's machine has its image (Kestrix\\Common\\images\\)");
      continue;
    }
    // Started as the show starts it, from the file found.
    auto* image = dynamic_cast<TAnimImgObject*>(&object);
    if (!image) continue;
    // The file name and the bounds must be set before Start. Both sizes are the picture's own, so
    // nothing is scaled.
    image->SetFileName(path);
    image->SetBounds(picture.Picture.Width(), picture.Picture.Height(), picture.Picture.Width(),
                     picture.Picture.Height());
    image->Start();
    // Taken while the object is started; an empty image means that nothing would show.
    const bool shown = !image->CurrentImage().Empty();
    image->Stop();
    if (shown) continue;
    std::string error;
    // Decoded once more only to learn the reason. If the decoder succeeds here, the file itself
    // reads, so the message names what else keeps it from showing.
    if (object.Kind() == TObjectKind::Gif) {
      Platform::TGifData gif;
      if (Platform::DecodeGifFile(path, gif, error)) error = "it holds no frame that shows";
    } else {
      TBitmap32 decoded;
      if (Platform::DecodeImageFile(path, decoded, error))
        error = "it is larger than the 4096 pixels a side an image object may have";
    }
    problems.push_back(what + " does not decode: " + error);
  }
  return problems;
}

bool LooksLikeAreaMap(const TBitmap32& image) {
  TAreaMapCount count(image.PixelCount());
  // Add's early verdict can be ignored: the stray pixels only grow in number, so the final count
  // agrees with it.
  for (int y = 0; y < image.Height(); ++y) count.Add(image.Row(y), image.Width());
  return count.LooksLikeAreaMap();
}

std::string DialogSettingWarning(const TQvCSetting& setting) {
  const int32_t d = setting.Duration;
  // Durations of 10 to 999 need no warning. Outside that the nearer end is quoted: 5 gives 10 and
  // 1200 gives 999.
  if (d >= 10 && d <= 999) return {};
  const int32_t shown = d < 10 ? 10 : 999;
  return "[Default] Duration=" + IntToStr(d) + ": the settings dialog's field takes 10 to 999 "
         "seconds, so it shows " + IntToStr(shown) + " and OK stores " + IntToStr(shown) +
         " for the viewer, even untouched";
}

// With `verify` the file is always decoded or loaded in full. Without it, a plain picture is
// settled by its header, or by its rows when `areaMapLook` asks for them; whatever these cannot
// settle falls through to the full check.
TShowPictureCheck CheckShowPicture(const std::string& path, const std::string& folder,
                                   bool verify, bool areaMapLook) {
  TShowPictureCheck check;
  if (!verify && ShowsAsPlainPicture(path)) {
    // The format and size its header states; one that does not read is decoded below, so
    // that the message is the decoder's.
    const std::string head = FileStart(path, HeaderBytes);
    int64_t width = 0, height = 0;
    // The header can only answer when no area-map look is wanted, as that needs pixels.
    if (HasImageSignature(head.data(), head.size()) &&
        ReadImageHeaderSize(head.data(), head.size(), width, height) &&
        CheckImageHeader(head.data(), head.size()).empty() && !areaMapLook)
      return check;
  }
  if (!verify && areaMapLook && ShowsAsPlainPicture(path)) {
    // Decoded only as far as it takes to tell: most photographs tell at their first rows.
    std::string error;
    // The size is not known until the first row arrives, so the real counter replaces this one at
    // y == 0.
    TAreaMapCount count(0);
    const bool decided = Platform::DecodeImageFileRows(
        path,
        [&](int y, const TColor32* pixels, int width, int height) {
          if (y == 0) count = TAreaMapCount(size_t(width) * size_t(height));
          return count.Add(pixels, width);
        },
        error);
    // A picture given up early is never reported as a map: with more than 2 in 100 pixels stray,
    // the rest cannot reach 98.
    check.AreaMap = decided && count.LooksLikeAreaMap();
    if (decided) return check;
  }
  TBitmap32 plain;
  TProject living;
  check.Problem = PictureProblem(path, &plain, &living);
  if (!check.Problem.empty()) return check;
  // Loaded tells which of the two PictureProblem filled. The uses are read first, before
  // PictureFileProblems changes the objects' file names.
  if (living.Loaded) {
    check.Uses = PictureUses(living);
    check.FileProblems = PictureFileProblems(living, folder);
  } else if (areaMapLook) {
    check.AreaMap = LooksLikeAreaMap(plain);
  }
  return check;
}

// Works in two passes, because a candidate may be used by a picture that comes later in the list.
// `checks` is filled for every candidate and stays with the caller.
TPictureChoice ChooseShowPictures(const std::string& folder, const std::vector<std::string>& names,
                                  const std::vector<std::string>& candidates,
                                  std::map<std::string, TShowPictureCheck>& checks,
                                  bool verify) {
  // What each file is used as, by whom; the first use found is named.
  std::map<std::string, std::string> used;
  auto use = [&](const std::string& file, const std::string& why) {
    // Names match without regard to case, but the entry is stored under the candidate's own
    // spelling, which the lookup below relies on. emplace keeps the first reason found.
    for (const std::string& c : candidates)
      if (SameText(c, file)) used.emplace(c, why);
  };
  for (const std::string& n : names) {
    // Without a dot rfind gives npos, which substr would throw on; min turns it into the length,
    // and the extension is empty.
    if (!SameText(n.substr(std::min(n.size(), n.rfind('.'))), ".ini")) continue;
    std::string text;
    if (!Platform::ReadWholeFile(folder + n, text)) continue;
    const TIniFile manifest = TIniFile::FromText(text);
    // An .ini file without a Picture key in [Picture] is no manifest and leaves nothing out.
    if (manifest.ReadString("Picture", "Picture", "").empty()) continue;
    for (const char* key : {"Picture", "AreaMap", "Preview"}) {
      const std::string file = BareFileName(manifest.ReadString("Picture", key, ""));
      if (!file.empty()) use(file, "the manifest " + n + " names it as its " + key);
    }
  }
  for (const std::string& c : candidates) {
    const TShowPictureCheck& check =
        checks.emplace(c, CheckShowPicture(folder + c, folder, verify, true)).first->second;
    // A picture that names itself is not counted as used, or it would drop itself from the show.
    for (const TPictureUse& u : check.Uses)
      if (!SameText(u.File, c)) use(u.File, c + " uses it as " + u.As);
  }
  // The order of the candidates is kept. One with a Problem is still chosen; the caller finds the
  // message in `checks`.
  TPictureChoice choice;
  for (const std::string& c : candidates) {
    // Being used goes before the look: an area map that a manifest names is reported with the
    // manifest as the reason.
    auto it = used.find(c);
    if (it != used.end())
      choice.LeftOut.push_back(*it);
    else if (checks[c].AreaMap)
      choice.LeftOut.push_back({c, "it looks like an area map (only area colours and greys)"});
    else
      choice.Pictures.push_back(c);
  }
  return choice;
}
