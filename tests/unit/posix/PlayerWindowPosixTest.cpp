// The screen saver window's logic on the headless screen of the Linux build.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../support/TestScratch.h"
#include "app/headless/HeadlessHost.h"
#include "core/Random.h"
#include "core/Text.h"
#include "picture/AnimEngine.h"
#include "picture/AreaMap.h"
#include "picture/Graphics.h"
#include "picture/PictureFile.h"
#include "picture/PictureWriter.h"
#include "picture/Project.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/posix/ImageFiles.h"
#include "player/PictureSequence.h"
#include "player/ShowProject.h"
#include "player/VuzeScrSvr.h"
#include "project/QvCProject.h"

namespace {
// Runs the picture-order helpers directly and the screen saver window through whole shows, on a
// headless host whose clock is virtual. A window test writes real picture files to a temporary
// folder, fills a project and calls Show, which already loads the first picture. It then steps
// passes or moves the clock by hand, and reads back screen pixels, frame counters and the list of
// reported picture changes. The project must therefore be filled in before Show. The count of
// mouse moves to skip is static in the window class, so the fixture sets it again for each show.
constexpr TColor32 Black = Color32(0, 0, 0);

// A folder of picture files for one test, removed with its files afterwards.
class TPictureFolder {
public:
  TPictureFolder() {
    // The trailing slash matters: Write joins the folder and the file name by plain concatenation.
    Path = Platform::TempPath() + TestScratchName("lagoon-player-") + "/";
    Platform::CreateDir(Path);
  }
  ~TPictureFolder() {
    // Files go before the folder, so that it is empty when it is removed. The results are not
    // looked at, and one test deletes its picture itself before this runs.
    for (const std::string& f : FFiles) Platform::DeleteFile(f);
    Platform::RemoveDir(Path);
  }
  // The bytes are JPEG whatever extension the name has, which lets a test set name and content
  // against each other. A failed encoding is recorded by EXPECT but does not stop the helper.
  std::string Jpeg(const std::string& name, int w, int h, TColor32 color = Color32(200, 120, 40)) {
    std::string data, error;
    EXPECT_TRUE(Platform::EncodeJpeg(TBitmap32(w, h, color), 95, data, error)) << error;
    return Write(name, data);
  }
  std::string Bmp(const std::string& name, int w, int h, TColor32 color = Color32(30, 160, 90)) {
    return Write(name, EncodeBmp(TBitmap32(w, h, color)));
  }
  // A living picture of w x h whose lower half is water area 1 (row waves, no reflection).
  std::string Living(const std::string& name, int w, int h, int32_t weatherKind = 0) {
    // The colours vary from pixel to pixel, so water that moves shows up as changed pixels; a flat
    // colour could move unseen. Red and green wrap in their bytes (x = 37 gives 259, stored as 3),
    // but blue stays 90, which keeps the picture clear of black for Drawn.
    TBitmap32 picture(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) picture.Pixel(x, y) = Color32(uint8_t(x * 7), uint8_t(y * 5), 90);
    std::string jpeg, error;
    EXPECT_TRUE(Platform::EncodeJpeg(picture, 95, jpeg, error)) << error;
    TPictureContent c;
    c.PreviewImage = c.PictureImage = jpeg;
    for (TWaveParam& wave : c.Waves) wave = TWaveParam::Defaults();
    // After the size come runs, each coded as pixel count times 10 plus the area number. For 200 x
    // 100 that is 100000 (10000 pixels of area 0), then 100001 (10000 pixels of area 1). Taking h
    // - h / 2 for the second run keeps the total at w * h for odd heights too: 5 rows split into 2
    // and 3.
    c.AreaMap = {w, h, w * (h / 2) * 10, w * (h - h / 2) * 10 + 1};
    // Kind 0 leaves the picture without weather, although the amount below is set either way.
    c.Weather.Kind = weatherKind;
    c.Weather.Amount = 50;
    return Write(name, EncodePicture(c));
  }
  // Gives back the full path, ready for a project's list, and records it for the destructor even
  // when the write has failed.
  std::string Write(const std::string& name, const std::string& data) {
    const std::string path = Path + name;
    EXPECT_TRUE(Platform::WriteWholeFile(path, data));
    FFiles.push_back(path);
    return path;
  }
  std::string Path;

private:
  std::vector<std::string> FFiles;
};

// One window on a headless screen with a virtual clock.
struct TShow {
  explicit TShow(int w = 1024, int h = 768, uint32_t start = 1000)
      : Host(w, h, start), Clock(Host.Clock), Screen(Host.Screen), Window(Host.Window) {
    // Installed before Show can be called, because the first picture is reported during Show. The
    // callback captures this object's address, so a TShow must stay where it was built and not be
    // copied.
    Window.OnPictureChange = [this](const TPictureChange& c) { Changes.push_back(c); };
    // A static member outlives the window, so moves counted down in an earlier show would
    // otherwise carry over into this one.
    TVuzeScrSvr::MouseSkipCount = 5;
  }
  // `count` small plain pictures a.jpg, b.jpg, ... shown in list order.
  void InOrder(TPictureFolder& folder, int count) {
    std::vector<std::string> paths;
    // Names come from single letters counted up from 'a', so count should stay within 26.
    for (int i = 0; i < count; ++i)
      paths.push_back(folder.Jpeg(std::string(1, char('a' + i)) + ".jpg", 64, 48));
    SetPictures(paths);
    Project.Setting.ShowImageMode = 1;
  }
  void SetPictures(const std::vector<std::string>& paths) {
    Project.FileList.Names = paths;
    // Included runs parallel to Names, one flag for each file. A test that leaves pictures out has
    // to change the flags after this call, which sets them to true.
    Project.FileList.Included.assign(paths.size(), true);
  }
  void Show() { Host.Show(Project); }
  // One pass; one that begins a picture change goes on until the change is over, through
  // the passes of its transition, up to the pass that presents the new picture.
  void Pass() {
    Host.Pass();
    // The work is done in the condition: Host.Pass() runs once per turn until the transition is
    // over or the host reports that it cannot go on. One call can thus move the clock by a whole
    // transition, not just by one frame.
    while (Window.InTransition() && Host.Pass()) {
    }
  }
  // Passes until the virtual clock has reached `ms` after the last picture change.
  void RunUntilChangeAge(uint32_t ms) {
    while (Clock.Now() - Window.LastPictureChange() < ms) Pass();
  }

