/*
 * Looks at a saver, the files unpacked from it, a single picture or a player, and answers with a
 * message, where an empty string means that nothing is wrong. The two warnings about cut-short
 * projects rest on the same measure of a container: how many entries are whole, and how the first
 * one after them fails. UnpackWarning applies it twice, to the saver and to the container of files
 * inside it, so it needs the folder to be unpacked already. DefaultPlayer differs from the rest:
 * it returns a path, and throws when it finds none.
 */
#include "app/tool/SaverCheck.h"

#include <filesystem>

#include "config/QvForms.h"
#include "core/Error.h"
#include "core/Text.h"
#include "picture/PictureFile.h"
#include "picture/Project.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "project/Container.h"

namespace fs = std::filesystem;

std::string SaverProblem(const std::string& saver) {
  if (Platform::DirectoryExists(saver)) return saver + " is a folder, not a saver";
  if (!Platform::FileExists(saver)) return "cannot read " + saver;
  if (!FindContainer(saver).Found) return saver + " carries no project";
  return {};
}

std::string SaverWarning(const std::string& saver) {
  // Entries are counted from 1 in the message, so with 3 whole entries of 5 the damage is in
  // "entry 4 of 5".
  TContainerExtent e = MeasureContainer(saver);
  if (!e.Info.Found) return {};
  const std::string entry = "entry " + IntToStr(int64_t(e.WholeEntries) + 1) + " of " +
                            IntToStr(int64_t(e.Info.Count));
  if (e.BadSize) return saver + ": the project's " + entry + " has an invalid size";
  if (!e.CutShort) return {};
  // The entry count takes the 4 bytes at Position. When the file ends within them there is no
  // count to quote, so the message names no entry.
  if (e.Info.Position + 4 > e.FileSize)
    return saver + ": the project is cut short before its entry count";
  return saver + ": the project is cut short: " + entry + " lacks " + IntToStr(e.Missing) +
         " bytes";
}

namespace {
// What a container's measure says about its entry i: whole, short (some of its data) or
// empty (none).
const char* EntryState(const TContainerExtent& e, int32_t i, int64_t unpackedSize) {
  // Null means whole. Damage starts at entry WholeEntries, which is short if some of its data came
  // out; the entries after it have none. With 2 whole entries, entry 2 (from 0) may be short and
  // entry 3 is empty.
  if (i < e.WholeEntries) return nullptr;
  return i == e.WholeEntries && unpackedSize > 0 ? "short" : "empty";
}

bool Damaged(const TContainerExtent& e) {
  return e.CutShort || e.BadSize;
}

// A file that is missing or cannot be measured counts as 0 bytes, the same as an empty one.
int64_t SizeOf(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  return ec ? 0 : int64_t(size);
}

// Only for a container that Damaged() accepts; a whole one would fall through to the last message.
std::string ContainerDamage(const TContainerExtent& e, const std::string& what) {
  const std::string entry = "entry " + IntToStr(int64_t(e.WholeEntries) + 1) + " of " +
                            IntToStr(int64_t(e.Info.Count));
  if (e.BadSize) return what + "'s " + entry + " has an invalid size";
  if (e.Info.Position + 4 > e.FileSize) return what + " is cut short before its entry count";
  return what + " is cut short: " + entry + " lacks " + IntToStr(e.Missing) + " bytes";
}
} // namespace

std::string UnpackWarning(const std::string& saver, const std::string& folder) {
  const TContainerExtent outer = MeasureContainer(saver);
  if (!outer.Info.Found) return {};
  std::vector<std::string> reasons, shortFiles, emptyFiles;
  auto note = [&](const char* state, const std::string& name) {
    if (state) (std::string(state) == "short" ? shortFiles : emptyFiles).push_back(name);
  };
  if (Damaged(outer)) {
    reasons.push_back(ContainerDamage(outer, "the project"));
    // Entry i of the project is the file at place i of UnpackedContainerFiles, so that list must
    // keep the container's order.
    for (int32_t i = 0; i < int32_t(UnpackedContainerFiles.size()); ++i)
      note(EntryState(outer, i, SizeOf(folder + UnpackedContainerFiles[size_t(i)])),
           UnpackedContainerFiles[size_t(i)]);
  }
  // The files the name list names, from the container of files.
  std::vector<std::string> names;
  std::string list;
  if (Platform::ReadWholeFile(folder + "QvFilenames.res", list))
    for (const std::string& line : SplitLines(list))
      if (!line.empty()) names.push_back(BareFileName(line));
  TContainerExtent inner;
  if (SizeOf(folder + "QvFiles.res") > 0) inner = MeasureContainer(folder + "QvFiles.res");
  // When names are listed but no container of files is found, all of those files are lost, which
  // counts as damage too.
  const bool innerDamaged = inner.Info.Found ? Damaged(inner) : !names.empty();
  if (innerDamaged) {
    // Damage to the outer container is given as the only reason, even when the inner one is
    // damaged as well.
    if (inner.Info.Found && !Damaged(outer)) reasons.push_back(ContainerDamage(inner, "its files"));
    for (int32_t i = 0; i < int32_t(names.size()); ++i) {
      // Skipped here and not when the list is built, since i must stay the number of the
      // container's entry.
      if (!IsUnpackableName(names[size_t(i)])) continue;
      note(inner.Info.Found ? EntryState(inner, i, SizeOf(folder + names[size_t(i)])) : "empty",
           names[size_t(i)]);
    }
  }
  if (reasons.empty() && !innerDamaged) return {};
  std::string line = saver + ": " + (reasons.empty() ? "its files are cut short" : reasons[0]);
  for (size_t i = 1; i < reasons.size(); ++i) line += "; " + reasons[i];
  if (!shortFiles.empty()) line += "; short: " + JoinStrings(shortFiles, ", ");
  if (!emptyFiles.empty()) line += "; empty: " + JoinStrings(emptyFiles, ", ");
  return line;
}

