#pragma once
// What the reader, the writer and the area-map codec of living-picture files share: the
// file's magic and the largest pictures accepted.
#include <cstdint>

// The file's first eight bytes.
inline constexpr char PictureMagic[] = "QV060697";
// Pictures and area maps beyond these sizes are refused before anything is allocated.
constexpr int MaxPictureSide = 16384;
constexpr int64_t MaxPicturePixels = 40'000'000;
// Throws EError unless width x height is a picture size the loader accepts.
void CheckPictureSize(int64_t width, int64_t height, const char* what);