  // Must stay declared before the three references below: members are initialised in declaration
  // order, and the references bind to parts of Host.
  THeadlessHost Host;
  TVirtualClock& Clock;
  THeadlessScreen& Screen;
  TVuzeScrSvr& Window;
  TQvCProject Project;
  // Filled by the window's callback in the order of the changes, with pictures that failed to load
  // among them.
  std::vector<TPictureChange> Changes;
};

// The bounding box of the pixels that are not black.
struct TBox {
  // Left = -1 means that nothing was drawn, which tests use to check for a black screen. Right and
  // Bottom are exclusive, so Right - Left is the width.
  int Left = -1, Top = -1, Right = -1, Bottom = -1;
};
// Scans row by row from the top, widening the box at each lit pixel. A 1024 x 576 picture centred
// on a 1024 x 768 screen gives {0, 96, 1024, 672}.
TBox Drawn(const TBitmap32& image) {
  TBox b;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      // The mask drops alpha, so black counts as empty whether opaque or not. A picture with black
      // edges would be measured too small, so the test pictures use brighter colours.
      if ((image.Pixel(x, y) & 0xFFFFFF) == 0) continue;
      if (b.Left < 0 || x < b.Left) b.Left = x;
      // Rows come in rising order, so the first hit fixes Top and the latest one fixes Bottom.
      // Left and Right need a real minimum and maximum, as a later row may reach further out on
      // either side.
      if (b.Top < 0) b.Top = y;
      b.Right = std::max(b.Right, x + 1);
      b.Bottom = y + 1;
    }
  return b;
}
} // namespace

// Only .jpg, .bmp and .gif in any case count as plain; .jpeg and .png do not. The last case has a
// dot in a folder name and checks that the file's own extension decides.
TEST(PlayerSequence, PictureKindFollowsTheExtension) {
  struct {
    const char* Name;
    bool Plain;
  } cases[] = {{"/t/a.jpg", true},  {"/t/B.JPG", true},        {"/t/c.Bmp", true},
               {"/t/d.gif", true},  {"/t/sunset.jpeg", false}, {"/t/lake.qvp", false},
               {"/t/e.png", false}, {"/t/noext", false},       {"/t/dir.jpg/f.qvp", false}};
  for (const auto& c : cases) EXPECT_EQ(IsPlainPictureFile(c.Name), c.Plain) << c.Name;
}

TEST(PlayerSequence, InOrderModesWrapAndStartAtTheFirst) {
  // Modes 1, 3 and 4 step through the list, and so do values outside the known range, such as -1
  // and 99.
  for (int32_t mode : {1, 3, 4, -1, 99}) {
    std::vector<int32_t> seen;
    int32_t index = -1;
    // The index is fed back into the next call. From -1, which stands for no picture yet, a list
    // of 3 gives 0, 1, 2 and then wraps to 0.
    for (int i = 0; i < 7; ++i) seen.push_back(index = NextShowIndex(mode, index, 3));
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 0, 1, 2, 0})) << "mode " << mode;
  }
}

TEST(PlayerSequence, RandomModesNeverRepeatAndTakeTheFirstDraw) {
  Rng::TSavedState keep;
  for (int32_t mode : {0, 2}) {
    Rng::SetState(12345);
    const int32_t firstDraw = Rng::Random(5);
    // The same state is set twice: once to learn what the generator's first draw is, and again so
    // that NextShowIndex meets that same draw. With no current picture, it must hand the draw on
    // unchanged.
    Rng::SetState(12345);
    EXPECT_EQ(NextShowIndex(mode, -1, 5), firstDraw);

    int32_t index = -1;
    std::set<int32_t> all;
    // The run starts from a fixed seed, so its 300 steps come out the same on each run. They check
    // that neighbours differ, that the index stays in 0 to 4, and that all five pictures turn up.
    for (int i = 0; i < 300; ++i) {
      const int32_t next = NextShowIndex(mode, index, 5);
      ASSERT_NE(next, index);
      ASSERT_GE(next, 0);
      ASSERT_LT(next, 5);
      all.insert(index = next);
    }
    EXPECT_EQ(all.size(), 5u);
    // Two pictures alternate strictly; one stays.
    index = 0;
    // Excluding the current one of two pictures leaves just the other, so from 0 the order is 1,
    // 0, 1, 0 whatever is drawn.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(index = NextShowIndex(mode, index, 2), (i + 1) % 2);
    // With a single picture there is no other to move to, so the rule against repeats gives way
    // and index 0 is returned, also when 0 is already showing.
    EXPECT_EQ(NextShowIndex(mode, -1, 1), 0);
    EXPECT_EQ(NextShowIndex(mode, 0, 1), 0);
  }
}

