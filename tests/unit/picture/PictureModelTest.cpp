/*
 * Checks the area map codec, colour shading, bitmap scaling and the loading of picture projects.
 * Most project tests take one path: a content struct is changed, encoded to file bytes, written to
 * a temporary file and loaded, and the project's fields are then compared with the struct. The
 * scaling tests skip the file and fill a project's bitmaps and waves by hand. Projects are local
 * to their tests, but the header error handler belongs to the class, so the test that sets it has
 * to take it away again.
 */
#include <gtest/gtest.h>

#include "../support/PictureTestUtil.h"
#include "core/Error.h"
#include "picture/AreaMap.h"
#include "picture/Graphics.h"
#include "picture/Project.h"
#include "picture/Resample.h"
#include "platform/Codec.h"

using namespace PictureTest;

namespace {
// Reports a failed load with EXPECT_TRUE, because the ASSERT macros return without a value and do
// not compile in a function that returns a project. After a failure the caller still gets the
// project and goes on with its own checks.
TProject LoadContent(const TPictureContent& c, const char* name = "model.qvp") {
  TTempFile file(name);
  TProject project;
  EXPECT_TRUE(project.Load(file.Write(EncodePicture(c)))) << project.LastError;
  return project;
}
} // namespace

TEST(PictureAreaMap, ColoursAndCodes) {
  const TColor32 colors[] = {0x00000000, 0x000000FF, 0x00FF00FF, 0x00FF0000,
                             0x00FFFF00, 0x0000FF00, 0x0000FFFF};
  // The table is indexed by code, so it needs an entry for each code below AreaCodes; a new code
  // means a new colour here.
  for (int code = 0; code < AreaCodes; ++code) {
    EXPECT_EQ(AreaColorOfCode(code), colors[code]);
    EXPECT_EQ(AreaCodeOfColor(colors[code]), code);
  }
  EXPECT_EQ(AreaCodeOfColor(0x00FF00FF), 2);
  EXPECT_EQ(AreaCodeOfColor(0x00FFFFFF), 0);
  EXPECT_EQ(AreaCodeOfColor(0xFF0000FF), 0); // the whole pixel word counts
  // Code 7 lies past the table and gives the colour of code 0.
  EXPECT_EQ(AreaColorOfCode(7), 0u);
}

TEST(PictureAreaMap, DecodesRunsRowByRow) {
  TBitmap32 map;
  // The first two numbers are width and height. Each later one is a run, ten times its length plus
  // its code: 32 paints three pixels of code 2, and 31 three pixels of code 1.
  DecodeAreaMap({3, 2, 32, 31}, map);
  ASSERT_EQ(map.Width(), 3);
  ASSERT_EQ(map.Height(), 2);
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(AreaCodeOfColor(map.Pixel(x, 0)), 2);
    EXPECT_EQ(AreaCodeOfColor(map.Pixel(x, 1)), 1);
  }
  TBitmap32 again;
  // Compares the pixels after a second decoding and not the run lists, so the encoder may split
  // its runs in another way.
  DecodeAreaMap(EncodeAreaMap(map), again);
  EXPECT_EQ(again, map);
}

