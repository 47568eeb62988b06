#pragma once
// The keys of an object's section in the object text: one table, in the order in which the
// keys are written, read by the object reader, the writer and `lagoon inspect`.
#include <cstdint>
#include <string>
#include <vector>

class TIniFile;

enum class TObjectKind { Img, Gif };

// Every key's value, named after the key.
struct TObjectSettings {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool Scaled = true;
  int32_t MoveAreaRectleft = 0, MoveAreaRecttop = 0, MoveAreaRectright = 0,
          MoveAreaRectbottom = 0;
  int32_t WidthSize = 100, HeightSize = 100;
  int32_t Speed = 10;
  int32_t InitialPos = 0;
  int32_t InitialDir = 0;
  int32_t PosLeftType = 0, PosTopType = 0;
  int32_t PosLeft = 100, PosTop = 100;
  int32_t ObjFacing = 1;
  int32_t Opacity = 10;
  int32_t DisplaySec = 0;
  int32_t DisplayDurationType = 0;
  int32_t DisplayDurationSec = 60;
  int32_t DIsplayDurationCycle = 10;
  int32_t Motion = 0;
  int32_t MotionSpeed = 10;
  int32_t MotionAreaType = 0;
  bool DirFlip = false;
  bool Redisplay = true;
  int32_t RedisplayDelay = 30;
  int32_t RedisplayTimes = 0;
  bool ResetPos = true;
  bool RestrictArea = true;
  std::string OffScreenOpt = "TBLR";
  int32_t AppearEffect = 0, AppearEffectDur = 2;
  int32_t DisappearEffect = 0, DisappearEffectDur = 2;
  std::string ObjType;
  std::string Filename;
  int32_t AnimSpeed = 10;
  bool Transparent = true;
  int32_t TransparentType = 0;
  int32_t TransparentColor = 0;
  bool RefreshFrame = false;
};

// One row of the key table.
struct TObjectKey {
  enum TType { Integer, Boolean, Text };
  const char* Name;
  TType Type;
  int32_t TObjectSettings::*IntField;
  bool TObjectSettings::*BoolField;
  std::string TObjectSettings::*TextField;
  bool Read;    // false: written, never read (the value is the object's own state)
  bool GifOnly; // neither read nor written for image objects
};
const std::vector<TObjectKey>& ObjectKeys();

// The default of TransparentType for an image object: 0 for a ".PNG" file, else 1.
int32_t DefaultImgTransparentType(const std::string& filename);

// Reads the keys of `section` over the defaults of `kind`.
void ReadObjectSettings(const TIniFile& ini, const std::string& section, TObjectKind kind,
                        TObjectSettings& s);
// Writes every key that `kind` has, in table order.
void WriteObjectSettings(TIniFile& ini, const std::string& section, TObjectKind kind,
                         const TObjectSettings& s);
// The value of one key as it is written.
std::string ObjectKeyValue(const TObjectKey& key, const TObjectSettings& s);
