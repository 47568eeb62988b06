/*
 * Converts the wave, weather and sound records to and from their bytes in the file. ReadFields and
 * WriteFields walk a record's field table and handle each field by its member type, so each
 * FromBytes and ToBytes only names its table. Compile-time checks hold the tables to the record
 * layout. Short texts and the count of used sound slots are handled here too.
 */
#include "picture/WaveParam.h"

#include <algorithm>
#include <cstring>

namespace {
int32_t GetInt(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                 uint32_t(p[3]) << 24);
}
void PutInt(uint8_t* p, int32_t v) {
  uint32_t u = uint32_t(v);
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(u >> (8 * i));
}

// True when the fields follow each other from offset 0 and end at the record's size.
template <class TRecord, size_t N>
constexpr bool CoversRecord(const TRecordField<TRecord> (&fields)[N]) {
  int32_t at = 0;
  for (const TRecordField<TRecord>& f : fields) {
    if (f.Offset != at) return false;
    at += f.Width();
  }
  return at == int32_t(TRecord::Size);
}
// A gap, overlap or wrong order in a table stops the build. Without the reserved byte at 19, for
// example, the next offset, 20, would not match the running 19.
static_assert(CoversRecord(WaveFields));
static_assert(CoversRecord(WeatherFields));
static_assert(CoversRecord(SoundFields));

template <class TRecord, size_t N>
void ReadFields(TRecord& r, const TRecordField<TRecord> (&fields)[N], const uint8_t* bytes) {
  // The caller must supply at least TRecord::Size bytes; no length is checked here.
  for (const TRecordField<TRecord>& f : fields) {
    const uint8_t* p = bytes + f.Offset;
    if (auto* i = std::get_if<0>(&f.Member)) {
      r.*(*i) = GetInt(p);
    } else if (auto* b = std::get_if<1>(&f.Member)) {
      r.*(*b) = *p;
    } else {
      TShortString& s = r.*std::get<2>(f.Member);
      s.Length = p[0];
      // All 255 bytes are copied, not just those that count, so a record that is read and written
      // again keeps its bytes.
      std::memcpy(s.Chars, p + 1, sizeof s.Chars);
    }
  }
}

template <class TRecord, size_t N>
void WriteFields(const TRecord& r, const TRecordField<TRecord> (&fields)[N], uint8_t* bytes) {
  for (const TRecordField<TRecord>& f : fields) {
    uint8_t* p = bytes + f.Offset;
    if (auto* i = std::get_if<0>(&f.Member)) {
      PutInt(p, r.*(*i));
    } else if (auto* b = std::get_if<1>(&f.Member)) {
      *p = r.*(*b);
    } else {
      const TShortString& s = r.*std::get<2>(f.Member);
      p[0] = s.Length;
      std::memcpy(p + 1, s.Chars, sizeof s.Chars);
    }
  }
}
} // namespace

void TShortString::Assign(std::string_view text) {
  size_t n = std::min(text.size(), sizeof(Chars));
  // Clearing first keeps the tail of a longer old text out of the file. It also means that the new
  // text must not point into Chars itself.
  std::memset(Chars, 0, sizeof(Chars));
  std::memcpy(Chars, text.data(), n);
  Length = uint8_t(n);
}

TWaveParam TWaveParam::Defaults() {
  TWaveParam w;
  // The table's defaults differ from a plain TWaveParam, which is all zeros: here Amplitude is 6
  // and Cycle 360, for example.
  for (const TRecordField<TWaveParam>& f : WaveFields) f.SetInt(w, f.Default);
  return w;
}

void TWaveParam::FromBytes(const uint8_t* b) {
  ReadFields(*this, WaveFields, b);
}

void TWaveParam::ToBytes(uint8_t* b) const {
  WriteFields(*this, WaveFields, b);
}

void TWeatherParam::FromBytes(const uint8_t* b) {
  ReadFields(*this, WeatherFields, b);
}

void TWeatherParam::ToBytes(uint8_t* b) const {
  WriteFields(*this, WeatherFields, b);
}

void TSoundRecord::FromBytes(const uint8_t* b) {
  ReadFields(*this, SoundFields, b);
}

void TSoundRecord::ToBytes(uint8_t* b) const {
  WriteFields(*this, SoundFields, b);
}

int SoundCountOf(const TSoundRecords& sounds) {
  // Counting stops at the first gap: with slots 0, 1 and 3 filled, the result is 2.
  for (int i = 0; i < SoundSlots; ++i)
    if (sounds[size_t(i)].Empty()) return i;
  return SoundSlots;
}
