#pragma once
// Picture files: which kind of picture a file is, by the rule of the one who asks, and its
// picture as a 32-bit image. Every rule looks at the extension of the bare file name, its
// letters upper-cased.
#include <string>
#include <string_view>

#include "core/Bitmap32.h"

// The extension of the file's bare name with its dot, upper-cased (".QVP"); empty when the
// bare name has no dot ("C:\My.Pictures\e" has none).
std::string PictureExtension(std::string_view path);

// How the thumbnail grid, the preview and the wallpaper action take a file: ".QVP" a living
// picture, ".JPG", ".BMP" and ".GIF" a plain picture, any other nothing.
enum class TPictureFileKind { None, Living, Plain };
TPictureFileKind PictureFileKindOf(std::string_view path);

// How the show takes a file by its name: ".JPG", ".BMP" and ".GIF" are plain pictures;
// every other file, "sunset.jpeg" too, is a living picture.
bool IsPlainPictureFile(std::string_view path);

// How the show treats a file: as a plain picture when IsPlainPictureFile says so, and also
// when the file, taken for a living picture by its name, lacks the living-picture magic but
// starts as a JPEG, PNG, BMP or GIF ("sunset.jpeg", "map.png"). Reads only the first bytes.
bool ShowsAsPlainPicture(const std::string& path);

// The files that `lagoon pack` lists as the show's pictures when project.ini has none: those
// of a PictureFileKindOf kind, and ".JPEG", a photograph that the show takes by its content.
bool IsPictureFileName(std::string_view name);

// The picture of a file at its own size, by PictureFileKindOf: a living picture loaded fully
// (its `Picture`), or a plain picture decoded. Throws EError with the loader's message, and
// "Unknown picture file extension (.EXT)" for a file of neither kind.
TBitmap32 LoadPictureFile(const std::string& path);
