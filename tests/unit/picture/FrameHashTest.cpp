// A fixed set of frames (water, weather and clock, objects, every transition effect) hashed
// and compared with constants. The native build and the Windows build (under Wine) check the
// same constants, so a difference in arithmetic between the two builds, or a change of what is
// drawn, shows here. After an intended change of the drawing, the failures print the new
// constants.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../support/ObjectTestUtil.h"
#include "core/Random.h"
#include "overlays/Overlays.h"
#include "picture/AnimEngine.h"
#include "picture/AreaMap.h"
#include "transitions/EffectTable.h"
#include "transitions/TransitionRunner.h"

namespace {
// FNV-1a over the pixels and the size.
struct THash {
  // The running value starts at the 64-bit FNV offset basis, so a hash depends on the order of the
  // Add calls as well as on their values. Use a new THash for each independent result.
  uint64_t Value = 14695981039346656037ull;
  // Feeds the four bytes of `v` lowest first. They are taken by shifts, so the result does not
  // depend on the byte order of the machine.
  void Add(uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      Value ^= (v >> (8 * i)) & 0xFF;
      // The multiplier is the 64-bit FNV prime. The product overflows on purpose: unsigned
      // arithmetic wraps modulo 2^64 on every compiler.
      Value *= 1099511628211ull;
    }
  }
  void Add(const TBitmap32& image) {
    // The size goes in before the pixels, so that the same pixel run in another shape, say 2 x 3
    // instead of 3 x 2, gives another hash. The cast also picks the uint32_t overload.
    Add(uint32_t(image.Width()));
    Add(uint32_t(image.Height()));
    // The whole 32-bit value is hashed, so a change in the top (alpha) byte alone also changes the
    // result.
    for (size_t i = 0; i < image.PixelCount(); ++i) Add(image.Bits()[i]);
  }
};

// Fills an image from a linear congruential generator of its own, so making a picture neither
// depends on Rng nor moves its state. With seed 1 the first state is 1664525 + 1013904223 =
// 0x3C88596C, which is stored as 0xFF88596C.
TBitmap32 Noise(int w, int h, uint32_t seed) {
  TBitmap32 image(w, h);
  uint32_t s = seed;
  for (size_t i = 0; i < image.PixelCount(); ++i) {
    s = s * 1664525u + 1013904223u;
    // The alpha byte is forced to 255 in the pixel but not in `s`. Writing it back into the state
    // would change the rest of the sequence.
    image.Bits()[i] = s | 0xFF000000u;
  }
  return image;
}

// Six bands of water over a noise picture; `waves` gives the records of the six areas.
TProject Bands(int w, int h, const std::vector<TWaveParam>& waves) {
  TProject p;
  // The seed comes from the size, so each size has its own noise: 320 x 240 gives 320 x 31 + 240 =
  // 10160.
  p.Picture = Noise(w, h, uint32_t(w * 31 + h));
  p.AreaMap.SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Ragged band edges and a dry column strip, so that runs and area tests matter.
      const int band = std::min(5, (y + (x * 7 % 11)) * 6 / h);
      // At h = 240, row 30 is in band 0 for x = 11 (shift 0) but in band 1 for x = 3 (shift 10, 40
      // x 6 / 240 = 1). The last rows can reach 249 x 6 / 240 = 6, which is why the band is
      // limited to 5. Code 0 goes to the first three columns of every 53.
      p.AreaMap.Pixel(x, y) = AreaColorOfCode(x % 53 < 3 ? 0 : 1 + band);
    }
  p.LoadedWidth = w;
  p.LoadedHeight = h;
  // All records get the defaults first, so a caller may pass fewer than six. The list must not be
  // longer than p.Waves, as the loop below does not check it.
  p.Waves.fill(TWaveParam::Defaults());
  for (size_t i = 0; i < waves.size(); ++i) p.Waves[i] = waves[i];
  return p;
}

