/*
 * Checks how an encoded picture is read back, whole, cut short, or with chosen bytes overwritten.
 * Most tests encode the sample content, write it to a temporary file and load it through
 * TFileLoader, which throws EError on failure, or through TProject, whose Load returns false and
 * leaves the message in LastError. Tests that damage one place take its offset from the element
 * ends that the encoder reports. The last test also runs the animation engine on whatever still
 * loads.
 */
#include <gtest/gtest.h>

#include "../support/PictureTestUtil.h"
#include "core/Error.h"
#include "picture/AnimEngine.h"
#include "picture/FileLoader.h"
#include "picture/Project.h"
#include "overlays/Overlays.h"

using namespace PictureTest;

namespace {
// Overwrites four bytes in place, lowest byte first, so offsets taken from the layout earlier stay
// valid. The cast to unsigned keeps the shifts well defined for negatives: -5 is written as FB FF
// FF FF. The string must already hold at + 4 bytes.
void PutInt(std::string& bytes, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char(uint32_t(v) >> (8 * i));
}

// Gives the message of the EError that a full read throws, or an empty string when the read
// succeeds. Comparing with an expected text therefore also fails if a bad file is accepted.
std::string ReadError(const std::string& path) {
  try {
    TFileLoader loader;
    loader.ReadFull(path);
  } catch (const EError& e) {
    return e.Message();
  }
  return "";
}

// Offsets of elements in the encoded sample, by element number counted from 1.
struct TLayout {
  std::string Bytes;
  std::vector<size_t> Ends;
  // Offset just past the element, which is also the file size that keeps elements 1 to `element`
  // whole.
  size_t End(int element) const { return Ends[size_t(element - 1)]; }
  // Elements lie back to back, so one starts where the previous one ends; the first has no
  // predecessor and starts at 0.
  size_t Start(int element) const { return element == 1 ? 0 : End(element - 1); }
};

TLayout Encode(const TPictureContent& c) {
  TLayout l;
  l.Bytes = EncodePicture(c, &l.Ends);
  return l;
}
} // namespace

TEST(PictureFile, ReadsEveryElement) {
  TPictureContent c = SampleContent();
  TTempFile file("full.qvp");
  TFileLoader loader;
  loader.ReadFull(file.Write(EncodePicture(c)));
  EXPECT_EQ(loader.Title, c.Title);
  EXPECT_EQ(loader.Description, c.Description);
  for (int i = 0; i < WaveSlots; ++i) EXPECT_EQ(loader.Waves()[size_t(i)], c.Waves[size_t(i)]) << i;
  EXPECT_EQ(loader.AreaMapRuns(), c.AreaMap);
  EXPECT_EQ(loader.Weather(), c.Weather);
  EXPECT_EQ(loader.Sounds()[1].FileName(), "gull.wav");
  EXPECT_EQ(loader.Sounds()[1].MaxInterval, 20);
  EXPECT_TRUE(loader.Sounds()[2].Empty());
  EXPECT_EQ(loader.ObjectText, c.ObjectText);
  EXPECT_EQ(loader.BuildText, c.BuildText);
  TBitmap32 picture, preview;
  loader.CopyPicture(picture);
  loader.CopyPreview(preview);
  EXPECT_EQ(picture.Width(), 16);
  EXPECT_EQ(picture.Height(), 12);
  EXPECT_EQ(preview.Width(), 8);
  EXPECT_EQ(preview.Height(), 6);
}

TEST(PictureFile, WrongMagicIsAnIncorrectProjectFile) {
  for (const char* magic : {"qv060697", "QV060698", "GIF89a.."}) {
    std::string bytes = EncodePicture(SampleContent());
    // The replacements are eight bytes long like the magic itself, so nothing after them shifts
    // and the magic alone is wrong. The first one differs only in case.
    bytes.replace(0, 8, magic);
    TTempFile file("magic.qvp");
    file.Write(bytes);
    EXPECT_EQ(ReadError(file.Path), "Incorrect Project File!") << magic;
    TFileLoader header;
    EXPECT_THROW(header.ReadHeader(file.Path), EError);
  }
  TTempFile empty("empty.qvp");
  EXPECT_EQ(ReadError(empty.Write("")), "Incorrect Project File!");
}

