// Animated objects: the object text, timing, motion, facing, the image combines and the GIF
// frames, on a clock the test moves.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "../support/ObjectTestUtil.h"
#include "core/IniFile.h"
#include "core/Random.h"
#include "picture/objects/GifObject.h"
#include "picture/objects/ImgObject.h"

using namespace ObjectTest;

namespace {
// Loads `text`, starts every object on a W x H picture shown at its own size.
void Start(TAnimObjects& objects, const std::string& text, int w = 1000, int h = 1000) {
  // The order matters: positions are drawn at random in Restart, so the generator is seeded just
  // before it. Passing the same size twice makes the scale 1, which lets the tests use design and
  // screen pixels alike.
  objects.LoadFromText(text);
  Rng::SetState(7);
  objects.Restart(w, h, w, h);
}

// Ticks at 5, 10, ... up to `to` ms (from `from`, exclusive).
void TickUntil(TAnimObjects& objects, uint32_t to, uint32_t from = 0) {
  // Walks the 5 ms grid instead of jumping, so each timed change falls on a tick. For a second
  // call pass the last time reached as `from`, so that the clock neither repeats nor skips a tick.
  for (uint32_t t = from + 5; t <= to; t += 5) objects.Tick(t);
}

// Always writes section 0, with the extra keys after the type and file name. Tests with a second
// object append Section(1, ...) to it.
std::string ImgText(const std::string& file, const std::vector<std::string>& extra) {
  std::vector<std::string> lines = {"ObjType=IMG", "Filename=" + file};
  lines.insert(lines.end(), extra.begin(), extra.end());
  return Section(0, lines);
}
} // namespace

TEST(ObjectText, SectionsNeedTheirTypeInCapitals) {
  TFiles files;
  // The section name matches in any case ("[obj0]"), but the type value does not: "gif" and "Img"
  // give no object. In the last case [Other] has a type but no object number, so it is passed
  // over.
  struct TCase {
    std::string Text;
    std::vector<std::pair<int, TObjectKind>> Objects; // index and kind, in list order
  } cases[] = {
      {Section(0, {"ObjType=IMG"}) + Section(1, {"ObjType=GIF"}),
       {{0, TObjectKind::Img}, {1, TObjectKind::Gif}}},
      {Section(0, {"Motion=2"}) + Section(1, {"ObjType=GIF"}), {{1, TObjectKind::Gif}}},
      {Section(0, {"ObjType=gif"}) + Section(1, {"ObjType=Img"}), {}},
      // Numbers from 0 up to the section count: "Obj2" of two sections is never read.
      {Section(2, {"ObjType=IMG"}) + Section(0, {"ObjType=IMG"}), {{0, TObjectKind::Img}}},
      {"[obj0]\r\nObjType=GIF\r\n[Other]\r\nObjType=IMG\r\n", {{0, TObjectKind::Gif}}},
  };
  for (const TCase& c : cases) {
    TAnimObjects objects;
    objects.LoadFromText(c.Text);
    // A wrong count ends the test here, because Item() below would otherwise be asked for objects
    // that are not in the list.
    ASSERT_EQ(objects.Count(), int(c.Objects.size())) << c.Text;
    for (size_t i = 0; i < c.Objects.size(); ++i) {
      // Index() is the number in the section name, not the place in the list. When section 0 has
      // no type, list place 0 holds the object with index 1.
      EXPECT_EQ(objects.Item(int(i)).Index(), c.Objects[i].first) << c.Text;
      EXPECT_EQ(objects.Item(int(i)).Kind(), c.Objects[i].second) << c.Text;
    }
  }
}

TEST(ObjectText, MissingKeysTakeTheirDefaults) {
  TAnimObjects objects;
  // None of these files is created, so the defaults must come from the text alone.
  objects.LoadFromText(Section(0, {"ObjType=IMG", "Filename=C:\\pics\\Boat.png"}) +
                       Section(1, {"ObjType=IMG", "Filename=bird.bmp"}) +
                       Section(2, {"ObjType=GIF", "Filename=fish.gif"}));
  ASSERT_EQ(objects.Count(), 3);
  const TObjectSettings& png = objects.Item(0).Settings();
  // The default of TransparentType follows the image: 0 for the .png and the GIF, 1 for the .bmp.
  EXPECT_EQ(png.TransparentType, 0);
  EXPECT_EQ(objects.Item(1).Settings().TransparentType, 1);
  EXPECT_EQ(objects.Item(2).Settings().TransparentType, 0);
  EXPECT_EQ(png.WidthSize, 100);
  EXPECT_EQ(png.PosLeft, 100);
  EXPECT_EQ(png.ObjFacing, 1);
  EXPECT_EQ(png.Opacity, 10);
  EXPECT_EQ(png.DisplayDurationSec, 60);
  EXPECT_EQ(png.RedisplayDelay, 30);
  EXPECT_EQ(png.OffScreenOpt, "TBLR");
  EXPECT_TRUE(png.Redisplay);
  EXPECT_TRUE(png.ResetPos);
  EXPECT_TRUE(png.RestrictArea);
  EXPECT_TRUE(png.Transparent);
  EXPECT_FALSE(png.DirFlip);
  EXPECT_EQ(objects.Item(2).Settings().AnimSpeed, 10);
}

TEST(ObjectText, SaveWritesTheKeysInTableOrder) {
  TAnimObjects objects;
  // The values are chosen to come back changed: DirFlip=7 and RefreshFrame=5 are flags and are
  // saved as 1, and Left is replaced on saving.
  objects.LoadFromText(Section(0, {"ObjType=IMG", "Filename=a.bmp", "DirFlip=7", "Left=55",
                                   "AnimSpeed=3", "RefreshFrame=1", "Motion=4"}) +
                       Section(1, {"ObjType=GIF", "RefreshFrame=5", "AnimSpeed=12"}));
  TIniFile ini = TIniFile::FromText(objects.SaveToText());
  // The expected lists are built from the key table itself, so a key added there needs no change
  // here. An IMG section must leave out the keys marked GifOnly.
  std::vector<std::string> imgKeys, gifKeys;
  for (const TObjectKey& k : ObjectKeys()) {
    gifKeys.push_back(k.Name);
    if (!k.GifOnly) imgKeys.push_back(k.Name);
  }
  // Comparing whole vectors checks the order and the absence of extra keys, not just that each key
  // is present.
  EXPECT_EQ(ini.ReadSection("Obj0"), imgKeys);
  EXPECT_EQ(ini.ReadSection("Obj1"), gifKeys);
  EXPECT_EQ(ini.ReadString("Obj0", "DirFlip", ""), "1");
  // Redisplay was not in the text read: defaults are written out too.
  EXPECT_EQ(ini.ReadString("Obj0", "Redisplay", ""), "1");
  EXPECT_EQ(ini.ReadString("Obj0", "Motion", ""), "4");
  // Left is the screen position, not the value read.
  EXPECT_EQ(ini.ReadString("Obj0", "Left", ""), "0");
  EXPECT_EQ(ini.ReadString("Obj1", "RefreshFrame", ""), "1");
  EXPECT_EQ(ini.ReadString("Obj1", "AnimSpeed", ""), "12");
  EXPECT_EQ(ini.ReadString("Obj1", "OffScreenOpt", ""), "TBLR");
}