std::string UiFileProblem(const std::string& uiFile) {
  try {
    TQvForms forms;
    forms.LoadFromFile(uiFile);
    return {};
  } catch (const std::exception& e) {
    std::string text;
    // Read again only to word the message: an empty file is told apart from one that does not
    // read.
    Platform::ReadWholeFile(uiFile, text);
    return std::string("the UI file (QvGUI.qvu) ") + (text.empty() ? "is empty" : "does not read") +
           " (" + e.what() + "): the player will not start; it stops at start with that message";
  }
}

std::string LivingPictureError(const std::string& error) {
  // Must match the text that Load leaves in LastError, as must the same comparison in
  // PictureProblem. Otherwise the player's raw message is shown.
  if (error == "Incorrect Project File!")
    return "not a living picture (it lacks the living-picture magic)";
  return error;
}

// The cheap tests come first, then the file is decoded or loaded in full. `plain` is filled only
// on success, while `living` is loaded into directly and may be touched by a load that fails.
std::string PictureProblem(const std::string& path, TBitmap32* plain, TProject* living) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return "a folder, not a picture";
  if (!Platform::FileExists(path)) return "missing";
  if (SizeOf(path) == 0) return "the file is empty";
  if (ShowsAsPlainPicture(path)) {
    TBitmap32 image;
    std::string error;
    if (Platform::DecodeImageFile(path, image, error)) {
      if (plain) *plain = std::move(image);
      return {};
    }
    if (IsPlainPictureFile(path))
      return "the player takes it for a plain picture by its name, but it does not decode (" +
             error + ")";
    return "it does not decode (" + error + ")";
  }
  TProject own;
  TProject& picture = living ? *living : own;
  if (picture.Load(path)) return {};
  if (picture.LastError == "Incorrect Project File!")
    return "the player takes it for a living picture by its name, but it is none, nor a JPEG, "
           "PNG, BMP or GIF";
  return "the living picture does not load (" + picture.LastError + ")";
}

std::string PlayerProblem(const std::string& data) {
  // Goes through uint8_t because char may be signed, and a byte such as 0xE0 would otherwise
  // become a huge number.
  auto byte = [&](size_t at) { return uint32_t(uint8_t(data[at])); };
  auto le16 = [&](size_t at) { return byte(at) | byte(at + 1) << 8; };
  // The 0x40 bytes asked for here make the header offset at 0x3C to 0x3F readable.
  if (data.size() < 0x40 || data.compare(0, 2, "MZ") != 0) return "not a Windows executable";
  const size_t pe = le16(0x3C) | size_t(le16(0x3E)) << 16;
  // 26 bytes are the 4 of the signature, the 20 of the file header and the 2 of the optional
  // header's magic, the last read below. Testing pe against the size first keeps the subtraction
  // from wrapping.
  if (pe > data.size() || data.size() - pe < 26 || data.compare(pe, 4, std::string("PE\0\0", 4)))
    return "not a Windows PE executable";
  if (le16(pe + 4) != 0x14C) return "not an executable for i386 (32-bit x86)";
  if (le16(pe + 20) < 2 || le16(pe + 24) != 0x10B) return "not a PE32 executable";
  return {};
}

std::string DefaultPlayer() {
  fs::path tool = Platform::ProgramFile();
  // Tried in this order. For a tool at build/linux/lagoon these are build/linux/lagoon.scr and
  // build/win32/lagoon.scr.
  for (fs::path candidate : {tool.parent_path() / "lagoon.scr",
                             tool.parent_path().parent_path() / "win32" / "lagoon.scr"}) {
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  throw EError("no player found next to the tool or in build/win32 (make win32, or --player FILE)");
}