TEST(PictureFile, HeaderReadsOnlyUpToThePreview) {
  TLayout l = Encode(SampleContent());
  TTempFile file("header.qvp");
  // Keeps the magic, title, description and preview, and nothing after them. The header read must
  // succeed on this, while the full read of the same file below must fail.
  file.Write(l.Bytes.substr(0, l.End(4)));
  TFileLoader loader;
  loader.ReadHeader(file.Path);
  EXPECT_EQ(loader.Title, "Lake at dusk");
  TBitmap32 preview;
  loader.CopyPreview(preview);
  EXPECT_EQ(preview.Width(), 8);
  EXPECT_THROW(loader.ReadFull(file.Path), EError);
}

// Cutting the file at the end of each element and one byte into the next: up to the weather
// record every cut is an error; in the tail every complete element is kept and the rest keeps
// its initial value.
TEST(PictureFile, CutsAtEveryElement) {
  TPictureContent c = SampleContent();
  TLayout l = Encode(c);
  // An assertion that stops the test, because the element numbers used below hold only for this
  // layout.
  ASSERT_EQ(l.Ends.size(), 18u); // 10 elements, 4 tail elements, 4 extra wave records
  EXPECT_EQ(l.Ends.back(), l.Bytes.size());
  for (size_t cut = 0; cut < l.Ends.size(); ++cut) {
    for (size_t extra : {size_t(0), size_t(1)}) {
      size_t size = l.Ends[cut] + extra;
      // Only the last element with one extra byte gets here, as there is no next element to cut
      // into.
      if (size > l.Bytes.size()) continue;
      SCOPED_TRACE("cut after element " + std::to_string(cut + 1) + " + " + std::to_string(extra));
      TTempFile file("cut.qvp");
      file.Write(l.Bytes.substr(0, size));
      TFileLoader loader;
      // `cut` counts from 0, so cut + 1 elements are whole. The weather record is the tenth; with
      // nine whole elements and one byte of it the load must still throw.
      if (cut + 1 < 10) {
        EXPECT_THROW(loader.ReadFull(file.Path), EError);
        continue;
      }
      ASSERT_NO_THROW(loader.ReadFull(file.Path));
      const int complete = int(cut) + 1; // elements wholly in the file
      EXPECT_EQ(loader.Weather(), c.Weather);
      EXPECT_EQ(loader.Sounds()[0].FileName(), complete >= 11 ? "waves.wav" : "");
      EXPECT_EQ(loader.ObjectText, complete >= 12 ? c.ObjectText : "");
      EXPECT_EQ(loader.BuildText, complete >= 13 ? c.BuildText : "");
      for (int w = 4; w < WaveSlots; ++w) {
        // Element 14 is the count of extra waves, so wave 4 is element 15 and wave 7 is element
        // 18. With 16 complete elements, waves 4 and 5 are read and 6 and 7 keep their defaults.
        bool read = complete >= 15 + (w - 4);
        EXPECT_EQ(loader.Waves()[size_t(w)], read ? c.Waves[size_t(w)] : TWaveParam::Defaults())
            << "wave " << w;
      }
    }
  }
}

TEST(PictureFile, MissingTailLeavesDefaults) {
  TPictureContent c = SampleContent();
  // Leaves out what follows the weather record. The load must still succeed, and the values
  // checked below are the project's own defaults.
  c.HasTail = false;
  TTempFile file("notail.qvp");
  TProject project;
  ASSERT_TRUE(project.Load(file.Write(EncodePicture(c))));
  EXPECT_EQ(project.SoundCount(), 0);
  EXPECT_EQ(project.Objects.Text(), "");
  EXPECT_TRUE(project.ExtraInfo.BuildExe.Sound);
  EXPECT_FALSE(project.ExtraInfo.BuildScr.Music);
  for (int w = 4; w < WaveSlots; ++w) EXPECT_EQ(project.Waves[size_t(w)], TWaveParam::Defaults());
}

