// `lagoon transition`, run as a user runs it.
#include <gtest/gtest.h>

#include <unistd.h>

#include "../unit/support/TransitionTestImages.h"
#include "core/Random.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/posix/ImageFiles.h"
#include "transitions/EffectTable.h"
#include "transitions/TransitionRunner.h"

namespace {
// Runs `lagoon transition` through the shell in a scratch folder and judges it by its exit status,
// its printed text and the PNG files it leaves. The fixture saves input images into the folder,
// runs the tool there and loads the result; the tests compare that with a frame composed in this
// process, or with expected messages and counts. Run replaces Output, so a check on Output has to
// come before the next Run.
class TransitionTool : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    // Tests of one process share the name, hence the removal before the folder is made.
    Dir = Platform::TempPath() + "lagoon-transition-tool-" + std::to_string(getpid());
    ASSERT_EQ(std::system(("rm -rf '" + Dir + "' && mkdir -p '" + Dir + "'").c_str()), 0);
  }
  void TearDown() override { std::system(("rm -rf '" + Dir + "'").c_str()); }

  std::string Path(const std::string& name) const { return Dir + "/" + name; }

  void Save(const std::string& name, const TBitmap32& image) {
    std::string error;
    ASSERT_TRUE(Platform::WritePng(Path(name), image, error)) << error;
  }
  TBitmap32 Load(const std::string& name) {
    TBitmap32 image;
    std::string error;
    EXPECT_TRUE(Platform::ReadPng(Path(name), image, error)) << error;
    return image;
  }
  // Runs the tool in the folder; Output holds what it printed.
  int Run(const std::string& args) {
    // The shell enters the folder first, so tests pass bare file names. A LAGOON_TOOL path
    // relative to the test's own working folder would no longer resolve.
    const std::string command =
        "cd '" + Dir + "' && '" + LAGOON_TOOL + "' transition " + args + " >out.txt 2>&1";
    const int status = std::system(command.c_str());
    Output.clear();
    Platform::ReadWholeFile(Path("out.txt"), Output);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Dir, Output;
};

// Pixels with every byte in use, alpha included, so a PNG round trip that changed anything
// would show.
TBitmap32 Bytes(int w, int h, uint32_t seed) {
  TBitmap32 image(w, h);
  for (size_t i = 0; i < image.PixelCount(); ++i) {
    // The arithmetic wraps modulo 2^32, so a seed repeats its image: seed 1 gives 1664525 +
    // 1013904223 = 1015568748 as the first pixel.
    seed = seed * 1664525u + 1013904223u;
    image.Bits()[i] = seed;
  }
  return image;
}
} // namespace

TEST_F(TransitionTool, FrameMatchesTheRunnersFrame) {
  const TBitmap32 old = Bytes(64, 40, 1), next = Bytes(64, 40, 2);
  Save("old.png", old);
  Save("new.png", next);
  // `state` is what the generator must start from for the `seed` option: 0 without one, and -1
  // wrapped to 32 bits.
  struct {
    int number, progress;
    const char* seed;
    uint32_t state;
  } cases[] = {{1, 50, "", 0},
               {3, 30, "", 0},
               {68, 40, "--seed 77", 77},
               {121, 70, "", 0},
               {130, 50, "--seed -1", 0xFFFFFFFFu}};
  for (auto c : cases) {
    ASSERT_EQ(Run("--effect " + std::to_string(c.number) + " --progress " +
                  std::to_string(c.progress) + " old.png new.png -o out.png " + c.seed),
              0)
        << Output;
    // Effect numbers start at 1 and the table at 0, so effect 68 is entry 67.
    EXPECT_NE(Output.find(std::string("Name=") + EffectTable[size_t(c.number - 1)].Name + "\n"),
              std::string::npos)
        << Output;
    TTransitionImages images{old, next, {}};
    Rng::TSavedState keep;
    // Set just before composing, so that random draws start where the tool's do.
    Rng::SetState(c.state);
    ComposeTransitionFrame(images, EffectTable[size_t(c.number - 1)].Proc, c.progress);
    EXPECT_EQ(Load("out.png"), images.WorkImage) << c.number;
  }
}

TEST_F(TransitionTool, BadInputFailsWithAMessage) {
  Save("old.png", Bytes(64, 40, 1));
  Save("new.png", Bytes(64, 40, 2));
  Save("small.png", Bytes(32, 40, 3));
  // Effects 0 and 170 lie just outside the 169 there are, and small.png is 32 pixels wide against
  // 64.
  const char* bad[] = {
      "--effect 0 --progress 50 old.png new.png -o out.png",
      "--effect 170 --progress 50 old.png new.png -o out.png",
      "--effect 1 --progress 101 old.png new.png -o out.png",
      "--effect x --progress 50 old.png new.png -o out.png",
      "--effect 1 --progress 50 old.png small.png -o out.png",
      "--effect 1 --progress 50 old.png missing.png -o out.png",
      "--effect 1 --progress 50 old.png -o out.png",
      "--effect 1 --progress 50 old.png new.png",
      "--sheet old.png new.png -o sheet.png --progress 20,abc",
      "--sheet old.png new.png -o sheet.png --cell 16000x16000",
  };
  for (const char* args : bad) {
    EXPECT_EQ(Run(args), 1) << args;
    // Searching backwards from position 0 can match only at the very start of the text.
    EXPECT_EQ(Output.rfind("lagoon: ", 0), 0u) << args << ": " << Output;
    EXPECT_EQ(std::count(Output.begin(), Output.end(), '\n'), 1) << args << ": " << Output;
  }
  // Checked after the whole loop: a single run that wrote out.png would show here.
  EXPECT_FALSE(Platform::ReadWholeFile(Path("out.png"), Output));
}

TEST_F(TransitionTool, SheetHoldsEveryEffect) {
  Save("old.png", Bytes(50, 30, 1));
  Save("new.png", Bytes(70, 20, 2));
  // The two images differ in size, which a sheet accepts. Two progress values for 169 effects make
  // the 338 cells.
  ASSERT_EQ(Run("--sheet old.png new.png -o sheet.png --progress 0,100 --cell 24x16"), 0) << Output;
  EXPECT_NE(Output.find("Effects=169\n"), std::string::npos) << Output;
  EXPECT_NE(Output.find("Cells=338\n"), std::string::npos) << Output;
  const TBitmap32 sheet = Load("sheet.png");
  EXPECT_GT(sheet.Width(), 24 * 2);
  EXPECT_GT(sheet.Height(), 16);
}
