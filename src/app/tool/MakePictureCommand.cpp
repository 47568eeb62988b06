// lagoon make-picture: writes a living-picture file from images and a manifest.
#include <algorithm>
#include <cstdio>

#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "core/Error.h"
#include "core/IniFile.h"
#include "core/Text.h"
#include "picture/AreaMap.h"
#include "picture/FileLoader.h"
#include "picture/PictureWriter.h"
#include "picture/Resample.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/posix/ImageFiles.h"

namespace {
const char* const Help =
    "usage: lagoon make-picture MANIFEST.ini -o OUT.qvp\n"
    "\n"
    "Writes a living picture. The manifest's [Picture] section names the picture image\n"
    "(Picture=), an optional preview (Preview=, else a copy PreviewWidth pixels wide, default\n"
    "160), an optional area map (AreaMap=, an image of the picture's size whose pixels are area\n"
    "colours: 1 blue 0000FF, 2 magenta FF00FF, 3 red FF0000, 4 yellow FFFF00, 5 green 00FF00,\n"
    "6 cyan 00FFFF as RGB; any other colour is no water), Title=, Description=, LegacySound=,\n"
    "Quality= (JPEG quality, default 90), BaseWaveCount= (default 4), Tail= (0 ends the file\n"
    "after the weather record) and ExtraWaveCount= (default 4). [Wave0] to [Wave7] hold\n"
    "Amplitude, WaveCount, PhaseSpeed, Direction, Sway, Waving, Perspective, Cycle, Jitter and\n"
    "Reflection (defaults 6, 17, 15, 1, 0, 1, 1, 360, 0, 0); [Weather] Kind, Amount, FallSpeed,\n"
    "SizeOrAngle, DropLength, Opacity (default 0); [Sound0] to [Sound7] File, PlayMode,\n"
    "Interval, MaxInterval; [Objects] File= (an ini file whose text is the object text);\n"
    "[Build] Text= (the build text as it is stored). Paths are relative to the manifest.\n";

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string Resolve(const std::string& base, const std::string& path) {
  return path.empty() || path[0] == '/' ? path : base + path;
}

TBitmap32 LoadImage(const std::string& path, const char* what) {
  TBitmap32 image;
  std::string error;
  if (!Platform::DecodeImageFile(path, image, error))
    throw EError(std::string("cannot read the ") + what + " " + path + ": " + error);
  return image;
}

// A JPEG file goes in as it is; other images are encoded.
std::string JpegOf(const std::string& path, const TBitmap32& image, int quality) {
  std::string data, error;
  if (Platform::ReadWholeFile(path, data) && data.size() > 2 && uint8_t(data[0]) == 0xFF &&
      uint8_t(data[1]) == 0xD8)
    return data;
  if (!Platform::EncodeJpeg(image, quality, data, error))
    throw EError("cannot encode " + path + ": " + error);
  return data;
}

std::string EncodeJpegOrFail(const TBitmap32& image, int quality) {
  std::string data, error;
  if (!Platform::EncodeJpeg(image, quality, data, error))
    throw EError("cannot encode the preview: " + error);
  return data;
}

int Run(const std::vector<std::string>& argv) {
  if (HelpAsked(argv, Help)) return 0;
  TArgs args(argv, {"-o"});
  if (args.Positional().size() != 1 || !args.Has("-o"))
    return Fail("make-picture needs MANIFEST.ini and -o OUT.qvp (see --help)");
  const std::string manifestPath = args.Positional()[0];
  if (!Platform::FileExists(manifestPath)) return Fail("no manifest " + manifestPath);
  const TIniFile ini = TIniFile::FromFile(manifestPath);
  const std::string base = FolderOf(manifestPath);

  TPictureContent c;
  const char* const P = "Picture";
  c.Title = ini.ReadString(P, "Title", "");
  c.Description = ini.ReadString(P, "Description", "");
  c.LegacySound = ini.ReadString(P, "LegacySound", "");
  c.BaseWaveCount = ini.ReadInteger(P, "BaseWaveCount", 4);
  c.ExtraWaveCount = ini.ReadInteger(P, "ExtraWaveCount", 4);
  c.HasTail = ini.ReadBool(P, "Tail", true);
  const int quality = ini.ReadInteger(P, "Quality", 90);

  const std::string picturePath = Resolve(base, ini.ReadString(P, "Picture", ""));
  if (picturePath.empty()) return Fail("the manifest names no Picture= in [Picture]");
  const TBitmap32 picture = LoadImage(picturePath, "picture");
  CheckPictureSize(picture.Width(), picture.Height(), "picture");
  c.PictureImage = JpegOf(picturePath, picture, quality);

  const std::string previewPath = Resolve(base, ini.ReadString(P, "Preview", ""));
  if (!previewPath.empty()) {
    c.PreviewImage = JpegOf(previewPath, LoadImage(previewPath, "preview"), quality);
  } else {
    int w = std::max(1, std::min(ini.ReadInteger(P, "PreviewWidth", 160), picture.Width()));
    int h =
        std::max(1, int((int64_t(picture.Height()) * w + picture.Width() / 2) / picture.Width()));
    TBitmap32 preview(w, h);
    StretchLanczos(picture, preview);
    c.PreviewImage = EncodeJpegOrFail(preview, quality);
  }

  const std::string areaPath = Resolve(base, ini.ReadString(P, "AreaMap", ""));
  TBitmap32 areas(picture.Width(), picture.Height(), 0);
  if (!areaPath.empty()) {
    areas = LoadImage(areaPath, "area map");
    if (areas.Width() != picture.Width() || areas.Height() != picture.Height())
      return Fail("the area map is " + std::to_string(areas.Width()) + "x" +
                  std::to_string(areas.Height()) + ", the picture " +
                  std::to_string(picture.Width()) + "x" + std::to_string(picture.Height()));
    // Area colours are compared without alpha.
    for (size_t i = 0; i < areas.PixelCount(); ++i) areas.Bits()[i] &= 0x00FFFFFF;
  }
  c.AreaMap = EncodeAreaMap(areas);

  for (int i = 0; i < WaveSlots; ++i) {
    const std::string s = "Wave" + std::to_string(i);
    const TWaveParam d = TWaveParam::Defaults();
    TWaveParam& w = c.Waves[size_t(i)];
    w = d;
    w.Amplitude = ini.ReadInteger(s, "Amplitude", d.Amplitude);
    w.WaveCount = ini.ReadInteger(s, "WaveCount", d.WaveCount);
    w.PhaseSpeed = ini.ReadInteger(s, "PhaseSpeed", d.PhaseSpeed);
    w.Direction = ini.ReadInteger(s, "Direction", d.Direction);
    w.Sway = uint8_t(ini.ReadInteger(s, "Sway", d.Sway));
    w.Waving = uint8_t(ini.ReadInteger(s, "Waving", d.Waving));
    w.Perspective = uint8_t(ini.ReadInteger(s, "Perspective", d.Perspective));
    w.Cycle = ini.ReadInteger(s, "Cycle", d.Cycle);
    w.Jitter = ini.ReadInteger(s, "Jitter", d.Jitter);
    w.Reflection = uint8_t(ini.ReadInteger(s, "Reflection", d.Reflection));
  }

  const char* const W = "Weather";
  c.Weather.Kind = ini.ReadInteger(W, "Kind", 0);
  c.Weather.Amount = ini.ReadInteger(W, "Amount", 0);
  c.Weather.FallSpeed = ini.ReadInteger(W, "FallSpeed", 0);
  c.Weather.SizeOrAngle = ini.ReadInteger(W, "SizeOrAngle", 0);
  c.Weather.DropLength = ini.ReadInteger(W, "DropLength", 0);
  c.Weather.Opacity = ini.ReadInteger(W, "Opacity", 0);

  for (int i = 0; i < SoundSlots; ++i) {
    const std::string s = "Sound" + std::to_string(i);
    TSoundRecord& r = c.Sounds[size_t(i)];
    r.SetFileName(ini.ReadString(s, "File", ""));
    r.PlayMode = ini.ReadInteger(s, "PlayMode", 0);
    r.Interval = ini.ReadInteger(s, "Interval", 0);
    r.MaxInterval = ini.ReadInteger(s, "MaxInterval", 0);
  }

  const std::string objectsPath = Resolve(base, ini.ReadString("Objects", "File", ""));
  if (!objectsPath.empty()) {
    std::string text;
    if (!Platform::ReadWholeFile(objectsPath, text)) return Fail("cannot read " + objectsPath);
    // The object text is stored with CR LF line ends.
    for (const std::string& line : SplitLines(text)) c.ObjectText += line + "\r\n";
  }
  c.BuildText = ini.ReadString("Build", "Text", "");

  const std::string out = args.Get("-o");
  if (!Platform::WriteWholeFile(out, EncodePicture(c))) return Fail("cannot write " + out);
  std::printf("File=%s\nPicture.Width=%d\nPicture.Height=%d\n", out.c_str(), picture.Width(),
              picture.Height());
  return 0;
}

TCommandRegistrar reg({"make-picture", "write a living picture (.qvp) from images and a manifest",
                       Run});
} // namespace
