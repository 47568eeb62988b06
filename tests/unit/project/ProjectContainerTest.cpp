/*
 * Tests how files are packed behind a player and taken out again. A container is a 13-byte marker,
 * a 32-bit count and, for each entry, a 32-bit size and its bytes. The tests build such files with
 * MakeContainer or by hand, let FindContainer, MeasureContainer and ExtractEntries work on them in
 * a scratch folder, and compare the results. The rest covers which names may be unpacked and where
 * a run unpacks: SetRunStart gives the tick and the stem, then TempFolder picks the folder and
 * settles RunNumber, so they are called in that order.
 */
#include <gtest/gtest.h>

#include "../support/ProjectTestSupport.h"
#include "core/Error.h"
#include "core/Text.h"
#include "project/Container.h"
#include "project/TempFolder.h"
#include "project/Unpack.h"

using namespace ProjectTest;

namespace {
// Holds the shifted bytes, so a file with the plain spelling does not match it.
const std::string Marker = Stored("{QVRESROURCE}");

class Container : public TScratch {};
} // namespace

// Fixes the layout byte for byte: the marker, count 2, size 2, "ab" and size 0. An empty entry
// still takes four bytes for its size.
TEST(ContainerMarker, StoredFormIsEveryByteIncreasedByOne) {
  EXPECT_EQ(MakeContainer({}).substr(0, 13), "|RWSFTSPVSDF~");
  EXPECT_EQ(MakeContainer({"ab", ""}), "|RWSFTSPVSDF~" + Int32(2) + Int32(2) + "ab" + Int32(0));
}

// The block cases are built around 1001 bytes: 988 + 13 = 1001 ends the marker at the edge, 995 +
// 13 = 1008 lets it straddle the edge, and 1001 + 13 = 1014 starts it just after. A match in
// progress has to survive from one read to the next.
TEST_F(Container, FindsTheFirstStoredMarkerAndReadsItsCount) {
  // The count is reported as it stands, 1234, although only four more bytes follow it.
  const std::string tail = Int32(1234) + "rest";
  struct {
    const char* what;
    std::string file;
    bool found;
    int64_t position; // of the end of the marker that is found
  } cases[] = {
      {"plain marker only", "player {QVRESROURCE} bytes" + tail, false, 0},
      {"at the start", Marker + tail, true, 13},
      // A partial match broken by another byte, then the whole marker.
      {"broken partial", Stored("{QVRES") + "x" + Marker + tail, true, 7 + 13},
      // A partial match directly followed by the marker: its "{" breaks the match and is lost.
      {"partial, then marker", Stored("{QV") + Marker + tail, false, 0},
      // The second "{" breaks the match begun by the first and is not compared again, so the
      // marker that follows it is missed.
      {"stored { before the marker", Stored("{") + Marker + tail, false, 0},
      {"marker spanning two blocks", std::string(995, 'p') + Marker + tail, true, 995 + 13},
      {"marker ending a block", std::string(988, 'p') + Marker + tail, true, 1001},
      {"marker starting the second block", std::string(1001, 'p') + Marker + tail, true, 1014},
  };
  for (const auto& c : cases) {
    Write("f.bin", c.file);
    TContainerInfo info = FindContainer(Path("f.bin"));
    EXPECT_EQ(info.Found, c.found) << c.what;
    if (c.found) {
      EXPECT_EQ(info.Position, c.position) << c.what;
      EXPECT_EQ(info.Count, 1234) << c.what;
    }
  }
}

TEST_F(Container, MissedMarkerIsFoundAtItsNextOccurrence) {
  // The leading stored "{" spoils the first marker, so its count of 7 is passed over and the
  // search goes on to the second.
  Write("f.bin", Stored("{") + Marker + Int32(7) + "xx" + Marker + Int32(9));
  TContainerInfo info = FindContainer(Path("f.bin"));
  ASSERT_TRUE(info.Found);
  // This is 33, the offset at which the count 9 begins.
  EXPECT_EQ(info.Position, 1 + 13 + 4 + 2 + 13);
  EXPECT_EQ(info.Count, 9);
}

