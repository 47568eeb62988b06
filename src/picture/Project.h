#pragma once
// One loaded living picture: its images, water areas, weather, sounds, objects and build
// information.
#include <functional>
#include <string>

#include "core/Bitmap32.h"
#include "picture/AnimObjects.h"
#include "picture/WaveParam.h"

// The build text's values, named after its ini keys.
struct TBuildInfo {
  std::string Filename;
  std::string MusicFile;
  bool Music = false;
  bool Sound = true;
};
struct TExtraInfo {
  TBuildInfo BuildScr;
  TBuildInfo BuildExe;
};

class TProject {
public:
  TProject();

  // Full load; false (with LastError set) when the file cannot be read. Nothing is shown.
  bool Load(const std::string& path);
  // Title, description and preview only. On failure the header error handler gets
  // "File: " + path + CR LF + the message, and the result is false.
  bool LoadHeader(const std::string& path);
  // LoadHeader without the report: on failure only LastError holds the message. For a thread
  // other than the one that shows errors, which reports it there (ReportHeaderError).
  bool ReadHeader(const std::string& path);
  static void ReportHeaderError(const std::string& path, const std::string& message);

  TWaveParam& GetWave(int index) { return Waves.at(size_t(index)); }
  void SetSpeedPercent(int32_t value) { SpeedPercent = value; }
  int SoundCount() const { return SoundCountOf(Sounds); }
  void ParseBuildText(const std::string& text);

  // Shows LoadHeader's error to the viewer: the player installs its message box at start;
  // unset (the tool, the tests), the message only goes to LastError.
  static void SetHeaderErrorHandler(std::function<void(const std::string&)> handler);

  bool Loaded = false;
  std::string FileName;
  TBitmap32 Picture;
  TBitmap32 Preview;
  TBitmap32 AreaMap;
  TWaveParams Waves{};
  TWeatherParam Weather;
  std::string Title;
  std::string Description;
  int32_t LoadedWidth = 0;
  int32_t LoadedHeight = 0;
  int32_t SpeedPercent = 100;
  TSoundRecords Sounds{};
  TAnimObjects Objects;
  TExtraInfo ExtraInfo;
  // The message of the last failed load.
  std::string LastError;

private:
  void ClearAndRecreate();
};

// Fits the picture to W x H (keeping its aspect ratio inside that box when `proportional`),
// scales the wave amplitudes and jitters with it, and stretches the area map without
// blending. The preview and the loaded size stay.
void ScalePicture(bool proportional, TProject& project, int width, int height);
