// Objects driven by their own workers while the frame thread draws them, and objects built
// from damaged object texts and GIF files. The worker test also runs under ThreadSanitizer
// (the linux-tsan preset).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "../support/ObjectTestUtil.h"
#include "core/Random.h"
#include "picture/AnimEngine.h"
#include "picture/objects/GifObject.h"
#include "platform/System.h"
#include "overlays/Overlays.h"

using namespace ObjectTest;

namespace {
Platform::TGifData Stripes(int frames) {
  Platform::TGifData gif;
  gif.Width = 16;
  gif.Height = 16;
  gif.GlobalColors = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
  for (int i = 0; i < frames; ++i)
    gif.Frames.push_back(Frame(i % 4, 0, 8, 16, uint8_t(i % 4), 1, i % 3 + 1, 3));
  return gif;
}

// The workers' clock, moved on by the test alone: a step sets the new time and waits until
// every worker thread (each that has read the clock, other than the test's own) has read it
// twice. A worker reads the clock, ticks its objects, sleeps and reads again, so its second
// read at a time comes after its ticks at that time are done.
class TSteppedClock {
public:
  explicit TSteppedClock(uint32_t start) : FNow(start), FTestThread(std::this_thread::get_id()) {}

  uint32_t Read() {
    std::lock_guard<std::mutex> hold(FLock);
    if (std::this_thread::get_id() != FTestThread) ++FReads[std::this_thread::get_id()];
    FRead.notify_all();
    return FNow;
  }

  // Moves the time on by `ms` and waits (at most `limit`) until every worker has read the new
  // time twice. False when one has not, or when no worker reads the clock.
  bool Step(uint32_t ms, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> hold(FLock);
    FNow += ms;
    for (auto& r : FReads) r.second = 0;
    return FRead.wait_for(hold, limit, [&] {
      return !FReads.empty() && std::all_of(FReads.begin(), FReads.end(),
                                            [](const auto& r) { return r.second >= 2; });
    });
  }

private:
  std::mutex FLock;
  std::condition_variable FRead;
  uint32_t FNow;
  const std::thread::id FTestThread;
  std::map<std::thread::id, int> FReads; // reads of the current time, by worker
};
} // namespace

TEST(ObjectThreads, WorkersTickWhileFramesAreDrawn) {
  TFiles files;
  const std::string gif = files.Gif("stripes.gif", Stripes(6));
  std::string text;
  for (int n = 0; n < 6; ++n)
    text += Section(n, {"ObjType=GIF", "Filename=" + gif, "Motion=" + std::to_string(1 + n % 7),
                        "MotionSpeed=30", "DirFlip=1", "AppearEffect=1", "AppearEffectDur=0",
                        "AnimSpeed=20"});
  // Declared before the objects, so that the workers end before the clock goes.
  TSteppedClock clock(1000);
  TAnimObjects objects;
  objects.LoadFromText(text);
  Rng::SetState(5);
  objects.Restart(200, 150, 200, 150);
  objects.StartWorkers([&clock] { return clock.Read(); });
  EXPECT_TRUE(objects.WorkersRunning());
  TBitmap32 frame(200, 150);
  std::vector<int> framesSeen(6, 0);
  const double firstX = objects.Item(1).State().X;
  bool moved = false;
  // 60 steps of 7 ms: the GIF (a loop of 20 ms at 600 %) passes through all its frames many
  // times. The workers go on ticking while the frame is drawn.
  for (int step = 0; step < 60; ++step) {
    ASSERT_TRUE(clock.Step(7, std::chrono::seconds(20)))
        << "step " << step << ": the workers did not tick at the new time";
    frame.Fill(0);
    objects.DrawVisible(frame);
    for (int i = 0; i < objects.Count(); ++i) {
      const TObjectState s = objects.Item(i).State();
      if (s.GifFrame >= 0) framesSeen[size_t(s.GifFrame)] = 1;
    }
    moved = moved || objects.Item(1).State().X != firstX;
  }
  EXPECT_TRUE(moved);
  EXPECT_GE(std::count(framesSeen.begin(), framesSeen.end(), 1), 3);
  // A new picture ends the workers before the objects go.
  objects.LoadFromText("");
  EXPECT_FALSE(objects.WorkersRunning());
  EXPECT_EQ(objects.Count(), 0);
}

