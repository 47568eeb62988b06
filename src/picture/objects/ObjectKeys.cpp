/*
 * Maps an object's settings to named keys through one table of member pointers, so that reading
 * and writing share the same list. ReadObjectSettings starts from defaults and overlays the keys
 * found in the section; WriteObjectSettings walks the same rows and turns each value to text with
 * ObjectKeyValue. A setting that has no row in the table is neither loaded nor saved.
 */
#include "picture/objects/ObjectKeys.h"

#include "core/IniFile.h"
#include "core/Text.h"

namespace {
using S = TObjectSettings;
// Each of these builders fills just the member pointer that matches its Type and leaves the others
// null. The readers choose the pointer by Type, so a mismatch would dereference null.
TObjectKey Int(const char* name, int32_t S::*f, bool read = true, bool gifOnly = false) {
  return {name, TObjectKey::Integer, f, nullptr, nullptr, read, gifOnly};
}
TObjectKey Bool(const char* name, bool S::*f, bool gifOnly = false) {
  return {name, TObjectKey::Boolean, nullptr, f, nullptr, true, gifOnly};
}
TObjectKey Str(const char* name, std::string S::*f) {
  return {name, TObjectKey::Text, nullptr, nullptr, f, true, false};
}
} // namespace

const std::vector<TObjectKey>& ObjectKeys() {
  // Built once, on the first call. The row order is the order of the written text, and the names
  // are the stored keys, so a respelled name would no longer find values saved under the old one.
  static const std::vector<TObjectKey> keys = {
      Int("Left", &S::Left, false),
      Int("Top", &S::Top, false),
      Int("Width", &S::Width),
      Int("Height", &S::Height),
      Bool("Scaled", &S::Scaled),
      Int("MoveAreaRectleft", &S::MoveAreaRectleft),
      Int("MoveAreaRecttop", &S::MoveAreaRecttop),
      Int("MoveAreaRectright", &S::MoveAreaRectright),
      Int("MoveAreaRectbottom", &S::MoveAreaRectbottom),
      Int("WidthSize", &S::WidthSize),
      Int("HeightSize", &S::HeightSize),
      Int("Speed", &S::Speed),
      Int("InitialPos", &S::InitialPos, false),
      Int("InitialDir", &S::InitialDir),
      Int("PosLeftType", &S::PosLeftType),
      Int("PosTopType", &S::PosTopType),
      Int("PosLeft", &S::PosLeft),
      Int("PosTop", &S::PosTop),
      Int("ObjFacing", &S::ObjFacing),
      Int("Opacity", &S::Opacity),
      Int("DisplaySec", &S::DisplaySec),
      Int("DisplayDurationType", &S::DisplayDurationType),
      Int("DisplayDurationSec", &S::DisplayDurationSec),
      Int("DIsplayDurationCycle", &S::DIsplayDurationCycle),
      Int("Motion", &S::Motion),
      Int("MotionSpeed", &S::MotionSpeed),
      Int("MotionAreaType", &S::MotionAreaType),
      Bool("DirFlip", &S::DirFlip),
      Bool("Redisplay", &S::Redisplay),
      Int("RedisplayDelay", &S::RedisplayDelay),
      Int("RedisplayTimes", &S::RedisplayTimes),
      Bool("ResetPos", &S::ResetPos),
      Bool("RestrictArea", &S::RestrictArea),
      Str("OffScreenOpt", &S::OffScreenOpt),
      Int("AppearEffect", &S::AppearEffect),
      Int("AppearEffectDur", &S::AppearEffectDur),
      Int("DisappearEffect", &S::DisappearEffect),
      Int("DisappearEffectDur", &S::DisappearEffectDur),
      Str("ObjType", &S::ObjType),
      Str("Filename", &S::Filename),
      Int("AnimSpeed", &S::AnimSpeed, true, true),
      Bool("Transparent", &S::Transparent),
      Int("TransparentType", &S::TransparentType),
      Int("TransparentColor", &S::TransparentColor),
      Bool("RefreshFrame", &S::RefreshFrame, true),
  };
  return keys;
}

int32_t DefaultImgTransparentType(const std::string& filename) {
  const std::string upper = UpperCase(filename);
  const size_t dot = upper.rfind('.');
  // Only the last extension counts, in either case: "a.png" gives 0, while "a.png.bmp" and a name
  // without a dot give 1.
  return dot != std::string::npos && upper.substr(dot) == ".PNG" ? 0 : 1;
}

void ReadObjectSettings(const TIniFile& ini, const std::string& section, TObjectKind kind,
                        TObjectSettings& s) {
  // Clears whatever the caller had in s. Keys that are not read, such as Left and InitialPos,
  // therefore come out at their defaults.
  s = TObjectSettings{};
  // Filename is needed ahead of its turn in the table, because the default of TransparentType
  // depends on it. The loop then passes that default on when it reads the key itself.
  s.Filename = ini.ReadString(section, "Filename", "");
  if (kind == TObjectKind::Img) s.TransparentType = DefaultImgTransparentType(s.Filename);
  for (const TObjectKey& k : ObjectKeys()) {
    if (!k.Read || (k.GifOnly && kind != TObjectKind::Gif)) continue;
    switch (k.Type) {
    // The field's present value is handed over as the default, so the defaults live in
    // TObjectSettings alone and not in the table.
    case TObjectKey::Integer: s.*k.IntField = ini.ReadInteger(section, k.Name, s.*k.IntField); break;
    case TObjectKey::Boolean: s.*k.BoolField = ini.ReadBool(section, k.Name, s.*k.BoolField); break;
    case TObjectKey::Text: s.*k.TextField = ini.ReadString(section, k.Name, s.*k.TextField); break;
    }
  }
}

std::string ObjectKeyValue(const TObjectKey& k, const TObjectSettings& s) {
  switch (k.Type) {
  case TObjectKey::Integer: return IntToStr(s.*k.IntField);
  case TObjectKey::Boolean: return s.*k.BoolField ? "1" : "0";
  case TObjectKey::Text: return s.*k.TextField;
  }
  return "";
}

void WriteObjectSettings(TIniFile& ini, const std::string& section, TObjectKind kind,
                         const TObjectSettings& s) {
  for (const TObjectKey& k : ObjectKeys()) {
    // Read is not tested here: Left, Top and InitialPos are written although ReadObjectSettings
    // passes over them.
    if (k.GifOnly && kind != TObjectKind::Gif) continue;
    ini.WriteString(section, k.Name, ObjectKeyValue(k, s));
  }
}
