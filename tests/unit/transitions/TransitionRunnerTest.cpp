#include <gtest/gtest.h>

#include <cstring>

#include "core/Random.h"
#include "transitions/EffectTable.h"
#include "transitions/TransitionRunner.h"

TEST(TransitionRunner, FrameCountsFollowTheFirstFrame) {
  EXPECT_EQ(TransitionFrameCount(2000, 19), 100);
  EXPECT_EQ(TransitionFrameCount(2000, 50), 39);
  EXPECT_EQ(TransitionFrameCount(2000, 2000), 0);
  EXPECT_EQ(TransitionFrameCount(-5, 0), 0);
}

TEST(TransitionRunner, ProgressRoundsHalvesToEven) {
  for (int i = 1; i <= 100; ++i) EXPECT_EQ(TransitionProgress(i, 100), i);
  EXPECT_EQ(TransitionProgress(1, 39), 3);
  EXPECT_EQ(TransitionProgress(39, 39), 100);
  const int32_t eight[] = {12, 25, 38, 50, 62, 75, 88, 100};
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(TransitionProgress(i, 8), eight[i - 1]) << i;
}

TEST(TransitionRunner, XAndYDeriveFromTheLongerSide) {
  struct {
    int32_t w, h, p, x, y;
  } cases[] = {{1024, 768, 50, 512, 384},   {600, 800, 33, 198, 264},  {1024, 768, 0, 0, 0},
               {1024, 768, 100, 1024, 768}, {600, 800, 100, 600, 800}, {0, 0, 50, 0, 0}};
  for (auto c : cases) {
    int32_t x, y;
    TransitionXY(c.w, c.h, c.p, x, y);
    EXPECT_EQ(x, c.x) << c.w << "x" << c.h << " P=" << c.p;
    EXPECT_EQ(y, c.y) << c.w << "x" << c.h << " P=" << c.p;
  }
}

TEST(TransitionRunner, EntriesThatNameNoEffectGiveNone) {
  ASSERT_NE(EffectForEntry("7"), nullptr);
  EXPECT_STREQ(EffectForEntry("7")->Name, "Slide in from left");
  EXPECT_STREQ(EffectForEntry(" 169 ")->Name, "Random Bars Vertical");
  for (const char* bad : {"0", "170", "-1", "abc", "1.5", ""})
    EXPECT_EQ(EffectForEntry(bad), nullptr) << bad;
}

TEST(TransitionRunner, TableKeepsTheStoredNames) {
  EXPECT_STREQ(EffectTable[0].Name, "Fade");
  EXPECT_STREQ(EffectTable[118].Name, "Starburst clockwise from center");
  EXPECT_STREQ(EffectTable[135].Name, "Push and sqeeze down");
  EXPECT_STREQ(EffectTable[136].Name, "Push and sqeeze up");
  EXPECT_STREQ(EffectTable[168].Name, "Random Bars Vertical");
  for (const TEffect& e : EffectTable) EXPECT_NE(e.Proc, nullptr) << e.Name;
}

// The families contribute their rows separately: together they must number the effects 1 to
// 169 without a gap or a number given twice.
TEST(TransitionRunner, FamiliesNumberEveryEffectOnce) {
  const std::span<const TEffectRow> rows = EffectRows();
  ASSERT_EQ(rows.size(), size_t(EffectCount));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Number, int32_t(i + 1)) << rows[i].Name;
    EXPECT_EQ(EffectTable[i].Proc, rows[i].Proc) << rows[i].Name;
    EXPECT_STREQ(EffectTable[i].Name, rows[i].Name);
  }
}

namespace {
// A window stand-in: a presenter of a 40 x 30 screen showing grey, a next picture of red,
// and a clock that each presented frame moves on by FrameMs.
class TFakeHost : public IPresenter {
public:
  bool Still = true;
  uint32_t FrameMs = 19;
  uint32_t LaterFrameMs = 0; // when set, the frames after the first take this long
  int AbortAfterPresents = -1;
  uint32_t Clock = 1000;
  int Steps = 0, Draws = 0, Presents = 0;
  TBitmap32 LastFrame;
  std::vector<TColor32> FirstPixels; // pixel (0, 0) of every presented frame