TWaveParam Wave(int32_t amplitude, int32_t count, int32_t speed, int32_t direction,
                std::function<void(TWaveParam&)> more = {}) {
  TWaveParam w = TWaveParam::Defaults();
  w.Amplitude = amplitude;
  w.WaveCount = count;
  w.PhaseSpeed = speed;
  w.Direction = direction;
  // Perspective is switched off here whatever Defaults() holds, so a wave has it only when the
  // callback asks for it.
  w.Perspective = 0;
  // The callback runs last and can therefore override any field set above. An empty std::function
  // tests false and is skipped.
  if (more) more(w);
  return w;
}

// The hash of every output of a run: the still frame, then Steps of the given lengths.
uint64_t EngineFrames(TProject& p, const TEngineOptions& options, uint32_t seed,
                      const std::vector<uint32_t>& steps, bool tickObjects = false) {
  TAnimEngine engine(StandardOverlays());
  // The time is 10:10:30 in milliseconds, 36630 x 1000, set before Start so that the still frame
  // is already drawn with it.
  engine.SetClockTime(((10 * 60 + 10) * 60 + 30) * 1000);
  engine.Start(&p, options, seed);
  THash hash;
  // The frame made by Start is hashed before any step, so a run of n steps contributes n + 1
  // frames.
  hash.Add(engine.GetOutput());
  uint32_t objectTime = 0;
  for (uint32_t dt : steps) {
    // Objects are ticked before the engine steps, so the step's frame sees their new state. They
    // move in whole 5 ms ticks counted from the last tick: a step of 33 gives six ticks, 30 ms.
    // The hashes depend on this order and count.
    if (tickObjects)
      for (uint32_t end = objectTime + dt; objectTime + 5 <= end;) p.Objects.Tick(objectTime += 5);
    engine.Step(dt);
    hash.Add(engine.GetOutput());
  }
  return hash.Value;
}

// Mixes usual frame times with very short, empty and very long ones. The step of 0 still adds a
// frame to the hash. Changing an entry changes every water and weather hash.
const std::vector<uint32_t> Steps = {33, 33, 17, 100, 250, 33, 1, 0, 47, 33, 2000, 33};

// Checks the hashes of a table against `expected` and prints the whole table when one
// differs, ready to paste.
void Check(const char* what, const std::vector<uint64_t>& got,
           const std::vector<uint64_t>& expected) {
  // A different number of hashes counts as a difference too. The loop compares just the part both
  // lists share, so the table is also printed when a case was added or removed.
  bool same = got.size() == expected.size();
  for (size_t i = 0; i < got.size() && i < expected.size(); ++i)
    if (got[i] != expected[i]) {
      // ADD_FAILURE does not stop the test, so one run names all the differing sets before the
      // table is printed.
      ADD_FAILURE() << what << " frame set " << i << " differs";
      same = false;
    }
  if (same) return;
  std::string table;
  for (size_t i = 0; i < got.size(); ++i) {
    // An entry needs 2 + 16 + 4 characters, one separator and the final zero, 24 in all, so 32 is
    // enough.
    char text[32];
    // The cast makes the argument match %llx on platforms where uint64_t is unsigned long. Sixteen
    // padded digits keep the columns even, and every third entry ends its line.
    std::snprintf(text, sizeof text, "0x%016llxull,%s", static_cast<unsigned long long>(got[i]),
                  i % 3 == 2 ? "\n" : " ");
    table += text;
  }
  ADD_FAILURE() << what << " hashes now:\n" << table;
}
} // namespace

