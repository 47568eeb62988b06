#pragma once
// The demo saver's project texts: its UI file and its project.ini.
#include <string>
#include <vector>

namespace Demo {
// The UI file: a small configuration window with the preview and the thumbnails, titled with
// the product name.
extern const char* const DemoUi;

// project.ini: the product, the show's settings (stretched, six seconds a picture, 17
// transitions, music and sounds, the clock in the bottom-right corner), the preview and the
// music list, and a [FileList] of `pictures` in that order, each included.
std::string DemoProjectIni(const std::vector<std::string>& pictures);
} // namespace Demo