  void Size(int32_t& width, int32_t& height) override {
    width = 40;
    height = 30;
  }
  void Capture(TBitmap32& image) override { image.Fill(Color32(128, 128, 128)); }
  void Clear() override {}
  virtual void StepEngine(uint32_t) { ++Steps; }
  virtual void DrawNextPicture(TBitmap32& image) {
    ++Draws;
    image.Fill(Color32(255, 0, 0));
  }
  // The next picture as the show hands it to the runner: a living one steps first.
  TNextPicture Next() {
    return {[this](TBitmap32& image, uint32_t now) {
              if (!Still) StepEngine(now);
              DrawNextPicture(image);
            },
            Still};
  }
  void Present(const TBitmap32& frame, int32_t, int32_t) override {
    ++Presents;
    Clock += Presents > 1 && LaterFrameMs ? LaterFrameMs : FrameMs;
    LastFrame = frame;
    FirstPixels.push_back(frame.Pixel(0, 0));
  }
  // Input has arrived: the show's loop stops the run before its next frame.
  bool InputArrived() const { return AbortAfterPresents >= 0 && Presents >= AbortAfterPresents; }
};

// The show's loop around a transition: one frame per pass at the host's clock, until the run
// ends or input stops it.
int32_t RunTransition(TFakeHost& host, TTransitionImages& images,
                      const std::vector<std::string>& list, int32_t duration,
                      TWorkerPool* workers = nullptr) {
  TTransitionRun run;
  if (!run.Begin(host, host.Next(), images, list, duration, host.Clock, workers))
    return run.Effect();
  while (run.Running()) {
    if (host.InputArrived()) {
      run.Stop();
      break;
    }
    run.Frame(host.Clock);
  }
  return run.Effect();
}
} // namespace

TEST(TransitionRunner, PlaysCountFramesEndingOnTheNextPicture) {
  TFakeHost host;
  TTransitionImages images;
  EXPECT_EQ(RunTransition(host, images, {"1"}, 2000), 1);
  EXPECT_EQ(host.Presents, 101); // the frame at P = 0 and 100 more
  EXPECT_EQ(host.Draws, 1);      // a still picture is drawn once
  EXPECT_EQ(host.Steps, 0);
  EXPECT_EQ(host.FirstPixels.front(), Color32(128, 128, 128));
  EXPECT_EQ(host.LastFrame, images.NewImage);
  EXPECT_EQ(images.OldImage.Pixel(5, 5), Color32(128, 128, 128));
}

TEST(TransitionRunner, FirstFrameTimeAndInputSetTheFrames) {
  struct {
    const char* what;
    bool still;
    uint32_t frameMs;
    int abortAfter;
    int presents, steps;
  } cases[] = {
      // The first frame's time includes its engine step: 2000 div 51 = 39 frames after it.
      {"living picture", false, 50, -1, 40, 40},
      {"first frame slower than the transition", true, 3000, -1, 1, 0},
      {"input after the third frame", true, 19, 3, 3, 0},
  };
  for (auto c : cases) {
    TFakeHost host;
    host.Still = c.still;
    host.FrameMs = c.frameMs;
    host.AbortAfterPresents = c.abortAfter;
    TTransitionImages images;
    EXPECT_EQ(RunTransition(host, images, {"7"}, 2000), 7) << c.what;
    EXPECT_EQ(host.Presents, c.presents) << c.what;
    EXPECT_EQ(host.Steps, c.steps) << c.what;
    EXPECT_EQ(host.Draws, c.still ? 1 : c.steps) << c.what;
  }
}

TEST(TransitionRunner, SlowerLaterFramesJumpToTheLastOnceTheTimeIsUp) {
  TFakeHost host;
  host.FrameMs = 10;       // 2000 div 11 = 181 frames planned
  host.LaterFrameMs = 100; // but each takes 100 ms: the time is up after the 20th
  TTransitionImages images;
  EXPECT_EQ(RunTransition(host, images, {"1"}, 2000), 1);
  EXPECT_EQ(host.Presents, 22); // P = 0, twenty frames, then the frame at P = 100
  EXPECT_EQ(host.LastFrame, images.NewImage);
}

TEST(TransitionRunner, EntryWithoutEffectSkipsTheTransition) {
  for (std::vector<std::string> list : {std::vector<std::string>{"abc"}, {"0"}, {"170"}, {"2.5"}}) {
    TFakeHost host;
    TTransitionImages images;
    EXPECT_EQ(RunTransition(host, images, list, 2000), 0) << list[0];
    EXPECT_EQ(host.Presents, 0);
  }
}

TEST(TransitionRunner, EmptyListPlaysFadeAndChoiceUsesTheSharedGenerator) {
  TFakeHost host;
  TTransitionImages images;
  EXPECT_EQ(RunTransition(host, images, {}, 100), 1);

  Rng::TSavedState keep;
  Rng::SetState(12345);
  const std::vector<std::string> list = {"4", "5", "6", "8", "9"};
  const int32_t expected = std::stoi(list[size_t(Rng::Random(5))]);
  Rng::SetState(12345);
  TFakeHost host2;
  EXPECT_EQ(RunTransition(host2, images, list, 100), expected);
}

TEST(TransitionRunner, HostErrorsEndTheTransitionQuietly) {
  struct TThrowingHost : TFakeHost {
    void StepEngine(uint32_t) override { throw std::runtime_error("engine"); }
  } host;
  host.Still = false;
  TTransitionImages images;
  EXPECT_EQ(RunTransition(host, images, {"1"}, 2000), 0);
}