// Runs of separators yield no empty entries. A list with nothing usable in it, empty or only
// commas and blanks, falls back to effect "1", so the caller has at least one entry to choose
// from.
TEST(PlayerSequence, TransitionListSplitsAtCommasAndBlanks) {
  EXPECT_EQ(ParseTransitionList("5"), std::vector<std::string>{"5"});
  EXPECT_EQ(ParseTransitionList("1, 2,,3 4"), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(ParseTransitionList(""), std::vector<std::string>{"1"});
  EXPECT_EQ(ParseTransitionList(" , "), std::vector<std::string>{"1"});
}

TEST(PlayerSequence, ProportionalFitAndQualitySizes) {
  struct {
    int w, h, W, H, fitW, fitH;
  } cases[] = {{1600, 900, 1024, 768, 1024, 576},
               {600, 800, 1024, 768, 576, 768},
               {1024, 768, 1024, 768, 1024, 768},
               {4000, 100, 1920, 1080, 1920, 48}};
  for (const auto& c : cases) {
    // W and H go in as the box and come out as the fitted size, hence fresh copies for each case.
    // 1600 x 900 in 1024 x 768 is limited by width: 1024 * 900 / 1600 = 576. 600 x 800 is limited
    // by height: 768 * 600 / 800 = 576 wide.
    int W = c.W, H = c.H;
    FitProportional(c.w, c.h, W, H);
    EXPECT_EQ(W, c.fitW) << c.w << "x" << c.h;
    EXPECT_EQ(H, c.fitH) << c.w << "x" << c.h;
  }
  int w = 0, h = 0;
  // The && reads the sizes only after the call has succeeded. Qualities outside 0 to 2 return
  // false, and the window tests rely on that for a DirectDraw show without a quality size.
  EXPECT_TRUE(QualitySize(0, w, h) && w == 1024 && h == 768);
  EXPECT_TRUE(QualitySize(1, w, h) && w == 800 && h == 600);
  EXPECT_TRUE(QualitySize(2, w, h) && w == 640 && h == 480);
  EXPECT_FALSE(QualitySize(3, w, h));
  EXPECT_FALSE(QualitySize(-1, w, h));
}

// The fitting table on a 1024 x 768 screen: the frame's size and where it lands.
TEST(PlayerWindow, PlainPicturesAreFittedAndCentred) {
  TPictureFolder folder;
  const std::string wide = folder.Jpeg("wide.jpg", 1600, 900);
  const std::string tall = folder.Bmp("tall.bmp", 600, 800);
  const std::string small = folder.Jpeg("small.jpg", 640, 480);
  // Centring halves the space left over: 1600 x 900 becomes 1024 x 576 with (768 - 576) / 2 = 96
  // rows above it, and 640 x 480 kept at its size starts at (192, 144). Proportional without
  // Stretch does not enlarge, so both cases for the small picture expect the same box.
  struct {
    std::string File;
    bool Stretch, Proportional;
    TBox Expected;
  } cases[] = {
      {wide, true, true, {0, 96, 1024, 672}},      {tall, true, true, {224, 0, 800, 768}},
      {small, false, false, {192, 144, 832, 624}}, {small, false, true, {192, 144, 832, 624}},
      {wide, true, false, {0, 0, 1024, 768}},
  };
  for (const auto& c : cases) {
    TShow show;
    show.SetPictures({c.File});
    show.Project.Setting.Stretch = c.Stretch;
    show.Project.Setting.Proportional = c.Proportional;
    show.Show();
    show.Pass();
    const TBox box = Drawn(show.Screen.Screen);
    // The frame's size and its place on the screen are checked apart, so a wrongly scaled frame
    // can be told from one that is wrongly placed.
    EXPECT_EQ(show.Window.StaticImage().Width(), c.Expected.Right - c.Expected.Left) << c.File;
    EXPECT_EQ(show.Window.StaticImage().Height(), c.Expected.Bottom - c.Expected.Top) << c.File;
    EXPECT_EQ(box.Left, c.Expected.Left) << c.File;
    EXPECT_EQ(box.Top, c.Expected.Top) << c.File;
    EXPECT_EQ(box.Right, c.Expected.Right) << c.File;
    EXPECT_EQ(box.Bottom, c.Expected.Bottom) << c.File;
  }
}

TEST(PlayerWindow, DirectDrawFramesTakeTheQualitySize) {
  TPictureFolder folder;
  const std::string tall = folder.Jpeg("tall.jpg", 300, 900);
  struct {
    int32_t Quality, W, H;
  } cases[] = {{0, 1024, 768}, {1, 800, 600}, {2, 640, 480}};
  for (const auto& c : cases) {
    TShow show;
    // Set before Show, since the window decides there whether it can use DirectDraw.
    show.Screen.DirectDrawAvailable = true;
    show.SetPictures({tall});
    show.Project.Setting.DirectX = true;
    show.Project.Setting.DirectXQuality = c.Quality;
    show.Project.Setting.Proportional = true;
    show.Show();
    show.Pass();
    EXPECT_TRUE(show.Window.UsesDirectDraw());
    // The frame has the full quality size although the picture is 300 x 900 and fitted in
    // proportion; the picture's shape does not shrink the frame. PictureWidth and PictureHeight
    // stay at the screen's 1024 x 768 in the three cases.
    EXPECT_EQ(show.Window.StaticImage().Width(), c.W);
    EXPECT_EQ(show.Window.StaticImage().Height(), c.H);
    EXPECT_EQ(show.Window.PictureWidth(), 1024);
    EXPECT_EQ(show.Window.PictureHeight(), 768);
    EXPECT_EQ(show.Screen.SurfaceFrame.Width(), c.W);
    // One pass gives one frame, so Show itself presents none. The GDI count of 0 proves that the
    // frame did not go out by both ways.
    EXPECT_EQ(show.Screen.DirectDrawFrames, 1);
    EXPECT_EQ(show.Screen.GdiFrames, 0);
    EXPECT_EQ(show.Screen.DirectDrawBitCount, 32);
  }
}

TEST(PlayerWindow, DirectDrawThatCannotStartFallsBackToGdi) {
  TPictureFolder folder;
  TShow show;
  show.SetPictures({folder.Jpeg("a.jpg", 640, 480)});
  // DirectDraw is asked for, but the headless screen is left at its default, which does not offer
  // it. The show must go on through GDI without an error.
  show.Project.Setting.DirectX = true;
  show.Show();
  show.Pass();
  EXPECT_FALSE(show.Window.UsesDirectDraw());
  EXPECT_EQ(show.Screen.GdiFrames, 1);
  EXPECT_EQ(Drawn(show.Screen.Screen).Left, 0); // stretched over the screen
}

TEST(PlayerWindow, FramesArePacedAt33Milliseconds) {
  TPictureFolder folder;
  TShow show;
  show.SetPictures({folder.Jpeg("a.jpg", 64, 48)});
  show.Show();
  // Read after Show, so that only the ten passes are measured: 10 * 33 = 330 ms.
  const uint32_t start = show.Clock.Now();
  for (int i = 0; i < 10; ++i) show.Pass();
  EXPECT_EQ(show.Clock.Now() - start, 330u);
  EXPECT_EQ(show.Screen.GdiFrames, 10);
}

TEST(PlayerWindow, ChangesAtExactlyTheDuration) {
  TPictureFolder folder;
  TShow show;
  show.InOrder(folder, 2);
  // Without a transition the change is complete within one pass, and its effect is reported as 0.
  show.Project.Setting.Transition = false;
  show.Show();
  ASSERT_EQ(show.Changes.size(), 1u);
  const uint32_t changed = show.Window.LastPictureChange();
  // The two passes test both sides of the limit for the default 30 seconds: one millisecond short
  // keeps the picture, the exact time changes it. Set gives an absolute tick, so time used by the
  // first pass does not count towards the second.
  show.Clock.Set(changed + 29999);
  show.Pass();
  EXPECT_EQ(show.Window.PictureIndex(), 0);
  show.Clock.Set(changed + 30000);
  show.Pass();
  EXPECT_EQ(show.Window.PictureIndex(), 1);
  ASSERT_EQ(show.Changes.size(), 2u);
  EXPECT_EQ(show.Changes[1].Effect, 0);
}

TEST(PlayerWindow, TickWrapDoesNotCutThePictureShort) {
  TPictureFolder folder;
  // Starts about five seconds before the 32-bit tick wraps to 0. From a change at this tick, 20000
  // ms later the clock reads 14999, less than the change time. Unsigned subtraction still gives
  // 20000, while comparing the ticks directly would go wrong.
  TShow show(1024, 768, 4294967295u - 5000);
  show.InOrder(folder, 2);
  show.Project.Setting.Transition = false;
  show.Show();
  const uint32_t changed = show.Window.LastPictureChange();
  show.Clock.Set(changed + 20000); // past the wrap
  ASSERT_LT(show.Clock.Now(), changed);
  show.Pass();
  EXPECT_EQ(show.Window.PictureIndex(), 0);
  show.Clock.Set(changed + 30000);
  show.Pass();
  EXPECT_EQ(show.Window.PictureIndex(), 1);
}

TEST(PlayerWindow, InOrderShowRunsThroughTheListWithTheChosenEffect) {
  TPictureFolder folder;
  TShow show;
  show.InOrder(folder, 3);
  show.Project.Setting.Duration = 1;
  show.Project.Setting.TransitionEffects = "5";
  show.Show();
  // The comma puts both calls into the loop's body: the first waits until the picture is 1000 ms
  // old, the second makes the pass that changes it. Four rounds and the first picture from Show
  // make five changes.
  for (int i = 0; i < 4; ++i) show.RunUntilChangeAge(1000), show.Pass();
  ASSERT_EQ(show.Changes.size(), 5u);
  std::vector<int32_t> order;
  for (const TPictureChange& c : show.Changes) order.push_back(c.Index);
  EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 0, 1}));
  EXPECT_EQ(show.Changes[0].Effect, 0); // the first picture comes without a transition
  for (size_t i = 1; i < show.Changes.size(); ++i) EXPECT_EQ(show.Changes[i].Effect, 5);
  // 2000 ms at 20 ms a frame: the first frame, then 2000 div 21 more.
  EXPECT_EQ(show.Host.TransitionFrames, 4 * (1 + 95));
}