TEST(ObjectText, ThousandsOfSectionsKeepTheFirstObjectsAndStayFast) {
  std::string text;
  for (int n = 0; n < 10000; ++n) text += Section(n, {"ObjType=IMG", "Motion=1"});
  // The clock starts after the text is built, so the limit covers loading alone. It is
  // steady_clock, which a change of the system time does not move.
  const auto start = std::chrono::steady_clock::now();
  TAnimObjects objects;
  objects.LoadFromText(text);
  // Sections past the limit are dropped, and the first ones stay: the last object kept has index
  // MaxObjects - 1.
  EXPECT_EQ(objects.Count(), TAnimObjects::MaxObjects);
  EXPECT_EQ(objects.Item(TAnimObjects::MaxObjects - 1).Index(), TAnimObjects::MaxObjects - 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(ObjectTiming, StartPositionTypes) {
  TFiles files;
  const std::string bmp = files.Bmp("b.bmp", TBitmap32(100, 40, Color32(1, 2, 3)));
  // Motion area -50..1050 and image width 100: 0..1000 after the restriction.
  const std::vector<std::string> area = {"MotionAreaType=1", "MoveAreaRectleft=-50",
                                         "MoveAreaRectright=1050", "MoveAreaRecttop=0",
                                         "MoveAreaRectbottom=520", "PosTop=77"};
  // Types 1 to 3 take the left edge, right edge and middle of the restricted area, and 4 a random
  // place in it. Type 0 uses PosLeft, whose default is 100, and so does the unknown type 9.
  struct TCase {
    int Type;
    int Min, Max; // PosLeft range after Start
  } cases[] = {{0, 100, 100}, {1, 0, 0},      {2, 1000, 1000},
               {3, 500, 500}, {4, 0, 999},    {9, 100, 100}};
  for (const TCase& c : cases) {
    std::vector<std::string> lines = area;
    lines.push_back("PosLeftType=" + std::to_string(c.Type));
    TAnimObjects objects;
    Start(objects, ImgText(bmp, lines));
    const TAnimObject& o = objects.Item(0);
    EXPECT_EQ(o.MotionArea().Left, 0);
    EXPECT_EQ(o.MotionArea().Right, 1000);
    // Half the image height, 20, is taken off both ends of 0..520, leaving 20..500.
    EXPECT_EQ(o.MotionArea().Top, 20);
    EXPECT_EQ(o.MotionArea().Bottom, 500);
    EXPECT_GE(o.PosLeft(), c.Min) << c.Type;
    EXPECT_LE(o.PosLeft(), c.Max) << c.Type;
    // The left type must not touch the other axis, so the top stays at the PosTop given.
    EXPECT_EQ(o.PosTop(), 77);
    EXPECT_DOUBLE_EQ(o.State().X, o.PosLeft());
  }
  // Type 5 starts outside the area: before its left edge or beyond its right edge.
  for (uint32_t seed = 1; seed < 40; ++seed) {
    std::vector<std::string> lines = area;
    lines.push_back("PosLeftType=5");
    TAnimObjects objects;
    objects.LoadFromText(ImgText(bmp, lines));
    // Start() would seed with 7 each time. This loop loads and restarts by hand so that 39 seeds
    // can reach both sides.
    Rng::SetState(seed);
    objects.Restart(1000, 1000, 1000, 1000);
    const int32_t p = objects.Item(0).PosLeft();
    // The distance outside is limited to half the area's width, 1000 / 2 = 500, on either side.
    EXPECT_TRUE((p <= 0 && p > -500) || (p > 1000 && p <= 1500)) << p;
  }
}

TEST(ObjectTiming, TopTypesUseTheTopAndBottom) {
  TFiles files;
  const std::string bmp = files.Bmp("b.bmp", TBitmap32(10, 60));
  // Positions are image centres, so with a height of 60 the top is 30 and the bottom 1000 - 30 =
  // 970.
  for (auto [type, expected] : {std::pair{1, 30}, {2, 970}, {3, 500}}) {
    TAnimObjects objects;
    Start(objects, ImgText(bmp, {"PosTopType=" + std::to_string(type)}));
    EXPECT_EQ(objects.Item(0).PosTop(), expected) << type;
  }
}

TEST(ObjectMotion, EllipseAfterKnownTicks) {
  TFiles files;
  const std::string bmp = files.Bmp("b.bmp", TBitmap32(40, 20));
  TAnimObjects objects;
  Start(objects, ImgText(bmp, {"Motion=7", "MotionSpeed=20"}), 800, 600);
  // Area after the restriction: 20..780 x 10..590; centre 400, 300.
  for (int k = 1; k <= 90; ++k) {
    objects.Tick(uint32_t(5 * k));
    // Speed 20 turns the object 200 / 1000 = 0.2 degrees a tick. At k = 90 the angle is -18
    // degrees, which gives X = 400 - 111.25 = 288.75. At angle 0 the object is at the lowest point
    // of the ellipse.
    const double a = -double(k) * 3.14159265358979323846 / 180 * 200 / 1000;
    const TObjectState s = objects.Item(0).State();
    // The radius is half the restricted area less half the image once more: 380 - 20 = 360 across
    // and 290 - 10 = 280 down.
    EXPECT_NEAR(s.X, std::sin(a) * (380 - 20) + 400, 1e-9) << k;
    EXPECT_NEAR(s.Y, std::cos(a) * (290 - 10) + 300, 1e-9) << k;
    // The screen position is the left edge: the centre less half the width of 40 / 2 = 20, rounded
    // to the nearest pixel. For k = 90 that is 268.75, so 269.
    EXPECT_EQ(s.ScreenLeft, int(std::nearbyint(s.X - 20)));
  }
}

TEST(ObjectMotion, BounceStaysInsideItsArea) {
  TFiles files;
  const std::string bmp = files.Bmp("b.bmp", TBitmap32(30, 30));
  for (int motion : {2, 3, 4}) {
    TAnimObjects objects;
    Start(objects, ImgText(bmp, {"Motion=" + std::to_string(motion), "MotionSpeed=40"}), 400, 300);
    // With a 30 x 30 image in 400 x 300 the centre may move in 15..385 by 15..285.
    const TObjectRect a = objects.Item(0).MotionArea();
    // One tick moves at most 999 x 0.4 / 100 < 4 design pixels past an edge.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    // One minute of ticks leaves time for many bounces. The extremes are gathered over the whole
    // run and checked once after it.
    for (uint32_t t = 5; t <= 60000; t += 5) {
      objects.Tick(t);
      const TObjectState s = objects.Item(0).State();
      minX = std::min(minX, s.X), maxX = std::max(maxX, s.X);
      minY = std::min(minY, s.Y), maxY = std::max(maxY, s.Y);
      ASSERT_TRUE(s.Visible);
    }
    // Motion 4 moves up and down and motion 3 sideways, so the still axis of each is left out.
    // Motion 2 is checked on both.
    if (motion != 4) {
      EXPECT_GT(minX, a.Left - 4);
      EXPECT_LT(maxX, a.Right + 4);
      // The limits above would also hold for an object that never moved. These two lines prove
      // that it travels the full width.
      EXPECT_LT(minX, a.Left + 10) << "reaches the left edge";
      EXPECT_GT(maxX, a.Right - 10) << "reaches the right edge";
    }
    if (motion != 3) {
      EXPECT_GT(minY, a.Top - 4);
      EXPECT_LT(maxY, a.Bottom + 4);
    }
  }
}

TEST(ObjectMotion, WrapAroundReentersAtTheOtherSide) {
  TFiles files;
  const std::string bmp = files.Bmp("b.bmp", TBitmap32(20, 20));
  for (const char* dir : {"1", "2"}) {
    TAnimObjects objects;
    Start(objects, ImgText(bmp, {"Motion=5", "MotionSpeed=50", std::string("InitialDir=") + dir}),
          400, 300);
    const TObjectRect a = objects.Item(0).MotionArea();
    // InitialDir 1 travels left and 2 right. Multiplying by `sign` makes forward movement positive
    // in both cases, so one set of checks serves both.
    const double sign = dir[0] == '1' ? -1 : 1;
    double last = objects.Item(0).State().X;
    int wraps = 0;
    for (uint32_t t = 5; t <= 20000; t += 5) {
      objects.Tick(t);
      const double x = objects.Item(0).State().X;
      // A large move against the direction of travel is a wrap. Going left from about 10 to about
      // 390 gives 380 x -1 = -380, far below -50, while an ordinary tick gives 0 or more.
      if ((x - last) * sign < -50) {
        ++wraps;
        // Re-enters near the opposite edge.
        EXPECT_LT(std::fabs(x - (sign < 0 ? a.Right : a.Left)), 10) << x;
      } else {
        EXPECT_GE((x - last) * sign, 0) << "travels one way only";
      }
      last = x;
    }
    // Without this count the test would pass even if the object never reached an edge.
    EXPECT_GE(wraps, 2) << dir;
  }
}

TEST(ObjectMotion, LeavingThroughEdgesThatAreNotAllowedNeverHides) {
  TFiles files;
  const std::string bmp = files.Bmp("b.bmp", TBitmap32(40, 40));
  TAnimObjects objects;
  // Motion 4 goes through the top and bottom, and "LR" allows leaving by the left and right alone.
  // RestrictArea=0 is needed so that the object can get outside at all.
  Start(objects,
        ImgText(bmp, {"Motion=4", "DisplayDurationType=2", "OffScreenOpt=LR", "RestrictArea=0",
                      "MotionSpeed=100"}),
        300, 200);
  for (uint32_t t = 5; t <= 30000; t += 5) {
    objects.Tick(t);
    ASSERT_TRUE(objects.Item(0).State().Visible) << t;
  }
  // With "TB" the same motion leaves and hides.
  TAnimObjects leaving;
  Start(leaving,
        ImgText(bmp, {"Motion=4", "DisplayDurationType=2", "OffScreenOpt=TB", "RestrictArea=0",
                      "MotionSpeed=100", "Redisplay=0"}),
        300, 200);
  // Redisplay=0 rules out a later appearance, and the loop ends at the first hidden tick.
  bool hidden = false;
  for (uint32_t t = 5; t <= 30000 && !hidden; t += 5) {
    leaving.Tick(t);
    hidden = !leaving.Item(0).State().Visible;
  }
  EXPECT_TRUE(hidden);
}

TEST(ObjectTiming, HideAndRedisplayTimes) {
  TFiles files;
  const std::string bmp = files.Bmp("b.bmp", TBitmap32(10, 10));
  // The first display starts after DisplaySec, at 2 s, and ends 3 s later at 5 s. From then on it
  // repeats every 4 + 3 = 7 s: shown at 9, hidden at 12, shown at 16. The change happens on the
  // tick at that very time, hence the pairs 4995 and 5000.
  struct TCase {
    bool Redisplay;
    std::vector<std::pair<uint32_t, bool>> Visible; // time, visible after the tick at it
  } cases[] = {
      {true, {{1995, false}, {2000, true}, {4995, true}, {5000, false}, {8995, false},
              {9000, true}, {11995, true}, {12000, false}, {16000, true}}},
      {false, {{2000, true}, {4995, true}, {5000, false}, {9000, false}, {60000, false}}},
  };
  for (const TCase& c : cases) {
    TAnimObjects objects;
    Start(objects, ImgText(bmp, {"DisplaySec=2", "DisplayDurationType=1", "DisplayDurationSec=3",
                                 "RedisplayDelay=4",
                                 std::string("Redisplay=") + (c.Redisplay ? "1" : "0")}));
    // With a DisplaySec above 0 the object is already hidden after Restart, before any tick.
    EXPECT_FALSE(objects.Item(0).State().Visible);
    uint32_t now = 0;
    for (auto [t, visible] : c.Visible) {
      TickUntil(objects, t, now);
      now = t;
      EXPECT_EQ(objects.Item(0).State().Visible, visible) << t << " redisplay " << c.Redisplay;
    }
  }
}

TEST(ObjectTiming, FadeAlphasAtKnownTimes) {
  TFiles files;
  const std::string bmp = files.Bmp("b.bmp", TBitmap32(10, 10));
  // The default fade lasts 2 s. It begins when the object is shown, so DisplaySec=1 moves the
  // half-way point to 2000 ms. A disappearing fade ends with the display time: for 10 s it runs
  // from 8000 to 10000, and at 9500 a quarter is left, 63.75 rounded to 64.
  struct TCase {
    std::vector<std::string> Keys;
    std::vector<std::pair<uint32_t, int>> Alpha;
  } cases[] = {
      // p = e x 100 x 1 / 2000; alpha = p x 255 / 100, both rounded.
      {{"AppearEffect=1"}, {{5, 0}, {1000, 128}, {1500, 191}, {2000, 255}, {3000, 255}}},
      {{"AppearEffect=1", "Opacity=5"}, {{1000, 64}, {2000, 128}}},
      {{"AppearEffect=1", "DisplaySec=1"}, {{1000, 0}, {2000, 128}}},
      {{"DisappearEffect=1", "DisplayDurationType=1", "DisplayDurationSec=10"},
       {{7995, 255}, {8000, 255}, {9000, 128}, {9500, 64}}},
      // A fade of no length is an instant change.
      {{"AppearEffect=1", "AppearEffectDur=0"}, {{5, 255}, {1000, 255}}},
      {{"DisappearEffect=1", "DisappearEffectDur=0", "DisplayDurationType=1",
        "DisplayDurationSec=10"},
       {{9995, 255}}},
  };
  for (const TCase& c : cases) {
    TAnimObjects objects;
    Start(objects, ImgText(bmp, c.Keys));
    uint32_t now = 0;
    for (auto [t, alpha] : c.Alpha) {
      // The times of a case must rise, as the same objects are ticked on from the last time
      // checked.
      TickUntil(objects, t, now);
      now = t;
      EXPECT_EQ(objects.Item(0).State().Alpha, alpha) << c.Keys[0] << " at " << t;
    }
  }
}

TEST(ObjectTiming, AnObjectShownAgainAfterFadingOutHasItsOpacityBack) {
  TFiles files;
  const std::string bmp = files.Bmp("b.bmp", TBitmap32(10, 10));
  TAnimObjects objects;
  // The fade out takes 2 of the 3 seconds shown, and the object returns at 3 + 1 = 4 s.
  Start(objects, ImgText(bmp, {"DisappearEffect=1", "DisplayDurationType=1",
                               "DisplayDurationSec=3", "RedisplayDelay=1", "Opacity=8"}));
  TickUntil(objects, 2995);
  // With 5 ms of the fade left, the alpha is near 0. This is the value that must not survive into
  // the next display.
  EXPECT_LT(objects.Item(0).State().Alpha, 5);
  TickUntil(objects, 4000, 2995);
  EXPECT_TRUE(objects.Item(0).State().Visible);
  // Opacity 8 is 80 percent: 80 x 255 / 100 = 204.
  EXPECT_EQ(objects.Item(0).State().Alpha, 204);
}

TEST(ObjectFacing, DirFlipMirrorsAgainstTheFacingAndKeepsItWhileStill) {
  TFiles files;
  const std::string bmp = files.Bmp("b.bmp", TBitmap32(10, 10));
  // An image facing right (1) is mirrored when it moves left (InitialDir 1), and one facing left
  // (0) when it moves right. Facing 2 and DirFlip=0 never mirror.
  struct TCase {
    std::string Facing, DirFlip, InitialDir;
    bool Flipped;
  } cases[] = {{"1", "1", "1", true},  {"1", "1", "2", false}, {"0", "1", "1", false},
               {"0", "1", "2", true},  {"1", "0", "1", false}, {"2", "1", "1", false}};
  for (const TCase& c : cases) {
    TAnimObjects objects;
    // Slow enough that the screen position stays put on most ticks.
    Start(objects, ImgText(bmp, {"Motion=3", "MotionSpeed=1", "ObjFacing=" + c.Facing,
                                 "DirFlip=" + c.DirFlip, "InitialDir=" + c.InitialDir,
                                 "PosLeft=500"}));
    int moved = 0, still = 0;
    // Movement is judged by the whole screen pixel, since that stays the same on ticks where the
    // exact position moves by a fraction.
    int32_t left = objects.Item(0).State().ScreenLeft;
    bool seen = false;
    for (uint32_t t = 5; t <= 5000; t += 5) {
      objects.Tick(t);
      const TObjectState s = objects.Item(0).State();
      (s.ScreenLeft == left ? still : moved) += 1;
      left = s.ScreenLeft;
      // The check begins with the first move of a pixel and then covers the still ticks too. That
      // shows the mirroring is kept between moves.
      if (moved > 0) {
        seen = true;
        ASSERT_EQ(s.Flipped, c.Flipped) << c.Facing << c.DirFlip << c.InitialDir << " at " << t;
      }
    }
    EXPECT_TRUE(seen);
    // Makes sure that most ticks were still ones. A higher speed would leave the keeping of the
    // flip almost untested.
    EXPECT_GT(still, moved);
  }
}

TEST(ObjectImage, OpacityGivesTheMasterAlpha) {
  TFiles files;
  const std::string bmp = files.Bmp("b.bmp", TBitmap32(10, 10));
  // An opacity step is 10 percent: 1 gives 25.5, rounded to 26, and 5 gives 127.5, rounded to 128.
  // Values outside 0..10 are limited to the nearer end.
  for (auto [opacity, alpha] : {std::pair{5, 128}, {10, 255}, {0, 0}, {1, 26}, {100000, 255},
                                {-3, 0}}) {
    TAnimObjects objects;
    Start(objects, ImgText(bmp, {"Opacity=" + std::to_string(opacity)}));
    // No tick is made, so the alpha must already be right after Restart.
    EXPECT_EQ(objects.Item(0).State().Alpha, alpha) << opacity;
  }
}

// Draws a started object over a grey frame after one tick.
TBitmap32 DrawOnce(TAnimObjects& objects, int w, int h) {
  // The objects must have been started with Restart. The tick comes first so that the drawing uses
  // the state of a running object.
  objects.Tick(5);
  TBitmap32 frame(w, h, Color32(100, 100, 100));
  objects.DrawVisible(frame);
  return frame;
}

TEST(ObjectImage, KeyColourIsNotDrawn) {
  TFiles files;
  TBitmap32 image(4, 4, Color32(255, 0, 0));
  // The same blue also stands inside the image at (2, 1), so the test sees whether the colour is
  // skipped everywhere or just in the corner.
  image.Pixel(0, 3) = Color32(0, 0, 255); // bottom-left: the key
  image.Pixel(2, 1) = Color32(0, 0, 255);
  const std::string bmp = files.Bmp("k.bmp", image);
  // With no keys a .bmp takes its key from the bottom-left pixel. TransparentColor has blue in the
  // high byte, so $FF0000 names the blue here and $0000FF the red.
  struct TCase {
    std::vector<std::string> Keys;
    bool KeySkipped;
  } cases[] = {{{}, true},
               {{"Transparent=0"}, false},
               {{"TransparentType=2", "TransparentColor=$FF0000"}, true},
               {{"TransparentType=2", "TransparentColor=$0000FF"}, false}};
  for (const TCase& c : cases) {
    std::vector<std::string> keys = c.Keys;
    // The centre (2, 2) puts the 4 x 4 image exactly over the 4 x 4 frame, so image and frame
    // coordinates are the same.
    keys.insert(keys.end(), {"PosLeft=2", "PosTop=2"});
    TAnimObjects objects;
    Start(objects, ImgText(bmp, keys), 4, 4);
    const TBitmap32 frame = DrawOnce(objects, 4, 4);
    const TColor32 key = c.KeySkipped ? Color32(100, 100, 100) : Color32(0, 0, 255);
    EXPECT_EQ(frame.Pixel(2, 1) & 0xFFFFFF, key & 0xFFFFFF) << c.Keys.size();
    EXPECT_EQ(frame.Pixel(0, 3) & 0xFFFFFF, key & 0xFFFFFF);
    // A pixel of another colour: key type 2 with $0000FF (red) skips the red ones.
    const TColor32 red = c.Keys.size() == 2 && c.Keys[1] == "TransparentColor=$0000FF"
                             ? Color32(100, 100, 100)
                             : Color32(255, 0, 0);
    EXPECT_EQ(frame.Pixel(1, 1) & 0xFFFFFF, red & 0xFFFFFF);
  }
}

TEST(ObjectImage, PngAlphaIsScaledByTheMasterAlpha) {
  TFiles files;
  // Three alphas are tested: 255 for most pixels, 200 at (1, 1) and 0 at (2, 2). The colour is the
  // same throughout, which the keyed part below relies on.
  TBitmap32 image(4, 4, Color32(200, 0, 0, 255));
  image.Pixel(1, 1) = Color32(200, 0, 0, 200);
  image.Pixel(2, 2) = Color32(200, 0, 0, 0);
  const std::string png = files.Png("a.png", image);
  TAnimObjects objects;
  Start(objects, ImgText(png, {"Opacity=5", "PosLeft=2", "PosTop=2"}), 4, 4);
  const auto& o = static_cast<const TImgObject&>(objects.Item(0));
  EXPECT_TRUE(o.IsPng());
  EXPECT_TRUE(o.MaskLoaded());
  const TBitmap32 frame = DrawOnce(objects, 4, 4);
  // M = 200 x 128 / 255 = 100: red (200 x 100 + 100 x 155) / 255 = 139.
  EXPECT_EQ(RedOf(frame.Pixel(1, 1)), (200 * 100 + 100 * 155) / 255);
  // The combined alpha M is also left in the alpha byte of the frame pixel.
  EXPECT_EQ(AlphaOf(frame.Pixel(1, 1)), 100);
  // A fully opaque pixel gets the master alpha itself, 128 for Opacity 5: (25600 + 12700) / 255 =
  // 150.
  EXPECT_EQ(RedOf(frame.Pixel(0, 0)), (200 * 128 + 100 * 127) / 255);
  EXPECT_EQ(frame.Pixel(2, 2) & 0xFFFFFF, Color32(100, 100, 100) & 0xFFFFFF);
  // TransparentType 1: the key colour instead, and the PNG's pixels drawn at 255.
  TAnimObjects keyed;
  Start(keyed, ImgText(png, {"Opacity=5", "PosLeft=2", "PosTop=2", "TransparentType=1"}), 4, 4);
  const TBitmap32 k = DrawOnce(keyed, 4, 4);
  // All pixels have the key's colour, so nothing of the image is drawn and the grey of the frame
  // shows in both places.
  EXPECT_EQ(k.Pixel(1, 1) & 0xFFFFFF, k.Pixel(3, 3) & 0xFFFFFF);
  EXPECT_EQ(k.Pixel(1, 1) & 0xFFFFFF, Color32(100, 100, 100) & 0xFFFFFF);
}

TEST(ObjectImage, AlphaLookupWithOffsetsAndFlip) {
  TFiles files;
  TBitmap32 image(8, 2, Color32(10, 20, 30));
  // Every pixel gets an alpha that tells where it is: 10 + x in row 0 and 100 + x in row 1. A
  // wrong offset can be read straight from the failing number.
  for (int x = 0; x < 8; ++x) {
    image.Pixel(x, 0) = Color32(10, 20, 30, uint8_t(10 + x));
    image.Pixel(x, 1) = Color32(10, 20, 30, uint8_t(100 + x));
  }
  const std::string png = files.Png("m.png", image);
  // X and Y count from the top left of the part on the screen, not of the image. Pixel 1 with two
  // columns cut off is image pixel 3, alpha 13.
  struct TCase {
    std::vector<std::string> Keys;
    int32_t X, Y, Alpha;
  } cases[] = {
      {{"PosLeft=100", "PosTop=100"}, 3, 0, 13},
      {{"PosLeft=100", "PosTop=100"}, 3, 1, 103},
      {{"PosLeft=100", "PosTop=100"}, 8, 1, 0}, // past the last pixel
      // Screen left -2 (x 100 div 100 = 2 added): pixel 1 of the drawn part is pixel 3.
      {{"PosLeft=2", "PosTop=100"}, 1, 0, 13},
      // Screen left -2 at 200 %: 2 x 100 div 200 = 1 added.
      {{"PosLeft=2", "PosTop=100", "WidthSize=200"}, 1, 0, 12},
      // Screen top -1: row 0 of the drawn part is row 1.
      {{"PosLeft=100", "PosTop=0"}, 3, 0, 103},
  };
  for (const TCase& c : cases) {
    TAnimObjects objects;
    std::vector<std::string> keys = c.Keys;
    // RestrictArea=0 keeps the object where the case puts it. Otherwise the position would be
    // moved inside the picture and no offset would arise.
    keys.insert(keys.end(), {"Motion=0", "RestrictArea=0"});
    Start(objects, ImgText(png, keys));
    const auto& o = static_cast<const TAnimImgObject&>(objects.Item(0));
    EXPECT_EQ(o.MaskAlpha(c.X, c.Y), c.Alpha) << c.Keys[0] << " " << c.X << "," << c.Y;
  }
  // Flipped: the lookup takes image width - x.
  TAnimObjects moving;
  Start(moving, ImgText(png, {"Motion=3", "InitialDir=1", "DirFlip=1", "PosLeft=500",
                              "PosTop=100", "MotionSpeed=100"}));
  // The flip comes from movement, so one tick at full speed is needed before the lookup can be
  // tested.
  moving.Tick(5);
  ASSERT_TRUE(moving.Item(0).State().Flipped);
  const auto& o = static_cast<const TAnimImgObject&>(moving.Item(0));
  // The mirrored column is 8 - 3 = 5, whose alpha in row 0 is 15.
  EXPECT_EQ(o.MaskAlpha(3, 0), 10 + (8 - 3));
  EXPECT_EQ(o.MaskAlpha(0, 1), 0); // 8 - 0 lies past the row... in the next row's first pixel
}

TEST(ObjectImage, FlippedObjectsAreDrawnMirrored) {
  TFiles files;
  TBitmap32 image(4, 1, Color32(0, 0, 200));
  image.Pixel(0, 0) = Color32(0, 200, 0);
  image.Pixel(3, 0) = Color32(250, 0, 0);
  const std::string bmp = files.Bmp("f.bmp", image);
  TAnimObjects objects;
  // Transparent=0 is needed: by default the key would be the bottom-left pixel, the green one that
  // is looked for below.
  Start(objects, ImgText(bmp, {"Motion=3", "InitialDir=1", "DirFlip=1", "PosLeft=500",
                               "PosTop=100", "Transparent=0"}));
  objects.Tick(5);
  // The position is read after the tick, which has already moved the object, so the pixels are
  // looked up relative to ScreenLeft.
  const TObjectState s = objects.Item(0).State();
  ASSERT_TRUE(s.Flipped);
  TBitmap32 frame(1000, 1000);
  objects.DrawVisible(frame);
  // The red right end of the image must now be on the left, and the green left end three pixels
  // further on.
  EXPECT_EQ(frame.Pixel(s.ScreenLeft, s.ScreenTop) & 0xFFFFFF, Color32(250, 0, 0) & 0xFFFFFF);
  EXPECT_EQ(frame.Pixel(s.ScreenLeft + 3, s.ScreenTop) & 0xFFFFFF, Color32(0, 200, 0) & 0xFFFFFF);
}

TEST(ObjectImage, StretchedIntoItsRectangleAndClippedAtTheEdges) {
  TFiles files;
  TBitmap32 image(2, 2, Color32(10, 10, 10));
  image.Pixel(1, 1) = Color32(240, 240, 240);
  const std::string bmp = files.Bmp("s.bmp", image);
  TAnimObjects objects;
  // Design 100 x 100 shown at 200 x 200, at 150 % size: 2 x 2 becomes 6 x 6.
  objects.LoadFromText(ImgText(bmp, {"PosLeft=1", "PosTop=1", "WidthSize=150",
                                     "HeightSize=150", "Transparent=0", "RestrictArea=0"}));
  // The shown size comes first and the design size second. Start() passes one size for both, so it
  // cannot give the scale of 2 needed here.
  objects.Restart(200, 200, 100, 100);
  objects.Tick(5);
  TBitmap32 frame(200, 200);
  objects.DrawVisible(frame);
  // Screen left = (1 - 1) x 2 = 0; the rectangle is 0..6.
  EXPECT_EQ(RedOf(frame.Pixel(2, 2)), 10);
  // Each source pixel covers 3 x 3 screen pixels without blending, so the colour changes sharply
  // between 2 and 3.
  EXPECT_EQ(RedOf(frame.Pixel(3, 3)), 240);
  EXPECT_EQ(RedOf(frame.Pixel(5, 5)), 240);
  // The right and bottom ends are exclusive: pixel 6 keeps the 0 of the new frame.
  EXPECT_EQ(frame.Pixel(6, 6), 0u);
}

TEST(ObjectImage, MissingOrBrokenImagesTickAndShowNothing) {
  TFiles files;
  // A valid PNG signature followed by text, so the file is found and recognised but cannot be
  // decoded. The other failing case names a file that does not exist.
  const std::string broken = files.Write("broken.png", "\x89PNG\r\n\x1a\nnot really");
  for (const std::string& text :
       {ImgText(files.Dir + "none.bmp", {"Motion=1"}), ImgText(broken, {"Motion=2"}),
        Section(0, {"ObjType=GIF", "Filename=" + broken, "Motion=7"})}) {
    TAnimObjects objects;
    Start(objects, text, 50, 50);
    // Two seconds of ticks run the motion code with no image size to work from.
    TickUntil(objects, 2000);
    TBitmap32 frame(50, 50, Color32(1, 2, 3));
    const TBitmap32 before = frame;
    objects.DrawVisible(frame);
    // The whole frame is compared, so a single changed pixel fails the test.
    EXPECT_EQ(frame, before);
  }
}

TEST(ObjectImage, FilesAreFoundInTheSharedFolderAndTheReplacedFolder) {
  TFiles files;
  const std::string bmp = files.Bmp("boat.bmp", TBitmap32(6, 6, Color32(9, 9, 9)));
  const char d = Platform::PathDelimiter();
  TFiles shared;
  Platform::CreateDir(shared.Dir + "images");
  shared.Write(std::string("images") + d + "gull.bmp", EncodeBmp(TBitmap32(3, 3)));
  TAnimObjects objects;
  // The first object is found by its file name in the folder given to ReplaceMissingFolders. The
  // second is not there and must come from "images" in the shared folder. Its path has backslashes
  // whatever the platform's delimiter is.
  objects.LoadFromText(ImgText(std::string("C:") + d + "Authoring" + d + "boat.bmp", {}) +
                       Section(1, {"ObjType=IMG", "Filename=X:\\old\\gull.bmp"}));
  // Both folder calls come before Restart, and the files found are read after it.
  objects.SetFolders({shared.Dir, d});
  objects.ReplaceMissingFolders(files.Dir);
  Rng::SetState(3);
  objects.Restart(100, 100, 100, 100);
  EXPECT_EQ(objects.Item(0).ImageFile(), bmp);
  EXPECT_EQ(objects.Item(1).ImageFile(), shared.Dir + "images" + d + "gull.bmp");
  Platform::DeleteFile(shared.Dir + "images" + d + "gull.bmp");
  Platform::RemoveDir(shared.Dir + "images");
}

TEST(ObjectGif, SpeedRule) {
  // The pairs fit two slopes: 10 percent a step up to 10, then 50 a step, so 11 gives 150 and 20
  // gives 600. Step 29 would give 1050 and is limited to 1000, and 0 or less gives 0. The extreme
  // values check that the limits hold without overflow.
  for (auto [step, percent] : {std::pair{10, 100}, {11, 150}, {5, 50}, {20, 600}, {0, 0},
                               {-4, 0}, {29, 1000}, {100000, 1000}, {INT32_MIN, 0}})
    EXPECT_EQ(GifSpeedPercent(step), percent) << step;
}

// Builds the animation shared by the GIF tests: a red 6 x 4 frame shown for 10 hundredths of a
// second, then a green 2 x 2 frame at (2, 1) for 30. Index 3 is transparent in the first, and the
// second has no transparent index. The tests change their own copy.
Platform::TGifData TwoFrames() {
  Platform::TGifData gif;
  gif.Width = 6;
  gif.Height = 4;
  gif.GlobalColors = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  gif.Frames.push_back(Frame(0, 0, 6, 4, 0, 10, 0, 3));
  gif.Frames.back().Indices[0] = 3;  // transparent in its own right
  // Indices are stored row by row: 23 = 3 x 6 + 5 is pixel (5, 3).
  gif.Frames.back().Indices[23] = 2; // bottom-right blue
  gif.Frames.push_back(Frame(2, 1, 2, 2, 1, 30, 2));
  return gif;
}

TEST(ObjectGif, DecoderGivesEveryFrameAsStored) {
  Platform::TGifData gif = TwoFrames();
  gif.Frames.push_back(Frame(4, 2, 5, 5, 2, 0, 3)); // reaches past the screen
  // Local colours take the place of the global ones for this frame alone.
  gif.Frames.back().LocalColors = {0x123456, 0x654321, 0xABCDEF};
  gif.Frames.push_back(Frame(0, 0, 0, 0, 0, 7, 1));  // zero size
  gif.Frames.push_back(Frame(10, 10, 2, 2, 1, 4, 0)); // wholly outside
  const std::string data = EncodeGif(gif);
  Platform::TGifData out;
  std::string error;
  ASSERT_TRUE(Platform::DecodeGifFrames(data.data(), data.size(), out, error)) << error;
  EXPECT_EQ(out.Width, 6);
  EXPECT_EQ(out.Height, 4);
  // At least four, not exactly: a colour table in a GIF has a power of two entries. The local
  // table of three colours is checked in the same way.
  ASSERT_GE(out.GlobalColors.size(), 4u);
  EXPECT_EQ(out.GlobalColors[2], 0x0000FFu);
  // The two frames with nothing on the screen may be kept or left out by the decoder, so just the
  // first three are required.
  ASSERT_GE(out.Frames.size(), 3u);
  const auto& f0 = out.Frames[0];
  EXPECT_EQ(f0.TransparentIndex, 3);
  EXPECT_EQ(f0.Delay, 10);
  EXPECT_EQ(f0.Indices, gif.Frames[0].Indices);
  const auto& f1 = out.Frames[1];
  EXPECT_EQ(f1.Left, 2);
  EXPECT_EQ(f1.Top, 1);
  EXPECT_EQ(f1.Disposal, 2);
  EXPECT_EQ(f1.Delay, 30);
  EXPECT_EQ(f1.TransparentIndex, -1);
  EXPECT_TRUE(f1.LocalColors.empty());
  const auto& f2 = out.Frames[2];
  EXPECT_EQ(f2.Disposal, 3);
  // From column 4 of 6 and row 2 of 4, 2 x 2 pixels are left of the 5 x 5 frame. The indices must
  // be cut to the same four.
  EXPECT_EQ(f2.Width, 2); // clipped to the screen
  EXPECT_EQ(f2.Height, 2);
  EXPECT_EQ(f2.Indices, std::vector<uint8_t>(4, 2));
  ASSERT_GE(f2.LocalColors.size(), 3u);
  EXPECT_EQ(f2.LocalColors[1], 0x654321u);
  // Frames with nothing on the screen paint nothing.
  for (size_t i = 3; i < out.Frames.size(); ++i) EXPECT_TRUE(out.Frames[i].Indices.empty()) << i;
}

TEST(ObjectGif, FramesFollowTheClockWithTransparencyAndDisposal) {
  TFiles files;
  const std::string gif = files.Gif("fish.gif", TwoFrames());
  TAnimObjects objects;
  // AnimSpeed 20: 600 %; frame 0 (10/100 s) lasts 100 x 100 / 600 = 16.7 ms, frame 1 50 ms.
  Start(objects, Section(0, {"ObjType=GIF", "Filename=" + gif, "AnimSpeed=20", "PosLeft=3",
                             "PosTop=2"}),
        6, 4);
  // Refers to the same object as Item(0), so the ticks below also change what `o` reports.
  auto& o = static_cast<TGifObject&>(objects.Item(0));
  EXPECT_EQ(o.SpeedPercent(), 600);
  EXPECT_EQ(o.FrameCount(), 2);
  EXPECT_EQ(objects.Item(0).State().GifFrame, 0);
  // The cycle is 16.7 + 50 = 66.7 ms. At 67 it starts again with frame 0, and at 84 it is 17.3 ms
  // into the second round, so frame 1 is on.
  for (auto [t, frame] : {std::pair{16u, 0}, {17u, 1}, {66u, 1}, {67u, 0}, {84u, 1}})
    EXPECT_EQ(o.FrameAt(t), frame) << t;
  // Each call draws over a new grey frame, so what is seen comes from the object's own canvas. The
  // times must rise from call to call.
  auto drawAt = [&](uint32_t t) {
    objects.Tick(t);
    TBitmap32 frame(6, 4, Color32(7, 7, 7));
    objects.DrawVisible(frame);
    return frame;
  };
  TBitmap32 f = drawAt(10);
  EXPECT_EQ(objects.Item(0).State().GifFrame, 0);
  EXPECT_EQ(f.Pixel(0, 0) & 0xFFFFFF, Color32(7, 7, 7) & 0xFFFFFF); // transparent index
  EXPECT_EQ(f.Pixel(1, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(f.Pixel(5, 3) & 0xFFFFFF, 0x0000FFu);
  f = drawAt(20);
  EXPECT_EQ(objects.Item(0).State().GifFrame, 1);
  EXPECT_EQ(f.Pixel(2, 1) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(f.Pixel(1, 0) & 0xFFFFFF, 0xFF0000u); // frame 0 stays under frame 1
  // Frame 1 is restored to the background: the loop starts again from a clear canvas.
  f = drawAt(70);
  EXPECT_EQ(objects.Item(0).State().GifFrame, 0);
  EXPECT_EQ(f.Pixel(2, 1) & 0xFFFFFF, 0xFF0000u);
}

TEST(ObjectGif, TransparencySettingsPickEachFramesIndex) {
  TFiles files;
  Platform::TGifData g = TwoFrames();
  // Index 18 = 3 x 6 + 0. The corner differs from the rest of the frame, so the key taken from it
  // cannot be mistaken for the red of index 0.
  g.Frames[0].Indices[18] = 1; // (0, 3): the bottom-left pixel of frame 0 is green
  // Disposal 1 instead of the 2 from TwoFrames, so that the case with RefreshFrame=1 can show that
  // it turns into 2.
  g.Frames[1].Disposal = 1;
  const std::string gif = files.Gif("t.gif", g);
  // By default the stored indices are used, 3 and none (-1). A chosen colour is looked up in the
  // colour table: $FF0000 is blue, index 2, and a colour not in the table gives -1.
  struct TCase {
    std::vector<std::string> Keys;
    int32_t Frame0, Frame1, Disposal1;
  } cases[] = {
      {{}, 3, -1, 1},
      {{"Transparent=0"}, -1, -1, 1},
      // Frame 1 is 2 high: its lookup pixel is (0, 1) of the first frame, red.
      {{"TransparentType=1"}, 1, 0, 1},
      {{"TransparentType=2", "TransparentColor=$FF0000"}, 2, 2, 1},
      {{"TransparentType=2", "TransparentColor=$123456"}, -1, -1, 1},
      {{"RefreshFrame=1"}, 3, -1, 2},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> keys = {"ObjType=GIF", "Filename=" + gif};
    keys.insert(keys.end(), c.Keys.begin(), c.Keys.end());
    TAnimObjects objects;
    Start(objects, Section(0, keys), 6, 4);
    auto& o = static_cast<TGifObject&>(objects.Item(0));
    const std::string what = c.Keys.empty() ? "defaults" : c.Keys[0];
    EXPECT_EQ(o.FrameTransparentIndex(0), c.Frame0) << what;
    EXPECT_EQ(o.FrameTransparentIndex(1), c.Frame1) << what;
    EXPECT_EQ(o.FrameDisposal(1), c.Disposal1) << what;
  }
}

TEST(ObjectGif, ASingleFrameIsDrawnOnce) {
  TFiles files;
  Platform::TGifData g = TwoFrames();
  // Leaves the first frame with its delay of 10 hundredths of a second.
  g.Frames.resize(1);
  const std::string gif = files.Gif("one.gif", g);
  TAnimObjects objects;
  Start(objects, Section(0, {"ObjType=GIF", "Filename=" + gif}), 6, 4);
  // The times are far beyond that delay, so a frame counter that ran on would show here.
  for (uint32_t t : {5u, 1000u, 5000u}) {
    objects.Tick(t);
    EXPECT_EQ(objects.Item(0).State().GifFrame, 0);
  }
}

TEST(ObjectImage, CoveredPixelsPutTheFrameBackAsItWas) {
  TFiles files;
  TBitmap32 image(6, 5, Color32(250, 10, 10));
  image.Pixel(0, 4) = Color32(0, 0, 255); // the key
  image.Pixel(3, 2) = Color32(0, 0, 255);
  const std::string bmp = files.Bmp("c.bmp", image);
  TAnimObjects objects;
  // Two objects over one another, the second half outside the frame, one half transparent.
  objects.LoadFromText(ImgText(bmp, {"PosLeft=10", "PosTop=8", "WidthSize=300",
                                     "HeightSize=300", "RestrictArea=0"}) +
                       Section(1, {"ObjType=IMG", "Filename=" + bmp, "PosLeft=14", "PosTop=-6",
                                   "Opacity=5", "RestrictArea=0"}));
  objects.Restart(40, 30, 40, 30);
  objects.Tick(5);
  TBitmap32 frame(40, 30);
  // Reaches 39 x 6 = 234 and 29 x 8 = 232 without wrapping, so no two pixels are equal. A block
  // put back in the wrong place cannot go unnoticed.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) frame.Pixel(x, y) = Color32(uint8_t(x * 6), uint8_t(y * 8), 77);
  const TBitmap32 before = frame;
  TCoveredPixels covered;
  objects.DrawVisible(frame, &covered);
  // A second drawing from the same start, without saving, gives the picture to compare with.
  TBitmap32 plain = before;
  objects.DrawVisible(plain);
  EXPECT_EQ(frame, plain); // saving changes nothing of the drawing
  // If nothing had been drawn, the restored frame would equal the old one and the test would prove
  // nothing.
  ASSERT_NE(frame, before);
  EXPECT_FALSE(covered.Empty());
  // Where the objects overlap, the pixels from before the first one must come back, not those
  // saved between the two. Restoring also empties the store, so it can be used for the next frame.
  covered.Restore(frame);
  EXPECT_EQ(frame, before);
  EXPECT_TRUE(covered.Empty());
  // Blocks of an image of another size are not put back.
  TBitmap32 other(20, 20, Color32(1, 1, 1));
  // Fills the store again with blocks of the 40 x 30 frame, which are then offered to a 20 x 20
  // one.
  objects.DrawVisible(frame, &covered);
  covered.Restore(other);
  EXPECT_EQ(other, TBitmap32(20, 20, Color32(1, 1, 1)));
}