// Maps that do not fit their size are clipped to the bitmap; codes without a colour are dry.
TEST(PictureAreaMap, MalformedMapsAreClipped) {
  struct {
    TAreaMapRuns runs;
    int width, height;
    std::vector<int> codes; // row by row
  } cases[] = {
      {{}, 0, 0, {}},
      {{4}, 0, 0, {}},
      {{2, 2}, 2, 2, {0, 0, 0, 0}},
      {{2, 2, 13, 9991}, 2, 2, {3, 1, 1, 1}},       // runs past the end are dropped
      {{2, 2, 17, 18, 29}, 2, 2, {0, 0, 0, 0}},     // codes 7..9 are no water
      {{2, 2, -15, 16, 0, 25}, 2, 2, {6, 5, 5, 0}}, // negative and empty runs paint nothing
      {{-3, 2, 11}, 0, 0, {}},
      {{3, 0, 11}, 0, 0, {}},
  };
  // A worked row: in {2, 2, 13, 9991} the run 13 paints one pixel of code 3, and 9991 asks for 999
  // pixels of code 1, of which the three that are left are painted. A side that is zero or
  // negative empties the bitmap in both directions, so {-3, 2, 11} gives 0 x 0 and not 0 x 2.
  for (const auto& c : cases) {
    // Starting from a filled 5 x 5 bitmap makes a decoding that leaves the old one in place fail
    // the size checks.
    TBitmap32 map(5, 5, 0x12345678);
    DecodeAreaMap(c.runs, map);
    ASSERT_EQ(map.Width(), c.width);
    ASSERT_EQ(map.Height(), c.height);
    for (size_t i = 0; i < c.codes.size(); ++i)
      EXPECT_EQ(AreaCodeOfColor(map.Bits()[i]), c.codes[i]) << i;
  }
  TBitmap32 map;
  // Too large a size is an exception, not a case for clipping, even with no run to paint.
  EXPECT_THROW(DecodeAreaMap({20000, 3}, map), EError);
}

TEST(PictureGraphics, ShadeMixesChannels) {
  const uint32_t black = 0, white = 0xFFFFFF;
  // 30 % of 255 is 76.5 and counts as 76, which leaves 179; 10 % is 25.5 and counts as 25, which
  // leaves 230. Rounding the second drop up would give 229.
  EXPECT_EQ(Shade(black, white, 30), 0xB3B3B3u); // 179
  EXPECT_EQ(Shade(black, white, 10), 0xE6E6E6u); // 230
  // c1 black darkens each channel of c2 by p % of full scale, not below 0.
  EXPECT_EQ(Shade(black, 0x204080, 30), 0x000034u); // red 128 - 76; green, blue not below 0
  EXPECT_EQ(Shade(black, 0x204080, 100), 0x000000u);
  // With 100 % c2 is darkened by the inverse of c1.
  EXPECT_EQ(Shade(0xF0F0F0, white, 100), 0xF0F0F0u);
  // At 0 % the first colour has no say and the second comes back unchanged.
  EXPECT_EQ(Shade(0x102030, 0x808080, 0), 0x808080u);
}

TEST(PictureGraphics, BmpRoundTrips) {
  TBitmap32 image(3, 2);
  // The six pixels differ in red and green, so swapped rows, columns or channels show up in the
  // comparison. The largest red is 5 * 40 = 200, which fits a byte.
  for (int i = 0; i < 6; ++i) image.Bits()[i] = Color32(uint8_t(i * 40), uint8_t(i), 200);
  std::string bmp = EncodeBmp(image), error;
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // 54 bytes of headers, then two rows of 3 * 3 = 9 bytes, each padded to 12 because BMP rows end
  // on a multiple of four.
  EXPECT_EQ(bmp.size(), 54u + 24u);
  TBitmap32 back;
  ASSERT_TRUE(Platform::DecodeImage(bmp.data(), bmp.size(), back, error)) << error;
  ASSERT_EQ(back.Width(), 3);
  // The mask leaves alpha out, since three bytes a pixel have no room for it.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(back.Bits()[i] & 0xFFFFFF, image.Bits()[i] & 0xFFFFFF);
}

TEST(PictureResample, ResizersKeepFlatColoursAndSizes) {
  TBitmap32 flat(40, 30, Color32(10, 200, 90, 255));
  // One size shrinks, one enlarges and one stays the same. The flat colour must come back exactly,
  // so filter weights that do not add up to one fail here, also at the borders where part of the
  // filter lies outside the picture.
  for (auto [w, h] : {std::pair{13, 7}, std::pair{97, 61}, std::pair{40, 30}}) {
    TBitmap32 a(w, h), b(w, h);
    SmoothResizeInto(flat, a);
    StretchLanczos(flat, b);
    for (size_t i = 0; i < a.PixelCount(); ++i) {
      EXPECT_EQ(a.Bits()[i], flat.Bits()[0]);
      EXPECT_EQ(b.Bits()[i], flat.Bits()[0]);
    }
  }
}