TEST(ObjectThreads, EngineStartsWorkersOnTheHostsClock) {
  TFiles files;
  const std::string gif = files.Gif("stripes.gif", Stripes(3));
  TProject project;
  project.Picture.SetSize(64, 48, Color32(1, 1, 1));
  project.AreaMap.SetSize(64, 48);
  project.LoadedWidth = 64;
  project.LoadedHeight = 48;
  project.Objects.LoadFromText(Section(0, {"ObjType=GIF", "Filename=" + gif, "PosLeft=20",
                                           "PosTop=20"}));
  TAnimEngine engine(StandardOverlays());
  // The host's clock stands still here, so the worker shows the GIF's first frame however
  // late it runs on a loaded machine.
  engine.ObjectClock = [] { return uint32_t(5000); };
  engine.Start(&project, TEngineOptions(), 1);
  EXPECT_TRUE(project.Objects.WorkersRunning());
  engine.Step(33);
  // The objects draw on Output, which GetOutput gives once a picture has objects.
  EXPECT_EQ(&engine.GetOutput(), &engine.Output());
  EXPECT_EQ(engine.GetOutput().Pixel(14, 14) & 0xFFFFFF, 0xFF0000u);
  project.Objects.Clear();
  EXPECT_FALSE(project.Objects.WorkersRunning());
}

// Object texts with absurd values: starting, ticking and drawing must neither crash nor
// hang, and the objects stay inside what their image holds.
TEST(ObjectRobustness, AbsurdObjectTextsAreSurvived) {
  TFiles files;
  const std::string gif = files.Gif("s.gif", Stripes(4));
  const std::string bmp = files.Bmp("b.bmp", TBitmap32(12, 9, Color32(3, 4, 5)));
  const char* values[] = {"0", "-1", "100000", "-100000", "2147483647", "-2147483648",
                          "$7FFFFFFF", "1", "5", "junk", "\x01\x02\x7F"};
  const char* keys[] = {"WidthSize", "HeightSize", "MotionSpeed", "Opacity", "DisplaySec",
                        "DisplayDurationType", "DisplayDurationSec", "Motion", "PosLeft",
                        "PosTop", "PosLeftType", "PosTopType", "MoveAreaRectleft",
                        "MoveAreaRectright", "MoveAreaRecttop", "MoveAreaRectbottom",
                        "MotionAreaType", "AppearEffect", "AppearEffectDur", "DisappearEffect",
                        "DisappearEffectDur", "RedisplayDelay", "InitialDir", "AnimSpeed",
                        "TransparentType", "TransparentColor", "ObjFacing", "RestrictArea"};
  Rng::SetState(99);
  for (int round = 0; round < 200; ++round) {
    std::string text;
    for (int n = 0; n < 3; ++n) {
      std::vector<std::string> lines = {n % 2 ? "ObjType=GIF" : "ObjType=IMG",
                                        "Filename=" + (n % 2 ? gif : bmp), "DirFlip=1"};
      for (int k = 0; k < 8; ++k)
        lines.push_back(std::string(keys[Rng::Random(int(std::size(keys)))]) + "=" +
                        values[Rng::Random(int(std::size(values)))]);
      text += Section(n, lines);
    }
    TAnimObjects objects;
    objects.LoadFromText(text);
    objects.Restart(64, 48, 64, 48);
    TBitmap32 frame(64, 48);
    for (uint32_t t = 5; t <= 3000; t += 5) {
      objects.Tick(t);
      if (t % 100 == 0) objects.DrawVisible(frame);
    }
    // An image larger than the rule allows, or mirrored to another size, never grows it.
    for (int i = 0; i < objects.Count(); ++i)
      EXPECT_LE(static_cast<TAnimImgObject&>(objects.Item(i)).CurrentImage().PixelCount(),
                size_t(16 * 16));
  }
}

