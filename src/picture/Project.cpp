/*
 * Fills a TProject from a living-picture file, fully or from its header only, and rescales a
 * loaded one. Both loads clear the old picture, let a TFileLoader read into its own buffers and
 * copy the results out; exceptions end as a false result with LastError set. The full load then
 * patches weather defaults, places the old single sound and parses the object and build texts.
 * ScalePicture works on the images and waves that a full load leaves.
 */
#include "picture/Project.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/Arith.h"
#include "core/IniFile.h"
#include "core/Text.h"
#include "picture/FileLoader.h"
#include "picture/Resample.h"

namespace {
std::function<void(const std::string&)>& HeaderErrorHandler() {
  // Built on first use, so a handler can be installed at any point of start-up; every TProject
  // shares it.
  static std::function<void(const std::string&)> handler;
  return handler;
}

// Splits a comma text: items separated by commas or blanks, an item in double quotes may hold
// both (a doubled quote inside stands for one), and a comma at the very end adds an empty item.
// A zero byte ends the text.
std::vector<std::string> SplitCommaText(const std::string& text) {
  std::vector<std::string> items;
  // Without a zero byte, find gives npos, the largest size_t, and the minimum is the text's size.
  const size_t n = std::min(text.size(), text.find('\0'));
  auto blank = [&](size_t i) { return i < n && text[i] > 0 && text[i] <= ' '; };
  size_t i = 0;
  while (blank(i)) ++i;
  while (i < n) {
    std::string item;
    if (text[i] == '"') {
      ++i;
      while (i < n) {
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      size_t start = i;
      while (i < n && (unsigned char)text[i] > ' ' && text[i] != ',') ++i;
      item.assign(text, start, i - start);
    }
    items.push_back(item);
    while (blank(i)) ++i;
    if (i < n && text[i] == ',') {
      // The text a,"b c", gives three items: a, then b c, then an empty one for the comma at the
      // end.
      if (i + 1 == n) items.emplace_back();
      do ++i;
      while (blank(i));
    }
  }
  return items;
}

// A missing key sets its default, so values from an earlier build text do not linger.
void ReadBuildInfo(const TIniFile& ini, const char* section, TBuildInfo& info) {
  info.Filename = ini.ReadString(section, "Filename", "");
  info.MusicFile = ini.ReadString(section, "MusicFile", "");
  info.Music = ini.ReadBool(section, "Music", false);
  info.Sound = ini.ReadBool(section, "Sound", true);
}
} // namespace

TProject::TProject() {
  ClearAndRecreate();
}

void TProject::SetHeaderErrorHandler(std::function<void(const std::string&)> handler) {
  HeaderErrorHandler() = std::move(handler);
}

// Title, Description, FileName, the loaded size, SpeedPercent and ExtraInfo are not reset here.
void TProject::ClearAndRecreate() {
  Objects.Clear();
  Loaded = false;
  Picture.SetSize(0, 0);
  Preview.SetSize(0, 0);
  AreaMap.SetSize(0, 0);
  Waves.fill(TWaveParam{});
  Weather = TWeatherParam{};
  // A failed load must not leave the previous picture's sounds playing.
  Sounds.fill(TSoundRecord{});
}

bool TProject::Load(const std::string& path) {
  try {
    TFileLoader loader;
    ClearAndRecreate();
    loader.ReadFull(path);
    loader.DecodeAreaMapInto(AreaMap);
    loader.CopyPicture(Picture);
    loader.CopyPreview(Preview);
    loader.CopyWaves(Waves);
    loader.CopyWeather(Weather);
    loader.CopySounds(Sounds);
    FileName = path;
    Title = loader.Title;
    Description = loader.Description;
    LoadedWidth = Picture.Width();
    LoadedHeight = Picture.Height();

    // Zero counts as unset: kind 1 gets opacity 9 and size 4, kind 2 opacity 6. A zero SizeOrAngle
    // of kind 2 stays zero.
    if (Weather.Kind == 1 && Weather.Opacity == 0) Weather.Opacity = 9;
    if (Weather.Kind == 2 && Weather.Opacity == 0) Weather.Opacity = 6;
    if (Weather.Kind == 1 && Weather.SizeOrAngle == 0) Weather.SizeOrAngle = 4;

    // The old single sound goes into the first free slot; with every slot in use it is
    // dropped.
    const std::string& legacy = loader.LegacySound;
    // The count doubles as the index of the free slot, so it must be taken after CopySounds.
    int slot = SoundCount();
    if (!legacy.empty() && UpperCase(legacy) != "<NO SOUND>" && slot < SoundSlots) {
      Sounds[size_t(slot)].SetFileName(legacy);
      Sounds[size_t(slot)].PlayMode = 0;
    }

    Loaded = true;
    Objects.LoadFromText(loader.ObjectText);
    ParseBuildText(loader.BuildText);
    LastError.clear();
    return true;
  } catch (const std::exception& e) {
    LastError = e.what();
    return false;
  }
}

bool TProject::LoadHeader(const std::string& path) {
  if (ReadHeader(path)) return true;
  ReportHeaderError(path, LastError);
  return false;
}

void TProject::ReportHeaderError(const std::string& path, const std::string& message) {
  if (HeaderErrorHandler()) HeaderErrorHandler()("File: " + path + "\r\n" + message);
}

bool TProject::ReadHeader(const std::string& path) {
  try {
    TFileLoader loader;
    ClearAndRecreate();
    loader.ReadHeader(path);
    loader.CopyPreview(Preview);
    FileName = path;
    Title = loader.Title;
    Description = loader.Description;
    // Loaded is set here too, though Picture and AreaMap are empty after a header read.
    Loaded = true;
    LastError.clear();
    return true;
  } catch (const std::exception& e) {
    LastError = e.what();
    return false;
  }
}

void TProject::ParseBuildText(const std::string& text) {
  // Each item becomes one ini line, so an entry containing blanks or commas must be quoted as a
  // whole to stay on its line.
  TIniFile ini = TIniFile::FromText(JoinStrings(SplitCommaText(text), "\r\n"));
  ReadBuildInfo(ini, "BuildScr", ExtraInfo.BuildScr);
  ReadBuildInfo(ini, "BuildExe", ExtraInfo.BuildExe);
}

void ScalePicture(bool proportional, TProject& project, int width, int height) {
  const int w = project.Picture.Width(), h = project.Picture.Height();
  // With no picture, as after a header read, or no target size, the project stays as it is.
  if (w <= 0 || h <= 0 || width <= 0 || height <= 0) return;
  if (proportional) {
    double r = double(w) / double(h);
    // A 1600 x 900 picture in a 1024 x 768 box: 1600 > 900 * 1024 / 768 = 1200, so the width
    // limits and the height becomes 576.
    if (int64_t(w) > (int64_t(h) * width) / height)
      height = RoundHalfEven(width / r);
    else
      width = RoundHalfEven(height * r);
    // A very flat or narrow picture can round to 0: 1000 x 1 in 100 x 100 gives height 0, raised
    // to 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
  }
  // Checked before the first change, so a refused size throws with the project untouched.
  CheckPictureSize(width, height, "target");
  for (TWaveParam& wave : project.Waves) {
    // Halving the size turns 5 into 2 (2.5 goes to the even side), so repeated scaling adds up
    // rounding errors.
    wave.Amplitude = RoundHalfEven(double(wave.Amplitude) * width / w);
    wave.Jitter = RoundHalfEven(double(wave.Jitter) * height / h);
  }
  TBitmap32 picture(width, height);
  SmoothResizeInto(project.Picture, picture);
  project.Picture = std::move(picture);
  TBitmap32 map(width, height);
  // Blended area colours would match no area code and lose their water.
  StretchNearest(project.AreaMap, map);
  project.AreaMap = std::move(map);
}