TEST(PictureFile, ExtraWaveCountReadsAtMostFourRecords) {
  TPictureContent c = SampleContent();
  TLayout l = Encode(c);
  // Six records announced: 4..7 are read, the two after them are ignored.
  std::string bytes = l.Bytes;
  // The two records appended below make the file really hold six, so the limit of four is what
  // stops the reading, not the end of the file.
  PutInt(bytes, l.Start(14), 6);
  TWaveParam junk = Wave(99, 0);
  uint8_t record[TWaveParam::Size];
  junk.ToBytes(record);
  bytes.append(reinterpret_cast<char*>(record), sizeof record);
  bytes.append(reinterpret_cast<char*>(record), sizeof record);
  TTempFile file("extra.qvp");
  TFileLoader loader;
  loader.ReadFull(file.Write(bytes));
  for (int w = 4; w < WaveSlots; ++w) EXPECT_EQ(loader.Waves()[size_t(w)], c.Waves[size_t(w)]);

  // Zero and negative counts read no extra wave, even though the records are there. A count of 2
  // reads waves 4 and 5 and leaves 6 and 7 at their defaults.
  for (int32_t count : {0, -3, 2}) {
    std::string b = l.Bytes;
    PutInt(b, l.Start(14), count);
    TFileLoader other;
    other.ReadFull(file.Write(b));
    for (int w = 4; w < WaveSlots; ++w)
      EXPECT_EQ(other.Waves()[size_t(w)],
                w - 4 < count ? c.Waves[size_t(w)] : TWaveParam::Defaults())
          << count << " " << w;
  }
}

TEST(PictureFile, BaseWaveCountIsIgnored) {
  TPictureContent c = SampleContent();
  // The sample's wave records stay as they are and only the stored count is wrong. The area map is
  // compared too, since a reader that believed 99 would lose its place in the file.
  c.BaseWaveCount = 99;
  TTempFile file("base.qvp");
  TFileLoader loader;
  loader.ReadFull(file.Write(EncodePicture(c)));
  EXPECT_EQ(loader.Waves()[3], c.Waves[3]);
  EXPECT_EQ(loader.AreaMapRuns(), c.AreaMap);
}

TEST(PictureFile, CycleBelowOneBecomesTheDefault) {
  TPictureContent c = SampleContent();
  c.Waves[0].Cycle = 0;
  c.Waves[3].Cycle = -20;
  // Wave 5 comes from the extra records in the tail, so the rule is checked for both groups of
  // waves. The 1 below is the lowest cycle that is kept.
  c.Waves[5].Cycle = -1;
  c.Waves[1].Cycle = 1;
  TTempFile file("cycle.qvp");
  TFileLoader loader;
  loader.ReadFull(file.Write(EncodePicture(c)));
  EXPECT_EQ(loader.Waves()[0].Cycle, 360);
  EXPECT_EQ(loader.Waves()[3].Cycle, 360);
  EXPECT_EQ(loader.Waves()[5].Cycle, 360);
  EXPECT_EQ(loader.Waves()[1].Cycle, 1);
}

// Counts and sizes that the file cannot hold, or that no picture has, are refused with a
// message before anything is allocated.
TEST(PictureFile, BadCountsAndSizesAreRefused) {
  // One layout serves all the cases; each patches its own copy of the bytes, so damage does not
  // add up.
  TLayout l = Encode(SampleContent());
  struct {
    const char* name;
    size_t at;
    int32_t value;
    const char* message;
  } cases[] = {
      {"title", l.Start(2), 0x7FFFFFFF, "Bad title size 2147483647"},
      {"title negative", l.Start(2), -1, "Bad title size -1"},
      {"description", l.Start(3), 1 << 30, "Bad description size"},
      {"preview", l.Start(4), 0x7FFFFFF0, "Bad preview image size"},
      {"area map", l.Start(7), 0x40000000, "Bad area map size"},
      {"area map negative", l.Start(7), -5, "Bad area map size -5"},
      {"area width", l.Start(7) + 4, 100000, "Unsupported area map size 100000x12"},
      {"area pixels", l.Start(7) + 8, 16000, "Unsupported area map size 16000x16000"},
      {"picture", l.Start(8), 0x10000000, "Bad picture image size"},
      {"sound name", l.Start(9), 5000, "Bad sound name size 5000"},
  };
  for (const auto& c : cases) {
    std::string bytes = l.Bytes;
    PutInt(bytes, c.at, c.value);
    // The width lies four bytes before the height, and the expected message needs both sides at
    // 16000.
    if (std::string(c.name) == "area pixels") PutInt(bytes, c.at - 4, 16000);
    TTempFile file("bad.qvp");
    std::string message = ReadError(file.Write(bytes));
    EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    TProject project;
    EXPECT_FALSE(project.Load(file.Path)) << c.name;
    // Load must report by return value and LastError the same text that the loader throws for this
    // file.
    EXPECT_EQ(project.LastError, message);
  }
}