TEST_F(Container, MarkerAtTheEndHasCountZero) {
  // One byte stands where four should hold the count. The partial number is dropped, giving 0 and
  // not 5, while the marker still counts as found.
  Write("f.bin", "abc" + Marker + "\x05");
  TContainerInfo info = FindContainer(Path("f.bin"));
  EXPECT_TRUE(info.Found);
  EXPECT_EQ(info.Count, 0);
  EXPECT_FALSE(FindContainer(Path("missing.bin")).Found);
}

TEST_F(Container, ExtractsEntriesOfEverySize) {
  std::vector<std::string> entries;
  // Sizes just below, at and just above 1001, and twice that, show bytes lost or repeated at a
  // block edge.
  for (size_t size : {0, 1, 1000, 1001, 1002, 2002, 5000}) {
    std::string e;
    // The start letter depends on the size, so the non-empty entries here begin with different
    // letters and swapped or shifted data shows.
    for (size_t i = 0; i < size; ++i) e += char('a' + (i * 7 + size) % 26);
    entries.push_back(e);
  }
  // The marker takes bytes 3000 to 3012 and so straddles the block edge at 3003.
  Write("f.bin", std::string(3000, 'P') + MakeContainer(entries));
  std::vector<std::string> targets;
  for (size_t i = 0; i < entries.size(); ++i) {
    targets.push_back(Path("t" + std::to_string(i)));
    // An existing file is emptied first.
    Write("t" + std::to_string(i), std::string(6000, '#'));
  }
  // The old contents are longer than the largest entry (6000 against 5000 bytes), so a target that
  // was not emptied would keep a tail of '#'.
  ExtractEntries(Path("f.bin"), targets);
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(ReadFile(targets[i]), entries[i]) << i;
}

// Entries and targets are matched by position, and the smaller of the count and the number of
// targets decides how many files are written.
TEST_F(Container, CountAndTargetsBoundWhatIsUnpacked) {
  Write("f.bin", MakeContainer({"one", "two", "three"}));
  ExtractEntries(Path("f.bin"), {Path("a"), Path("b")});
  EXPECT_EQ(ReadFile(Path("a")), "one");
  EXPECT_EQ(ReadFile(Path("b")), "two");

  // More targets than entries: the ones after the count are not created.
  ExtractEntries(Path("f.bin"), {Path("c"), Path("d"), Path("e"), Path("f")});
  EXPECT_EQ(ReadFile(Path("e")), "three");
  EXPECT_FALSE(Platform::FileExists(Path("f")));

  // Counts of zero and below unpack nothing, even though a well-formed entry of three bytes
  // follows.
  for (int32_t count : {0, -1, INT32_MIN}) {
    Write("n.bin", "xx" + Marker + Int32(count) + Int32(3) + "abc");
    ExtractEntries(Path("n.bin"), {Path("n1")});
    EXPECT_FALSE(Platform::FileExists(Path("n1"))) << count;
  }
  // No marker: nothing is unpacked.
  Write("plain.bin", "no container here");
  ExtractEntries(Path("plain.bin"), {Path("p1")});
  EXPECT_FALSE(Platform::FileExists(Path("p1")));
}

TEST_F(Container, ContainerCutShortGivesShorterAndEmptyFiles) {
  // A count of 4 and a second entry that claims more than the file holds.
  Write("f.bin", Marker + Int32(4) + Int32(2) + "ok" + Int32(1000000) + "short");
  // The second entry asks for 1000000 bytes and gets the 5 that are there. Nothing is left for the
  // third and fourth, but the count covers them, so their files are created and stay empty.
  ExtractEntries(Path("f.bin"), {Path("a"), Path("b"), Path("c"), Path("d")});
  EXPECT_EQ(ReadFile(Path("a")), "ok");
  EXPECT_EQ(ReadFile(Path("b")), "short");
  for (const char* name : {"c", "d"}) {
    EXPECT_TRUE(Platform::FileExists(Path(name))) << name;
    EXPECT_EQ(ReadFile(Path(name)), "") << name;
  }
}

