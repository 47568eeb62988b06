#include "picture/PictureWriter.h"

#include <algorithm>

#include "picture/FileLoader.h"

namespace {
class TWriter {
public:
  explicit TWriter(std::vector<size_t>* ends) : FEnds(ends) {}
  void Int(int32_t v) {
    uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; ++i) Out.push_back(char(u >> (8 * i)));
  }
  void Bytes(const void* p, size_t n) { Out.append(static_cast<const char*>(p), n); }
  void Text(const std::string& s) {
    Int(int32_t(s.size()));
    Out += s;
  }
  void End() {
    if (FEnds) FEnds->push_back(Out.size());
  }
  std::string Out;

private:
  std::vector<size_t>* FEnds;
};
} // namespace

std::string EncodePicture(const TPictureContent& c, std::vector<size_t>* elementEnds) {
  if (elementEnds) elementEnds->clear();
  TWriter w(elementEnds);
  uint8_t record[TSoundRecord::Size];
  w.Bytes(PictureMagic, 8);
  w.End();
  w.Text(c.Title);
  w.End();
  w.Text(c.Description);
  w.End();
  w.Text(c.PreviewImage);
  w.End();
  w.Int(c.BaseWaveCount);
  w.End();
  for (int i = 0; i < 4; ++i) {
    c.Waves[size_t(i)].ToBytes(record);
    w.Bytes(record, TWaveParam::Size);
  }
  w.End();
  w.Int(int32_t(c.AreaMap.size()));
  for (int32_t v : c.AreaMap) w.Int(v);
  w.End();
  w.Text(c.PictureImage);
  w.End();
  w.Text(c.LegacySound);
  w.End();
  c.Weather.ToBytes(record);
  w.Bytes(record, TWeatherParam::Size);
  w.End();
  if (!c.HasTail) return w.Out;
  for (const TSoundRecord& s : c.Sounds) {
    s.ToBytes(record);
    w.Bytes(record, TSoundRecord::Size);
  }
  w.End();
  w.Text(c.ObjectText);
  w.End();
  w.Text(c.BuildText);
  w.End();
  w.Int(c.ExtraWaveCount);
  w.End();
  for (int i = 0; i < std::min(c.ExtraWaveCount, WaveSlots - 4); ++i) {
    c.Waves[size_t(4 + i)].ToBytes(record);
    w.Bytes(record, TWaveParam::Size);
    w.End();
  }
  return w.Out;
}
