// How the show takes a file: by its name, and by its first bytes when the name says living
// picture but the file is a photograph.
#include <gtest/gtest.h>

#include <string>

#include "../support/TestScratch.h"
#include "picture/PictureFormat.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "player/PictureSequence.h"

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
