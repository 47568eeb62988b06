#pragma once
// The checks the commands that read a saver make first, so that they all refuse a missing
// file, or one without a project, with the same one-line message, and warn alike about a
// project that is cut short; and the player that the commands writing a saver put first.
#include <string>

#include "core/Bitmap32.h"

class TProject;

// Empty when `saver` exists and carries a project; otherwise the reason.
std::string SaverProblem(const std::string& saver);

// Empty when every entry of the saver's container lies wholly in the file; otherwise one line
// that says which entry is cut short (the player then unpacks what is there).
std::string SaverWarning(const std::string& saver);

// Empty when the show can show the picture file `path` as the player takes it (a plain
// picture that decodes, a living picture that loads); otherwise the reason, without the name.
// What was decoded or loaded is kept in `plain` or `living` when given (`living->Loaded`
// tells a living picture that loaded).
std::string PictureProblem(const std::string& path, TBitmap32* plain = nullptr,
                           TProject* living = nullptr);

// The tool's wording of a living-picture load error: the player's "Incorrect Project File!"
// says that the file is no living picture.
std::string LivingPictureError(const std::string& error);

// Empty when `data` starts as a PE32 executable for i386 does (an MZ header whose PE header
// names machine 0x14C and whose optional header is PE32's); otherwise the reason.
std::string PlayerProblem(const std::string& data);

// After the project of `saver` was unpacked into `folder` (ending with '/'): SaverWarning's
// line, or the same for the container of the files inside it, followed by the names of the
// unpacked files that came out short or empty; empty when both containers are whole.
std::string UnpackWarning(const std::string& saver, const std::string& folder);

// Empty when the unpacked UI file reads as the player reads it at every start (/S, /C and /P
// alike); otherwise why it does not, in the words the tool uses ("the UI file (QvGUI.qvu)
// does not read (<the player's message>): the player will not start").
std::string UiFileProblem(const std::string& uiFile);

// The win32 build's lagoon.scr, next to this tool or in build/win32/ of the repository;
// throws when there is none.
std::string DefaultPlayer();
