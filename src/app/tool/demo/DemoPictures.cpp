/*
 * Paints the demo's landscapes with arithmetic alone and packs them as encoded bytes held in
 * memory. Each scene function fills a TCanvas from back to front, so later shapes cover earlier
 * ones, and all but the sunset also mark their water in a second bitmap of the same size.
 * LivingPicture joins such a canvas with wave, weather, sound and object settings, while the
 * sunset goes out as a bare JPEG. DemoPictures sets those parameters and fixes the order of the
 * list. Random details use fixed seeds, and the boat and gull are drawn apart from the canvases.
 */
#include "app/tool/demo/DemoPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/Error.h"
#include "core/Random.h"
#include "picture/AreaMap.h"
#include "picture/PictureWriter.h"
#include "picture/Resample.h"
#include "picture/objects/GifEncoder.h"
#include "platform/posix/ImageFiles.h"

namespace Demo {
namespace {
constexpr double Pi = 3.14159265358979323846;

// Blends each channel on its own and rounds to nearest: 40 and 200 at t = 0.25 give 80. The clamp
// matters, because several scenes pass a t below 0 and rely on getting plain `a` back. The alpha
// of both inputs is ignored.
TColor32 Mix(TColor32 a, TColor32 b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto ch = [&](int shift) {
    return uint8_t(std::lround(((a >> shift) & 255) * (1 - t) + ((b >> shift) & 255) * t));
  };
  return Color32(ch(16), ch(8), ch(0));
}

// A picture and its area map, drawn together.
struct TCanvas {
  // Both bitmaps must keep one size, since LivingPicture stores them as a pair. Areas starts at 0,
  // so a pixel that Water never touches keeps that value.
  TCanvas(int w, int h) : Image(w, h, Color32(0, 0, 0)), Areas(w, h, 0) {}
  int W() const { return Image.Width(); }
  int H() const { return Image.Height(); }

  void VerticalGradient(int top, int bottom, TColor32 from, TColor32 to) {
    for (int y = std::max(0, top); y < std::min(H(), bottom); ++y) {
      // The shade is measured from the unclipped top, so a band that starts above the picture
      // isn't squeezed. Dividing by the height less one lets the last row reach `to` exactly; the
      // max avoids a division by zero for a band of one row.
      const TColor32 c = Mix(from, to, double(y - top) / std::max(1, bottom - top - 1));
      std::fill(Image.Row(y), Image.Row(y) + W(), c);
    }
  }
  // Fills every pixel below the curve y = f(x) down to `bottom` with `color`, shaded from
  // the crest down.
  void Ridge(const std::function<double(double)>& f, int bottom, TColor32 crest, TColor32 foot) {
    for (int x = 0; x < W(); ++x) {
      // Each column is shaded from its own crest, so the light edge follows the curve. A column
      // whose crest lies at or below `bottom` stays untouched.
      const int top = int(std::lround(f(x)));
      for (int y = std::max(0, top); y < std::min(H(), bottom); ++y)
        Image.Pixel(x, y) = Mix(crest, foot, double(y - top) / std::max(1, bottom - top));
    }
  }
  void Disc(double cx, double cy, double r, TColor32 color, double glow = 0) {
    const int r2 = int(r + glow) + 1;
    for (int y = int(cy) - r2; y <= int(cy) + r2; ++y)
      for (int x = int(cx) - r2; x <= int(cx) + r2; ++x) {
        if (!Image.Contains(x, y)) continue;
        const double d = std::hypot(x - cx, y - cy);
        // Inside r the color is solid; in the ring around it the color fades into whatever is
        // already there, so the background must be painted first. With r = 30 and glow = 20, a
        // pixel at distance 40 is half color, half background.
        if (d <= r)
          Image.Pixel(x, y) = color;
        else if (glow > 0 && d < r + glow)
          Image.Pixel(x, y) = Mix(color, Image.Pixel(x, y), (d - r) / glow);
      }
  }
  void Triangle(double cx, double top, double halfWidth, double height, TColor32 color) {
    for (int y = int(top); y < int(top + height); ++y) {
      // The tip is at `top` and the width grows in step with the depth, reaching nearly halfWidth
      // on each side in the last row.
      const double half = halfWidth * (y - top) / height;
      for (int x = int(cx - half); x <= int(cx + half); ++x)
        if (Image.Contains(x, y)) Image.Pixel(x, y) = color;
    }
  }
  void Rect(int left, int top, int right, int bottom, TColor32 color) {
    for (int y = std::max(0, top); y < std::min(H(), bottom); ++y)
      for (int x = std::max(0, left); x < std::min(W(), right); ++x) Image.Pixel(x, y) = color;
  }
  // Marks the pixels for which `inside` holds as water area `code`.
  void Water(int code, const std::function<bool(int, int)>& inside) {
    // Only the area map changes here; the scene has to paint the visible water itself. Where two
    // calls overlap, the later code wins.
    const TColor32 c = AreaColorOfCode(code);
    for (int y = 0; y < H(); ++y)
      for (int x = 0; x < W(); ++x)
        if (inside(x, y)) Areas.Pixel(x, y) = c;
  }
  // Scattered points of light over the rows [top, bottom).
  void Stars(int count, int top, int bottom, uint32_t seed) {
    Rng::TSavedState keep;
    // The fixed seed gives the same stars for the same picture size. `keep` is declared before the
    // state is changed and lives until the function returns.
    Rng::SetState(seed);
    for (int i = 0; i < count; ++i) {
      const int x = Rng::Random(W()), y = top + Rng::Random(std::max(1, bottom - top));
      const uint8_t v = uint8_t(150 + Rng::Random(106));
      // The slight blue tint is capped at 255, since 250 + 20 would otherwise wrap to 14 in a
      // uint8_t.
      Image.Pixel(x, y) = Color32(v, v, uint8_t(std::min(255, v + 20)));
    }
  }