// Gives 3 pictures x 2 sizes x 2 runs = 12 hashes. The number in a failure is picture x 4 + size x
// 2 + run: set 6 is the second picture at 203 x 157 at the default speed. Append new pictures at
// the end, or the existing constants move.
TEST(FrameHashes, Water) {
  const auto reflect = [](TWaveParam& w) { w.Reflection = 1; };
  const auto perspective = [](TWaveParam& w) { w.Perspective = 1; };
  const auto sway = [](TWaveParam& w) { w.Sway = 1; };
  const auto still = [](TWaveParam& w) { w.Waving = 0; };
  std::vector<std::vector<TWaveParam>> pictures = {
      // The benchmark's mix: reflection, perspective, sway, jitter, column wave, row wave.
      {Wave(6, 17, 15, 1, reflect), Wave(8, 12, 10, 0, perspective), Wave(5, 9, 20, 1, sway),
       Wave(6, 17, 15, 1, [](TWaveParam& w) { w.Jitter = 5; }), Wave(7, 23, 12, 3),
       Wave(4, 30, 9, 0)},
      // Column waves from both edges, with perspective and sway, and odd cycles.
      {Wave(9, 13, 14, 2, perspective), Wave(5, 40, 8, 5, [](TWaveParam& w) { w.Cycle = 100; }),
       Wave(6, 7, 30, 4,
            [](TWaveParam& w) {
              w.Sway = 1;
              w.Cycle = 720;
            }),
       Wave(12, 3, 5, 3, [](TWaveParam& w) { w.Cycle = 361; }),
       Wave(3, 55, 25, 2, [](TWaveParam& w) { w.Cycle = 17; }), Wave(6, 17, 40, 4, reflect)},
      // Jitter with every kind of wave, sway, standing water, large amplitudes and jitters.
      {Wave(6, 17, 15, 0,
            [](TWaveParam& w) {
              w.Jitter = 9;
              w.Sway = 1;
            }),
       Wave(7, 11, 15, 1,
            [](TWaveParam& w) {
              w.Jitter = 3;
              w.Perspective = 1;
            }),
       Wave(4, 8, 15, 3, [](TWaveParam& w) { w.Jitter = 6; }),
       Wave(5, 8, 15, 2,
            [&](TWaveParam& w) {
              still(w);
              w.Jitter = 4;
            }),
       Wave(60, 2, 33, 6, [](TWaveParam& w) { w.Jitter = 40; }),
       Wave(2, 90, 7, 0,
            [](TWaveParam& w) {
              w.Jitter = 200;
              w.Cycle = 45;
            })},
  };
  std::vector<uint64_t> got;
  for (auto& waves : pictures)
    for (const std::pair<int, int>& size : {std::pair(320, 240), std::pair(203, 157)}) {
      // Both runs below share this project, but each has its own engine, options and seed. The
      // default options come first, then 45 percent speed.
      TProject p = Bands(size.first, size.second, waves);
      got.push_back(EngineFrames(p, {}, 7, Steps));
      TEngineOptions slow;
      slow.SpeedPercent = 45;
      got.push_back(EngineFrames(p, slow, 3, Steps));
    }
  Check("water", got,
        {0xe5bb504bcb5d0f91ull, 0xc26280e94dbcdcb8ull, 0xc8ac04290b4439b9ull, 0xf9b4d33ffe4418dfull,
         0xfe8c6b913a29cecfull, 0x4ed893743a5cf84dull, 0x93f26d87499f056bull, 0x8bdec337dc2bf491ull,
         0x33c3bf110436ffd8ull, 0xd84155ae7d3a5552ull, 0x4c5dc941dd82516bull,
         0x6db7d2d41df500acull});
}

TEST(FrameHashes, WeatherAndClock) {
  // The list order is part of the expected table: kind k gives sets 2k and 2k + 1.
  const TWeatherParam kinds[] = {{1, 300, 10, 4, 0, 9},
                                 {2, 300, 10, 80, 10, 6},
                                 {1, 80, 19, 9, 0, 5},
                                 {2, 150, 4, 60, 25, 10}};
  std::vector<uint64_t> got;
  for (const TWeatherParam& weather : kinds) {
    // Two waves are given, so the other four bands keep the default record.
    TProject p = Bands(320, 240, {Wave(6, 17, 15, 1), Wave(6, 17, 15, 3)});
    p.Weather = weather;
    // The step of 3 visits corners 0 and 3 and no others. Corner 0 runs at 240 percent and corner
    // 3 at 100, so the two hashes of a kind differ in speed as well as in clock position.
    for (int corner = 0; corner < 4; corner += 3) {
      TEngineOptions options;
      options.ClockOn = true;
      options.ClockCorner = corner;
      options.SpeedPercent = corner ? 100 : 240;
      got.push_back(EngineFrames(p, options, 11, Steps));
    }
  }
  Check("weather and clock", got,
        {0x344d0e0b2f0d2083ull, 0x4c4f22ac0af69095ull, 0xab33e928e12203e6ull, 0x5ae023642ffcd9d7ull,
         0x4d7bbeb809feeddcull, 0x9331e87f27f7ceb1ull, 0x0c6d57e56d2bfcb5ull,
         0x7b7d41cfa7e26bbdull});
}

