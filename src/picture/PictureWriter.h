#pragma once
// Writes living-picture files: the authoring side, for the tool and for tests.
#include <cstdint>
#include <string>
#include <vector>

#include "picture/AreaMap.h"
#include "picture/WaveParam.h"

struct TPictureContent {
  std::string Title;
  std::string Description;
  std::string PreviewImage; // a complete image file (JPEG in files for the player)
  int32_t BaseWaveCount = 4;
  TWaveParams Waves{}; // records 0..3 always, 4.. as ExtraWaveCount says
  TAreaMapRuns AreaMap;
  std::string PictureImage; // likewise
  std::string LegacySound;
  TWeatherParam Weather;
  // The optional tail: absent when false, so the file ends after the weather record.
  bool HasTail = true;
  TSoundRecords Sounds{};
  std::string ObjectText;
  std::string BuildText;
  int32_t ExtraWaveCount = 4;
};

// The file's bytes. `elementEnds`, when given, receives the offset just after each element
// in file order (magic, title, ..., weather, sounds, object text, build text, extra count,
// then one entry per extra wave record), so tests can cut a file at any element.
std::string EncodePicture(const TPictureContent& content,
                          std::vector<size_t>* elementEnds = nullptr);
