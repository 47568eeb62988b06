#pragma once
// The fixed-size records of a living picture: a water area's wave parameters, the weather
// and a sound slot. Each holds exactly the bytes the picture file stores, in file order, and
// has a field table (WaveFields, WeatherFields, SoundFields) that the reader and writer of
// the bytes, the manifests of `lagoon make-picture` and `lagoon inspect` all go by.
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// A text of at most 255 single-byte characters as the file stores it: a length byte, then
// 255 bytes of which the first Length count (the rest is kept as read).
struct TShortString {
  uint8_t Length = 0;
  char Chars[255] = {};

  std::string Text() const { return std::string(Chars, Length); }
  // Longer texts are cut to 255 bytes; the bytes after the text become 0.
  void Assign(std::string_view text);
};
static_assert(sizeof(TShortString) == 256);

struct TWaveParam {
  int32_t Amplitude = 0;  // wave height in pixels
  int32_t WaveCount = 0;  // wave periods over the picture height
  int32_t PhaseSpeed = 0; // degrees per 50 ms at 100 % speed
  int32_t Direction = 0;  // 0, 1 row waves; 2..5 column waves
  uint8_t Sway = 0;
  uint8_t Waving = 0;
  uint8_t Perspective = 0;
  uint8_t Reserved1 = 0;
  int32_t Cycle = 0;  // degrees in one wave period
  int32_t Jitter = 0; // range of the fixed random row offset per column
  uint8_t Reserved2 = 0;
  uint8_t Reflection = 0;
  uint8_t Reserved3 = 0;
  uint8_t Reserved4 = 0;

  static constexpr size_t Size = 32;
  // The values an area has when the file does not supply its record (the table's defaults).
  static TWaveParam Defaults();
  void FromBytes(const uint8_t* bytes);
  void ToBytes(uint8_t* bytes) const;
  bool operator==(const TWaveParam&) const = default;
};
static_assert(sizeof(TWaveParam) == TWaveParam::Size);

struct TWeatherParam {
  int32_t Kind = 0;        // 0 none, 1 snow, 2 rain
  int32_t Amount = 0;      // flakes or drops
  int32_t FallSpeed = 0;   // speed step of the overlay
  int32_t SizeOrAngle = 0; // snow: largest flake; rain: slant in degrees (90 vertical)
  int32_t DropLength = 0;  // rain: tenths
  int32_t Opacity = 0;     // tenths

  static constexpr size_t Size = 24;
  void FromBytes(const uint8_t* bytes);
  void ToBytes(uint8_t* bytes) const;
  bool operator==(const TWeatherParam&) const = default;
};
static_assert(sizeof(TWeatherParam) == TWeatherParam::Size);

struct TSoundRecord {
  TShortString Name;       // the sound file; an empty name marks an empty slot
  int32_t PlayMode = 0;    // 0 looped from the start; 1 random interval; 2 fixed interval
  int32_t Interval = 0;    // seconds
  int32_t MaxInterval = 0; // seconds (mode 1)

  static constexpr size_t Size = 268;
  std::string FileName() const { return Name.Text(); }
  // Longer names are cut to the 255 bytes the record holds.
  void SetFileName(std::string_view name) { Name.Assign(name); }
  bool Empty() const { return Name.Length == 0; }
  void FromBytes(const uint8_t* bytes);
  void ToBytes(uint8_t* bytes) const;
};
static_assert(sizeof(TSoundRecord) == TSoundRecord::Size);

// One field of a record: where the file stores it, the key that manifests and `inspect` use,
// and its default. A field without a key is a reserved byte, kept as read and named nowhere.
template <class TRecord> struct TRecordField {
  const char* Key;
  int32_t Offset; // in the file record
  std::variant<int32_t TRecord::*, uint8_t TRecord::*, TShortString TRecord::*> Member;
  int32_t Default = 0; // texts default to empty
  // The values that mean something (the README's range); authoring tools warn outside it.
  int32_t Min = INT32_MIN, Max = INT32_MAX;
  constexpr bool HasRange() const { return Min != INT32_MIN || Max != INT32_MAX; }

  constexpr bool IsText() const { return Member.index() == 2; }
  // Bytes in the file record: 4 for an int32, 1 for a byte, 256 for a text.
  constexpr int32_t Width() const {
    return Member.index() == 0 ? 4 : Member.index() == 1 ? 1 : int32_t(sizeof(TShortString));
  }
  int32_t Int(const TRecord& r) const {
    if (auto* i = std::get_if<0>(&Member)) return r.*(*i);
    if (auto* b = std::get_if<1>(&Member)) return r.*(*b);
    return 0;
  }
  std::string Text(const TRecord& r) const {
    auto* t = std::get_if<2>(&Member);
    return t ? (r.*(*t)).Text() : std::string();
  }
  // A byte keeps the low eight bits of `value`.
  void SetInt(TRecord& r, int32_t value) const {
    if (auto* i = std::get_if<0>(&Member))
      r.*(*i) = value;
    else if (auto* b = std::get_if<1>(&Member))
      r.*(*b) = uint8_t(value);
  }
  void SetText(TRecord& r, std::string_view text) const {
    if (auto* t = std::get_if<2>(&Member)) (r.*(*t)).Assign(text);
  }
};

// The fields in file order, every byte of the record covered once.
inline constexpr TRecordField<TWaveParam> WaveFields[] = {
    {"Amplitude", 0, &TWaveParam::Amplitude, 6},
    {"WaveCount", 4, &TWaveParam::WaveCount, 17},
    {"PhaseSpeed", 8, &TWaveParam::PhaseSpeed, 15},
    {"Direction", 12, &TWaveParam::Direction, 1, 0, 5},
    {"Sway", 16, &TWaveParam::Sway, 0},
    {"Waving", 17, &TWaveParam::Waving, 1},
    {"Perspective", 18, &TWaveParam::Perspective, 1},
    {nullptr, 19, &TWaveParam::Reserved1},
    {"Cycle", 20, &TWaveParam::Cycle, 360},
    {"Jitter", 24, &TWaveParam::Jitter, 0},
    {nullptr, 28, &TWaveParam::Reserved2},
    {"Reflection", 29, &TWaveParam::Reflection, 0},
    {nullptr, 30, &TWaveParam::Reserved3},
    {nullptr, 31, &TWaveParam::Reserved4},
};
inline constexpr TRecordField<TWeatherParam> WeatherFields[] = {
    {"Kind", 0, &TWeatherParam::Kind, 0, 0, 2},
    {"Amount", 4, &TWeatherParam::Amount, 0, 0, 1000},
    {"FallSpeed", 8, &TWeatherParam::FallSpeed, 0, 0, 20},
    {"SizeOrAngle", 12, &TWeatherParam::SizeOrAngle},
    {"DropLength", 16, &TWeatherParam::DropLength},
    {"Opacity", 20, &TWeatherParam::Opacity, 0, 0, 10},
};
inline constexpr TRecordField<TSoundRecord> SoundFields[] = {
    {"File", 0, &TSoundRecord::Name},
    {"PlayMode", 256, &TSoundRecord::PlayMode, 0, 0, 2},
    {"Interval", 260, &TSoundRecord::Interval},
    {"MaxInterval", 264, &TSoundRecord::MaxInterval},
};

constexpr int WaveSlots = 8;
constexpr int SoundSlots = 8;
using TWaveParams = std::array<TWaveParam, WaveSlots>;
using TSoundRecords = std::array<TSoundRecord, SoundSlots>;

// Index of the first empty slot; SoundSlots when every slot is used.
int SoundCountOf(const TSoundRecords& sounds);