// On a real clock loading the next picture takes time: the transition's first frame, whose
// time sets how many follow, is timed from after the load, through the host's clock. Here the
// load of the second picture takes 400 ms: the clock has moved on by then.
TEST(PlayerWindow, ATransitionIsTimedFromAfterTheLoad) {
  // The same show runs without and with a host clock, so the two frame counts differ only by how
  // the first frame is timed.
  for (bool hostClock : {false, true}) {
    TPictureFolder folder;
    TShow show;
    show.InOrder(folder, 2);
    show.Project.Setting.Duration = 1;
    show.Project.Setting.TransitionEffects = "5";
    bool loaded = false;
    // Stands in for the slow load: the first call during the transition moves the clock on by 400
    // ms, and the flag keeps later calls from doing so again.
    show.Host.OnProcessMessages = [&] {
      if (show.Window.InTransition() && !loaded) show.Clock.Advance(400), loaded = true;
    };
    // Reads 400 ms ahead of the virtual clock, so the window already sees the time after the load
    // when the transition starts, before the hook above has moved the clock.
    if (hostClock) show.Window.Clock = [&] { return show.Clock.Now() + 400; };
    show.Show();
    show.RunUntilChangeAge(1000);
    show.Pass();
    ASSERT_EQ(show.Changes.size(), 2u);
    // With the host's clock: the first frame, then 2000 div 21 more. Without it the first
    // frame seems to take the load's 400 ms too: 2000 div 421.
    EXPECT_EQ(show.Host.TransitionFrames, hostClock ? 1 + 95 : 1 + 4) << hostClock;
  }
}

TEST(PlayerWindow, TheSameFileAgainIsNotReloaded) {
  TPictureFolder folder;
  const std::string a = folder.Jpeg("a.jpg", 64, 48);
  TShow show;
  show.SetPictures({a, a});
  show.Project.Setting.ShowImageMode = 1;
  show.Show();
  ASSERT_EQ(show.Window.DisplayedFile(), a);
  Platform::DeleteFile(a); // a reload would now fail and keep the change time
  show.Clock.Advance(30000);
  show.Pass();
  // The show moves on in the list, but no change is reported and no transition runs. The change
  // time still starts afresh, so the picture stays for another full duration instead of being
  // looked at again on each pass.
  EXPECT_EQ(show.Window.PictureIndex(), 1);
  EXPECT_EQ(show.Changes.size(), 1u);
  EXPECT_EQ(show.Host.TransitionFrames, 0);
  EXPECT_EQ(show.Window.LastPictureChange(), show.Clock.Now());
}

TEST(PlayerWindow, APictureThatFailsToLoadIsRetriedAtOnce) {
  TPictureFolder folder;
  TShow show;
  show.SetPictures({folder.Jpeg("a.jpg", 64, 48), folder.Write("broken.jpg", "not a picture"),
                    folder.Jpeg("c.jpg", 64, 48)});
  show.Project.Setting.ShowImageMode = 1;
  show.Project.Setting.Transition = false;
  show.Show();
  const uint32_t changed = show.Window.LastPictureChange();
  show.Clock.Advance(30000);
  show.Pass(); // broken.jpg: the pass ends, the change time stays
  // The unchanged time is what causes the quick retry: the duration is still over at the next
  // pass, which therefore moves straight on to the following picture.
  EXPECT_EQ(show.Window.LastPictureChange(), changed);
  EXPECT_EQ(show.Window.PictureIndex(), 1);
  show.Pass(); // the next pass goes on to c.jpg
  EXPECT_EQ(show.Window.PictureIndex(), 2);
  EXPECT_EQ(BareFileName(show.Window.DisplayedFile()), "c.jpg");
  // Every change is reported, the one that failed with its reason.
  ASSERT_EQ(show.Changes.size(), 3u);
  const TPictureChange& broken = show.Changes[1];
  EXPECT_EQ(broken.Index, 1);
  EXPECT_EQ(BareFileName(broken.File), "broken.jpg");
  EXPECT_FALSE(broken.Loaded);
  EXPECT_EQ(broken.LoadError, "unknown picture format");
  // Nothing was shown, so the failed change has no effect number, just like a change without a
  // transition.
  EXPECT_EQ(broken.Effect, 0);
  EXPECT_TRUE(show.Changes[0].Loaded);
  EXPECT_TRUE(show.Changes[2].Loaded);
}

