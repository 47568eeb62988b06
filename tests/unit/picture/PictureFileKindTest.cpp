// Which kind of picture a file is, for each who asks (the configuration interface, the show,
// the tool's pack), and a picture file loaded as an image.
#include <gtest/gtest.h>

#include <string>

#include "../support/PictureTestUtil.h"
#include "../support/TestScratch.h"
#include "core/Error.h"
#include "picture/PictureFile.h"
#include "picture/PictureFormat.h"
#include "platform/Files.h"
#include "platform/System.h"

using namespace PictureTest;

// The rules side by side: the interface's kind, the show's plain picture by name, pack's
// picture list. They differ on ".JPEG", on other extensions and where a dot belongs to a
// folder.
TEST(PictureFileKind, EachRuleByTheBareNamesExtension) {
  using K = TPictureFileKind;
  struct {
    const char* Path;
    const char* Extension;
    K Kind;
    bool ShowPlain, Packed;
  } cases[] = {
      {"C:\\Temp\\a.QvP", ".QVP", K::Living, false, true},
      {"/t/lake.qvp", ".QVP", K::Living, false, true},
      {"b.jpg", ".JPG", K::Plain, true, true},
      {"/t/B.JPG", ".JPG", K::Plain, true, true},
      {"c.Gif", ".GIF", K::Plain, true, true},
      {"d.bmp", ".BMP", K::Plain, true, true},
      {"sunset.jpeg", ".JPEG", K::None, false, true},
      {"map.png", ".PNG", K::None, false, false},
      {"notes.txt", ".TXT", K::None, false, false},
      {"noext", "", K::None, false, false},
      {"C:\\My.Pictures\\e", "", K::None, false, false},
      {"/t/dir.jpg/f.qvp", ".QVP", K::Living, false, true},
      {"C:dir.gif:x", "", K::None, false, false},
      {".qvp", ".QVP", K::Living, false, true},
      {"a.tar.gif", ".GIF", K::Plain, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureExtension(c.Path), c.Extension) << c.Path;
    EXPECT_EQ(PictureFileKindOf(c.Path), c.Kind) << c.Path;
    EXPECT_EQ(IsPlainPictureFile(c.Path), c.ShowPlain) << c.Path;
    EXPECT_EQ(IsPictureFileName(c.Path), c.Packed) << c.Path;
  }
}

TEST(PictureFileKind, LoadedAsAnImageByItsKind) {
  TTempFile living("lake.qvp"), plain("still.bmp"), other("notes.txt"), broken("bad.qvp"),
      badPlain("bad.gif");
  TPictureContent content = SampleContent();
  content.PictureImage = Image(16, 12, Color32(200, 10, 20));
  living.Write(EncodePicture(content));
  plain.Write(Image(5, 3, Color32(1, 2, 3)));
  other.Write(Image(5, 3));
  broken.Write("QV060697 and no more");
  badPlain.Write("text");

  // A living picture gives its full picture, not its preview.
  const TBitmap32 still = LoadPictureFile(living.Path);
  EXPECT_EQ(still.Width(), 16);
  EXPECT_EQ(still.Height(), 12);
  EXPECT_EQ(still.Pixel(3, 4) & 0xFFFFFF, Color32(200, 10, 20) & 0xFFFFFF);
  const TBitmap32 photo = LoadPictureFile(plain.Path);
  EXPECT_EQ(photo, TBitmap32(5, 3, Color32(1, 2, 3)));

  // A file of neither kind, though it decodes, is refused by its extension.
  try {
    LoadPictureFile(other.Path);
    ADD_FAILURE() << "notes.txt loaded";
  } catch (const EError& e) {
    EXPECT_EQ(e.Message(), "Unknown picture file extension (.txt)");
  }
  // Files of a kind that do not load give the loader's message.
  for (const std::string& path : {broken.Path, badPlain.Path}) {
    try {
      LoadPictureFile(path);
      ADD_FAILURE() << path << " loaded";
    } catch (const EError& e) {
      EXPECT_FALSE(e.Message().empty()) << path;
    }
  }
}

TEST(PlayerPictureKind, APhotoNamedForALivingPictureIsShownPlain) {
  const std::string dir = Platform::TempPath() + TestScratchName("lagoon-kind-");
  ASSERT_TRUE(Platform::CreateDir(dir));
  const std::string d = dir + Platform::PathDelimiter();
  struct {
    const char* Name;
    std::string Data;
    bool Plain;
  } cases[] = {
      {"sunset.jpeg", std::string("\xFF\xD8\xFF\xE0", 4) + "rest", true},
      {"map.png", "\x89PNG\r\n\x1A\n....", true},
      {"old.bmp2", "BM......", true},
      {"anim.gif89", "GIF89a....", true},
      {"lake.qvp", std::string(PictureMagic) + "\xFF\xD8 the rest", false},
      {"lake.jpeg", std::string(PictureMagic), false},
      {"notes.jpeg", "text", false},
      {"empty.png", "", false},
      {"any.jpg", "text", true},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Platform::WriteWholeFile(d + c.Name, c.Data));
    EXPECT_EQ(ShowsAsPlainPicture(d + c.Name), c.Plain) << c.Name;
  }
  EXPECT_FALSE(ShowsAsPlainPicture(d + "missing.png"));
  for (const auto& c : cases) Platform::DeleteFile(d + c.Name);
  Platform::RemoveDir(dir);
}
