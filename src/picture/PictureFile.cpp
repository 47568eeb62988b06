/*
 * Tells picture files apart by extension, in one case also by their first bytes, and turns a
 * picture file into a 32-bit image. The name tests all go through PictureExtension, so letter case
 * and dots in folder names make no difference. LoadPictureFile chooses its route by
 * PictureFileKindOf and reports a failed load or an unknown kind as an EError.
 */
#include "picture/PictureFile.h"

#include <cstring>

#include "core/Error.h"
#include "core/ImageHeader.h"
#include "core/Text.h"
#include "picture/PictureFormat.h"
#include "picture/Project.h"
#include "platform/Codec.h"
#include "platform/Files.h"

std::string PictureExtension(std::string_view path) {
  const std::string name = BareFileName(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : UpperCase(name.substr(dot));
}

TPictureFileKind PictureFileKindOf(std::string_view path) {
  const std::string ext = PictureExtension(path);
  if (ext == ".QVP") return TPictureFileKind::Living;
  if (IsPlainPictureFile(path)) return TPictureFileKind::Plain;
  return TPictureFileKind::None;
}

bool IsPlainPictureFile(std::string_view path) {
  const std::string ext = PictureExtension(path);
  return ext == ".JPG" || ext == ".BMP" || ext == ".GIF";
}

bool ShowsAsPlainPicture(const std::string& path) {
  if (IsPlainPictureFile(path)) return true;
  auto file = Platform::TFile::Open(path, Platform::TFile::TMode::Read);
  if (!file) return false;
  char head[8] = {};
  const size_t n = file->Read(head, sizeof head);
  // Fewer than eight bytes cannot hold the magic, so a shorter file goes on to the signature test
  // with the count really read.
  if (n == sizeof head && std::memcmp(head, PictureMagic, sizeof head) == 0) return false;
  return HasImageSignature(head, n);
}

bool IsPictureFileName(std::string_view name) {
  return PictureFileKindOf(name) != TPictureFileKind::None || PictureExtension(name) == ".JPEG";
}

TBitmap32 LoadPictureFile(const std::string& path) {
  TBitmap32 image;
  switch (PictureFileKindOf(path)) {
  case TPictureFileKind::Living: {
    TProject living;
    // Load catches its exceptions and returns false, so its message is thrown anew here, as in the
    // other cases.
    if (!living.Load(path)) throw EError(living.LastError);
    image = std::move(living.Picture);
    break;
  }
  case TPictureFileKind::Plain: {
    std::string error;
    if (!Platform::DecodeImageFile(path, image, error)) throw EError(error);
    break;
  }
  case TPictureFileKind::None: {
    // The message names all that follows the path's last dot.
    const size_t dot = path.rfind('.');
    throw EError("Unknown picture file extension (." +
                 (dot == std::string::npos ? std::string() : path.substr(dot + 1)) + ")");
  }
  }
  return image;
}