// Such a size is negative as a signed 32-bit number. It is not taken as a huge length, so "BBBB"
// does not reach b, and the reader does not pick up again at the well-formed entry "C" behind it.
TEST_F(Container, SizeWithTopBitSetEndsTheContainer) {
  for (int32_t bad : {int32_t(0x80000000u), -1, int32_t(0xFFFFFF00u)}) {
    Write("f.bin", Marker + Int32(3) + Int32(1) + "A" + Int32(bad) + "BBBB" + Int32(1) + "C");
    ExtractEntries(Path("f.bin"), {Path("a"), Path("b"), Path("c")});
    EXPECT_EQ(ReadFile(Path("a")), "A");
    EXPECT_TRUE(Platform::FileExists(Path("b")));
    EXPECT_EQ(ReadFile(Path("b")), "") << bad;
    EXPECT_TRUE(Platform::FileExists(Path("c")));
    EXPECT_EQ(ReadFile(Path("c")), "") << bad;
  }
}

TEST_F(Container, ExtentTellsHowFarTheEntriesReach) {
  const std::string player = "MZ player";
  struct {
    const char* what;
    std::string container;
    // Entries present in full before the first one that is cut or has a bad size.
    int32_t whole;
    bool cutShort, badSize;
    // Bytes lacking from the item at which the file ends, not from the whole container. A size of
    // 10 followed by "abc" lacks 10 - 3 = 7. With two of three entries absent it is 4, the next
    // size field alone, since the sizes themselves are unknown.
    int64_t missing;
  } cases[] = {
      {"whole", MakeContainer({"ab", "", "cde"}), 3, false, false, 0},
      {"trailing bytes after the last entry", MakeContainer({"ab"}) + "xyz", 1, false, false, 0},
      {"count cut", Marker + Int32(4).substr(0, 3), 0, true, false, 1},
      {"no count", Marker, 0, true, false, 4},
      {"size cut", Marker + Int32(2) + Int32(1) + "a" + Int32(5).substr(0, 2), 1, true, false, 2},
      {"data cut", Marker + Int32(2) + Int32(1) + "a" + Int32(10) + "abc", 1, true, false, 7},
      {"entries missing", Marker + Int32(3) + Int32(1) + "a", 1, true, false, 4},
      {"size with the top bit set", Marker + Int32(2) + Int32(-5) + "abcde", 0, false, true, 0},
      {"no entries", Marker + Int32(0), 0, false, false, 0},
  };
  for (const auto& c : cases) {
    Write("f.bin", player + c.container);
    TContainerExtent e = MeasureContainer(Path("f.bin"));
    EXPECT_TRUE(e.Info.Found) << c.what;
    // The size covers the player in front and trailing bytes behind, not just the entries.
    EXPECT_EQ(e.FileSize, int64_t(player.size() + c.container.size())) << c.what;
    EXPECT_EQ(e.WholeEntries, c.whole) << c.what;
    EXPECT_EQ(e.CutShort, c.cutShort) << c.what;
    EXPECT_EQ(e.BadSize, c.badSize) << c.what;
    EXPECT_EQ(e.Missing, c.missing) << c.what;
  }
  Write("plain.bin", player);
  EXPECT_FALSE(MeasureContainer(Path("plain.bin")).Info.Found);
}

