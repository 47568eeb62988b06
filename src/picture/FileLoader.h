#pragma once
// Reads a living-picture file (.qvp) into its own buffers; the picture model copies them out
// after a successful read.
#include <string>

#include "core/Bitmap32.h"
#include "picture/WaveParam.h"

// The file's first eight bytes.
inline constexpr char PictureMagic[] = "QV060697";
// Pictures and area maps beyond these sizes are refused before anything is allocated.
constexpr int MaxPictureSide = 16384;
constexpr int64_t MaxPicturePixels = 40'000'000;
// Throws EError unless width x height is a picture size the loader accepts.
void CheckPictureSize(int64_t width, int64_t height, const char* what);

class TFileLoader {
public:
  TFileLoader();

  // The whole file. Throws EError ("Incorrect Project File!" for a wrong magic) when the file
  // cannot be read up to the weather record; the optional tail after it keeps whatever
  // complete elements it holds.
  void ReadFull(const std::string& path);
  // Magic, title, description and preview only.
  void ReadHeader(const std::string& path);

  // Copies out what was read.
  void DrawPicture(TBitmap32& target) const { target = FPicture; }
  void DrawPreview(TBitmap32& target) const { target = FPreview; }
  void DrawAreaMap(TBitmap32& target) const;
  void CopyWaves(TWaveParams& waves) const { waves = FWaves; }
  void CopyWeather(TWeatherParam& weather) const { weather = FWeather; }
  void CopySounds(TSoundRecords& sounds) const { sounds = FSounds; }

  const TDynIntArray& AreaMapRuns() const { return FAreaMap; }
  const TWaveParams& Waves() const { return FWaves; }
  const TWeatherParam& Weather() const { return FWeather; }
  const TSoundRecords& Sounds() const { return FSounds; }

  std::string Title;
  std::string Description;
  std::string LegacySound;
  std::string ObjectText;
  std::string BuildText;

private:
  TWaveParams FWaves;
  TWeatherParam FWeather;
  TSoundRecords FSounds;
  TBitmap32 FPreview;
  TBitmap32 FPicture;
  TDynIntArray FAreaMap;
};
