// lagoon inspect: prints what a living-picture file holds, as the player loads it.
#include <cstdio>
#include <filesystem>

#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "app/tool/SaverCheck.h"
#include "picture/AreaMap.h"
#include "picture/FileLoader.h"
#include "picture/Project.h"
#include "picture/Resample.h"
#include "platform/posix/ImageFiles.h"

namespace {
const char* const Help =
    "usage: lagoon inspect FILE.qvp [--mask-overlay OUT.png]\n"
    "\n"
    "Loads a living picture as the player does and prints Key=value lines: Title,\n"
    "Description, Preview.Width/Height, Picture.Width/Height, WaveN.Field (N = 0..7),\n"
    "Weather.Field, SoundN.File/PlayMode/Interval/MaxInterval, SoundCount,\n"
    "AreaMap.Width/Height, AreaMap.CodeK (pixels of area code K = 0..6), Objects.Text,\n"
    "ObjN.Key (every key of each animated object, N its section number, as the object\n"
    "writes it),\n"
    "Build.Text and ExtraInfo.Section.Key. Texts are printed on one line with \\r, \\n, \\\\\n"
    "and \\xHH escapes. A file that does not load exits with status 1 and its message.\n"
    "--mask-overlay writes OUT.png: the photograph at its own size with every water area\n"
    "tinted half in its area colour (1 blue, 2 magenta, 3 red, 4 yellow, 5 green, 6 cyan) and\n"
    "its edge drawn in that colour, and prints MaskOverlay=OUT.png.\n";

// Keeps each text on one output line. The backslash is escaped as well, so a literal \n in the
// text, printed as \\n, can be told from a line break.
std::string Escaped(const std::string& text) {
  std::string out;
  // The bytes are taken as unsigned: where char is signed, bytes from 0x80 up would be negative
  // and fall into the control-character branch. As it is, they pass through unchanged.
  for (unsigned char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else if (c < 0x20 || c == 0x7F) {
      // Five bytes hold the backslash, the x, two hex digits and the closing NUL; a tab becomes
      // \x09.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else
      out += char(c);
  }
  return out;
}

void Print(const std::string& key, const std::string& value) {
  std::printf("%s=%s\n", key.c_str(), value.c_str());
}
void Print(const std::string& key, int64_t value) {
  std::printf("%s=%lld\n", key.c_str(), (long long)value);
}

// The record's named fields as prefix + key lines, texts escaped.
template <class TRecord, size_t N>
void PrintFields(const std::string& prefix, const TRecord& record,
                 const TRecordField<TRecord> (&fields)[N]) {
  // The field table drives the output: its order is the order of the lines, and a row without a
  // key is not printed.
  for (const TRecordField<TRecord>& f : fields) {
    if (!f.Key) continue;
    if (f.IsText())
      Print(prefix + f.Key, Escaped(f.Text(record)));
    else
      Print(prefix + f.Key, f.Int(record));
  }
}

void PrintBuild(const char* section, const TBuildInfo& b) {
  const std::string k = std::string("ExtraInfo.") + section + ".";
  Print(k + "Filename", Escaped(b.Filename));
  Print(k + "MusicFile", Escaped(b.MusicFile));
  Print(k + "Music", b.Music ? 1 : 0);
  Print(k + "Sound", b.Sound ? 1 : 0);
}

// The photograph with the water areas over it: each area's pixels half their area colour,
// the pixels on an area's edge (a neighbour of another code) wholly that colour.
TBitmap32 MaskOverlay(const TProject& p) {
  // The result starts as a copy of the photograph and is tinted in place. The codes are read from
  // the separate map, so a pixel already tinted cannot disturb its neighbours.
  TBitmap32 out = p.Picture;
  // The map starts as 0, which stands for no water, and stays so when the picture has no area map.
  // Nearest-neighbour scaling makes no blended colours that would belong to no area.
  TBitmap32 map(out.Width(), out.Height(), 0);
  if (!p.AreaMap.Empty()) StretchNearest(p.AreaMap, map);
  // Alpha is masked off, so only the colour decides the code.
  auto code = [&](int x, int y) { return AreaCodeOfColor(map.Pixel(x, y) & 0x00FFFFFFu); };
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) {
      const int c = code(x, y);
      TColor32& pixel = out.Pixel(x, y);
      // Outside the water the photograph keeps its colours and is only made opaque.
      if (c == 0) {
        pixel |= 0xFF000000u;
        continue;
      }
      bool edge = false;
      // Only the four direct neighbours count, and those outside the image are left out, so an
      // area that runs to the border gets no edge line there. Where two areas touch, the pixels on
      // both sides are edges.
      for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        const int nx = x + dx, ny = y + dy;
        edge = edge || (nx >= 0 && ny >= 0 && nx < out.Width() && ny < out.Height() &&
                        code(nx, ny) != c);
      }
      const TColor32 tint = AreaColorOfCode(c);
      // Alpha is set here, because the loop below fills only the three colour channels.
      TColor32 mixed = 0xFF000000u;
      for (int shift : {0, 8, 16}) {
        const uint32_t a = (pixel >> shift) & 0xFF, b = (tint >> shift) & 0xFF;
        // Half tint is the mean of both channels, rounded up at a half: 100 in the photograph and
        // 255 in the tint give (100 + 255 + 1) / 2 = 178.
        mixed |= (edge ? b : (a + b + 1) / 2) << shift;
      }
      pixel = mixed;
    }
  return out;
}