// GIFs with bytes changed at random places and cut short: they decode or fail with a
// message, and an object made from them ticks and draws.
TEST(ObjectRobustness, DamagedGifsDecodeOrFailCleanly) {
  Platform::TGifData g = Stripes(5);
  g.Frames[2].LocalColors = {0x111111, 0x222222};
  const std::string good = EncodeGif(g);
  TFiles files;
  Rng::SetState(1234);
  for (int round = 0; round < 300; ++round) {
    std::string bytes = good;
    const int changes = 1 + Rng::Random(6);
    for (int c = 0; c < changes; ++c)
      bytes[size_t(Rng::Random(int(bytes.size())))] = char(Rng::Random(256));
    if (round % 5 == 0) bytes.resize(size_t(Rng::Random(int(bytes.size()))));
    Platform::TGifData out;
    std::string error;
    const bool ok = Platform::DecodeGifFrames(bytes.data(), bytes.size(), out, error);
    if (!ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    ASSERT_LE(out.Width, Platform::GifMaxScreenSide);
    for (const auto& f : out.Frames) {
      ASSERT_EQ(f.Indices.size(), size_t(f.Width) * size_t(f.Height));
      ASSERT_LE(f.Left + f.Width, out.Width);
      ASSERT_LE(f.Top + f.Height, out.Height);
    }
    // The object takes the decoded GIF: its image has the logical screen's size, its frame
    // is one of the decoded ones, and it draws inside its own place alone.
    const std::string path = files.Write("d" + std::to_string(round % 7) + ".gif", bytes);
    TAnimObjects objects;
    objects.LoadFromText(Section(0, {"ObjType=GIF", "Filename=" + path, "Motion=2"}));
    ASSERT_EQ(objects.Count(), 1) << "round " << round;
    objects.Restart(40, 40, 40, 40);
    const auto& object = static_cast<const TAnimImgObject&>(objects.Item(0));
    EXPECT_EQ(object.ImageFile(), path) << "round " << round;
    EXPECT_EQ(object.CurrentImage().Width(), out.Width) << "round " << round;
    EXPECT_EQ(object.CurrentImage().Height(), out.Height) << "round " << round;
    for (uint32_t t = 5; t <= 500; t += 5) objects.Tick(t);
    const TObjectState state = object.State();
    EXPECT_LT(state.GifFrame, int(out.Frames.size())) << "round " << round;
    const TColor32 unset = Color32(1, 2, 3);
    TBitmap32 frame(40, 40, unset);
    objects.DrawVisible(frame);
    int outside = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if (frame.Pixel(x, y) != unset &&
            (!state.Visible || x < state.ScreenLeft || x >= state.ScreenLeft + out.Width ||
             y < state.ScreenTop || y >= state.ScreenTop + out.Height))
          ++outside;
    EXPECT_EQ(outside, 0) << "round " << round << ": pixels drawn outside the object";
  }
}

TEST(ObjectRobustness, GifsBeyondTheLimitsAreRefusedOrCut) {
  // A logical screen larger than the limit.
  Platform::TGifData big;
  big.Width = 60000;
  big.Height = 60000;
  big.GlobalColors = {0, 0xFFFFFF};
  big.Frames.push_back(Frame(0, 0, 1, 1, 1));
  std::string data = EncodeGif(big);
  Platform::TGifData out;
  std::string error;
  EXPECT_FALSE(Platform::DecodeGifFrames(data.data(), data.size(), out, error));
  EXPECT_FALSE(error.empty());
  // More frames than the limit: the first ones are kept.
  Platform::TGifData many;
  many.Width = 2;
  many.Height = 2;
  many.GlobalColors = {0, 0xFFFFFF};
  for (size_t i = 0; i < Platform::GifMaxFrames + 50; ++i) many.Frames.push_back(Frame(0, 0, 1, 1, 1, 0));
  data = EncodeGif(many);
  ASSERT_TRUE(Platform::DecodeGifFrames(data.data(), data.size(), out, error)) << error;
  EXPECT_EQ(out.Frames.size(), Platform::GifMaxFrames);
  // A frame that claims a huge area is not decoded.
  Platform::TGifData huge;
  huge.Width = 4;
  huge.Height = 4;
  huge.GlobalColors = {0, 0xFFFFFF};
  huge.Frames.push_back(Frame(0, 0, 2, 2, 1));
  huge.Frames.push_back(Frame(0, 0, 2, 2, 1));
  std::string bytes = EncodeGif(huge);
  // The second image descriptor's width and height become 65535 (its data stays short).
  const size_t second = bytes.rfind('\x2C');
  ASSERT_NE(second, std::string::npos);
  bytes[second + 5] = bytes[second + 6] = bytes[second + 7] = bytes[second + 8] = char(0xFF);
  if (Platform::DecodeGifFrames(bytes.data(), bytes.size(), out, error)) {
    ASSERT_GE(out.Frames.size(), 1u);
    for (const auto& f : out.Frames) EXPECT_LE(f.Indices.size(), 16u);
  }
}
