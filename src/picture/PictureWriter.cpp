/*
 * Turns a picture's content into the bytes of a file, in the fixed order of the format, and can
 * note where each element ends. TWriter collects the bytes in Out: Int and Record leave the
 * current element open and End closes it, so several values can form one element.
 */
#include "picture/PictureWriter.h"

#include <algorithm>

#include "picture/PictureFormat.h"

namespace {
// Appends elements and notes where each one ends.
class TWriter {
public:
  explicit TWriter(std::vector<size_t>* ends) : FEnds(ends) {}
  void Int(int32_t v) {
    uint32_t u = uint32_t(v);
    // Low byte first: 258 is written as 02 01 00 00.
    for (int i = 0; i < 4; ++i) Out.push_back(char(u >> (8 * i)));
  }
  template <class TRecord> void Record(const TRecord& r) {
    uint8_t bytes[TRecord::Size];
    r.ToBytes(bytes);
    Out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  void End() {
    if (FEnds) FEnds->push_back(Out.size());
  }
  void IntElement(int32_t v) {
    Int(v);
    End();
  }
  void TextElement(const std::string& s) {
    Int(int32_t(s.size()));
    Out += s;
    End();
  }
  std::string Out;

private:
  std::vector<size_t>* FEnds;
};
} // namespace

std::string EncodePicture(const TPictureContent& c, std::vector<size_t>* elementEnds) {
  if (elementEnds) elementEnds->clear();
  TWriter w(elementEnds);
  w.Out.append(PictureMagic, 8);
  w.End();
  w.TextElement(c.Title);
  w.TextElement(c.Description);
  w.TextElement(c.PreviewImage);
  w.IntElement(c.BaseWaveCount);
  // The four base records count as a single element and are written whatever BaseWaveCount says.
  for (int i = 0; i < 4; ++i) w.Record(c.Waves[size_t(i)]);
  w.End();
  // This count is in integers, four bytes each, unlike the byte count in front of a text.
  w.Int(int32_t(c.AreaMap.size()));
  for (int32_t v : c.AreaMap) w.Int(v);
  w.End();
  w.TextElement(c.PictureImage);
  w.TextElement(c.LegacySound);
  w.Record(c.Weather);
  w.End();
  // Without the tail, the last offset noted is the one after the weather record.
  if (!c.HasTail) return w.Out;
  for (const TSoundRecord& s : c.Sounds) w.Record(s);
  w.End();
  w.TextElement(c.ObjectText);
  w.TextElement(c.BuildText);
  w.IntElement(c.ExtraWaveCount);
  // The limit keeps the index inside the eight slots: at most Waves[4] to Waves[7] follow, and a
  // count of 0 writes none.
  for (int i = 0; i < std::min(c.ExtraWaveCount, WaveSlots - 4); ++i) {
    w.Record(c.Waves[size_t(4 + i)]);
    w.End();
  }
  return w.Out;
}
