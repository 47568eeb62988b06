/*
 * Runs an object's life: when it shows, fades, hides and returns, and where it stands. BaseStart
 * sets the clock, the motion area and the start position, and ResetPosition turns them into
 * directions, scale and screen position. Tick then handles timing first and movement second:
 * MotionUpdate advances a bouncing and a wandering point, and Tick picks from them, or computes,
 * the centre FX, FY that UpdateScreenPosition converts to display pixels. The private helpers take
 * no lock themselves; they rely on Start or Tick holding FLock, which is not recursive.
 */
#include "picture/objects/AnimObject.h"

#include <algorithm>
#include <cmath>

#include "core/Arith.h"
#include "core/IniFile.h"

namespace {
constexpr double Pi = 3.14159265358979323846;

int32_t ClampInt32(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Rounded half to even and kept inside 32 bits; NaN gives 0.
int32_t RoundInt32(double v) {
  if (std::isnan(v)) return 0;
  return RoundHalfEven(std::clamp(v, double(INT32_MIN), double(INT32_MAX)));
}
} // namespace

TAnimObject::TAnimObject(int index, TObjectKind kind) : FIndex(index), FKind(kind) {}

void TAnimObject::LoadTypeFromIni(const TIniFile& ini) {
  ReadObjectSettings(ini, Section(), FKind, FSettings);
}

void TAnimObject::SaveToIni(TIniFile& ini) const {
  std::lock_guard<std::mutex> hold(FLock);
  // A copy is changed, so that saving the screen position leaves the object's own settings as they
  // were.
  TObjectSettings s = FSettings;
  s.Left = FScreenLeft;
  s.Top = FScreenTop;
  WriteObjectSettings(ini, Section(), FKind, s);
}

void TAnimObject::SetBounds(int32_t displayWidth, int32_t displayHeight, int32_t designWidth,
                            int32_t designHeight) {
  std::lock_guard<std::mutex> hold(FLock);
  // Only stored here: the scale follows at the next ResetPosition, the motion area at the next
  // BaseStart.
  FDisplayWidth = displayWidth;
  FDisplayHeight = displayHeight;
  FDesignWidth = designWidth;
  FDesignHeight = designHeight;
}

int32_t TAnimObject::OpacityAlpha() const {
  // Opacity 10 is full: it gives 255, and 5 gives 127.5, which rounds to 128.
  return std::clamp(RoundInt32(double(FSettings.Opacity) * 2550 / 100), 0, 255);
}

void TAnimObject::Start() {
  std::lock_guard<std::mutex> hold(FLock);
  BaseStart();
}

void TAnimObject::BaseStart() {
  TObjectSettings& s = FSettings;
  FAlpha = OpacityAlpha();
  FWait = s.DisplaySec;
  // With a wait, the object stays hidden until Tick finds that FWait seconds have passed.
  FVisible = s.DisplaySec == 0;
  FStartTick = 0;
  FFinished = false;
  FTickCount = 0;
  FFlipped = false;
  FWanderSteps = 0;
  // The order of the draws from FRandom matters: for a given seed, moving, adding or dropping one
  // changes every later value, and with it the start position and path.
  FWanderLimit = FRandom.Random(300) + 50;
  FWanderRangeX = FRandom.Random(1000);
  FWanderRangeY = FRandom.Random(1000);

  int64_t l = 0, t = 0, r = FDesignWidth, b = FDesignHeight;
  if (s.MotionAreaType != 0) {
    l = s.MoveAreaRectleft;
    t = s.MoveAreaRecttop;
    r = s.MoveAreaRectright;
    b = s.MoveAreaRectbottom;
  }
  const int64_t hw = FImageWidth / 2, hh = FImageHeight / 2;
  const int64_t sw = RoundInt32(double(hw) * s.WidthSize / 100);
  const int64_t sh = RoundInt32(double(hh) * s.HeightSize / 100);
  // The area bounds the image's centre, not its corner. For a design 1000 wide and an image of 200
  // at full size, RestrictArea gives 100..900, which keeps the image inside; otherwise -100..1100
  // lets it pass just out of sight.
  if (s.RestrictArea)
    FMotionArea = {ClampInt32(l + hw), ClampInt32(t + hh), ClampInt32(r - sw), ClampInt32(b - sh)};
  else
    FMotionArea = {ClampInt32(l - hw), ClampInt32(t - hh), ClampInt32(r + sw), ClampInt32(b + sh)};

  // The start position of one axis, written back into PosLeft or PosTop.
  auto startAt = [&](int32_t type, int32_t current, int64_t lo, int64_t hi) -> int32_t {
    const int64_t span = hi - lo;
    auto draw = [&]() -> int64_t {
      // An empty or inverted area gives its first edge.
      if (span <= 0) return lo;
      // Random(n) gives 0 to n - 1, so the far edge itself is not drawn.
      return lo + FRandom.Random(ClampInt32(span));
    };
    switch (type) {
    case 1: return ClampInt32(lo);
    case 2: return ClampInt32(hi);
    case 3: return ClampInt32(lo + span / 2);
    case 4: return ClampInt32(draw());
    case 5: {
      const int64_t v = draw();
      return ClampInt32(v < lo + span / 2 ? lo - v : 2 * hi - v);
    }
    default: return current;
    }
  };
  // Stored in the settings, so that a later ResetPosition returns to this same place instead of
  // drawing a new one.
  s.PosLeft = startAt(s.PosLeftType, s.PosLeft, FMotionArea.Left, FMotionArea.Right);
  s.PosTop = startAt(s.PosTopType, s.PosTop, FMotionArea.Top, FMotionArea.Bottom);
  ResetPosition();
  FStarted = true;
}

void TAnimObject::ResetPosition() {
  FOffScreen = false;
  FBounceDX = FRandom.Sign();
  FBounceDY = FRandom.Sign();
  // These two signs are replaced below by the bounce direction, yet drawing them moves FRandom on,
  // so later values depend on them.
  FScrollDX = FRandom.Sign();
  FScrollDY = FRandom.Sign();
  switch (FSettings.InitialDir) {
  case 1: FBounceDX = -1; break;
  case 2: FBounceDX = 1; break;
  case 3: FBounceDY = -1; break;
  case 4: FBounceDY = 1; break;
  case 5: FBounceDX = -1, FBounceDY = -1; break;
  case 6: FBounceDX = 1, FBounceDY = -1; break;
  case 7: FBounceDX = -1, FBounceDY = 1; break;
  case 8: FBounceDX = 1, FBounceDY = 1; break;
  default: break;
  }
  // FScrollDX and FScrollDY keep this first direction while the bounce direction turns at the
  // edges; motions 5 and 6 in Tick compare the two.
  FWanderDX = FScrollDX = FBounceDX;
  FWanderDY = FScrollDY = FBounceDY;
  FScaleX = FDesignWidth > 0 ? double(FDisplayWidth) / FDesignWidth : 1.0;
  FScaleY = FDesignHeight > 0 ? double(FDisplayHeight) / FDesignHeight : 1.0;
  FX = FBounceX = FWanderX = FSettings.PosLeft;
  FY = FBounceY = FWanderY = FSettings.PosTop;
  UpdateScreenPosition();
  FSpeed = int64_t(FSettings.MotionSpeed) * 10;
}

void TAnimObject::UpdateScreenPosition() {
  // The centre becomes the left edge before scaling: centre 500, width 200 and scale 1.5 give 600.
  FScreenLeft = RoundInt32((FX - FImageWidth / 2.0) * FScaleX);
  FScreenTop = RoundInt32((FY - FImageHeight / 2.0) * FScaleY);
}

bool TAnimObject::LeavesX(double x, int32_t dx) const {
  const std::string& allowed = FSettings.OffScreenOpt;
  // Leaving takes four things together: the point is at or past the area's edge, beyond the
  // picture's edge, still heading outwards, and the side's letter is in OffScreenOpt.
  return (FMotionArea.Left >= x && x < 0 && dx == -1 && allowed.find('L') != std::string::npos) ||
         (FMotionArea.Right <= x && x > FDesignWidth && dx == 1 &&
          allowed.find('R') != std::string::npos);
}

bool TAnimObject::LeavesY(double y, int32_t dy) const {
  const std::string& allowed = FSettings.OffScreenOpt;
  return (FMotionArea.Top >= y && y < 0 && dy == -1 && allowed.find('T') != std::string::npos) ||
         (FMotionArea.Bottom <= y && y > FDesignHeight && dy == 1 &&
          allowed.find('B') != std::string::npos);
}

void TAnimObject::MotionUpdate() {
  const TObjectRect& a = FMotionArea;
  const int32_t motion = FSettings.Motion;
  // MotionSpeed 10 makes FSpeed 100 and the factor 0.1, so a bounce step is at most 999 x 0.1 /
  // 100 = 0.999 design units a tick.
  const double factor = double(FSpeed) / 1000;
  FBounceX += FRandom.Random(1000) * factor * FBounceDX / 100;
  FBounceY += FRandom.Random(1000) * factor * FBounceDY / 100;
  // Tested before the edges below turn the direction inwards; after that turn the outward test in
  // LeavesX would fail.
  if (motion == 2 || motion == 3 || motion == 5) FOffScreen = LeavesX(FBounceX, FBounceDX);
  if ((motion == 2 || motion == 4 || motion == 6) && !FOffScreen)
    FOffScreen = LeavesY(FBounceY, FBounceDY);
  if (a.Left >= FBounceX) FBounceDX = 1;
  if (a.Top >= FBounceY) FBounceDY = 1;
  if (FBounceX >= a.Right) FBounceDX = -1;
  if (FBounceY >= a.Bottom) FBounceDY = -1;

  FWanderX += FRandom.Random(FWanderRangeX) * factor * FWanderDX / 100;
  FWanderY += FRandom.Random(FWanderRangeY) * factor * FWanderDY / 100;
  ++FWanderSteps;
  // Touching an edge ends the current leg at once, so a new direction is chosen in this same tick.
  if (FWanderX <= a.Left || FWanderX >= a.Right || FWanderY <= a.Top || FWanderY >= a.Bottom)
    FWanderSteps = FWanderLimit;
  if (FWanderSteps >= FWanderLimit) {
    if (motion == 1) {
      FOffScreen = LeavesY(FWanderY, FWanderDY);
      if (!FOffScreen) FOffScreen = LeavesX(FWanderX, FWanderDX);
    }
    // A new leg turns sideways at random in one case of ten and picks up, level or down afresh.
    // The edge tests after it have the last word and point the object back inside. The leg then
    // lasts 50 to 349 ticks.
    if (FRandom.Random(10) == 0) FWanderDX = FRandom.Sign();
    FWanderDY = FRandom.Random(3) - 1;
    if (a.Left >= FWanderX) FWanderDX = 1;
    if (FWanderX >= a.Right) FWanderDX = -1;
    if (a.Top >= FWanderY) FWanderDY = 1;
    if (FWanderY >= a.Bottom) FWanderDY = -1;
    FWanderLimit = FRandom.Random(300) + 50;
    FWanderRangeX = FRandom.Random(800) + 200;
    FWanderRangeY = FRandom.Random(1000);
    FWanderSteps = 0;
  }
  ++FTickCount;
}

void TAnimObject::Tick(uint32_t now) {
  std::lock_guard<std::mutex> hold(FLock);
  const TObjectSettings& s = FSettings;
  // Unsigned subtraction keeps the elapsed time right when the millisecond count wraps: from
  // 4294967196 to 100 is 200 ms.
  const int64_t e = int64_t(uint32_t(now - FStartTick));
  if (!FVisible && !FFinished && e >= FWait * 1000) {
    FVisible = true;
    // A fade-out left the alpha near 0; a new showing starts from the object's opacity.
    FAlpha = OpacityAlpha();
  }
  if (FVisible && !FFinished) {
    const int64_t w = FWait * 1000;
    const int64_t end = (FWait + s.DisplayDurationSec) * 1000;
    const double opacity = s.Opacity / 10.0;
    auto fadeAlpha = [](double p) {
      // Rounded to a whole percent first, then to 0..255, so a fade moves in one-percent steps; 50
      // gives 128.
      return std::clamp(RoundInt32(RoundInt32(p) * 255.0 / 100), 0, 255);
    };
    if (s.DisplayDurationType == 1) {
      if (e >= end) FVisible = false;
      const int64_t dur = int64_t(s.DisappearEffectDur) * 1000;
      // A fade of no length is an instant change: the object goes at the end of its time.
      if (s.DisappearEffect == 1 && dur > 0 && e >= end - dur)
        FAlpha = fadeAlpha(double(end - e) * 100 * opacity / double(dur));
    }
    // Comes after the fade-out, so where both overlap the fade-in sets the alpha.
    if (s.AppearEffect == 1) {
      const int64_t dur = int64_t(s.AppearEffectDur) * 1000;
      if (e <= w + std::max<int64_t>(dur, 0))
        FAlpha = dur > 0 ? fadeAlpha(double(e - w) * 100 * opacity / double(dur)) : OpacityAlpha();
    }
    if (s.DisplayDurationType == 2 && FOffScreen) FVisible = false;
    if (!FVisible) {
      if (s.Redisplay) {
        if (s.ResetPos) ResetPosition();
        FWait = s.RedisplayDelay;
        FStartTick = now;
        // MotionUpdate does not run while hidden, so a flag left set would hide a type 2 object
        // again as soon as it returned.
        FOffScreen = false;
      } else {
        FFinished = true;
      }
    }
  }
  if (FVisible) {
    MotionUpdate();
    const int32_t oldLeft = FScreenLeft;
    const TObjectRect& a = FMotionArea;
    const double l = a.Left, t = a.Top, r = a.Right, b = a.Bottom;
    const int64_t cx = a.Left + (int64_t(a.Right) - a.Left) / 2;
    const int64_t cy = a.Top + (int64_t(a.Bottom) - a.Top) / 2;
    switch (s.Motion) {
    case 1:
      FX = FWanderX;
      FY = FWanderY;
      break;
    case 2:
      FX = FBounceX;
      FY = FBounceY;
      break;
    case 3: FX = FBounceX; break;
    case 4: FY = FBounceY; break;
    case 5:
      // Mirrors the bounce point whenever it runs against the first direction, so the object keeps
      // going one way and jumps to the opposite edge. In an area 0..1000 scrolling left, a bounce
      // that has turned right at 10 shows at 990.
      if (FScrollDX < 0)
        FX = FBounceDX > 0 ? l + r - FBounceX : FBounceX;
      else
        FX = FBounceDX > 0 ? FBounceX : l + r - FBounceX;
      break;
    case 6:
      if (FScrollDY < 0)
        FY = FBounceDY > 0 ? t + b - FBounceY : FBounceY;
      else
        FY = FBounceDY > 0 ? FBounceY : t + b - FBounceY;
      break;
    case 7: {
      // FSpeed 1000 turns one degree a tick. The path starts near the bottom of the ellipse, and
      // half the image is taken off each radius.
      const double angle = -double(FTickCount) * Pi / 180 * double(FSpeed) / 1000;
      FX = std::sin(angle) * double((int64_t(a.Right) - a.Left) / 2 - FImageWidth / 2) + double(cx);
      FY = std::cos(angle) * double((int64_t(a.Bottom) - a.Top) / 2 - FImageHeight / 2) +
           double(cy);
      break;
    }
    case 9:
      FX += (FRandom.Random(9) - 4) * double(FSpeed) / 1000;
      FY += (FRandom.Random(9) - 4) * double(FSpeed) / 1000;
      break;
    default: break;
    }
    UpdateScreenPosition();
    const int32_t newLeft = FScreenLeft;
    // Facing 1 mirrors on a move left, facing 0 on a move right. Whole screen pixels are compared,
    // and a tick without a visible sideways move keeps the last facing.
    if (s.ObjFacing == 1)
      FFlipped = s.DirFlip && (oldLeft > newLeft || (oldLeft == newLeft && FFlipped));
    else if (s.ObjFacing == 0)
      FFlipped = s.DirFlip && (oldLeft < newLeft || (oldLeft == newLeft && FFlipped));
  }
  // Called for hidden and finished objects too, and with FLock held, so an override must not lock
  // it again.
  TickImage(now);
}

TObjectState TAnimObject::State() const {
  std::lock_guard<std::mutex> hold(FLock);
  return {FVisible, FX, FY, FScreenLeft, FScreenTop, FFlipped, FAlpha, FGifFrame};
}