TEST(FrameHashes, Objects) {
  ObjectTest::TFiles files;
  TBitmap32 ball(24, 18);
  // Red reaches 23 x 10 = 230 and green 17 x 14 = 238, so neither wraps. Alpha wraps on purpose
  // (23 x 17 x 5 = 1955 gives 163), and is 0 along the top row and left column.
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 24; ++x)
      ball.Pixel(x, y) = Color32(uint8_t(x * 10), uint8_t(y * 14), 90, uint8_t((x * y * 5) & 255));
  const std::string png = files.Png("ball.png", ball);
  Platform::TGifData gif;
  gif.Width = 20;
  gif.Height = 16;
  gif.GlobalColors = {0, 0xFF0000, 0x00FF00, 0x0000FF};
  // Each frame is inset by one more pixel and uses the next colour: frame 2 is 16 x 12 at (2, 2)
  // in index 3. Index 0 is transparent, the delay is 4 hundredths of a second and disposal 2
  // clears the frame's area.
  for (int f = 0; f < 3; ++f)
    gif.Frames.push_back(ObjectTest::Frame(f, f, 20 - 2 * f, 16 - 2 * f, uint8_t(1 + f), 4, 2, 0));
  const std::string gifFile = files.Gif("fish.gif", gif);
  std::string text;
  const char* motions[] = {"7", "1", "2", "5", "6", "9", "3", "4"};
  // The different moduli spread the settings over eight objects. For n = 5 this is a GIF with
  // Motion 9, speed 40, size 160 x 90 percent, Opacity 9, PosLeftType 5, PosTopType 2 and a
  // restricted area.
  for (int n = 0; n < 8; ++n)
    text += ObjectTest::Section(
        n,
        {std::string("ObjType=") + (n % 2 ? "GIF" : "IMG"), "Filename=" + (n % 2 ? gifFile : png),
         std::string("Motion=") + motions[n], "MotionSpeed=" + std::to_string(5 + 7 * n),
         "DirFlip=1", "AppearEffect=1", "AppearEffectDur=1", "DisappearEffect=1",
         "DisplayDurationType=" + std::to_string(n % 3), "DisplayDurationSec=2", "RedisplayDelay=1",
         "WidthSize=" + std::to_string(60 + 20 * n), "HeightSize=" + std::to_string(140 - 10 * n),
         "Opacity=" + std::to_string(4 + n % 7), "PosLeftType=" + std::to_string(n % 6),
         "PosTopType=" + std::to_string((n + 3) % 6), "OffScreenOpt=TB",
         "RestrictArea=" + std::to_string(n % 2)});
  std::vector<uint64_t> got;
  for (bool weather : {false, true}) {
    TProject p = Bands(320, 240, {Wave(6, 17, 15, 1), Wave(5, 9, 20, 4)});
    // Replaces the size set by Bands, so that the loaded size differs from the 320 x 240 picture,
    // a ratio of 0.8.
    p.LoadedWidth = 400;
    p.LoadedHeight = 300;
    if (weather) p.Weather = {1, 60, 10, 4, 0, 9};
    p.Objects.LoadFromText(text);
    std::vector<uint32_t> steps;
    // 150 steps give 900 object ticks, up to 4500 ms. That is long enough for a display of two
    // seconds, the redisplay delay of one second and a second appearance.
    for (int i = 0; i < 150; ++i) steps.push_back(33);
    got.push_back(EngineFrames(p, {}, 5, steps, true));
  }
  Check("objects", got, {0xec1c890514b33176ull, 0x1bc696655c79e567ull});
}

