#pragma once
// The fixed-size records of a living picture: a water area's wave parameters, the weather
// and a sound slot. Each holds exactly the bytes the picture file stores, in file order.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  uint8_t Reserved3[2] = {0, 0};

  static constexpr size_t Size = 32;
  // The values an area has when the file does not supply its record.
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
  uint8_t Length = 0; // 0: empty slot
  char Name[255] = {};
  int32_t PlayMode = 0;    // 0 looped from the start; 1 random interval; 2 fixed interval
  int32_t Interval = 0;    // seconds
  int32_t MaxInterval = 0; // seconds (mode 1)

  static constexpr size_t Size = 268;
  std::string FileName() const { return std::string(Name, Length); }
  // Longer names are cut to the 255 bytes the record holds.
  void SetFileName(std::string_view name);
  bool Empty() const { return Length == 0; }
  void FromBytes(const uint8_t* bytes);
  void ToBytes(uint8_t* bytes) const;
};
static_assert(sizeof(TSoundRecord) == TSoundRecord::Size);

constexpr int WaveSlots = 8;
constexpr int SoundSlots = 8;
using TWaveParams = std::array<TWaveParam, WaveSlots>;
using TSoundRecords = std::array<TSoundRecord, SoundSlots>;
// The run-length area map as stored: width, height, then runs of length * 10 + code.
using TDynIntArray = std::vector<int32_t>;

// Index of the first empty slot; SoundSlots when every slot is used.
int SoundCountOf(const TSoundRecords& sounds);
