#pragma once
// Falling snow over a living picture: small white blobs of a few sizes blended over the
// target. Bigger flakes fall faster; flakes drift sideways and change size now and then.
#include <cstdint>
#include <vector>

#include "core/Bitmap32.h"
#include "picture/Overlay.h"

class TSnow : public TWeatherOverlay {
public:
  static constexpr int32_t MaxFlakes = 1000;

  struct TFlake {
    double X = 0, Y = 0; // centre
    int64_t Size = 0;
    double Drift = 0; // -1, 0 or +1
  };

  // Draws onto `target`, which must outlive the overlay.
  explicit TSnow(TBitmap32& target) : Target(target) {}

  // Between 0 and MaxFlakes flakes; Init builds them.
  void SetFlakeCount(int32_t n);
  int32_t FlakeCount() const { return FFlakeCount; }
  // Places every flake at random over the target, sized from MaxSize.
  void Init();
  // Moves every flake by the time in Elapsed, then draws them all.
  void Advance();
  // The engine's frame call: takes the picture's weather values, then Advance.
  void Advance(uint32_t elapsedMs, int32_t speedPercent, const TWeatherParam& weather) override;

  // How far a flake of size 1 falls in this frame: Elapsed / 70 x speed x SpeedPercent.
  double FallFactor() const;
  // The alphas of a flake of size s: its core and, above size 4, its halo; cut to 8 bits as
  // colour packing does.
  uint8_t CoreAlpha(int64_t s) const;
  uint8_t HaloAlpha(int64_t s) const;
  // One flake of size s centred on (x, y).
  void DrawFlake(int64_t x, int64_t y, int64_t s);
  // The disc of radius r around (x, y): per row y +- i the run x +- round(sqrt(r^2 - i^2)).
  void DrawDisc(int64_t x, int64_t y, int64_t r, uint8_t alpha);

  TBitmap32& Target;
  std::vector<TFlake> Flakes;
  int32_t SpeedIndex = 2;
  int32_t SpeedPercent = 100;
  int32_t Elapsed = 0;
  int32_t Opacity = 9;
  int32_t MaxSize = 8;

private:
  int32_t FFlakeCount = 0;
};