namespace {
// Records every frame; a living picture's next picture changes with each engine step.
struct TRecordingHost : TFakeHost {
  std::vector<TBitmap32> Frames;
  void DrawNextPicture(TBitmap32& image) override {
    ++Draws;
    image.Fill(Color32(255, uint8_t(Steps * 7), 0));
    image.Pixel(Steps % 40, 3) = Color32(0, 0, 255);
  }
  void Present(const TBitmap32& frame, int32_t x, int32_t y) override {
    TFakeHost::Present(frame, x, y);
    Frames.push_back(frame);
  }
};

// Shows frames from an image of its own, which the runner may draw into.
struct TTargetHost : TRecordingHost {
  TBitmap32 Screen;
  int TargetFrames = 0;
  TTargetHost(int w, int h) : Screen(w, h, Color32(9, 9, 9)) {}
  TBitmap32* DrawTarget() override { return &Screen; }
  void PresentDrawn() override {
    ++TargetFrames;
    Present(Screen, 0, 0);
  }
};
} // namespace

TEST(TransitionRunner, FramesGoIntoTheHostsOwnImageWhenItHasThePresentationSize) {
  struct {
    bool still;
    int w, h;
    bool drawnThere;
  } cases[] = {{true, 40, 30, true}, {false, 40, 30, true}, {false, 20, 30, false}};
  for (auto c : cases) {
    TRecordingHost plain;
    plain.Still = c.still;
    TTransitionImages plainImages;
    EXPECT_EQ(RunTransition(plain, plainImages, {"7"}, 600), 7);

    TTargetHost target(c.w, c.h);
    target.Still = c.still;
    TTransitionImages images;
    EXPECT_EQ(RunTransition(target, images, {"7"}, 600), 7);

    ASSERT_EQ(target.Frames.size(), plain.Frames.size()) << c.still;
    ASSERT_GT(target.Frames.size(), 5u);
    for (size_t i = 0; i < plain.Frames.size(); ++i)
      EXPECT_EQ(target.Frames[i], plain.Frames[i]) << c.still << " frame " << i;
    EXPECT_EQ(target.TargetFrames, c.drawnThere ? int(plain.Frames.size()) : 0);
    // Frames drawn in the host's image need no image of the runner's own.
    EXPECT_EQ(images.WorkImage.Empty(), c.drawnThere);
  }
}

// The copy of the old picture that a frame into a living picture starts with may run on a
// worker beside the next picture's drawing: the frames are the same.
TEST(TransitionRunner, FramesAreTheSameWithTheOldPicturesCopyOnAWorker) {
  TWorkerPool workers(1);
  for (bool target : {false, true}) {
    TTargetHost plain(40, 30), pooled(40, 30);
    for (TTargetHost* h : {&plain, &pooled}) {
      h->Still = false;
      if (!target) h->Screen = TBitmap32(20, 30); // no usable target: frames in WorkImage
    }
    TTransitionImages a, b;
    EXPECT_EQ(RunTransition(plain, a, {"7"}, 600), 7);
    EXPECT_EQ(RunTransition(pooled, b, {"7"}, 600, &workers), 7);
    ASSERT_EQ(plain.Frames.size(), pooled.Frames.size());
    for (size_t i = 0; i < plain.Frames.size(); ++i)
      EXPECT_EQ(plain.Frames[i], pooled.Frames[i]) << target << " frame " << i;
  }
}

// Images made ready ahead on a worker are taken as they are when they have the presentation
// size, and sized anew otherwise; the frames are those of a run that sizes them itself.
TEST(TransitionRunner, ImagesMadeReadyAheadGiveTheSameFrames) {
  TWorkerPool workers(1);
  struct {
    bool still;
    int readyW, readyH; // 0: not made ready
  } cases[] = {{true, 40, 30}, {false, 40, 30}, {false, 40, 31}, {false, 0, 0}};
  for (auto c : cases) {
    TRecordingHost plain, ahead;
    plain.Still = ahead.Still = c.still;
    TTransitionImages plainImages, images;
    // Left-over pixels that Begin must not show.
    plainImages.NewImage.SetSize(40, 30, Color32(0, 200, 0));
    if (c.readyW > 0)
      workers.Post([&images, c] { images.MakeReady(c.readyW, c.readyH); }).Wait();
    EXPECT_EQ(RunTransition(plain, plainImages, {"7"}, 600, &workers), 7);
    EXPECT_EQ(RunTransition(ahead, images, {"7"}, 600, &workers), 7);
    EXPECT_FALSE(images.Ready);
    ASSERT_EQ(ahead.Frames.size(), plain.Frames.size());
    ASSERT_GT(plain.Frames.size(), 5u);
    for (size_t i = 0; i < plain.Frames.size(); ++i)
      EXPECT_EQ(ahead.Frames[i], plain.Frames[i]) << c.still << " " << c.readyH << " frame " << i;
    EXPECT_EQ(images.OldImage.Height(), 30);
  }
}