TEST(PictureResample, BilinearBlendsAndNearestDoesNot) {
  TBitmap32 two(2, 1);
  two.Pixel(0, 0) = Color32(0, 0, 0);
  two.Pixel(1, 0) = Color32(200, 100, 40);
  TBitmap32 wide(4, 1), nearest(4, 1);
  SmoothResizeInto(two, wide);
  StretchNearest(two, nearest);
  // With pixel centres aligned, output x reads source position (x + 0.5) * 2 / 4 - 0.5. That is
  // -0.25 for x = 0 and 1.25 for x = 3, both held to the end pixels, and 0.25 for x = 1, hence 200
  // / 4 = 50.
  EXPECT_EQ(wide.Pixel(0, 0), Color32(0, 0, 0));
  EXPECT_EQ(wide.Pixel(3, 0), Color32(200, 100, 40));
  EXPECT_EQ(wide.Pixel(1, 0), Color32(50, 25, 10)); // a quarter of the way
  EXPECT_EQ(nearest.Pixel(1, 0), two.Pixel(0, 0));
  EXPECT_EQ(nearest.Pixel(2, 0), two.Pixel(1, 0));
}

TEST(PictureResample, LanczosSharpensAnEdge) {
  TBitmap32 edge(8, 1);
  // Levels of 50 and 200 leave room below and above. With 0 and 255 the clamping would hide the
  // overshoot this test looks for.
  for (int x = 0; x < 8; ++x)
    edge.Pixel(x, 0) = x < 4 ? Color32(50, 50, 50) : Color32(200, 200, 200);
  TBitmap32 big(32, 1);
  StretchLanczos(edge, big);
  // Three lobes ring next to the edge: values beyond both sides' levels, clamped to bytes.
  EXPECT_LT(RedOf(big.Pixel(13, 0)), 50);
  // The edge lies at x = 16 of the enlarged row. Pixels 13 and 18 are 0.625 source pixels away
  // from it, inside the first lobe beyond the edge, while the end pixels are more than three
  // source pixels away and keep their flat level.
  EXPECT_GT(RedOf(big.Pixel(18, 0)), 200);
  EXPECT_EQ(RedOf(big.Pixel(0, 0)), 50);
  EXPECT_EQ(RedOf(big.Pixel(31, 0)), 200);
}

TEST(PictureModel, LoadCopiesEverything) {
  TPictureContent c = SampleContent();
  TProject p = LoadContent(c);
  EXPECT_TRUE(p.Loaded);
  EXPECT_EQ(p.Title, c.Title);
  EXPECT_EQ(p.Picture.Width(), 16);
  EXPECT_EQ(p.LoadedWidth, 16);
  EXPECT_EQ(p.LoadedHeight, 12);
  EXPECT_EQ(p.Preview.Height(), 6);
  // Three spots with three different codes, so a map filled with a single value cannot pass.
  EXPECT_EQ(AreaCodeOfColor(p.AreaMap.Pixel(0, 5)), 0);
  EXPECT_EQ(AreaCodeOfColor(p.AreaMap.Pixel(15, 6)), 1);
  EXPECT_EQ(AreaCodeOfColor(p.AreaMap.Pixel(3, 11)), 2);
  EXPECT_EQ(p.Waves[6], c.Waves[6]);
  EXPECT_EQ(p.Weather, c.Weather);
  EXPECT_EQ(p.SoundCount(), 2);
  EXPECT_EQ(p.Objects.Text(), c.ObjectText);
  EXPECT_EQ(p.SpeedPercent, 100);
}

