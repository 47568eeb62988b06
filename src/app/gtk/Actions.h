#pragma once
// What the configuration window's actions need of the desktop on GTK: a web or mail address
// handed to the desktop's default handler, a picture shown full screen, the questions and
// messages of the actions, and the wallpaper.
#include <gtk/gtk.h>

#include <string>

class TQvCSetting;

// "Open URL": only http://, https:// and mailto: addresses go to the desktop's default
// handler; anything else (a file, a program) throws EError and nothing is opened. Throws
// EError with the desktop's message when no handler takes it.
void OpenAddress(const std::string& target);

// "Preview selected file": the picture (a living picture's still picture, or a JPEG, BMP or
// GIF) full screen on black, fitted as the show fits it (the project's Stretch and
// Proportional), until a key or a click; modal over `owner`. Throws EError for a picture that
// does not load.
void ShowPictureFullScreen(const std::string& path, const TQvCSetting& setting, GtkWindow* owner);

// A question with Yes and No, modal over `owner`; true for Yes.
bool AskYesNo(GtkWindow* owner, const std::string& caption, const std::string& question);
// A message with OK, modal over `owner`: an error, or information.
void ShowMessage(GtkWindow* owner, const std::string& text, bool error);

// "Set as a Wallpaper" after Yes: the picture written as a BMP beside the saver
// (`saverPath` + ".bmp") and made the desktop's background; where the desktop has no
// background setting, a message says where the picture was written.
void SetWallpaperFrom(const std::string& picturePath, const std::string& saverPath, GtkWindow* owner);
