#pragma once
// The project of a full-screen show, made ready before the window opens (no window system
// needed): the hosts call these, then run a TVuzeScrSvr.
#include <functional>
#include <string>

class TQvCProject;

constexpr const char* NoImageMessage = "This screensaver does not contain any image.";

// With no picture in the project, tells `inform` NoImageMessage and returns false. Otherwise
// flags every picture as included, applies the viewer settings file over the project (the
// one beside the program, or `viewerIni` when not empty) and returns true.
bool PrepareScreenSaverProject(TQvCProject& project,
                               const std::function<void(const std::string&)>& inform,
                               const std::string& viewerIni = "");

// The project with which RunSinglePicture shows one picture file: defaults, `path` alone,
// included, the product's name, publisher and website (the window's title is the name), the
// fitting, DirectDraw, clock and speed settings of `from`, sound on, music off.
void MakeSinglePictureProject(const TQvCProject& from, const std::string& path, TQvCProject& to);