TEST(PictureModel, BuildTextFillsExtraInfo) {
  TProject p = LoadContent(SampleContent());
  EXPECT_EQ(p.ExtraInfo.BuildScr.Filename, "lake.scr");
  EXPECT_TRUE(p.ExtraInfo.BuildScr.Music);
  EXPECT_FALSE(p.ExtraInfo.BuildScr.Sound);
  EXPECT_EQ(p.ExtraInfo.BuildExe.MusicFile, "my tune.mid");
  EXPECT_FALSE(p.ExtraInfo.BuildExe.Music);
  EXPECT_TRUE(p.ExtraInfo.BuildExe.Sound);

  // An empty text puts the defaults back: no file name, sound on, music off. The loaded text had
  // set the opposite of all three, so values left over would be noticed.
  p.ParseBuildText("");
  EXPECT_EQ(p.ExtraInfo.BuildScr.Filename, "");
  EXPECT_TRUE(p.ExtraInfo.BuildScr.Sound);
  EXPECT_FALSE(p.ExtraInfo.BuildScr.Music);
  // The quotes enclose the whole key and value. Inside them a comma does not split, and two quotes
  // stand for one.
  p.ParseBuildText("[BuildExe],\"Filename=a b,c\"\"d\",Sound=0");
  EXPECT_EQ(p.ExtraInfo.BuildExe.Filename, "a b,c\"d");
  EXPECT_FALSE(p.ExtraInfo.BuildExe.Sound);
}

// A zero byte ends the build text, in a file as in a bare text (it once made the splitter
// loop without end).
TEST(PictureModel, ZeroByteEndsTheBuildText) {
  TPictureContent c = SampleContent();
  using namespace std::string_literals;
  // The s suffix keeps the length of the literal, so the zero bytes stay in the string; a plain
  // literal would end at the first one. Music and Sound stand behind that byte and must keep their
  // defaults.
  c.BuildText = "[BuildScr],Filename=a\0b.scr,Music=1,\0,Sound=0"s;
  TProject p = LoadContent(c);
  EXPECT_EQ(p.ExtraInfo.BuildScr.Filename, "a");
  EXPECT_FALSE(p.ExtraInfo.BuildScr.Music);
  EXPECT_TRUE(p.ExtraInfo.BuildScr.Sound);
  // The zero byte comes first, inside an open quote, after a comma and before a whole section. The
  // first parse also has to clear the name "a" left by the load.
  for (const std::string& text : {"\0"s, "\"\0\""s, ",\0,"s, "\0[BuildScr],Filename=x"s}) {
    p.ParseBuildText(text);
    EXPECT_EQ(p.ExtraInfo.BuildScr.Filename, "");
  }
}

