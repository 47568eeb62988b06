#pragma once
// The rules of the slideshow that need no window: the fitting of a plain picture to the
// screen, the DirectDraw frame sizes, the order of the pictures and the effect list. The kind
// of a picture file is picture/PictureFile.h's.
#include <cstdint>
#include <string>
#include <vector>

// The largest size with the proportions of a w x h picture that fits into width x height;
// `width` and `height` hold the box on entry and the fitted size on return.
void FitProportional(int32_t w, int32_t h, int32_t& width, int32_t& height);

// The DirectDraw frame size of the setting DirectXQuality: 0 gives 1024 x 768, 1 800 x 600,
// 2 640 x 480. False for any other value.
bool QualitySize(int32_t quality, int32_t& width, int32_t& height);

// Show modes 0 and 2 choose at random; every other mode goes through the list in order.
bool IsRandomShowMode(int32_t mode);

// The index after `index` in a list of `count` pictures. A random choice never repeats the
// picture just shown when there are two or more, and the first choice (from -1) takes the
// first draw. In order, -1 gives the first picture and the end wraps to it.
int32_t NextShowIndex(int32_t mode, int32_t index, int32_t count);

// The effect numbers of the setting TransitionEffects, split at commas and blanks; "1" alone
// when that gives no entry.
std::vector<std::string> ParseTransitionList(const std::string& effects);