// The reader still has to step over the 2500 bytes of a skipped entry to reach the size of "kept".
TEST_F(Container, EmptyTargetSkipsItsEntry) {
  Write("f.bin", MakeContainer({std::string(2500, 'x'), "kept", "", "last"}));
  ExtractEntries(Path("f.bin"), {"", Path("b"), "", Path("d")});
  EXPECT_EQ(ReadFile(Path("b")), "kept");
  EXPECT_EQ(ReadFile(Path("d")), "last");
  EXPECT_EQ(Listing(Dir), (std::vector<std::string>{"b", "d", "f.bin", "sys"}));
}

// The device check takes the part before the first dot, without trailing spaces and in either
// case, so "CON .txt" is refused and "x.CON" passes. COM and LPT need exactly one digit: "COM10"
// and "LPT" pass. Superscript 1, 2 and 3 are digits too, as the single bytes B9, B2 and B3 or with
// C2 before them in UTF-8; B4 or a lone C2 is not.
TEST(UnpackableName, RefusesNamesThatLeaveTheFolderOrNameADevice) {
  for (const char* ok : {"Ocean.qvp", "a", "COM10", "LPT", "CONSOLE.txt", "nul-ish", "..a",
                         "a..b", "x.CON", "Music.mp3", "QvC.res.bak", "COM\xB4", "LPT\xC2\xB9x",
                         "CONIN", "CLOCK", "CONOUT$$", "COM\xC2"})
    EXPECT_TRUE(IsUnpackableName(ok)) << ok;
  // Besides devices, this refuses names of only dots and spaces, separators, wildcards, control
  // characters and some fixed names such as "QvFiles.res", which the unpacking writes itself. A
  // trailing dot does not help, as Windows drops it and opens the same file.
  for (const char* bad : {"",
                          ".",
                          "..",
                          "...",
                          " ",
                          ". .",
                          "CON",
                          "con",
                          "Con.txt",
                          "PRN",
                          "AUX.dat",
                          "NUL",
                          "nul.tar.gz",
                          "COM1",
                          "com9.log",
                          "LPT1",
                          "Lpt9",
                          "CON .txt",
                          "NUL.",
                          // Windows reserves these too.
                          "COM0",
                          "lpt0.txt",
                          "COM\xB9",
                          "com\xB2.log",
                          "LPT\xB3",
                          "COM\xC2\xB9",
                          "LPT\xC2\xB2.mid",
                          "lpt\xC2\xB3",
                          "CONIN$",
                          "conout$.txt",
                          "CLOCK$",
                          "Clock$.dat",
                          "a<b",
                          "a>b",
                          "a\"b",
                          "a|b",
                          "a?b",
                          "a*b",
                          "a\tb",
                          "a\x01",
                          "a\x7f",
                          "a\\b",
                          "a/b",
                          "c:x",
                          "QvC.res",
                          "qvfilenames.RES",
                          "QvFiles.res",
                          "QvGUI.qvu",
                          "QvFinal.res",
                          "QvGUI.qvu."})
    EXPECT_FALSE(IsUnpackableName(bad)) << bad;
}

// The remainder keeps the sign, as % does in C++: 0x80000000 is -2147483648 and gives -3648, and
// 0xFFFFFFFF - 677 is -678 and stays so.
TEST(RunNumber, IsTheSignedTickModulo10000) {
  EXPECT_EQ(RunNumberOfTick(678), 678);
  EXPECT_EQ(RunNumberOfTick(12340678), 678);
  EXPECT_EQ(RunNumberOfTick(0), 0);
  EXPECT_EQ(RunNumberOfTick(0x7FFFFFFFu), 2147483647 % 10000);
  EXPECT_EQ(RunNumberOfTick(0x80000000u), -(2147483648LL % 10000));
  EXPECT_EQ(RunNumberOfTick(0xFFFFFFFFu - 677), -678);
}

// The folders go first, with either separator, so the dot in "My.Savers" does not count.
TEST(ExecutableStemOf, IsTheFileNameUpToItsFirstDot) {
  EXPECT_EQ(ExecutableStem("C:\\Windows\\Didar Aroziv.scr"), "Didar Aroziv");
  EXPECT_EQ(ExecutableStem("C:\\My.Savers\\Ocean"), "Ocean");
  EXPECT_EQ(ExecutableStem("/opt/a.b.scr"), "a");
  EXPECT_EQ(ExecutableStem(""), "");
}

