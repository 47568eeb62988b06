#pragma once
// What a show meets beside its pictures, looked for the way the player looks for it among
// the files of a saver (the unpacked saver for `check`, a project's files/ for `pack`): the
// music, the sounds and object images of living pictures, and settings the settings dialog
// changes. Each problem is one line that names the file and says why.
#include <map>
#include <string>
#include <vector>

#include "core/Bitmap32.h"

class TProject;
class TQvCSetting;

// The problems of the music list `musicFile` ([Advance] MusicFile, names split by ";"):
// an entry with a folder is no file of the saver, a bare name the saver lacks is missing,
// and a file that starts as none of the music files the player plays (WAV, MIDI, MP3, WMA,
// OGG, FLAC) or is empty does not play. `folder` ends with '/'.
std::vector<std::string> MusicProblems(const std::string& musicFile, const std::string& folder);

// A file a living picture uses, by its bare name, and how ("an object image", "a sound").
struct TPictureUse {
  std::string File;
  std::string As;
};
std::vector<TPictureUse> PictureUses(const TProject& picture);

// The problems of what the loaded living picture `picture` uses, each found as the show
// finds it (where the picture names it, else among the saver's files in `folder`): a sound
// that is missing or that the show's sound cannot play (a WAV of plain PCM, 8 or 16 bits,
// mono or stereo), an object image that is missing or does not decode. Starts the objects,
// so `picture` is not to be shown afterwards.
std::vector<std::string> PictureFileProblems(TProject& picture, const std::string& folder);

// True for an image that is drawn as an area map rather than photographed: nearly all of
// its pixels grey (black, white and in between) or near an area colour, and some of them
// near an area colour.
bool LooksLikeAreaMap(const TBitmap32& image);

// A warning about the settings that the settings dialog changes when the viewer presses OK
// without touching them: a Duration outside the 10 to 999 seconds its field takes; empty
// when there is none.
std::string DialogSettingWarning(const TQvCSetting& setting);

// One picture file of a project looked at as the show takes it: why the show cannot show it
// (empty when it can), the problems of what it uses (a living picture's sounds and object
// images, among the files of `folder`), the files it uses, and whether it looks like an area
// map (a plain picture). A living picture is loaded in full. A plain picture is decoded in
// full only when `verify` asks for it; otherwise its header is read (the format, the size it
// states), and only a picture whose header does not read is decoded, for the decoder's own
// words. `areaMapLook` decodes a plain picture to see whether it looks like an area map, only
// as far as it takes to tell (a photograph tells at its first rows; without `verify`, damage
// in the rows not decoded goes unseen).
struct TShowPictureCheck {
  std::string Problem;
  std::vector<std::string> FileProblems;
  std::vector<TPictureUse> Uses;
  bool AreaMap = false;
};
TShowPictureCheck CheckShowPicture(const std::string& path, const std::string& folder,
                                   bool verify, bool areaMapLook);

// The show pictures of a project whose project.ini has no [FileList]: the `candidates` (picture
// files by name, in name order) that no living picture among them uses as an object image or
// sound, that no living-picture manifest among `names` (an .ini file with [Picture] Picture=)
// names as its Picture, AreaMap or Preview, and that do not look like an area map. The others
// are left out, each with the reason. `checks` gets the check of every candidate looked at
// (CheckShowPicture with `verify`, looking for area maps).
struct TPictureChoice {
  std::vector<std::string> Pictures;
  std::vector<std::pair<std::string, std::string>> LeftOut; // the file and why
};
TPictureChoice ChooseShowPictures(const std::string& folder, const std::vector<std::string>& names,
                                  const std::vector<std::string>& candidates,
                                  std::map<std::string, TShowPictureCheck>& checks,
                                  bool verify);
