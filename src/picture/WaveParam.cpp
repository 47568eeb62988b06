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
} // namespace

TWaveParam TWaveParam::Defaults() {
  TWaveParam w;
  w.Amplitude = 6;
  w.WaveCount = 17;
  w.PhaseSpeed = 15;
  w.Direction = 1;
  w.Sway = 0;
  w.Waving = 1;
  w.Perspective = 1;
  w.Cycle = 360;
  w.Jitter = 0;
  return w;
}

void TWaveParam::FromBytes(const uint8_t* b) {
  Amplitude = GetInt(b);
  WaveCount = GetInt(b + 4);
  PhaseSpeed = GetInt(b + 8);
  Direction = GetInt(b + 12);
  Sway = b[16];
  Waving = b[17];
  Perspective = b[18];
  Reserved1 = b[19];
  Cycle = GetInt(b + 20);
  Jitter = GetInt(b + 24);
  Reserved2 = b[28];
  Reflection = b[29];
  Reserved3[0] = b[30];
  Reserved3[1] = b[31];
}

void TWaveParam::ToBytes(uint8_t* b) const {
  PutInt(b, Amplitude);
  PutInt(b + 4, WaveCount);
  PutInt(b + 8, PhaseSpeed);
  PutInt(b + 12, Direction);
  b[16] = Sway;
  b[17] = Waving;
  b[18] = Perspective;
  b[19] = Reserved1;
  PutInt(b + 20, Cycle);
  PutInt(b + 24, Jitter);
  b[28] = Reserved2;
  b[29] = Reflection;
  b[30] = Reserved3[0];
  b[31] = Reserved3[1];
}

void TWeatherParam::FromBytes(const uint8_t* b) {
  Kind = GetInt(b);
  Amount = GetInt(b + 4);
  FallSpeed = GetInt(b + 8);
  SizeOrAngle = GetInt(b + 12);
  DropLength = GetInt(b + 16);
  Opacity = GetInt(b + 20);
}

void TWeatherParam::ToBytes(uint8_t* b) const {
  PutInt(b, Kind);
  PutInt(b + 4, Amount);
  PutInt(b + 8, FallSpeed);
  PutInt(b + 12, SizeOrAngle);
  PutInt(b + 16, DropLength);
  PutInt(b + 20, Opacity);
}

void TSoundRecord::SetFileName(std::string_view name) {
  size_t n = std::min(name.size(), sizeof(Name));
  std::memset(Name, 0, sizeof(Name));
  std::memcpy(Name, name.data(), n);
  Length = uint8_t(n);
}

void TSoundRecord::FromBytes(const uint8_t* b) {
  Length = b[0];
  std::memcpy(Name, b + 1, sizeof(Name));
  PlayMode = GetInt(b + 256);
  Interval = GetInt(b + 260);
  MaxInterval = GetInt(b + 264);
}

void TSoundRecord::ToBytes(uint8_t* b) const {
  b[0] = Length;
  std::memcpy(b + 1, Name, sizeof(Name));
  PutInt(b + 256, PlayMode);
  PutInt(b + 260, Interval);
  PutInt(b + 264, MaxInterval);
}

int SoundCountOf(const TSoundRecords& sounds) {
  for (int i = 0; i < SoundSlots; ++i)
    if (sounds[size_t(i)].Empty()) return i;
  return SoundSlots;
}