// The start of the run is kept outside the fixture, so each test sets its own before it asks for
// the folder.
class RunFolder : public TScratch {
protected:
  // Asks for the folder anew, so the one the run uses at the end of the test is the one removed.
  void TearDown() override {
    RemoveUnpackedFilesFrom(TempFolder());
    TScratch::TearDown();
  }
  static std::string Expected(const std::string& stem, int number) {
    return Platform::TempPath() + stem + std::to_string(number) + Platform::PathDelimiter();
  }
};

TEST_F(RunFolder, IsTempPathStemAndRunNumber) {
  // 10678 modulo 10000 is 678.
  SetRunStart(10678, "C:\\Windows\\Didar Aroziv.scr");
  std::string t = TempFolder();
  EXPECT_EQ(t, Expected("Didar Aroziv", 678));
  EXPECT_TRUE(Platform::DirectoryExists(t));
  // The same folder for the whole run, created again when it went.
  EXPECT_EQ(TempFolder(), t);
  Platform::RemoveDir(t);
  EXPECT_EQ(TempFolder(), t);
  EXPECT_TRUE(Platform::DirectoryExists(t));
}

TEST_F(RunFolder, NegativeRunNumberKeepsItsSign) {
  // The minus sign becomes part of the folder's name, "Ocean-678".
  SetRunStart(0xFFFFFFFFu - 677, "/x/Ocean.scr");
  EXPECT_EQ(TempFolder(), Expected("Ocean", -678));
  EXPECT_EQ(RunNumber(), -678);
}

// The search steps up from 42. The folders 42 and 43 are taken, and the plain file 44 blocks its
// name as well, so 45 is the first free one.
TEST_F(RunFolder, FolderOfAnotherRunIsNeverShared) {
  std::string stem = "Shared";
  ASSERT_TRUE(Platform::CreateDir(Platform::TempPath() + stem + "42"));
  ASSERT_TRUE(Platform::CreateDir(Platform::TempPath() + stem + "43"));
  Platform::WriteWholeFile(Platform::TempPath() + stem + "44", "a file, not a folder");
  SetRunStart(42, "/x/Shared.scr");
  EXPECT_EQ(TempFolder(), Expected(stem, 45));
  // This is the number settled on, not the 42 that came from the tick.
  EXPECT_EQ(RunNumber(), 45);
  // TearDown removes just the run's own folder, so the obstacles are cleared here.
  for (int n : {42, 43}) Platform::RemoveDir(Platform::TempPath() + stem + std::to_string(n));
  Platform::DeleteFile(Platform::TempPath() + stem + "44");
}

class LongPath : public TScratch {};

TEST_F(LongPath, ExistingFilesOnly) {
  Write("Long File Name.scr", "x");
  std::string full = Platform::LongPathName(Path("Long File Name.scr"));
  EXPECT_TRUE(full.ends_with(std::string(1, Platform::PathDelimiter()) + "Long File Name.scr"))
      << full;
  EXPECT_TRUE(Platform::FileExists(full));
  // An empty result stands for failure. Wildcards must not be expanded, although both patterns
  // would match the file written above.
  for (std::string bad : {Path("missing.scr"), Path("Long*.scr"), Path("Long File Name.sc?"),
                          std::string("\\\\server\\share\\a.scr"), std::string()})
    EXPECT_EQ(Platform::LongPathName(bad), "") << bad;
#ifdef _WIN32
  // Every component comes back as the directory spells it.
  EXPECT_EQ(Platform::LongPathName(Path("LONG FILE NAME.SCR")), full);
  EXPECT_EQ(full.substr(1, 1), ":");
#else
  // "sys/.." leads back to Dir, so the result has to name the same file without the detour.
  std::string dotted = Dir + "sys/../Long File Name.scr";
  EXPECT_EQ(Platform::LongPathName(dotted), full);
  EXPECT_EQ(full.front(), '/');
#endif
}