TEST(PlayerWindow, AFirstPictureThatFailsToLoadIsReportedAndLeavesTheScreenBlack) {
  TPictureFolder folder;
  TShow show;
  // These three bytes open a JPEG file, so the JPEG decoder takes the data and its own error is
  // reported; text would end as an unknown format. The length is passed explicitly, so the string
  // holds just these bytes.
  show.SetPictures({folder.Write("broken.jpg", std::string("\xFF\xD8\xFF", 3)),
                    folder.Jpeg("b.jpg", 64, 48)});
  show.Project.Setting.ShowImageMode = 1;
  show.Project.Setting.Duration = 2;
  show.Project.Setting.Transition = false;
  const uint32_t start = show.Clock.Now();
  show.Show();
  ASSERT_EQ(show.Changes.size(), 1u);
  EXPECT_EQ(show.Changes[0].Tick, start);
  EXPECT_FALSE(show.Changes[0].Loaded);
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // decoder's wording open.
  EXPECT_EQ(show.Changes[0].LoadError.rfind("JPEG: ", 0), 0u) << show.Changes[0].LoadError;
  // Black for the picture's time, as the player has it, then the next picture.
  show.RunUntilChangeAge(1990);
  // Unlike a later picture that fails, the first one has its change time set, so the black screen
  // lasts the 2 seconds before the next picture is tried.
  EXPECT_EQ(Drawn(show.Screen.Screen).Left, -1);
  show.RunUntilChangeAge(2000);
  show.Pass();
  ASSERT_EQ(show.Changes.size(), 2u);
  EXPECT_TRUE(show.Changes[1].Loaded);
  EXPECT_EQ(BareFileName(show.Changes[1].File), "b.jpg");
}

// On the virtual clock a pass that an error ends still takes time: a show whose pictures
// all fail goes on to its end.
TEST(PlayerWindow, AShowOfPicturesThatAllFailGoesOnInTime) {
  TPictureFolder folder;
  TShow show;
  // One file is plain text, the other only the first two bytes of a bitmap, so neither name leads
  // to a picture that loads.
  show.SetPictures({folder.Write("a.jpg", "not a picture"), folder.Write("b.bmp", "BM")});
  show.Project.Setting.Duration = 1;
  show.Show();
  const uint32_t start = show.Clock.Now();
  // The cap ends the loop if passes stop moving the clock. The check of the elapsed time
  // afterwards then fails, instead of the test hanging.
  int passes = 0;
  while (show.Clock.Now() - start < 1500 && passes < 100000) show.Pass(), ++passes;
  EXPECT_GE(show.Clock.Now() - start, 1500u);
  EXPECT_TRUE(show.Window.DisplayedFile().empty());
  for (const TPictureChange& c : show.Changes) EXPECT_FALSE(c.Loaded) << c.File;
  // More than two changes show that the list was gone through again after both files had failed
  // once.
  EXPECT_GT(show.Changes.size(), 2u);
}

TEST(PlayerWindow, APhotoNamedForALivingPictureShowsAsAPlainPicture) {
  TPictureFolder folder;
  TShow show;
  // The extension .jpeg does not count as plain, so the name alone would make this a living
  // picture. The JPEG content decides, and it is shown as a still.
  show.SetPictures({folder.Jpeg("sunset.jpeg", 64, 48)});
  show.Show();
  show.Pass();
  EXPECT_TRUE(show.Window.IsStillPicture());
  EXPECT_FALSE(show.Window.StaticImage().Empty());
}

TEST(PlayerWindow, ALivingPictureNamedLikeAPhotoStaysLiving) {
  TPictureFolder folder;
  TShow show;
  show.SetPictures({folder.Living("lake.png", 64, 48)});
  show.Show();
  show.Pass();
  EXPECT_FALSE(show.Window.IsStillPicture());
  ASSERT_NE(show.Window.LivingPicture(), nullptr);
  EXPECT_TRUE(show.Window.LivingPicture()->Loaded);
}

TEST(PlayerWindow, AMissingLivingPictureIsSkipped) {
  TShow show;
  // A file that is not there leaves no entry in the changes, whereas a file that exists but cannot
  // be decoded is reported with its error.
  show.SetPictures({"/nonexistent/lake.qvp"});
  show.Show();
  show.Pass();
  EXPECT_TRUE(show.Window.DisplayedFile().empty());
  EXPECT_TRUE(show.Changes.empty());
}

TEST(PlayerWindow, MouseMovesAfterTheSkippedOnesClose) {
  struct {
    int dx, dy;
    bool Closes;
  } cases[] = {{2, 2, false}, {-2, 2, false}, {3, 0, true}, {0, 3, true}, {0, -3, true}};
  for (const auto& c : cases) {
    TShow show;
    // No pictures are set: the window handles input without any, so these cases need no folder.
    show.Show();
    // The skipped moves are 50 pixels apart, far more than would close the window, which proves
    // that they are dropped whatever their distance.
    for (int i = 0; i < 5; ++i) show.Window.FormMouseMove(100 + 50 * i, 300);
    EXPECT_FALSE(show.Window.CloseAccepted());
    // The sixth move only stores the position for later moves to be measured from. Two pixels on
    // both axes are tolerated, three on either axis close the window.
    show.Window.FormMouseMove(500, 400); // the reference position
    EXPECT_FALSE(show.Window.CloseAccepted());
    show.Window.FormMouseMove(500 + c.dx, 400 + c.dy);
    EXPECT_EQ(show.Window.CloseAccepted(), c.Closes) << c.dx << "," << c.dy;
  }
}

TEST(PlayerWindow, KeysAndButtons) {
  for (int32_t key : {0x25, 0x26, 0x27, 0x28, 0x10, 0x11, 0x71, 0x7B, KeyF1}) {
    // A fresh show for each key, so that a close accepted for one key cannot hide what the next
    // one does. These key-down codes leave the window open; typed characters, tested below, close
    // it.
    TShow show;
    show.Show();
    show.Window.FormKeyDown(key);
    EXPECT_FALSE(show.Window.CloseAccepted()) << key;
  }
  for (char key : {' ', 'a', '\r', '\x1b'}) {
    TShow show;
    show.Show();
    show.Window.FormKeyPress(key);
    EXPECT_TRUE(show.Window.CloseAccepted()) << int(key);
  }
  TShow clicked;
  clicked.Show();
  // The release goes first, while the window is still open. Only the press closes it.
  clicked.Window.FormMouseUp();
  EXPECT_FALSE(clicked.Window.CloseAccepted());
  clicked.Window.FormMouseDown();
  EXPECT_TRUE(clicked.Window.CloseAccepted());
}

