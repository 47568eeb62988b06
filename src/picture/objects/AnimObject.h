#pragma once
// An animated object: its timing (wait, show, hide, redisplay, fades), its motion over the
// picture and its facing. Time comes from the caller: Start begins the object's own clock at
// 0 ms and every Tick says how many milliseconds have passed since then. Each object has a
// lock; Tick, drawing and State take it, so that a worker thread may tick while the frame
// thread draws.
#include <cstdint>
#include <mutex>
#include <string>

#include "core/Bitmap32.h"
#include "picture/objects/ObjectKeys.h"

class TIniFile;

// The random generator rule of the player, one per object, so that objects that tick on
// their own threads never share a state.
class TObjectRandom {
public:
  void Seed(uint32_t state) { FState = state; }
  int32_t Random(int32_t n) {
    FState = FState * 134775813u + 1u;
    return int32_t(uint32_t((uint64_t(FState) * uint64_t(uint32_t(n))) >> 32));
  }
  int32_t Sign() { return Random(2) == 0 ? -1 : 1; }

private:
  uint32_t FState = 0;
};

struct TObjectRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// What a frame needs to know of an object, taken under its lock.
struct TObjectState {
  bool Visible = false;
  double X = 0, Y = 0;
  int32_t ScreenLeft = 0, ScreenTop = 0;
  bool Flipped = false;
  int32_t Alpha = 255;
  int32_t GifFrame = -1;
};

class TAnimObject {
public:
  TAnimObject(int index, TObjectKind kind);
  virtual ~TAnimObject() = default;
  TAnimObject(const TAnimObject&) = delete;
  TAnimObject& operator=(const TAnimObject&) = delete;

  int Index() const { return FIndex; }
  TObjectKind Kind() const { return FKind; }
  const TObjectSettings& Settings() const { return FSettings; }
  std::string Section() const { return "Obj" + std::to_string(FIndex); }

  // Reads the object's section: the type's keys over its defaults, then the common ones.
  virtual void LoadTypeFromIni(const TIniFile& ini);
  // Writes every key of the object's type in table order; Left and Top are the screen
  // position.
  virtual void SaveToIni(TIniFile& ini) const;

  // Set by the engine before Start: the display size and the picture's design size.
  void SetBounds(int32_t displayWidth, int32_t displayHeight, int32_t designWidth,
                 int32_t designHeight);
  void SeedRandom(uint32_t seed) { FRandom.Seed(seed); }
  // Begins the object's clock at 0 ms. Image kinds load their image first.
  virtual void Start();
  virtual void Stop() {}
  // One tick, `now` milliseconds after Start.
  void Tick(uint32_t now);

  TObjectState State() const;
  // Draws the object onto `target` when it is visible (image kinds), saving the pixels it
  // draws over into `covered` first when given.
  virtual void Draw(TBitmap32& target, TCoveredPixels* covered = nullptr) {}
  // The file the image was loaded from (empty before Start or when none was found).
  virtual std::string ImageFile() const { return ""; }
  virtual void SetFileName(const std::string& name) { FSettings.Filename = name; }

  // State the tests look at.
  TObjectRect MotionArea() const { return FMotionArea; }
  int32_t PosLeft() const { return FSettings.PosLeft; }
  int32_t PosTop() const { return FSettings.PosTop; }

protected:
  // Under the lock, after Start's common part and at every tick (GIF frames).
  virtual void TickImage(uint32_t now) {}
  void BaseStart();
  void SetImageSize(int32_t width, int32_t height) {
    FImageWidth = width;
    FImageHeight = height;
  }
  // The master alpha of Opacity: Opacity x 2550 / 100, rounded, within 0..255.
  int32_t OpacityAlpha() const;

  mutable std::mutex FLock;
  TObjectSettings FSettings;
  int32_t FImageWidth = 0, FImageHeight = 0;
  int32_t FAlpha = 255;
  bool FVisible = false;
  bool FFlipped = false;
  int32_t FScreenLeft = 0, FScreenTop = 0;
  double FScaleX = 1, FScaleY = 1;
  int32_t FGifFrame = -1;

private:
  void ResetPosition();
  void UpdateScreenPosition();
  void MotionUpdate();
  bool LeavesX(double x, int32_t dx) const;
  bool LeavesY(double y, int32_t dy) const;

  int FIndex;
  TObjectKind FKind;
  TObjectRandom FRandom;
  int32_t FDisplayWidth = 0, FDisplayHeight = 0, FDesignWidth = 0, FDesignHeight = 0;
  double FX = 0, FY = 0;
  double FBounceX = 0, FBounceY = 0;
  int32_t FBounceDX = 1, FBounceDY = 1;
  double FWanderX = 0, FWanderY = 0;
  int32_t FWanderDX = 1, FWanderDY = 0;
  int32_t FWanderSteps = 0, FWanderLimit = 0;
  int32_t FWanderRangeX = 500, FWanderRangeY = 1000;
  int32_t FScrollDX = 1, FScrollDY = 1;
  int64_t FTickCount = 0;
  TObjectRect FMotionArea;
  int64_t FSpeed = 100;
  bool FOffScreen = false;
  int64_t FWait = 0;
  uint32_t FStartTick = 0;
  bool FFinished = false;
  bool FStarted = false;
};
