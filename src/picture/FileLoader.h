#pragma once
// Reads a living-picture file (.qvp) into its own buffers; the picture model copies them out
// after a successful read.
#include <string>

#include "core/Bitmap32.h"
#include "picture/AreaMap.h"
#include "picture/PictureFormat.h"
#include "picture/WaveParam.h"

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
  void CopyPicture(TBitmap32& target) const { target = FPicture; }
  void CopyPreview(TBitmap32& target) const { target = FPreview; }
  void DecodeAreaMapInto(TBitmap32& target) const { DecodeAreaMap(FAreaMap, target); }
  void CopyWaves(TWaveParams& waves) const { waves = FWaves; }
  void CopyWeather(TWeatherParam& weather) const { weather = FWeather; }
  void CopySounds(TSoundRecords& sounds) const { sounds = FSounds; }

  const TAreaMapRuns& AreaMapRuns() const { return FAreaMap; }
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
  TAreaMapRuns FAreaMap;
};