TEST(PlayerWindow, NoPasswordOnWindowsNT) {
  TShow show;
  show.Show();
  show.Window.FormMouseDown();
  EXPECT_TRUE(show.Window.CloseAccepted());
  // Closing succeeds without the password check being asked for, as the headless screen is not set
  // to Windows 9x here.
  EXPECT_EQ(show.Screen.PasswordChecks, 0);
}

TEST(PlayerWindow, ARefusedPasswordKeepsTheRunAndSkipsFiveMoves) {
  TPictureFolder folder;
  TShow show;
  show.Screen.Windows9x = true;
  // Answers are used up in order: the click is refused, and the later mouse move is accepted.
  show.Screen.PasswordAnswers = {false, true};
  show.SetPictures({folder.Jpeg("a.jpg", 64, 48)});
  show.Show();
  EXPECT_TRUE(show.Screen.ScreenSaverRunning);
  EXPECT_EQ(show.Screen.CursorCount, -1);
  show.Window.FormMouseDown();
  EXPECT_FALSE(show.Window.CloseAccepted());
  // The refusal sets the skip count back to five, so the mouse movement that follows the password
  // prompt does not bring it up again at once.
  EXPECT_EQ(TVuzeScrSvr::MouseSkipCount, 5);
  for (int i = 0; i < 5; ++i) show.Window.FormMouseMove(10 + 100 * i, 10);
  EXPECT_EQ(show.Screen.PasswordChecks, 1);
  show.Window.FormMouseMove(700, 500); // the reference position
  EXPECT_EQ(show.Screen.PasswordChecks, 1);
  // Ten pixels from the reference position at (700, 500) is over the limit, so this move asks for
  // the password a second time.
  show.Window.FormMouseMove(710, 500);
  EXPECT_EQ(show.Screen.PasswordChecks, 2);
  EXPECT_TRUE(show.Window.CloseAccepted());
  // An accepted close is only a state of the window. FormClose is the step that ends the running
  // state and brings the cursor count from -1 back to 0.
  show.Window.FormClose();
  EXPECT_FALSE(show.Screen.ScreenSaverRunning);
  EXPECT_EQ(show.Screen.CursorCount, 0);
}

TEST(PlayerWindow, InputDuringATransitionEndsIt) {
  TPictureFolder folder;
  TShow show;
  show.InOrder(folder, 2);
  show.Show();
  int messages = 0;
  // Pass does not return until the transition is over, so input in the middle of it has to come
  // from this hook. The tenth call sends a key.
  show.Host.OnProcessMessages = [&] {
    if (++messages == 10) show.Window.FormKeyPress(' ');
  };
  show.Clock.Advance(30000);
  show.Pass();
  EXPECT_TRUE(show.Window.CloseAccepted());
  // A limit of 20 leaves some room between the key on the tenth call and the end, yet lies far
  // below a full transition, which takes 96 frames with effect 5.
  EXPECT_LT(show.Host.TransitionFrames, 20);
}

TEST(PlayerWindow, AllPicturesLeftOutGivesTheMessageAndABlackWindow) {
  TPictureFolder folder;
  TShow show;
  show.SetPictures({folder.Jpeg("a.jpg", 64, 48)});
  // Has to follow SetPictures, which marks the pictures as included.
  show.Project.FileList.Included = {false};
  show.Show();
  ASSERT_EQ(show.Screen.Messages.size(), 1u);
  EXPECT_EQ(show.Screen.Messages[0].first, TMessageKind::Error);
  EXPECT_EQ(show.Screen.Messages[0].second, "Unable to run screensaver.\r\nPlease configure!");
  // With nothing to show, no idle handler drives frames and the cursor stays visible, but the
  // window is still there and must close on a click.
  EXPECT_FALSE(show.Window.IdleHandlerInstalled());
  EXPECT_EQ(show.Screen.CursorCount, 0);
  EXPECT_EQ(Drawn(show.Screen.Screen).Left, -1);
  show.Window.FormMouseDown();
  EXPECT_TRUE(show.Window.CloseAccepted());
}

TEST(PlayerWindow, AProjectWithoutPicturesIsNotShown) {
  TQvCProject project;
  std::vector<std::string> told;
  EXPECT_FALSE(PrepareScreenSaverProject(
      project, [&](const std::string& m) { told.push_back(m); }, "/nonexistent.ini"));
  EXPECT_EQ(told, std::vector<std::string>{"This screensaver does not contain any image."});
}

