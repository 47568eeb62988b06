// lagoon make-picture: writes a living-picture file from images and a manifest.
#include <algorithm>
#include <cstdlib>
#include <cstdio>

#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "app/tool/IniCheck.h"
#include "core/Error.h"
#include "core/IniFile.h"
#include "core/Text.h"
#include "picture/AreaMap.h"
#include "picture/PictureFormat.h"
#include "picture/PictureWriter.h"
#include "picture/Resample.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/posix/ImageFiles.h"

namespace {
const char* const Help =
    "usage: lagoon make-picture MANIFEST.ini -o OUT.qvp\n"
    "\n"
    "Writes a living picture from a photograph, an area map and a manifest. Sections and keys:\n"
    "  [Picture]         Picture, AreaMap, Preview, PreviewWidth, Title, Description,\n"
    "                    LegacySound, Quality, BaseWaveCount, ExtraWaveCount, Tail\n"
    "  [Wave0]..[Wave7]  Amplitude, WaveCount, PhaseSpeed, Direction, Sway, Waving,\n"
    "                    Perspective, Cycle, Jitter, Reflection ([Wave0] drives area colour 1)\n"
    "  [Weather]         Kind, Amount, FallSpeed, SizeOrAngle, DropLength, Opacity\n"
    "  [Sound0]..[Sound7] File, PlayMode, Interval, MaxInterval\n"
    "  [Objects]         File (the object text)     [Build] Text\n"
    "Area colours (RGB): 1 0000FF, 2 FF00FF, 3 FF0000, 4 FFFF00, 5 00FF00, 6 00FFFF; a pixel\n"
    "within 96 of one in each channel counts as that area; a map of another size is scaled.\n"
    "Unknown sections and keys and values that are no integer are refused, by line, and so is\n"
    "an OUT.qvp that is one of the picture's inputs; values outside the ranges the README\n"
    "gives (FallSpeed 0 to 20, ...) and snow or rain without an Amount are warned about, by\n"
    "line. Prints the pixels of each area. What each key means: README.md, \"A living-picture\n"
    "manifest\".\n";

// The slash is kept, so a name can be appended directly: "a/b/m.ini" gives "a/b/", and "m.ini"
// gives an empty string, which leaves names relative to the current folder.
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Paths in the manifest are relative to the manifest's folder, not to the current one: "pics/" and
// "sea.jpg" give "pics/sea.jpg". An empty path stays empty, so callers can still tell that a key
// was not given.
std::string Resolve(const std::string& base, const std::string& path) {
  return path.empty() || path[0] == '/' ? path : base + path;
}

// The word in `what` names the image's part in the message. A failure is thrown, so callers use
// the result without a test.
TBitmap32 LoadImage(const std::string& path, const char* what) {
  TBitmap32 image;
  std::string error;
  if (!Platform::DecodeImageFile(path, image, error))
    throw EError(std::string("cannot read the ") + what + " " + path + ": " + error);
  return image;
}

// A JPEG file goes in as it is; other images are encoded.
std::string JpegOf(const std::string& path, const TBitmap32& image, int quality) {
  // FF D8 are the bytes every JPEG file starts with. They are compared as uint8_t, because a
  // signed char holding FF would be -1 and never equal 0xFF. The quality matters only for images
  // that are encoded here, not for a JPEG taken over as it is.
  std::string data, error;
  if (Platform::ReadWholeFile(path, data) && data.size() > 2 && uint8_t(data[0]) == 0xFF &&
      uint8_t(data[1]) == 0xD8)
    return data;
  if (!Platform::EncodeJpeg(image, quality, data, error))
    throw EError("cannot encode " + path + ": " + error);
  return data;
}

// Serves the preview made from the picture, which has no file of its own whose bytes could be
// taken over.
std::string EncodeJpegOrFail(const TBitmap32& image, int quality) {
  std::string data, error;
  if (!Platform::EncodeJpeg(image, quality, data, error))
    throw EError("cannot encode the preview: " + error);
  return data;
}

// The area map as drawn, antialiased brush edges and all: every pixel whose red, green and
// blue each lie within AreaColorTolerance of an area colour becomes that colour, every other
// pixel no water. Alpha is not compared.
constexpr int AreaColorTolerance = 96;

// Works in place on the map. Red 40, green 30, blue 200 differs from 0000FF by 40, 30 and 55 and
// becomes area 1; red 128, green 0, blue 255 is 128 from blue and 127 from magenta in the red
// channel and becomes no water.
void SnapToAreaColors(TBitmap32& areas) {
  for (size_t i = 0; i < areas.PixelCount(); ++i) {
    const TColor32 p = areas.Bits()[i];
    TColor32 snapped = 0;
    // At most one colour can match, so the order of the codes does not matter: two area colours
    // differ by 255 in at least one channel, and a pixel within 96 of both could bridge only 192.
    for (int code = 1; code < AreaCodes; ++code) {
      const TColor32 a = AreaColorOfCode(code);
      bool near = true;
      for (int shift : {0, 8, 16})
        near = near && std::abs(int((p >> shift) & 0xFF) - int((a >> shift) & 0xFF)) <=
                           AreaColorTolerance;
      if (near) snapped = a;
    }
    areas.Bits()[i] = snapped;
  }
}

// The record's named fields from the manifest section, each defaulting to the table's value.
template <class TRecord, size_t N>
void ReadFields(const TIniFile& ini, const std::string& section, TRecord& record,
                const TRecordField<TRecord> (&fields)[N]) {
  // Every field with a key is set, whether the manifest gives it or not: a missing text becomes
  // empty, a missing integer the table's default. What the record held before survives only in
  // rows without a key.
  for (const TRecordField<TRecord>& f : fields) {
    if (!f.Key) continue;
    if (f.IsText())
      f.SetText(record, ini.ReadString(section, f.Key, ""));
    else
      f.SetInt(record, ini.ReadInteger(section, f.Key, f.Default));
  }
}

// The keys of [Picture], [Objects] and [Build] beside the record sections of the tables.
struct TPlainKey {
  // Section and Key are compared with SameText; Kind decides whether CheckIniText demands an
  // integer.
  const char* Section;
  const char* Key;
  TIniKeyKind Kind;
};
// A key that Run reads from these sections needs a row here, or CheckIniText refuses the manifests
// that use it. Tail is listed as an integer although ReadBool reads it, so it has to be written as
// a number.
constexpr TPlainKey PlainKeys[] = {
    {"Picture", "Picture", TIniKeyKind::Text},
    {"Picture", "Preview", TIniKeyKind::Text},
    {"Picture", "PreviewWidth", TIniKeyKind::Integer},
    {"Picture", "AreaMap", TIniKeyKind::Text},
    {"Picture", "Title", TIniKeyKind::Text},
    {"Picture", "Description", TIniKeyKind::Text},
    {"Picture", "LegacySound", TIniKeyKind::Text},
    {"Picture", "Quality", TIniKeyKind::Integer},
    {"Picture", "BaseWaveCount", TIniKeyKind::Integer},
    {"Picture", "ExtraWaveCount", TIniKeyKind::Integer},
    {"Picture", "Tail", TIniKeyKind::Integer},
    {"Objects", "File", TIniKeyKind::Text},
    {"Build", "Text", TIniKeyKind::Text},
};

// The first function tells which sections are known, the second gives the kind of a key. Both must
// accept the same sections, for a section known only to the first would have each of its keys
// reported as unknown.
const TIniSchema ManifestSchema = {
    [](const std::string& section) {
      if (IsNumberedSection(section, "Wave", WaveSlots) ||
          IsNumberedSection(section, "Sound", SoundSlots) || SameText(section, "Weather"))
        return true;
      // A section counts as known as soon as one row names it, so a new plain section needs only
      // its rows in PlainKeys.
      for (const TPlainKey& k : PlainKeys)
        if (SameText(section, k.Section)) return true;
      return false;
    },
    [](const std::string& section, const std::string& key) {
      // The number in the section name only has to be in range; all wave sections share one field
      // table, and so do all sound sections.
      if (IsNumberedSection(section, "Wave", WaveSlots)) return FieldKind(WaveFields, key);
      if (IsNumberedSection(section, "Sound", SoundSlots)) return FieldKind(SoundFields, key);
      if (SameText(section, "Weather")) return FieldKind(WeatherFields, key);
      for (const TPlainKey& k : PlainKeys)
        if (SameText(section, k.Section) && SameText(key, k.Key)) return k.Kind;
      return TIniKeyKind::Unknown;
    },
};

// The files a manifest names that the picture is read from; a null key stands for the
// manifest itself.
constexpr std::pair<const char*, const char*> InputKeys[] = {
    {"Picture", nullptr},   {"Picture", "Picture"}, {"Picture", "Preview"},
    {"Picture", "AreaMap"}, {"Objects", "File"},
};

// The names the player shows as plain pictures, and the other image files the tool reads.
bool IsImageName(const std::string& path) {
  // The extension is compared in capitals, so out.Png counts as an image too. A name without a dot
  // gives an empty extension and matches none.
  const size_t dot = path.rfind('.');
  const std::string ext = UpperCase(dot == std::string::npos ? std::string() : path.substr(dot));
  for (const char* e : {".JPG", ".JPEG", ".BMP", ".GIF", ".PNG"})
    if (ext == e) return true;
  return false;
}

// The values the player takes but that mean nothing or not what was meant, by line: outside
// the ranges of the field tables, and weather that has nothing to fall.
void WarnOfValuesOutOfRange(const std::string& path, const std::string& manifest,
                            const TIniFile& ini) {
  // The messages come back as "line N: ..." without a file name, so the manifest's path is put in
  // front. These are warnings only, and the picture is still written.
  for (const std::string& p :
       CheckIniRanges(manifest, [](const std::string& section, const std::string& key) {
         if (IsNumberedSection(section, "Wave", WaveSlots)) return FieldRange(WaveFields, key);
         if (IsNumberedSection(section, "Sound", SoundSlots)) return FieldRange(SoundFields, key);
         if (SameText(section, "Weather")) return FieldRange(WeatherFields, key);
         // Keys outside the three kinds of record sections have no range, so a Quality or
         // PreviewWidth gets no warning here.
         return std::optional<TIniRange>();
       }))
    Warn(path + " " + p + " (README.md, \"A living-picture manifest\")");
  // A Kind or Amount that is not given reads as 0, so a manifest without weather stays silent,
  // while Kind=1 alone is warned about.
  const int32_t kind = ini.ReadInteger("Weather", "Kind", 0);
  if ((kind == 1 || kind == 2) && ini.ReadInteger("Weather", "Amount", 0) <= 0)
    Warn(path + " line " + IntToStr(IniKeyLine(manifest, "Weather", "Kind")) + ": Kind=" +
         IntToStr(kind) + " in [Weather] asks for " + (kind == 1 ? "snow" : "rain") +
         ", but Amount is 0: nothing falls (Amount 1 to 1000 gives the " +
         (kind == 1 ? "flakes" : "drops") + ")");
}

// Everything that can refuse the manifest or its files comes before the single write near the end,
// so a failed run has not begun to write the output. The content is gathered in c on the way and
// encoded in one go.
int Run(const std::vector<std::string>& argv) {
  if (HelpAsked(argv, Help)) return 0;
  TArgs args(argv, {"-o"});
  // The positional arguments and -o are checked together, so the message names the first part that
  // is missing.
  if (const std::string p = ArgumentProblem("make-picture", args.Positional(), {"MANIFEST.ini"},
                                            "OUT.qvp", args.Has("-o"));
      !p.empty())
    return Fail(p);
  const std::string manifestPath = args.Positional()[0];
  if (Platform::DirectoryExists(manifestPath))
    return Fail(manifestPath + " is a folder, not a manifest");
  if (!Platform::FileExists(manifestPath)) return Fail("no manifest " + manifestPath);
  std::string manifest;
  if (!Platform::ReadWholeFile(manifestPath, manifest)) return Fail("cannot read " + manifestPath);
  // The manifest is this tool's own format: what its reader does not know is a mistake.
  if (const auto problems = CheckIniText(manifest, ManifestSchema); !problems.empty()) {
    // Fail is used here only to print; its result is dropped so that all problems are listed in
    // one run before the command ends with status 1.
    for (const std::string& p : problems) Fail(manifestPath + " " + p);
    return 1;
  }
  const TIniFile ini = TIniFile::FromText(manifest);
  const std::string base = FolderOf(manifestPath);
  const std::string out = args.Get("-o");
  // Nothing the picture is made from may be written over by it.
  for (const auto& [section, key] : InputKeys) {
    // A key the manifest leaves out gives an empty path and is skipped. The manifest's own row has
    // a null key and uses its path as given on the command line, which is not relative to base.
    const std::string input = key ? Resolve(base, ini.ReadString(section, key, "")) : manifestPath;
    if (!input.empty() && SameFile(out, input))
      return Fail(out + " is " +
                  (key ? "the " + std::string(key) + " that the manifest names"
                       : std::string("the manifest")) +
                  ", an input of the picture; write the picture elsewhere");
  }
  // Only a warning: the file is written under the name that was asked for.
  if (IsImageName(out))
    Warn(out + " is named as an image, but a living picture is no image: the player takes a "
               "file of that name for a plain picture (name it .qvp)");
  WarnOfValuesOutOfRange(manifestPath, manifest, ini);

  TPictureContent c;
  const char* const P = "Picture";
  c.Title = ini.ReadString(P, "Title", "");
  c.Description = ini.ReadString(P, "Description", "");
  c.LegacySound = ini.ReadString(P, "LegacySound", "");
  c.BaseWaveCount = ini.ReadInteger(P, "BaseWaveCount", 4);
  c.ExtraWaveCount = ini.ReadInteger(P, "ExtraWaveCount", 4);
  c.HasTail = ini.ReadBool(P, "Tail", true);
  // One quality serves both the picture and the preview, as far as they are encoded here.
  const int quality = ini.ReadInteger(P, "Quality", 90);

  const std::string picturePath = Resolve(base, ini.ReadString(P, "Picture", ""));
  // Picture is the one input a manifest must name; without Preview, AreaMap or Objects the command
  // goes on.
  if (picturePath.empty()) return Fail("the manifest names no Picture= in [Picture]");
  const TBitmap32 picture = LoadImage(picturePath, "picture");
  // The size is checked before the picture is encoded and before its width is used as a divisor
  // for the preview.
  CheckPictureSize(picture.Width(), picture.Height(), "picture");
  c.PictureImage = JpegOf(picturePath, picture, quality);

  const std::string previewPath = Resolve(base, ini.ReadString(P, "Preview", ""));
  if (!previewPath.empty()) {
    // A preview with a file of its own keeps its own size; PreviewWidth applies only to the one
    // made from the picture.
    c.PreviewImage = JpegOf(previewPath, LoadImage(previewPath, "preview"), quality);
  } else {
    // The width is held between 1 and the picture's own, so the preview is never wider than the
    // picture, and zero or a negative PreviewWidth gives 1.
    int w = std::max(1, std::min(ini.ReadInteger(P, "PreviewWidth", 160), picture.Width()));
    // The height keeps the proportions, rounded to nearest by adding half the divisor: 1000x667 at
    // width 160 gives (106720 + 500) / 1000 = 107. The product is taken in 64 bits so that it
    // cannot overflow an int. A very flat picture would round to 0 and gets 1: 4000x10 gives 3600
    // / 4000.
    int h =
        std::max(1, int((int64_t(picture.Height()) * w + picture.Width() / 2) / picture.Width()));
    TBitmap32 preview(w, h);
    StretchLanczos(picture, preview);
    c.PreviewImage = EncodeJpegOrFail(preview, quality);
  }

  const std::string areaPath = Resolve(base, ini.ReadString(P, "AreaMap", ""));
  // The map starts at the picture's size with all pixels 0, so without an AreaMap the picture
  // simply has no water.
  TBitmap32 areas(picture.Width(), picture.Height(), 0);
  if (!areaPath.empty()) {
    TBitmap32 drawn = LoadImage(areaPath, "area map");
    if (drawn.Width() != picture.Width() || drawn.Height() != picture.Height()) {
      std::fprintf(stderr,
                   "lagoon: the area map is %dx%d, the picture %dx%d: the map is scaled to the "
                   "picture (nearest neighbour)\n",
                   drawn.Width(), drawn.Height(), picture.Width(), picture.Height());
      // Nearest neighbour copies drawn pixels and mixes none, so scaling brings in no colours
      // between two areas.
      StretchNearest(drawn, areas);
    } else {
      areas = std::move(drawn);
    }
    // Snapping comes after scaling and before counting and encoding, so the printed counts
    // describe exactly the map that is stored.
    SnapToAreaColors(areas);
  }
  // Index 0 counts the pixels of no area, the others those of their area code.
  int64_t counts[AreaCodes] = {};
  CountAreaPixels(areas, counts);
  c.AreaMap = EncodeAreaMap(areas);

  for (int i = 0; i < WaveSlots; ++i) {
    // The defaults matter for fields whose table row has no key, since ReadFields sets all the
    // others.
    c.Waves[size_t(i)] = TWaveParam::Defaults();
    ReadFields(ini, "Wave" + std::to_string(i), c.Waves[size_t(i)], WaveFields);
  }
  // Weather and the sounds go through the same ReadFields, so a section missing from the manifest
  // still gives a record filled from its table.
  ReadFields(ini, "Weather", c.Weather, WeatherFields);
  for (int i = 0; i < SoundSlots; ++i)
    ReadFields(ini, "Sound" + std::to_string(i), c.Sounds[size_t(i)], SoundFields);

  const std::string objectsPath = Resolve(base, ini.ReadString("Objects", "File", ""));
  // Without a File in [Objects] the object text stays empty. A file that is named but cannot be
  // read ends the command.
  if (!objectsPath.empty()) {
    std::string text;
    if (!Platform::ReadWholeFile(objectsPath, text)) return Fail("cannot read " + objectsPath);
    // The object text is stored with CR LF line ends.
    for (const std::string& line : SplitLines(text)) c.ObjectText += line + "\r\n";
  }
  c.BuildText = ini.ReadString("Build", "Text", "");

  // An empty string from WriteFileSafely means success; any other text is the error to report.
  if (std::string error = Platform::WriteFileSafely(out, EncodePicture(c)); !error.empty())
    return Fail(error);
  std::printf("File=%s\nPicture.Width=%d\nPicture.Height=%d\n", out.c_str(), picture.Width(),
              picture.Height());
  // Starts at 1, because code 0 is no water and is not reported as an area.
  for (int code = 1; code < AreaCodes; ++code)
    std::printf("Area%d.Pixels=%lld\n", code, static_cast<long long>(counts[code]));
  // Tested only when a map was named, since a picture without one is meant to have no water. The
  // file is already written and the exit status stays 0.
  if (!areaPath.empty() && counts[0] == int64_t(areas.PixelCount()))
    std::fprintf(stderr, "lagoon: warning: the area map %s paints no water: no pixel is near an "
                         "area colour\n",
                 areaPath.c_str());
  return 0;
}

// Adds the command to the registry before main runs; the name given here is what main compares
// with the first argument.
TCommandRegistrar reg({"make-picture", "write a living picture (.qvp) from images and a manifest",
                       Run});
} // namespace