// A container of many entries is written by two threads, each half on its own: the files are
// those one reader makes, whether the container is whole, is cut short in the second half or
// ends at a bad size in the first; of two failing targets the first in the container's order
// is the one reported.
TEST_F(Container, ManyEntriesAreWrittenInHalvesAsInOneRun) {
  // Halves of 350 entries: 40 and 100 fall in the first, 500, 650 and 699 in the second.
  const size_t count = 700;
  std::vector<std::string> entries;
  std::string data;
  for (size_t i = 0; i < count; ++i) {
    // One entry past the reader's block, in the second half, that a writer has to cross.
    const size_t size = i == 500 ? (size_t(1) << 20) + 3000 : (i * 37) % 300;
    entries.push_back(std::string(size, char('a' + i % 26)));
  }
  struct {
    const char* what;
    std::string container;
    size_t whole; // entries written in full
    size_t shortOne; // the entry cut short (count when none), and the bytes it keeps
    // Entry 699 has 699 * 37 % 300 = 63 bytes. Cutting 20 off the file leaves it 43 and touches no
    // other entry.
    size_t kept;
  } cases[] = {
      {"whole", MakeContainer(entries), count, count, 0},
      {"cut short", MakeContainer(entries).substr(0, MakeContainer(entries).size() - 20), 699,
       699, entries[699].size() - 20},
  };
  // The second round writes over the files of the first, so entry 699 has to shrink from 63 bytes
  // to 43.
  for (const auto& c : cases) {
    Write("f.bin", "MZ" + c.container);
    std::vector<std::string> targets;
    // Skipped entries fall in both halves, but 500 and 699 are not among them, so the long entry
    // and the cut one stay checked.
    for (size_t i = 0; i < count; ++i)
      targets.push_back(i % 5 == 3 ? std::string() : Path("t" + std::to_string(i)));
    ExtractEntries(Path("f.bin"), targets);
    for (size_t i = 0; i < count; ++i) {
      if (targets[i].empty()) {
        EXPECT_FALSE(Platform::FileExists(Path("t" + std::to_string(i)))) << c.what << " " << i;
        continue;
      }
      const std::string want = i < c.whole ? entries[i]
                               : i == c.shortOne ? entries[i].substr(0, c.kept)
                                                 : std::string();
      ASSERT_EQ(ReadFile(targets[i]), want) << c.what << " " << i;
    }
  }

  // A size with its top bit set in the first half: every later entry comes out empty.
  std::string bad = Marker + Int32(int32_t(count));
  // Entry 100 claims size -1 but keeps its bytes. The entries after it are well formed and must
  // still come out empty, including those in the half that does not contain the bad size.
  for (size_t i = 0; i < count; ++i)
    bad += Int32(i == 100 ? -1 : int32_t(entries[i].size())) + entries[i];
  Write("f.bin", bad);
  std::vector<std::string> targets;
  for (size_t i = 0; i < count; ++i) targets.push_back(Path("b" + std::to_string(i)));
  ExtractEntries(Path("f.bin"), targets);
  for (size_t i = 0; i < count; ++i)
    ASSERT_EQ(ReadFile(targets[i]), i < 100 ? entries[i] : std::string()) << i;

  // Targets that cannot be created in both halves.
  targets[650] = Path("missing-folder/x650");
  // Whichever thread fails first in time, the error has to name x40, so the report does not depend
  // on scheduling.
  targets[40] = Path("missing-folder/x40");
  try {
    ExtractEntries(Path("f.bin"), targets);
    ADD_FAILURE() << "no error";
  } catch (const EWriteError& e) {
    EXPECT_NE(std::string(e.what()).find("x40"), std::string::npos) << e.what();
  }
}