TEST(PlayerWindow, PreparingIncludesEveryPictureThenAppliesTheViewerFile) {
  TPictureFolder folder;
  // Index counts from 0, so 1 stands for b.qvp.
  const std::string ini = folder.Write("viewer.ini", "[Setting]\r\nImageMode=3\r\nIndex=1\r\n");
  TQvCProject project;
  project.FileList.Names = {"a.qvp", "b.qvp", "c.qvp"};
  // Flags that match neither step's result: preparing sets them all to true, then the viewer file
  // leaves only its own picture. A step left out would show in the final flags.
  project.FileList.Included = {false, false, true};
  EXPECT_TRUE(PrepareScreenSaverProject(project, nullptr, ini));
  EXPECT_EQ(project.FileList.Included, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(project.Setting.ShowImageMode, 3);
}

TEST(PlayerWindow, SinglePictureProjectKeepsTheDisplaySettings) {
  TQvCProject from;
  from.Setting.ProductName = "Harbour Lights";
  from.Setting.Stretch = false;
  from.Setting.Proportional = true;
  from.Setting.DirectX = true;
  from.Setting.DirectXQuality = 2;
  from.Setting.ShowClock = true;
  from.Setting.ClockPos = 3;
  from.Setting.Speed = 240;
  from.Setting.Sound = false;
  from.Setting.Duration = 7;
  // The display settings come from the source project, but Sound, Music and Duration do not: sound
  // goes from false to true, and 7 seconds become 30.
  TQvCProject single;
  MakeSinglePictureProject(from, "/t/x.qvp", single);
  EXPECT_EQ(single.FileList.Names, std::vector<std::string>{"/t/x.qvp"});
  EXPECT_EQ(single.FileList.Included, std::vector<bool>{true});
  const TQvCSetting& s = single.Setting;
  EXPECT_EQ(s.ProductName, "Harbour Lights"); // the full-screen window's title
  EXPECT_FALSE(s.Stretch);
  EXPECT_TRUE(s.Proportional);
  EXPECT_TRUE(s.DirectX);
  EXPECT_EQ(s.DirectXQuality, 2);
  EXPECT_TRUE(s.ShowClock);
  EXPECT_EQ(s.ClockPos, 3);
  EXPECT_EQ(s.Speed, 240);
  EXPECT_TRUE(s.Sound);
  EXPECT_FALSE(s.Music);
  EXPECT_EQ(s.Duration, 30);
}

TEST(PlayerWindow, LivingPicturesAreScaledByTheFittingTable) {
  TPictureFolder folder;
  const std::string lake = folder.Living("lake.qvp", 200, 100);
  // The lake is 200 x 100. Through GDI it is fitted to the screen: 1024 x 512 in proportion. With
  // DirectX it is fitted to the quality size instead: 800 x 600 in proportion gives 800 x 400.
  // Quality 7 has no size, so the picture keeps its own, while the window's picture size remains
  // 1024 x 768 in the DirectX cases.
  struct {
    bool DirectX, Stretch, Proportional;
    int32_t Quality;
    int W, H, PictureW, PictureH;
  } cases[] = {
      {false, true, true, 0, 1024, 512, 1024, 512}, {false, true, false, 0, 1024, 768, 1024, 768},
      {false, false, true, 0, 200, 100, 200, 100},  {true, true, false, 2, 640, 480, 1024, 768},
      {true, true, true, 1, 800, 400, 1024, 768},   {true, true, true, 7, 200, 100, 1024, 768},
  };
  for (const auto& c : cases) {
    TShow show;
    show.Screen.DirectDrawAvailable = true;
    show.SetPictures({lake});
    show.Project.Setting.DirectX = c.DirectX;
    show.Project.Setting.DirectXQuality = c.Quality;
    show.Project.Setting.Stretch = c.Stretch;
    show.Project.Setting.Proportional = c.Proportional;
    show.Project.Setting.Speed = 240;
    show.Show();
    show.Pass();
    ASSERT_FALSE(show.Window.IsStillPicture());
    EXPECT_EQ(show.Window.LivingPicture()->Picture.Width(), c.W);
    EXPECT_EQ(show.Window.LivingPicture()->Picture.Height(), c.H);
    EXPECT_EQ(show.Window.PictureWidth(), c.PictureW);
    EXPECT_EQ(show.Window.PictureHeight(), c.PictureH);
    EXPECT_EQ(show.Window.LivingPicture()->SpeedPercent, 240);
    // The engine must be set up with the scaled size, not the file's, or its frames would not
    // match the picture.
    EXPECT_EQ(show.Window.Engine()->Width(), c.W);
  }
}

// A screen that changes size (a window the user resizes, a preview window another program
// resizes) gets the picture fitted again to the new size, with no picture change.
TEST(PlayerWindow, AReshapedScreenGetsThePictureFittedAgain) {
  TPictureFolder folder;
  const std::string wide = folder.Jpeg("wide.jpg", 1600, 900);
  const std::string lake = folder.Living("lake.qvp", 200, 100);
  // 1600 x 900 has the same shape as the new 640 x 360 screen and fills it. The stretched lake
  // becomes 640 x 320 with (360 - 320) / 2 = 20 rows above. Unstretched it stays 200 x 100 and
  // only moves, to (220, 130).
  struct {
    std::string File;
    bool Stretch;
    TBox Before, After;
  } cases[] = {
      {wide, true, {0, 96, 1024, 672}, {0, 0, 640, 360}},
      {lake, true, {0, 128, 1024, 640}, {0, 20, 640, 340}},
      {lake, false, {412, 334, 612, 434}, {220, 130, 420, 230}},
  };
  for (const auto& c : cases) {
    TShow show;
    show.SetPictures({c.File});
    show.Project.Setting.Stretch = c.Stretch;
    show.Project.Setting.Proportional = true;
    show.Show();
    show.Pass();
    const TBox before = Drawn(show.Screen.Screen);
    EXPECT_EQ(before.Left, c.Before.Left) << c.File;
    EXPECT_EQ(before.Top, c.Before.Top) << c.File;
    EXPECT_EQ(before.Right, c.Before.Right) << c.File;
    EXPECT_EQ(before.Bottom, c.Before.Bottom) << c.File;

    show.Host.Reshape(640, 360);
    // The new fit is seen on the screen after a pass, which presents the picture at its new size
    // and place.
    show.Pass();
    const TBox after = Drawn(show.Screen.Screen);
    EXPECT_EQ(after.Left, c.After.Left) << c.File;
    EXPECT_EQ(after.Top, c.After.Top) << c.File;
    EXPECT_EQ(after.Right, c.After.Right) << c.File;
    EXPECT_EQ(after.Bottom, c.After.Bottom) << c.File;
    EXPECT_EQ(show.Changes.size(), 1u) << c.File; // the first picture only
  }
}

TEST(PlayerWindow, LivingPictureIsCentredAndAnimated) {
  TPictureFolder folder;
  TShow show;
  show.SetPictures({folder.Living("lake.qvp", 200, 100)});
  show.Project.Setting.Stretch = false;
  show.Show();
  show.Pass();
  const TBox box = Drawn(show.Screen.Screen);
  // The centring offset of a 200 x 100 picture: (1024 - 200) / 2 = 412 and (768 - 100) / 2 = 334.
  EXPECT_EQ(box.Left, 412);
  EXPECT_EQ(box.Top, 334);
  // A copy, not a reference: the screen is drawn over by the passes below, and a reference would
  // compare it with itself.
  const TBitmap32 first = show.Screen.Screen;
  for (int i = 0; i < 5; ++i) show.Pass();
  EXPECT_FALSE(show.Screen.Screen == first); // the water moved
  // Only the water rows (the lower half of the picture) changed.
  for (int y = 0; y < 334 + 50; ++y)
    for (int x = 0; x < 1024; ++x) ASSERT_EQ(show.Screen.Screen.Pixel(x, y), first.Pixel(x, y));
}

TEST(PlayerWindow, F1TwiceResetsTheWaterToTheStillPicture) {
  TPictureFolder folder;
  TShow show;
  show.SetPictures({folder.Living("lake.qvp", 200, 100)});
  show.Project.Setting.Stretch = false;
  show.Show();
  for (int i = 0; i < 5; ++i) show.Pass();
  const TBitmap32& still = show.Window.LivingPicture()->Picture;
  ASSERT_FALSE(show.Window.Engine()->Frame() == still);
  // The first press only sets the toggle and leaves the moving frame alone. The second clears it
  // and puts the still picture back. Neither counts as a key that closes the window.
  show.Window.FormKeyDown(KeyF1);
  EXPECT_TRUE(show.Window.F1Toggle());
  EXPECT_FALSE(show.Window.Engine()->Frame() == still);
  show.Window.FormKeyDown(KeyF1);
  EXPECT_FALSE(show.Window.F1Toggle());
  EXPECT_TRUE(show.Window.Engine()->Frame() == still);
  EXPECT_FALSE(show.Window.CloseAccepted());
}

TEST(PlayerWindow, WeatherIsSwitchedOnForPicturesThatHaveIt) {
  TPictureFolder folder;
  for (int32_t kind : {0, 1, 2}) {
    TShow show;
    // The kind is part of the name, as the three files share one folder.
    show.SetPictures({folder.Living("p" + std::to_string(kind) + ".qvp", 64, 48, kind)});
    show.Show();
    EXPECT_EQ(show.Window.Engine()->WeatherOn(), kind > 0) << kind;
  }
}

TEST(PlayerWindow, TransitionToALivingPictureKeepsItMoving) {
  TPictureFolder folder;
  TShow show;
  show.SetPictures({folder.Jpeg("a.jpg", 64, 48), folder.Living("lake.qvp", 200, 100)});
  show.Project.Setting.ShowImageMode = 1;
  show.Project.Setting.Stretch = false;
  show.Project.Setting.TransitionEffects = "1";
  show.Show();
  show.Clock.Advance(30000);
  show.Pass();
  ASSERT_EQ(show.Changes.size(), 2u);
  EXPECT_EQ(show.Changes[1].Effect, 1);
  // The last transition frame is the new picture on black at its centring offset, and the
  // transition's images are freed until the next one.
  const TBitmap32& screen = show.Screen.Screen;
  EXPECT_EQ(screen.Width(), 1024);
  // The picture starts at column 412, so 411 must still be black and 412 must not. The masks leave
  // alpha out of the comparison.
  EXPECT_EQ(screen.Pixel(411, 334) & 0xFFFFFF, 0u);
  EXPECT_NE(screen.Pixel(412, 334) & 0xFFFFFF, 0u);
  EXPECT_TRUE(show.Window.TransitionImages().WorkImage.Empty());
}

TEST(PlayerWindow, APlainPictureAfterALivingOneFreesTheLivingPicturesImages) {
  TPictureFolder folder;
  TShow show;
  show.SetPictures({folder.Living("lake.qvp", 200, 100), folder.Jpeg("a.jpg", 64, 48)});
  show.Project.Setting.ShowImageMode = 1;
  show.Project.Setting.Stretch = false;
  show.Project.Setting.TransitionEffects = "1";
  show.Show();
  for (int i = 0; i < 3; ++i) show.Pass();
  ASSERT_FALSE(show.Window.Engine()->Frame().Empty());
  show.Clock.Advance(30000);
  show.Pass();
  ASSERT_EQ(show.Changes.size(), 2u);
  EXPECT_TRUE(show.Window.IsStillPicture());
  // Both the scaled picture and the engine's buffers must be given up, as a large living picture
  // would otherwise hold its memory through the plain ones.
  EXPECT_TRUE(show.Window.LivingPicture()->Picture.Empty());
  EXPECT_TRUE(show.Window.Engine()->Frame().Empty());
  EXPECT_TRUE(show.Window.Engine()->Output().Empty());
  // The 64 x 48 picture starts at (480, 360), so its centre pixel (32, 24) lands on (512, 384).
  EXPECT_EQ(show.Screen.Screen.Pixel(512, 384), show.Window.StaticImage().Pixel(32, 24));
  show.Window.FormKeyDown(KeyF1); // nothing of the living picture is left to reset
  show.Window.FormKeyDown(KeyF1);

  // The living picture comes back whole and moving.
  show.Clock.Advance(30000);
  show.Pass();
  ASSERT_EQ(show.Changes.size(), 3u);
  // The list has two pictures, so the third change wraps to the first one, which has to be loaded
  // again from its file.
  EXPECT_EQ(show.Changes[2].File, show.Project.FileList.Names[0]);
  EXPECT_FALSE(show.Window.IsStillPicture());
  const TBitmap32 first = show.Screen.Screen;
  EXPECT_EQ(Drawn(first).Left, 412);
  for (int i = 0; i < 5; ++i) show.Pass();
  EXPECT_FALSE(show.Screen.Screen == first);
}

TEST(PlayerWindow, ALivingPictureAfterAPlainOneFreesThePlainImageButDirectDrawKeepsItsSize) {
  TPictureFolder folder;
  for (bool directDraw : {false, true}) {
    TShow show;
    show.Screen.DirectDrawAvailable = directDraw;
    // The living picture in the middle makes the window free the plain image, so the third picture
    // shows whether the DirectDraw size was kept somewhere else.
    show.SetPictures({folder.Jpeg("a.jpg", 64, 48), folder.Living("lake.qvp", 200, 100),
                      folder.Jpeg("b.jpg", 32, 24)});
    show.Project.Setting.ShowImageMode = 1;
    show.Project.Setting.Stretch = false;
    show.Project.Setting.DirectX = directDraw;
    show.Project.Setting.DirectXQuality = 3; // no quality size: the first picture's size
    show.Project.Setting.TransitionEffects = "1";
    show.Show();
    show.Pass();
    ASSERT_EQ(show.Window.StaticImage().Width(), 64) << directDraw;
    show.Clock.Advance(30000);
    show.Pass();
    ASSERT_FALSE(show.Window.IsStillPicture()) << directDraw;
    EXPECT_TRUE(show.Window.StaticImage().Empty()) << directDraw;
    show.Clock.Advance(30000);
    show.Pass();
    ASSERT_EQ(show.Changes.size(), 3u) << directDraw;
    // Through GDI the frame takes the new picture's 32 x 24. With DirectDraw it must keep the 64 x
    // 48 set by the first picture, although that image has been freed in between.
    EXPECT_EQ(show.Window.StaticImage().Width(), directDraw ? 64 : 32) << directDraw;
    EXPECT_EQ(show.Window.StaticImage().Height(), directDraw ? 48 : 24) << directDraw;
  }
}
