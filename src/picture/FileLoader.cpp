/*
 * Reads the file strictly front to back, since each element starts where the one before it ended:
 * magic, texts and preview, then waves, area map, picture, legacy sound name, weather and the
 * optional tail. A header read stops after the preview. Errors before the tail reach the caller as
 * exceptions, while those within it only end the reading.
 */
#include "picture/FileLoader.h"

#include <cstring>

#include "core/Error.h"
#include "core/ImageHeader.h"
#include "picture/MyStream.h"
#include "platform/Codec.h"

namespace {
void ReadImage(TMyStream& stream, std::string& buffer, TBitmap32& image, const char* what) {
  stream.ReadIntoMemory(buffer, stream.ReadCount(what));
  int64_t width = 0, height = 0;
  // The size in the header is checked first, so that an oversized image is refused before it is
  // decoded; the check after decoding also covers data whose header gave no size.
  if (ReadImageHeaderSize(buffer.data(), buffer.size(), width, height))
    CheckPictureSize(width, height, what);
  std::string error;
  if (!Platform::DecodeImage(buffer.data(), buffer.size(), image, error))
    throw EError(std::string("Bad ") + what + ": " + error);
  CheckPictureSize(image.Width(), image.Height(), what);
  buffer.clear();
}

void ReadMagicTitleAndPreview(TMyStream& stream, TFileLoader& loader, TBitmap32& preview,
                              std::string& buffer) {
  if (stream.Remaining() < 8 || stream.ReadMagic(8) != PictureMagic)
    throw EError("Incorrect Project File!");
  loader.Title = stream.ReadText("title");
  loader.Description = stream.ReadText("description");
  ReadImage(stream, buffer, preview, "preview image");
}
} // namespace

TFileLoader::TFileLoader() {
  FWaves.fill(TWaveParam::Defaults());
}

void TFileLoader::ReadHeader(const std::string& path) {
  TMyStream stream(path);
  std::string buffer;
  ReadMagicTitleAndPreview(stream, *this, FPreview, buffer);
}

void TFileLoader::ReadFull(const std::string& path) {
  FWaves.fill(TWaveParam::Defaults());
  TMyStream stream(path);
  std::string buffer;
  ReadMagicTitleAndPreview(stream, *this, FPreview, buffer);

  stream.ReadInteger(); // the base wave count: always four records follow
  // One buffer serves the wave, weather and sound records, so it is sized for the whole sound
  // table.
  uint8_t record[TSoundRecord::Size * SoundSlots];
  for (int i = 0; i < 4; ++i) {
    stream.ReadBlock(record, TWaveParam::Size);
    FWaves[size_t(i)].FromBytes(record);
  }

  int64_t n = stream.ReadCount("area map", 4);
  stream.ReadIntoMemory(buffer, n * 4);
  FAreaMap.resize(size_t(n));
  const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.data());
  // Least significant byte first, whatever the host's byte order: 2C 01 00 00 gives 300.
  for (size_t i = 0; i < FAreaMap.size(); ++i, bytes += 4)
    FAreaMap[i] = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                          uint32_t(bytes[3]) << 24);
  buffer.clear();
  // A map without a positive size passes here, because DecodeAreaMap turns it into an empty
  // bitmap.
  if (n >= 2 && FAreaMap[0] > 0 && FAreaMap[1] > 0)
    CheckPictureSize(FAreaMap[0], FAreaMap[1], "area map");

  ReadImage(stream, buffer, FPicture, "picture image");
  LegacySound = stream.ReadText("sound name");
  stream.ReadBlock(record, TWeatherParam::Size);
  FWeather.FromBytes(record);

  // The tail is optional: every element that the file holds completely is taken, the first
  // one that is cut or malformed ends it.
  try {
    if (!stream.AtEnd()) {
      // The table is read whole before its first record is parsed, so a cut one changes no sound.
      stream.ReadBlock(record, sizeof record);
      for (int i = 0; i < SoundSlots; ++i)
        FSounds[size_t(i)].FromBytes(record + size_t(i) * TSoundRecord::Size);
    }
    ObjectText = stream.ReadText("object text");
    BuildText = stream.ReadText("build text");
    // With 2 extra records, slots 4 and 5 are filled while 6 and 7 keep the defaults set above; a
    // count of zero or less reads none.
    int32_t extra = stream.ReadInteger();
    // At most the four records 4..7 exist; further ones are ignored.
    for (int i = 0; i < extra && i < WaveSlots - 4; ++i) {
      stream.ReadBlock(record, TWaveParam::Size);
      FWaves[size_t(4 + i)].FromBytes(record);
    }
  } catch (const std::exception&) {
  }

  // The engine divides by the cycle length.
  for (TWaveParam& w : FWaves)
    if (w.Cycle < 1) w.Cycle = 360;
}
