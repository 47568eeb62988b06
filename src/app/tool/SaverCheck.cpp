#include "app/tool/SaverCheck.h"

#include <filesystem>

#include "core/Error.h"
#include "core/Text.h"
#include "picture/Project.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "player/PictureSequence.h"
#include "project/Container.h"

namespace fs = std::filesystem;

std::string SaverProblem(const std::string& saver) {
  if (!Platform::FileExists(saver)) return "cannot read " + saver;
  if (!FindContainer(saver).Found) return saver + " carries no project";
  return {};
}

std::string SaverWarning(const std::string& saver) {
  TContainerExtent e = MeasureContainer(saver);
  if (!e.Info.Found) return {};
  const std::string entry = "entry " + IntToStr(int64_t(e.WholeEntries) + 1) + " of " +
                            IntToStr(int64_t(e.Info.Count));
  if (e.BadSize) return saver + ": the project's " + entry + " has an invalid size";
  if (!e.CutShort) return {};
  if (e.Info.Position + 4 > e.FileSize)
    return saver + ": the project is cut short before its entry count";
  return saver + ": the project is cut short: " + entry + " lacks " + IntToStr(e.Missing) +
         " bytes";
}

std::string LivingPictureError(const std::string& error) {
  if (error == "Incorrect Project File!")
    return "not a living picture (it lacks the living-picture magic)";
  return error;
}

std::string PictureProblem(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return "a folder, not a picture";
  if (!Platform::FileExists(path)) return "missing";
  if (ShowsAsPlainPicture(path)) {
    TBitmap32 image;
    std::string error;
    if (Platform::DecodeImageFile(path, image, error)) return {};
    if (IsPlainPictureFile(path))
      return "the player takes it for a plain picture by its name, but it does not decode (" +
             error + ")";
    return "it does not decode (" + error + ")";
  }
  TProject picture;
  if (picture.Load(path)) return {};
  if (picture.LastError == "Incorrect Project File!")
    return "the player takes it for a living picture by its name, but it is none, nor a JPEG, "
           "PNG, BMP or GIF";
  return "the living picture does not load (" + picture.LastError + ")";
}

std::string PlayerProblem(const std::string& data) {
  auto byte = [&](size_t at) { return uint32_t(uint8_t(data[at])); };
  auto le16 = [&](size_t at) { return byte(at) | byte(at + 1) << 8; };
  if (data.size() < 0x40 || data.compare(0, 2, "MZ") != 0) return "not a Windows executable";
  const size_t pe = le16(0x3C) | size_t(le16(0x3E)) << 16;
  if (pe > data.size() || data.size() - pe < 26 || data.compare(pe, 4, std::string("PE\0\0", 4)))
    return "not a Windows PE executable";
  if (le16(pe + 4) != 0x14C) return "not an executable for i386 (32-bit x86)";
  if (le16(pe + 20) < 2 || le16(pe + 24) != 0x10B) return "not a PE32 executable";
  return {};
}

std::string DefaultPlayer() {
  fs::path tool = Platform::ProgramFile();
  for (fs::path candidate : {tool.parent_path() / "lagoon.scr",
                             tool.parent_path().parent_path() / "win32" / "lagoon.scr"}) {
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  throw EError("no player found next to the tool or in build/win32 (make win32, or --player FILE)");
}