// The arguments, the picture and the overlay are dealt with before the first line about the
// picture is printed, so a failure in any of them leaves no partial listing.
int Run(const std::vector<std::string>& argv) {
  if (HelpAsked(argv, Help)) return 0;
  TArgs args(argv, {"--mask-overlay"});
  if (const std::string p = ArgumentProblem("inspect", args.Positional(), {"FILE.qvp"});
      !p.empty())
    return Fail(p);
  const std::string path = args.Positional()[0];
  TProject p;
  std::error_code ec;
  // A folder is caught before Load, so it gets its own message instead of a loading error.
  if (std::filesystem::is_directory(path, ec)) return Fail(path + " is a folder, not a picture");
  if (!p.Load(path)) return Fail(path + ": " + LivingPictureError(p.LastError));
  if (args.Has("--mask-overlay")) {
    const std::string out = args.Get("--mask-overlay");
    // The folder of OUT.png must already exist; this is tested before the overlay is computed.
    if (const std::string problem = OutputFolderProblem(out); !problem.empty()) return Fail(problem);
    std::string error;
    if (!Platform::WritePng(out, MaskOverlay(p), error)) return Fail(error);
    Print("MaskOverlay", out);
  }
  // The raw build text is not part of the model; the loader still has it.
  TFileLoader loader;
  loader.ReadFull(path);

  Print("Title", Escaped(p.Title));
  Print("Description", Escaped(p.Description));
  Print("Preview.Width", p.Preview.Width());
  Print("Preview.Height", p.Preview.Height());
  Print("Picture.Width", p.Picture.Width());
  Print("Picture.Height", p.Picture.Height());
  for (int i = 0; i < WaveSlots; ++i)
    PrintFields("Wave" + std::to_string(i) + ".", p.Waves[size_t(i)], WaveFields);
  PrintFields("Weather.", p.Weather, WeatherFields);
  for (int i = 0; i < SoundSlots; ++i)
    PrintFields("Sound" + std::to_string(i) + ".", p.Sounds[size_t(i)], SoundFields);
  Print("SoundCount", p.SoundCount());
  Print("AreaMap.Width", p.AreaMap.Width());
  Print("AreaMap.Height", p.AreaMap.Height());
  // The pixels are counted on the area map at its own size, which may differ from the picture's,
  // so the counts add up in map pixels.
  int64_t counts[AreaCodes];
  CountAreaPixels(p.AreaMap, counts);
  for (int k = 0; k < AreaCodes; ++k) Print("AreaMap.Code" + std::to_string(k), counts[k]);
  Print("Objects.Text", Escaped(p.Objects.Text()));
  for (int i = 0; i < p.Objects.Count(); ++i) {
    const TAnimObject& o = p.Objects.Item(i);
    // The keys come from the same list for every object; those marked GifOnly are left out for
    // objects of another kind.
    for (const TObjectKey& k : ObjectKeys()) {
      if (k.GifOnly && o.Kind() != TObjectKind::Gif) continue;
      Print(o.Section() + "." + k.Name, Escaped(ObjectKeyValue(k, o.Settings())));
    }
  }
  Print("Build.Text", Escaped(loader.BuildText));
  PrintBuild("BuildScr", p.ExtraInfo.BuildScr);
  PrintBuild("BuildExe", p.ExtraInfo.BuildExe);
  return 0;
}

// Registers the command before main starts; `lagoon help inspect` also arrives at Run, with --help
// as its argument.
TCommandRegistrar reg({"inspect", "print what a living picture (.qvp) holds", Run});
} // namespace