TEST(FrameHashes, Transitions) {
  // Odd sides make halves and block sizes come out uneven. The different seeds give the two
  // pictures different pixels.
  const TBitmap32 old = Noise(97, 61, 1), next = Noise(97, 61, 2);
  std::vector<uint64_t> got;
  for (int number = 1; number <= EffectCount; ++number) {
    THash hash;
    for (int P : {0, 13, 50, 77, 100}) {
      // Seeding for every frame makes it independent of how many random numbers earlier effects
      // used. Effect 12 at 50 percent always starts from 12050.
      Rng::SetState(uint32_t(number * 1000 + P));
      // The work image starts empty for each percentage, so no frame builds on the one before it.
      TTransitionImages images{old, next, {}};
      // Effect numbers start at 1 and the table at 0, so failing set 41 is effect 42. The five
      // percentages of an effect share one hash.
      ComposeTransitionFrame(images, EffectTable[size_t(number - 1)].Proc, P);
      hash.Add(images.WorkImage);
    }
    got.push_back(hash.Value);
  }
  Check("transitions", got,
        {0x930a188bfca63b9bull, 0x520ac632e7e672fbull, 0x80f732826ef8feceull, 0xd920bd35eba535c1ull,
         0x017e064a49b9bb01ull, 0x22bfd0dd48fa7fa1ull, 0x807740c83e767dcaull, 0xc62e76b45c185421ull,
         0xe8147e6275d37a26ull, 0x1ae6200938b50220ull, 0xcb139473071c21efull, 0x5ce79287996ffe3dull,
         0x77f2bda6d7982ecbull, 0x47802385d825de89ull, 0x71e63a1a4db61205ull, 0xe32244544628e4e1ull,
         0x4951890dcbbd6710ull, 0xd8c4f6a94f2c9b62ull, 0x1a06a7c9c9019a5full, 0x9b1bcd9a481cc230ull,
         0xbd45d10deb5c2bbcull, 0xae28dbc624a779b3ull, 0x3157b72a1680de74ull, 0x7158b5c704c4a22dull,
         0xa3b99756e7ffb667ull, 0x93bb7e25307fdf6eull, 0x2d3baab5d13b7d79ull, 0x9afcd35c64e55e90ull,
         0xe78c3af0d0b7d802ull, 0x0d4e29754a5450aeull, 0xb47bd591b2dc993dull, 0xb2ebfbf14cb9ac94ull,
         0xaca5f0663f9e045aull, 0x7886ad0eb9020d01ull, 0xac68bb36d567ec0full, 0xe22c69a322baba05ull,
         0x31635b1f2b5dfc41ull, 0x8bf1be2728dc8283ull, 0xab7685971dceca99ull, 0x2807fbb8fc833f92ull,
         0x30e4fe5c2698ef63ull, 0xf7cd22e5a249992eull, 0xabd6b91a8ded77faull, 0x2114548586339ed3ull,
         0x89024d02774e7878ull, 0x700cc60b9a2b07dbull, 0xfa1757e5e62186acull, 0x7e5ef931a2eeb01aull,
         0x0866b86fa88c2d1eull, 0xa535d07a1d541c3dull, 0xcb1e7f4dc67fe1deull, 0x212a0fa742dcaf48ull,
         0x70d4b636f0de5748ull, 0x56c71bdbfed4f3d1ull, 0xd21be6b332ee4c3cull, 0x3a7262787bb1e569ull,
         0x59454a1a6ee7f7a6ull, 0xba1d6e2c92cda3f7ull, 0x127bbb9704e557deull, 0x375e18232ee4560eull,
         0x9624999b2db0c14eull, 0xbe9c78d38df4cd3dull, 0x5dda63c9d32c55e7ull, 0xe4edb1dda5890ba0ull,
         0x52e987f1bc7f8939ull, 0x75e1d3ef2e3d0e9eull, 0xecba8de73e72d1e3ull, 0x100ac213d02097adull,
         0x4e19bcde649afcbdull, 0xd5429d46ec0e9910ull, 0x11dc5907f7180299ull, 0xf6612e43b32ca706ull,
         0x24a04143c4a53d64ull, 0xcf016605c35db047ull, 0x4c98b463147cb0b9ull, 0x90ad48c9eb988cdeull,
         0x499d132b0efd1eb4ull, 0x1bb9a27071e31a5eull, 0x0a4a04ca59009475ull, 0xa4d9a5399ee5df5bull,
         0xcaddaa832fee21c9ull, 0x0e8f6756f9218bc7ull, 0x2c1b3aeb7c59bc7aull, 0x6bd651b557e2334aull,
         0x23f341078936c1eaull, 0xf0357dec777a9c8cull, 0x418e56ec936fc28cull, 0xbc8cbb146178d221ull,
         0x42b9e3877da9b768ull, 0xc2654949d6e7838aull, 0x95051057782e1b0full, 0xfc3fbea451ef356cull,
         0x1871940b5f65b690ull, 0x93473e34018cc347ull, 0x09b0592d09645022ull, 0x231830a4bcd464a4ull,
         0xe9b2122c6c6f1b48ull, 0x8a4b0c8d0fd557acull, 0xf90bb73ac6d50827ull, 0x6e38287cf669284bull,
         0x0f4c76ad7c273a2aull, 0xa491b27c9a64d1c1ull, 0xb36dbe703b15f005ull, 0x759ceee40ee1d8fcull,
         0x35420afede206ba4ull, 0x9791c2b482b28ff0ull, 0xf82b2b62d447dedcull, 0x51f23cfd54e4874full,
         0x3e2dc2913523c9e1ull, 0xf3c80733addaedabull, 0x4ea257bc62dda99dull, 0x3741969acea40464ull,
         0x64e5349c92379de6ull, 0xa8ba327634cb6622ull, 0xefb959d811b88aefull, 0xd63e01ada3e0f569ull,
         0x3e67dd388fd27417ull, 0xe09a135e7c4e5546ull, 0x9a9d386c1d453dfaull, 0x2ad057efd441c8bcull,
         0x48ec2b25e2b8fc5bull, 0x3a2c4d796e3b16d6ull, 0x950ad66043583928ull, 0xe87309053ee2df38ull,
         0x28605d80f65de03cull, 0xec512cc54544579aull, 0x991f6ad1e3ea2cf1ull, 0x68c5f99114b6a3b1ull,
         0xc6cffcf5ca2a519dull, 0x15a3d5da27478e0aull, 0x100ecacb90b98739ull, 0x71f3c967cbb0a8c0ull,
         0x9f81ee09161687f3ull, 0x9c99f1b8d8b07c62ull, 0xaf313f12b5e8dd27ull, 0xea16dfe60819cb90ull,
         0x3c62afebea249462ull, 0x4369e0f1931be9d0ull, 0x3927cfa96ae6638aull, 0x209f9af7b8a24219ull,
         0x93b8285e3a80ea0eull, 0x8e0e9653ec746acbull, 0xa25d2a6095d37f4aull, 0x139bbee4a648785cull,
         0xde8abf63c7bc1cf7ull, 0x883af13f3d25e884ull, 0x1fe46bc25dd07cb9ull, 0x204c9ef062012409ull,
         0xec721493bf2f6452ull, 0x20765a05b598f83cull, 0xd727f124d1aa2939ull, 0x6a1276c607b1a97aull,
         0x87501857669a05c0ull, 0xb76652ff1db32ad5ull, 0xfa9a5abdefe7da91ull, 0x4121e757dbb946e3ull,
         0xcb3637f5ab05175bull, 0xaaff8682fd46ee02ull, 0xad998cba8ed0df25ull, 0x710f45e837a74ac1ull,
         0xd087b7f1ea2cbb49ull, 0x7735793f661fdc4cull, 0x33e885a694d05647ull, 0xe8c20eab007b7e94ull,
         0x2432e5e6e7d8a9b8ull, 0xb06315c19d81583full, 0x2e9047a4b20b3c71ull, 0x17327b84bc4e9447ull,
         0xf8764530452adeaeull});
}
