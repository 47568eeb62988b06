#pragma once
// What the player's input means in each mode. Full screen follows the Windows window: a
// mouse movement past the show's tolerance, a click, or a key that types a character ends
// the run; keys that type nothing (Shift, the arrows, F1, which the show takes) do not. In a window only Escape and closing the window end it; as an XScreenSaver hack or
// in another program's window the input is not the player's (it only ends on a signal or
// when the window goes).
#include <SDL.h>

#include <cstdint>
#include <optional>

#include "app/linux/PlayerArgs.h"

class TVuzeScrSvr;

// A key as the Windows window receives it: its virtual-key code (WM_KEYDOWN) and the
// character it types (WM_CHAR), if any.
struct TWindowsKey {
  int32_t VirtualKey = 0;
  std::optional<char> Char;
};
TWindowsKey WindowsKeyOf(SDL_Keycode key);

// Hands one SDL event to the show as the mode's rules say. `originX`, `originY`: where the
// event's window lies on the desktop, so that mouse positions are desktop-wide.
void DeliverInput(const SDL_Event& event, TPlayerMode mode, TVuzeScrSvr& show, int32_t originX,
                  int32_t originY);