TEST(PictureModel, WeatherDefaults) {
  struct {
    TWeatherParam stored, loaded;
  } cases[] = {
      {{1, 200, 3, 0, 0, 0}, {1, 200, 3, 4, 0, 9}},
      {{1, 200, 3, 6, 0, 2}, {1, 200, 3, 6, 0, 2}},
      {{2, 200, 3, 0, 0, 0}, {2, 200, 3, 0, 0, 6}},
      {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
  };
  // Zeros are replaced according to the first number: 1 turns the fourth value into 4 and the
  // sixth into 9, 2 turns only the sixth into 6, and 0 changes nothing. Values other than zero are
  // kept, as the second case shows.
  for (const auto& c : cases) {
    TPictureContent content = SampleContent();
    content.Weather = c.stored;
    EXPECT_EQ(LoadContent(content).Weather, c.loaded) << c.stored.Kind;
  }
}

TEST(PictureModel, LegacySoundGoesIntoTheFirstFreeSlot) {
  // The marker for no sound is matched without regard to case, and an empty name means the same;
  // the two sounds of the sample remain.
  for (const char* none : {"<NO SOUND>", "<no sound>", "<No Sound>", ""}) {
    TPictureContent c = SampleContent();
    c.LegacySound = none;
    TProject p = LoadContent(c);
    EXPECT_EQ(p.SoundCount(), 2) << none;
  }
  TPictureContent c = SampleContent();
  c.LegacySound = "rain.wav";
  c.Sounds[2].PlayMode = 2; // stale data in the empty slot
  TProject p = LoadContent(c);
  EXPECT_EQ(p.SoundCount(), 3);
  EXPECT_EQ(p.Sounds[2].FileName(), "rain.wav");
  EXPECT_EQ(p.Sounds[2].PlayMode, 0);

  // With all eight slots in use the legacy name is dropped.
  TPictureContent full = SampleContent();
  for (int i = 0; i < SoundSlots; ++i) full.Sounds[size_t(i)].SetFileName("s" + std::to_string(i));
  full.LegacySound = "rain.wav";
  TProject q = LoadContent(full);
  EXPECT_EQ(q.SoundCount(), 8);
  for (int i = 0; i < SoundSlots; ++i)
    EXPECT_EQ(q.Sounds[size_t(i)].FileName(), "s" + std::to_string(i));
}

TEST(PictureModel, SoundCountStopsAtTheFirstEmptySlot) {
  TSoundRecords sounds{};
  sounds[0].SetFileName("a");
  sounds[1].SetFileName("b");
  sounds[3].SetFileName("d");
  // Slot 2 is empty, so "d" in slot 3 is not counted. With all slots filled there is no empty one
  // to stop at, and the count has to end with the array.
  EXPECT_EQ(SoundCountOf(sounds), 2);
  for (auto& s : sounds) s.SetFileName("x");
  EXPECT_EQ(SoundCountOf(sounds), 8);
}

TEST(PictureModel, SecondLoadReplacesAndAFailedLoadClears) {
  TPictureContent first = SampleContent();
  TPictureContent second = SampleContent();
  second.Title = "Second";
  // Sounds and object text are emptied in the second content, so anything surviving from the first
  // load is visible.
  second.Sounds = TSoundRecords{};
  second.ObjectText = "";
  TTempFile a("a.qvp"), b("b.qvp"), bad("bad.qvp");
  TProject p;
  ASSERT_TRUE(p.Load(a.Write(EncodePicture(first))));
  ASSERT_TRUE(p.Load(b.Write(EncodePicture(second))));
  EXPECT_EQ(p.Title, "Second");
  EXPECT_EQ(p.SoundCount(), 0);
  EXPECT_EQ(p.Objects.Text(), "");

  // Loads the full content again first. After the second file the sounds and objects are already
  // empty, and the checks below would prove nothing about clearing them.
  ASSERT_TRUE(p.Load(a.Path));
  EXPECT_FALSE(p.Load(bad.Write("QV060697 and then nothing sensible")));
  EXPECT_FALSE(p.Loaded);
  EXPECT_TRUE(p.Picture.Empty());
  EXPECT_TRUE(p.AreaMap.Empty());
  EXPECT_EQ(p.SoundCount(), 0);
  EXPECT_EQ(p.Waves[0], TWaveParam{});
  EXPECT_EQ(p.Objects.Text(), "");
  ScalePicture(true, p, 640, 480); // the window scales whatever it got
  EXPECT_TRUE(p.Picture.Empty());
}

TEST(PictureModel, LoadHeaderReportsItsError) {
  std::string shown;
  // The handler is shared by all projects and holds a reference to the local string, so it must be
  // removed before this test returns.
  TProject::SetHeaderErrorHandler([&](const std::string& text) { shown = text; });
  TTempFile file("head.qvp");
  file.Write("NOTAQVP!");
  TProject p;
  EXPECT_FALSE(p.LoadHeader(file.Path));
  EXPECT_EQ(shown, "File: " + file.Path + "\r\nIncorrect Project File!");
  shown.clear();
  EXPECT_TRUE(p.LoadHeader(file.Write(EncodePicture(SampleContent()))));
  EXPECT_EQ(shown, "");
  EXPECT_EQ(p.Title, "Lake at dusk");
  EXPECT_EQ(p.Preview.Width(), 8);
  // Loading the header fills title and preview but leaves the main picture empty.
  EXPECT_TRUE(p.Picture.Empty());
  TProject::SetHeaderErrorHandler({});
}

TEST(PictureModel, ScalePictureSizes) {
  struct {
    int w, h;
    bool proportional;
    int W, H, outW, outH;
  } cases[] = {
      {1280, 800, true, 1024, 768, 1024, 640},
      {800, 1280, true, 1024, 768, 480, 768},
      {1280, 800, false, 1024, 768, 1024, 768},
      {640, 480, true, 1024, 768, 1024, 768},
  };
  // Proportional scaling takes the smaller of the two ratios: for 1280 x 800 these are 0.8 and
  // 0.96, so the result is 1024 x 640. The last case shows that small pictures are enlarged too.
  for (const auto& c : cases) {
    TProject p;
    p.Picture.SetSize(c.w, c.h, Color32(1, 2, 3));
    p.AreaMap.SetSize(c.w, c.h, AreaColorOfCode(2));
    p.LoadedWidth = c.w;
    p.LoadedHeight = c.h;
    ScalePicture(c.proportional, p, c.W, c.H);
    EXPECT_EQ(p.Picture.Width(), c.outW);
    EXPECT_EQ(p.Picture.Height(), c.outH);
    EXPECT_EQ(p.AreaMap.Width(), c.outW);
    EXPECT_EQ(p.AreaMap.Height(), c.outH);
    // The loaded size stays that of the source after scaling.
    EXPECT_EQ(p.LoadedWidth, c.w);
    EXPECT_EQ(p.Picture.Pixel(c.outW / 2, c.outH / 2), Color32(1, 2, 3));
  }
}

TEST(PictureModel, ScalePictureScalesAmplitudeAndJitter) {
  TProject p;
  p.Picture.SetSize(1280, 800);
  p.AreaMap.SetSize(10, 8);
  p.Waves[0].Amplitude = 6;
  p.Waves[0].Jitter = 5;
  p.Waves[0].WaveCount = 17;
  p.Waves[3].Amplitude = 10; // 10 * 1024 / 1280 = 8
  p.Waves[3].Jitter = 3;     // 3 * 768 / 800 = 2.88
  // Amplitude follows the width ratio of 0.8 and jitter the height ratio of 0.96, both taken from
  // the picture and not from the 10 x 8 area map.
  ScalePicture(false, p, 1024, 768);
  EXPECT_EQ(p.Waves[0].Amplitude, 5); // 4.8
  EXPECT_EQ(p.Waves[0].Jitter, 5);    // 4.8
  EXPECT_EQ(p.Waves[0].WaveCount, 17);
  EXPECT_EQ(p.Waves[3].Amplitude, 8);
  EXPECT_EQ(p.Waves[3].Jitter, 3);
  // Halves go to even: 5 * 1000 / 2000 = 2.5 and 7 * 1000 / 2000 = 3.5.
  TProject q;
  q.Picture.SetSize(2000, 2000);
  q.Waves[0].Amplitude = 5;
  q.Waves[1].Amplitude = 7;
  // Two halves are needed to tell the rounding: cutting would give 2 and 3, rounding up 3 and 4,
  // and only halves to even give 2 and 4.
  ScalePicture(false, q, 1000, 1000);
  EXPECT_EQ(q.Waves[0].Amplitude, 2);
  EXPECT_EQ(q.Waves[1].Amplitude, 4);
}

TEST(PictureModel, ScaledAreaMapHoldsOnlyAreaColours) {
  TProject p;
  p.Picture.SetSize(7, 5);
  p.AreaMap.SetSize(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) p.AreaMap.Pixel(x, y) = AreaColorOfCode((x + y) % 7);
  // Neighbouring pixels have different codes, so a resizer that blends would make colours between
  // them. Such a colour maps to code 0 and fails the way back.
  ScalePicture(false, p, 23, 11);
  for (size_t i = 0; i < p.AreaMap.PixelCount(); ++i) {
    TColor32 c = p.AreaMap.Bits()[i];
    EXPECT_EQ(AreaColorOfCode(AreaCodeOfColor(c)), c);
  }
}
