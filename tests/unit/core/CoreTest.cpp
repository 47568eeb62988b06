#include <gtest/gtest.h>

#include <cmath>

#include "core/Arith.h"
#include "core/IniFile.h"
#include "core/Random.h"
#include "core/Text.h"
#include "core/TimeOfDay.h"

TEST(Random, FollowsTheLinearCongruence) {
  Rng::TSavedState keep;
  Rng::SetState(0);
  EXPECT_EQ(Rng::Random(100), 0);   // state 1: 1 * 100 >> 32 = 0
  EXPECT_EQ(Rng::State(), 1u);
  Rng::Random(100);
  EXPECT_EQ(Rng::State(), 134775814u);
  Rng::SetState(0xFFFFFFFFu);
  EXPECT_EQ(Rng::Random(1000), int32_t((uint64_t(0xFFFFFFFFu * 134775813u + 1u) * 1000) >> 32));
  EXPECT_EQ(Rng::Random(0), 0);
  EXPECT_EQ(Rng::Random(1), 0);
}

TEST(Random, SavedStateIsPutBack) {
  Rng::SetState(42);
  {
    Rng::TSavedState keep;
    Rng::SetState(7);
    Rng::Random(10);
  }
  EXPECT_EQ(Rng::State(), 42u);
}

TEST(Arith, RoundsHalvesToEven) {
  struct {
    double in;
    int32_t out;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
  for (auto c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(Arith, RoundingSaturatesOutsideItsRange) {
  EXPECT_EQ(RoundHalfEven64(4294967296.5), 4294967296);
  EXPECT_EQ(RoundHalfEven64(-4294967297.5), -4294967298);
  EXPECT_EQ(RoundHalfEven64(1e30), int64_t(4e18));
  EXPECT_EQ(RoundHalfEven64(-1e30), -int64_t(4e18));
  EXPECT_EQ(RoundHalfEven64(std::nan("")), 0);
  EXPECT_EQ(RoundHalfEven(2147483647.6), INT32_MAX);
  EXPECT_EQ(RoundHalfEven(-3e9), INT32_MIN);
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

TEST(Arith, MulDivRoundsHalvesAwayFromZero) {
  EXPECT_EQ(MulDiv(5, 1, 2), 3);
  EXPECT_EQ(MulDiv(-5, 1, 2), -3);
  EXPECT_EQ(MulDiv(7, 1, 2), 4);
  EXPECT_EQ(MulDiv(100000, 100000, 100000), 100000);   // 64-bit intermediate
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

// Exact where the cosine is a simple fraction: a cosine worked out in double would give
// 0.5000000000000001 at 60 degrees, and amplitude 5 would then round to 3 pixels, not 2.
TEST(Arith, WholeDegreeCosines) {
  EXPECT_EQ(CosDeg(0), 1.0);
  EXPECT_EQ(CosDeg(90), 0.0);
  EXPECT_EQ(CosDeg(-180), -1.0);
  EXPECT_EQ(CosDeg(270), 0.0);
  EXPECT_EQ(SinDeg(450), 1.0);
  EXPECT_EQ(CosDeg(60), 0.5);
  EXPECT_EQ(SinDeg(30), 0.5);
  EXPECT_EQ(CosDeg(-300), 0.5);
  EXPECT_EQ(CosTable()[360], 1.0);
  EXPECT_EQ(RoundHalfEven64(5 * CosTable()[60]), 2);
}

TEST(Text, ParsesIntegersAsTheSettingsDo) {
  struct {
    const char* in;
    std::optional<int32_t> out;
  } cases[] = {{"12", 12},       {" -7 ", -7},  {"$1F", 31},          {"0x10", 16},
               {"0X1f", 31},     {"True", {}},  {"", {}},             {"12a", {}},
               {"2147483648", {}}, {"$FFFFFFFF", -1}, {"-2147483648", INT32_MIN}};
  for (auto c : cases) EXPECT_EQ(ParseInt(c.in), c.out) << c.in;
}

TEST(Text, BareFileNameTakesThePartAfterTheLastSeparator) {
  EXPECT_EQ(BareFileName("C:\\Users\\a\\Ocean.qvp"), "Ocean.qvp");
  EXPECT_EQ(BareFileName("C:Ocean.qvp"), "Ocean.qvp");
  EXPECT_EQ(BareFileName("dir/x.jpg"), "x.jpg");
  EXPECT_EQ(BareFileName("plain"), "plain");
}

TEST(IniFile, CaseInsensitiveTypedReadsWithDefaults) {
  TIniFile ini = TIniFile::FromText("[Default]\r\nStretch=0\r\nDuration=$10\r\nRandom=True\r\n"
                                    "Speed=abc\r\n[other]\r\nx=1\r\n");
  EXPECT_FALSE(ini.ReadBool("default", "STRETCH", true));
  EXPECT_EQ(ini.ReadInteger("DEFAULT", "duration", 30), 16);
  EXPECT_TRUE(ini.ReadBool("Default", "Random", true));    // "True" is no integer
  EXPECT_FALSE(ini.ReadBool("Default", "Random", false));
  EXPECT_EQ(ini.ReadInteger("Default", "Speed", 100), 100);
  EXPECT_EQ(ini.ReadString("Default", "Missing", "d"), "d");
}

// Sections and keys are found by name in any case after every kind of change: repeated
// sections join, the first of two equal keys reads, and what follows an erased section or a
// deleted key is still found where it is.
TEST(IniFile, LookupsFollowEveryChange) {
  TIniFile ini = TIniFile::FromText("[A]\nk1=1\nK1=2\nk2=3\n[B]\nx=4\n[a]\nk3=5\nk1=6\n[C]\ny=7\n");
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(ini.ReadSection("a"), (std::vector<std::string>{"k1", "k2", "k3"}));
  EXPECT_EQ(ini.ReadInteger("a", "K1", 0), 1);
  ini.DeleteKey("A", "K1");
  EXPECT_FALSE(ini.ValueExists("A", "k1"));
  EXPECT_EQ(ini.ReadInteger("A", "K2", 0), 3);
  EXPECT_EQ(ini.ReadInteger("A", "K3", 0), 5);
  ini.WriteInteger("a", "K1", 8);
  EXPECT_EQ(ini.ReadSection("A"), (std::vector<std::string>{"k2", "k3", "K1"}));
  EXPECT_EQ(ini.ReadInteger("A", "k1", 0), 8);
  ini.EraseSection("b");
  EXPECT_FALSE(ini.SectionExists("B"));
  EXPECT_EQ(ini.ReadInteger("c", "Y", 0), 7);
  ini.WriteInteger("B", "z", 9);
  ini.WriteInteger("c", "y", 10);
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_EQ(ini.ReadInteger("C", "y", 0), 10);
  EXPECT_EQ(ini.ReadInteger("b", "Z", 0), 9);
  // A copy finds its own entries.
  TIniFile copy = ini;
  copy.WriteInteger("A", "k2", 11);
  EXPECT_EQ(copy.ReadInteger("a", "k2", 0), 11);
  EXPECT_EQ(ini.ReadInteger("a", "k2", 0), 3);
}

TEST(IniFile, KeepsKeyOrderAndRewritesErasedSections) {
  TIniFile ini = TIniFile::FromText("[FileList]\nb.qvp=1\na.qvp=0\n[Files]\n3=\n");
  EXPECT_EQ(ini.ReadSection("filelist"), (std::vector<std::string>{"b.qvp", "a.qvp"}));
  ini.EraseSection("Files");
  ini.WriteString("Files", "1", "");
  ini.WriteBool("Setting", "Sound", true);
  EXPECT_EQ(ini.ToText(),
            "[FileList]\r\nb.qvp=1\r\na.qvp=0\r\n\r\n[Files]\r\n1=\r\n\r\n[Setting]\r\nSound=1\r\n\r\n");
}

// A clock reading and a time of day moved on by a long run: the ticks since the show began,
// added to the time it began at, may pass midnight many times and 2^32 milliseconds too.
TEST(TimeOfDay, ReadingsAndSumsFallWithinOneDay) {
  EXPECT_EQ(TimeOfDay(0, 0, 0), 0u);
  EXPECT_EQ(TimeOfDay(10, 10, 30), 36630000u);
  EXPECT_EQ(TimeOfDay(23, 59, 59, 999), DayMs - 1);
  EXPECT_EQ(TimeOfDay(uint64_t(TimeOfDay(23, 59, 59, 999)) + 1), 0u);
  EXPECT_EQ(TimeOfDay(uint64_t(DayMs) * 3 + 5), 5u);
  // 23:59:50 plus the most ticks a 32-bit count holds: 49 days and 17:02:47.295 later.
  EXPECT_EQ(TimeOfDay(uint64_t(TimeOfDay(23, 59, 50)) + 0xFFFFFFFFu), TimeOfDay(17, 2, 37, 295));
}
