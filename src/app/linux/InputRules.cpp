/*
 * Turns SDL events into the calls a Windows message loop would make on the show. DeliverInput
 * narrows them down by mode: quitting works in every mode, root and foreign windows stop right
 * after it, keys come next, and the mouse counts only in full screen.
 */
#include "app/linux/InputRules.h"

#include "player/VuzeScrSvr.h"

TWindowsKey WindowsKeyOf(SDL_Keycode key) {
  TWindowsKey k;
  if (key >= SDLK_a && key <= SDLK_z) {
    // SDL's letter codes are lower case and virtual keys upper case: SDLK_c gives key 'C' and
    // character 'c'. Shift is not looked at.
    k.VirtualKey = 'A' + (key - SDLK_a);
    k.Char = char(key);
  } else if (key >= SDLK_0 && key <= SDLK_9) {
    k.VirtualKey = key;
    k.Char = char(key);
  } else if (key >= SDLK_F1 && key <= SDLK_F12) {
    k.VirtualKey = KeyF1 + (key - SDLK_F1);
  } else if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
    k.VirtualKey = 0x61 + (key - SDLK_KP_1); // VK_NUMPAD1..9
    k.Char = char('1' + (key - SDLK_KP_1));
  } else {
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      k = {0x0D, '\r'};
      break;
    case SDLK_ESCAPE:
      k = {0x1B, '\x1b'};
      break;
    case SDLK_BACKSPACE:
      k = {0x08, '\b'};
      break;
    case SDLK_TAB:
      k = {0x09, '\t'};
      break;
    case SDLK_SPACE:
      k = {0x20, ' '};
      break;
    // SDL numbers keypad 0 after keypad 9, so the range above misses it.
    case SDLK_KP_0:
      k = {0x60, '0'};
      break;
    case SDLK_LEFT:
      k.VirtualKey = 0x25;
      break;
    case SDLK_UP:
      k.VirtualKey = 0x26;
      break;
    case SDLK_RIGHT:
      k.VirtualKey = 0x27;
      break;
    case SDLK_DOWN:
      k.VirtualKey = 0x28;
      break;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      k.VirtualKey = 0x10;
      break;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      k.VirtualKey = 0x11;
      break;
    case SDLK_LALT:
    case SDLK_RALT:
      k.VirtualKey = 0x12;
      break;
    default:
      // Other printable keys of the layout type their character.
      if (key >= 0x21 && key < 0x7F) {
        // With key code 0, DeliverInput skips FormKeyDown and sends only the character, as for
        // '-'.
        k.VirtualKey = 0;
        k.Char = char(key);
      }
      break;
    }
  }
  return k;
}

void DeliverInput(const SDL_Event& event, TPlayerMode mode, TVuzeScrSvr& show, int32_t originX,
                  int32_t originY) {
  if (event.type == SDL_QUIT) {
    // A signal (SIGTERM, SIGINT) or the last window closed: every mode ends.
    show.Close();
    return;
  }
  if (mode == TPlayerMode::Root || mode == TPlayerMode::WindowId) return;
  if (event.type == SDL_KEYDOWN) {
    const TWindowsKey key = WindowsKeyOf(event.key.keysym.sym);
    // Keys other than these two end here without reaching the show, and a held F1 counts once
    // because its repeats are dropped.
    if (mode == TPlayerMode::Window) {
      if (event.key.keysym.sym == SDLK_ESCAPE)
        show.Close();
      else if (key.VirtualKey == KeyF1 && !event.key.repeat)
        show.FormKeyDown(key.VirtualKey);
      return;
    }
    // Key down goes before the character, as Windows orders them. A letter makes both calls, an
    // arrow only the first.
    if (key.VirtualKey) show.FormKeyDown(key.VirtualKey);
    if (key.Char) show.FormKeyPress(*key.Char);
    return;
  }
  if (mode != TPlayerMode::FullScreen) return;
  switch (event.type) {
  case SDL_MOUSEMOTION:
    // In a window at x = 1920, a motion to 10 is reported as 1930.
    show.FormMouseMove(originX + event.motion.x, originY + event.motion.y);
    break;
  case SDL_MOUSEBUTTONDOWN:
    show.FormMouseDown();
    break;
  case SDL_MOUSEBUTTONUP:
    show.FormMouseUp();
    break;
  default:
    break;
  }
}
