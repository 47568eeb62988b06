#pragma once
// Forms described as data (platform/Controls.h: the built-in settings dialog's table) shown
// as GTK dialogs: a fixed dialog frame, one GTK widget per described control at its place and
// size (scaled with the screen), the pages of a tab control as notebook pages, the keyboard
// order of the table, and a file chooser.
#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "platform/Controls.h"

// Shows the form modally over the active configuration window (or on its own), filled from
// `state`, and returns how it was closed: the ModalResult of a Button, or Cancel for the close
// box and the Escape key. `state` then holds what the controls show. An error raised by a click
// handler ends the form and passes on to the caller.
Platform::TModalResult ShowModalFormGtk(const Platform::TFormSpec& form,
                                        Platform::TDialogState& state,
                                        Platform::TDialogEvents& events);

// The file chooser over the active window: `filter` is "Title|*.a;*.b" pairs joined by "|";
// only an existing file can be picked. The picked file's full path, or nothing when cancelled.
std::optional<std::string> PickFileToOpenGtk(const std::string& filter);

// The window the dialogs and messages open over: the topmost configuration window, if any.
GtkWindow* ActiveOwner();
void PushOwner(GtkWindow* window);
void PopOwner();