TEST(PictureFile, ImagesClaimingAHugeSizeAreRefusedBeforeDecoding) {
  TPictureContent c = SampleContent();
  c.PictureImage = JpegHeader(60000, 60000);
  TTempFile file("huge.qvp");
  EXPECT_EQ(ReadError(file.Write(EncodePicture(c))), "Unsupported picture image size 60000x60000");
  // A JPEG whose frame header lies behind bytes that libjpeg steps over, and a PNG preview.
  c.PictureImage = "\xFF\xD8junk\xFF\xFF" + JpegHeader(9000, 9000).substr(2);
  EXPECT_EQ(ReadError(file.Write(EncodePicture(c))), "Unsupported picture image size 9000x9000");
  // A PNG signature and an IHDR chunk without any image data, so the size can come only from the
  // header. The side bytes 0, 0, 64, 0 are big-endian: 64 * 256 = 16384.
  const unsigned char png[] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H',
                               'D',  'R', 0,   0,   64, 0, 0, 0, 64, 0, 8, 6, 0, 0, 0};
  c = SampleContent();
  // The length is passed because the header contains zero bytes, at which a plain C string would
  // end.
  c.PreviewImage.assign(reinterpret_cast<const char*>(png), sizeof png);
  EXPECT_EQ(ReadError(file.Write(EncodePicture(c))), "Unsupported preview image size 16384x16384");

  TPictureContent d = SampleContent();
  d.PreviewImage = "not a picture at all";
  EXPECT_NE(ReadError(file.Write(EncodePicture(d))).find("Bad preview image"), std::string::npos);
}

TEST(PictureFile, MissingFileIsAnError) {
  TFileLoader loader;
  EXPECT_THROW(loader.ReadFull(Platform::TempPath() + "lagoon-no-such-file.qvp"), EError);
}

// Damaged files: bytes changed at random places (counts, sizes, runs, image data) and cuts.
// Every load either succeeds or fails with a message, and a picture that loads animates.
TEST(PictureFile, DamagedFilesFailCleanlyOrAnimate) {
  TPictureContent c = SampleContent();
  // Runs are written as cells times ten plus a value: 960 is six rows of 16 cells with 0, while
  // 481 and 482 are three rows each with 1 and 2, filling 16x12. The 7 between them is a run of no
  // cells.
  c.AreaMap = {16, 12, 16 * 6 * 10, 16 * 3 * 10 + 1, 7, 16 * 3 * 10 + 2};
  const std::string good = EncodePicture(c);
  uint32_t seed = 12345;
  // A fixed-seed generator with wrapping 32-bit arithmetic, so a failing round repeats on any
  // platform. The low eight bits are dropped because they repeat with short periods. The result is
  // 0 to n - 1, and n must not be 0.
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  TTempFile file("damaged.qvp");
  int loaded = 0;
  for (int round = 0; round < 300; ++round) {
    std::string bytes = good;
    for (uint32_t k = 0, flips = 1 + next(6); k < flips; ++k) {
      const size_t at = next(uint32_t(bytes.size()));
      // About a quarter of the changes write 0xFF, which turns counts huge or negative and
      // resembles a JPEG marker.
      bytes[at] = next(4) == 0 ? char(0xFF) : char(next(256));
    }
    // About one round in three is also cut, to anything from an empty file to one byte short.
    if (next(3) == 0) bytes.resize(next(uint32_t(bytes.size())));
    // Declared before the engine, which gets a pointer to it, so the project is destroyed after
    // the engine.
    TProject p;
    if (!p.Load(file.Write(bytes))) {
      EXPECT_FALSE(p.LastError.empty());
      continue;
    }
    ++loaded;
    TAnimEngine engine(StandardOverlays());
    engine.Start(&p, TEngineOptions(), 1);
    engine.Step(33);
    EXPECT_EQ(engine.GetOutput().Width(), p.Picture.Width());
  }
  // Without this the test would pass even if every damaged file were refused and the engine never
  // ran.
  EXPECT_GT(loaded, 0);
}