  TBitmap32 Image;
  TBitmap32 Areas;
};

std::string Jpeg(const TBitmap32& image, int quality = 90) {
  std::string data, error;
  // A failed encoding ends the whole run with an exception, so callers never have to check for an
  // empty or partial result.
  if (!Platform::EncodeJpeg(image, quality, data, error)) throw EError("JPEG: " + error);
  return data;
}

// Width and height are scaled separately, so a source of other proportions comes out stretched.
TBitmap32 Scaled(const TBitmap32& image, int w, int h) {
  TBitmap32 small(w, h);
  StretchLanczos(image, small);
  return small;
}

// Starts from the defaults so that fields not passed here hold defined values; DemoPictures then
// changes single ones such as Reflection or Sway.
TWaveParam Wave(int32_t amplitude, int32_t waveCount, int32_t phaseSpeed, int32_t direction) {
  TWaveParam w = TWaveParam::Defaults();
  w.Amplitude = amplitude;
  w.WaveCount = waveCount;
  w.PhaseSpeed = phaseSpeed;
  w.Direction = direction;
  return w;
}

std::string LivingPicture(const std::string& title, const TCanvas& canvas, const TWaveParam& wave,
                          const TWeatherParam& weather = {},
                          const std::vector<TSoundRecord>& sounds = {},
                          const std::string& objects = "") {
  TPictureContent c;
  c.Title = title;
  c.Description = "Drawn by lagoon demo";
  c.PreviewImage = Jpeg(Scaled(canvas.Image, 160, 120));
  c.PictureImage = Jpeg(canvas.Image);
  // Every slot gets the defaults before slot 0 takes the scene's wave. The scenes mark all their
  // water with code 1, so one wave is enough for each picture.
  for (TWaveParam& w : c.Waves) w = TWaveParam::Defaults();
  c.Waves[0] = wave;
  c.AreaMap = EncodeAreaMap(canvas.Areas);
  c.Weather = weather;
  // Sounds beyond the number of slots are dropped silently, and slots without a sound keep their
  // initial state.
  for (size_t i = 0; i < sounds.size() && i < c.Sounds.size(); ++i) c.Sounds[i] = sounds[i];
  c.ObjectText = objects;
  c.BuildText = "[BuildScr],Filename=Demo.scr,MusicFile=,Music=0,Sound=0,,[BuildExe],"
                "Filename=,MusicFile=,Music=0,Sound=0,";
  return EncodePicture(c);
}

// The lake's objects: the boat crossing the water, turning at each shore, and a gull that
// wanders over the sky, fading in.
std::string LakeObjects(int w, int h) {
  // Must be the same share of the height as in DrawLake, or the boat leaves the water. At h = 600
  // the horizon is 330, the boat's top is 430 and the gull's area ends at 247.
  const int horizon = h * 55 / 100;
  return "[Obj0]\r\nObjType=IMG\r\nFilename=boat.png\r\nMotion=3\r\nMotionSpeed=8\r\n"
         "PosLeftType=3\r\nPosTop=" +
         std::to_string(horizon + h / 6) +
         "\r\nDirFlip=1\r\nObjFacing=1\r\nInitialDir=2\r\n\r\n"
         "[Obj1]\r\nObjType=GIF\r\nFilename=gull.gif\r\nMotion=1\r\nMotionSpeed=6\r\n"
         "MotionAreaType=1\r\nMoveAreaRectleft=0\r\nMoveAreaRecttop=0\r\nMoveAreaRectright=" +
         std::to_string(w) + "\r\nMoveAreaRectbottom=" + std::to_string(horizon * 3 / 4) +
         "\r\nPosLeft=" + std::to_string(w / 4) + "\r\nPosTop=" + std::to_string(h / 6) +
         "\r\nDirFlip=1\r\nAppearEffect=1\r\nAppearEffectDur=2\r\nAnimSpeed=10\r\n";
}

const TColor32 SkyTop = Color32(40, 90, 170), SkyLow = Color32(200, 215, 235);

// Sky, sun and two ranges of hills over a lake that mirrors them.
TCanvas DrawLake(int w, int h) {
  TCanvas c(w, h);
  const int horizon = h * 55 / 100;
  c.VerticalGradient(0, horizon, SkyTop, SkyLow);
  c.Disc(w * 0.72, h * 0.18, h * 0.06, Color32(255, 244, 200), h * 0.05);
  // The far crests rise 9 to 23 percent of the height above the horizon, the near ones below only
  // 3 to 11. Painting the near range second lets it cover the foot of the far one.
  c.Ridge([&](double x) { return horizon - h * (0.16 + 0.07 * std::sin(x / w * 2 * Pi * 1.3)); },
          horizon, Color32(110, 130, 160), Color32(90, 120, 130));
  c.Ridge(
      [&](double x) { return horizon - h * (0.07 + 0.04 * std::sin(x / w * 2 * Pi * 2.7 + 1)); },
      horizon, Color32(60, 120, 60), Color32(30, 80, 40));
  c.VerticalGradient(horizon, h, Color32(40, 70, 110), Color32(20, 40, 70));
  c.Water(1, [&](int, int y) { return y >= horizon; });
  return c;
}

// Green banks and a river that winds down the picture; its water sways sideways.
TCanvas DrawRiver(int w, int h) {
  TCanvas c(w, h);
  const int horizon = h / 4;
  c.VerticalGradient(0, horizon, SkyTop, SkyLow);
  c.VerticalGradient(horizon, h, Color32(90, 150, 70), Color32(50, 110, 40));
  // Painting and water marking share these two functions, so they can't drift apart. The half
  // width grows from 6 pixels at the horizon to nearly 6 plus 12 percent of the width at the
  // bottom.
  auto centre = [&](int y) { return w / 2 + w * 0.18 * std::sin(double(y) / h * 2 * Pi * 0.9); };
  auto half = [&](int y) { return 6 + double(y - horizon) / (h - horizon) * w * 0.12; };
  for (int y = horizon; y < h; ++y) {
    const double cx = centre(y), hw = half(y);
    for (int x = std::max(0, int(cx - hw)); x < std::min(w, int(cx + hw)); ++x)
      c.Image.Pixel(x, y) = Mix(Color32(70, 130, 170), Color32(30, 80, 120),
                                std::abs(x - cx) / hw * 0.5 + 0.25 * std::sin(x * 0.15 + y * 0.4));
  }
  for (int i = 0; i < 9; ++i)
    c.Triangle(w * (0.05 + 0.11 * i), horizon - h * 0.06, w * 0.03, h * 0.12,
               Color32(30, 80 + 8 * i, 40));
  // The area stays 2 pixels inside the painted river on both sides. The test on y is needed
  // because half() is still positive just above the horizon, where sky would otherwise be marked.
  c.Water(1, [&](int x, int y) { return y >= horizon && std::abs(x - centre(y)) < half(y) - 2; });
  return c;
}

// The open sea: stripes of waves that grow toward the viewer.
TCanvas DrawSea(int w, int h) {
  TCanvas c(w, h);
  const int horizon = h * 40 / 100;
  c.VerticalGradient(0, horizon, Color32(70, 140, 210), Color32(220, 235, 250));
  c.Disc(w * 0.25, h * 0.15, h * 0.05, Color32(255, 255, 235), h * 0.04);
  for (int y = horizon; y < h; ++y) {
    const double depth = double(y - horizon) / (h - horizon);
    for (int x = 0; x < w; ++x) {
      // The divisor grows from 2 at the horizon to nearly 12 at the bottom, which widens the
      // stripes toward the viewer. The inner sine bends them so that they don't run dead straight.
      const double crest = std::sin((y - horizon) / (2 + depth * 10.0) + std::sin(x * 0.02) * 0.6);
      c.Image.Pixel(x, y) = Mix(Color32(20, 70, 120), Color32(150, 200, 230),
                                0.25 + 0.35 * crest * (0.4 + depth) - 0.1 * depth);
    }
  }
  c.Water(1, [&](int, int y) { return y > horizon + 2; });
  return c;
}

// A lake at night under the moon; its water shimmers (jitter).
TCanvas DrawNight(int w, int h) {
  TCanvas c(w, h);
  const int horizon = h * 60 / 100;
  c.VerticalGradient(0, horizon, Color32(5, 8, 30), Color32(30, 40, 80));
  // Stars come before the moon and the hills, which then cover those behind them. At 800 x 600
  // this draws 533.
  c.Stars(w * h / 900, 0, horizon - h / 10, 7);
  c.Disc(w * 0.6, h * 0.2, h * 0.05, Color32(245, 240, 210), h * 0.03);
  c.Ridge([&](double x) { return horizon - h * (0.06 + 0.05 * std::sin(x / w * 2 * Pi * 1.7)); },
          horizon, Color32(15, 20, 35), Color32(8, 10, 20));
  c.VerticalGradient(horizon, h, Color32(20, 30, 60), Color32(5, 8, 25));
  { // the moon's path on the water: glints that thin out to the sides
    Rng::TSavedState keep;
    Rng::SetState(11);
    for (int y = horizon; y < h; ++y) {
      const double spread = w * (0.015 + 0.09 * (y - horizon) / (h - horizon));
      for (int x = int(w * 0.6 - 2 * spread); x < int(w * 0.6 + 2 * spread); ++x) {
        // Distance from the moon's axis in units of the spread: the chance of a glint is 0.55 in
        // the middle, about 0.20 at d = 1 and 0.01 at the edge, d = 2.
        const double d = std::abs(x - w * 0.6) / spread;
        if (c.Image.Contains(x, y) && Rng::RandomFloat() < 0.55 * std::exp(-d * d))
          c.Image.Pixel(x, y) = Mix(c.Image.Pixel(x, y), Color32(240, 230, 180), 0.8);
      }
    }
  }
  c.Water(1, [&](int, int y) { return y >= horizon; });
  return c;
}

// White hills and fir trees under a grey sky, a dark pond in front.
TCanvas DrawSnow(int w, int h) {
  TCanvas c(w, h);
  const int horizon = h * 50 / 100;
  c.VerticalGradient(0, h, Color32(150, 160, 180), Color32(220, 225, 235));
  c.Ridge([&](double x) { return horizon - h * (0.1 + 0.06 * std::sin(x / w * 2 * Pi * 1.1)); }, h,
          Color32(250, 250, 255), Color32(200, 210, 230));
  for (int i = 0; i < 7; ++i) {
    // The remainder sets the firs at three heights in turn, 5 and 2 percent above the horizon and
    // 1 percent below it.
    const double x = w * (0.08 + 0.14 * i), top = horizon - h * 0.05 + (i % 3) * h * 0.03;
    c.Triangle(x, top, w * 0.035, h * 0.18, Color32(25, 60, 45));
    c.Rect(int(x) - 3, int(top + h * 0.18), int(x) + 3, int(top + h * 0.21), Color32(70, 50, 30));
  }
  const double cx = w * 0.5, cy = h * 0.83, rx = w * 0.32, ry = h * 0.1;
  // One ellipse test serves both the painting and the area map, so the moving water matches the
  // visible pond.
  auto inPond = [&](int x, int y) {
    return std::pow((x - cx) / rx, 2) + std::pow((y - cy) / ry, 2) < 1;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (inPond(x, y))
        c.Image.Pixel(x, y) =
            Mix(Color32(60, 80, 110), Color32(30, 40, 60), (y - cy + ry) / (2 * ry));
  c.Water(1, inPond);
  return c;
}

// A grey day over fields and a pond, with rain.
TCanvas DrawRain(int w, int h) {
  TCanvas c(w, h);
  const int horizon = h * 45 / 100;
  c.VerticalGradient(0, horizon, Color32(80, 85, 95), Color32(150, 155, 160));
  c.Ridge([&](double x) { return horizon - h * (0.05 + 0.03 * std::sin(x / w * 2 * Pi * 2.2)); }, h,
          Color32(70, 100, 70), Color32(40, 70, 45));
  const int pondTop = h * 62 / 100;
  // Covers the lower part of the fields, which the ridge has filled down to the bottom edge.
  c.VerticalGradient(pondTop, h, Color32(70, 85, 100), Color32(40, 50, 65));
  c.Water(1, [&](int, int y) { return y >= pondTop; });
  return c;
}

// The plain picture: a sunset behind a dark shore.
TBitmap32 DrawSunset(int w, int h) {
  TCanvas c(w, h);
  const int horizon = h * 65 / 100;
  c.VerticalGradient(0, horizon, Color32(80, 40, 120), Color32(255, 150, 60));
  // The sun reaches below the horizon; the water gradient painted next cuts it off there.
  c.Disc(w * 0.5, horizon - h * 0.02, h * 0.09, Color32(255, 220, 120), h * 0.08);
  c.VerticalGradient(horizon, h, Color32(200, 110, 60), Color32(60, 30, 40));
  c.Ridge(
      [&](double x) {
        // A bell-shaped rise: the shore lies at 80 percent of the height and climbs to 72 around x
        // = 0.15 w.
        return h * 0.8 - h * 0.08 * std::exp(-std::pow((x - w * 0.15) / (w * 0.12), 2));
      },
      h, Color32(25, 15, 20), Color32(10, 5, 10));
  return c.Image;
}
} // namespace

TBitmap32 DrawBoat() {
  const int w = 96, h = 72;
  TBitmap32 b(w, h, Color32(0, 0, 0, 0));
  auto put = [&](int x, int y, TColor32 c, double coverage) {
    if (!b.Contains(x, y) || coverage <= 0) return;
    const uint8_t a = uint8_t(std::lround(std::min(1.0, coverage) * 255));
    // Coverage becomes alpha, and the color is stored without being multiplied by it. Where shapes
    // meet, the higher alpha wins and a tie keeps the earlier shape.
    if (a > AlphaOf(b.Pixel(x, y))) b.Pixel(x, y) = (c & 0x00FFFFFFu) | (TColor32(a) << 24);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Hull: a trapezoid from y 52 to 66, narrower at the keel.
      if (y >= 52 && y < 66) {
        const double inset = (y - 52) * 0.9;
        // The distance to the nearer side plus 0.5 gives an edge pixel half coverage, which
        // softens the slanted sides. The hull spans 6 to 90 at y = 52 and about 18 to 78 at y =
        // 65.
        put(x, y, Color32(110, 60, 30), std::min(x - (6 + inset), (90 - inset) - x) + 0.5);
      }
      // Mast, main sail and jib.
      if (x >= 46 && x < 49 && y >= 6 && y < 52) put(x, y, Color32(80, 50, 30), 1);
      if (x >= 50 && y >= 8 && y < 50) {
        const double edge = 50 + (y - 8) * 0.85;
        put(x, y, Color32(250, 248, 240), edge - x + 0.5);
      }
      if (x < 45 && y >= 14 && y < 50) {
        const double edge = 44 - (y - 14) * 0.8;
        put(x, y, Color32(230, 90, 70), x - edge + 0.5);
      }
    }
  return b;
}

// Index 0 is transparent.
std::string GullGif() {
  Platform::TGifData gif;
  gif.Width = 48;
  gif.Height = 28;
  gif.GlobalColors = {0x000000, 0xFFFFFF, 0x303030, 0xF0A020};
  const double lift[] = {-9, -3, 4, -3};
  for (double l : lift) {
    Platform::TGifFrameData f;
    f.Width = 48;
    f.Height = 28;
    f.Delay = 12;
    // Clears the frame before the next one is shown; otherwise the old wings would remain behind
    // the new ones.
    f.Disposal = 2;
    f.TransparentIndex = 0;
    f.Indices.assign(48 * 28, 0);
    auto set = [&](int x, int y, uint8_t c) {
      if (x >= 0 && x < 48 && y >= 0 && y < 28) f.Indices[size_t(y) * 48 + size_t(x)] = c;
    };
    for (int x = 4; x < 44; ++x) {
      const double t = std::fabs(x - 24) / 20.0;
      // t runs from 0 at the body to 1 at the left tip, and t * (2 - t) makes the wing bend most
      // near the body. Negative lift is up: with -9 the tip is at y = 5.
      const int y = int(std::lround(14 + l * t * (2 - t)));
      for (int k = 0; k < 3; ++k) set(x, y + k, x < 8 || x > 39 ? 2 : 1);
    }
    // Drawn after the wings so that the body hides the place where they join.
    for (int y = 12; y < 18; ++y)
      for (int x = 20; x < 30; ++x) set(x, y, 1);
    set(30, 14, 3);
    set(31, 14, 3);
    set(27, 13, 2);
    gif.Frames.push_back(std::move(f));
  }
  return EncodeGif(gif);
}

std::string DemoPreview(int w, int h) {
  return Jpeg(Scaled(DrawLake(w, h).Image, 152, 112));
}

// The file names set here are the ones the project's file list has to use. Snow and rain share one
// wave and differ in weather and scene.
std::vector<TDemoFile> DemoPictures(int w, int h) {
  TWaveParam lake = Wave(3, 20, 12, 1);
  lake.Reflection = 1;
  TWaveParam river = Wave(3, 12, 20, 3);
  river.Sway = 1;
  river.Perspective = 0;
  TWaveParam sea = Wave(9, 24, 18, 1);
  TWaveParam night = Wave(2, 30, 10, 0);
  night.Jitter = 4;
  TWaveParam pond = Wave(2, 24, 10, 1);
  TWeatherParam snow{1, 400, 3, 4, 0, 9};
  TWeatherParam rain{2, 500, 6, 80, 12, 6};

  // The mirror lake's sounds: surf looped from the start, a bird every 3 to 8 seconds.
  TSoundRecord surf, bird;
  surf.SetFileName("Surf.wav");
  bird.SetFileName("Bird.wav");
  bird.PlayMode = 1;
  bird.Interval = 3;
  bird.MaxInterval = 8;

  std::vector<TDemoFile> pictures;
  pictures.push_back({"Lake.qvp", LivingPicture("Mirror lake", DrawLake(w, h), lake, {},
                                                {surf, bird}, LakeObjects(w, h))});
  pictures.push_back({"River.qvp", LivingPicture("River", DrawRiver(w, h), river)});
  pictures.push_back({"Sunset.jpg", Jpeg(DrawSunset(w, h))});
  pictures.push_back({"Sea.qvp", LivingPicture("Open sea", DrawSea(w, h), sea)});
  pictures.push_back({"Night.qvp", LivingPicture("Night lake", DrawNight(w, h), night)});
  pictures.push_back({"Snow.qvp", LivingPicture("Snow", DrawSnow(w, h), pond, snow)});
  pictures.push_back({"Rain.qvp", LivingPicture("Rain", DrawRain(w, h), pond, rain)});
  return pictures;
}
} // namespace Demo
