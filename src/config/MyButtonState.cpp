/*
 * Turns mouse events and caller-supplied times into a button face and press notifications.
 * MouseDown starts the repeat, Tick restarts it at the shorter interval, and MouseLeave and
 * MouseEnter pause and resume it through the same timer fields. Face reduces the flags to one
 * state, which Paint maps to a picture or a drawn frame. Repeats fire only when the caller calls
 * Tick; NextRepeat tells it how long it can wait.
 */
#include "config/MyButtonState.h"

#include "config/ControlDesc.h"
#include "core/Text.h"

TMyButtonState::TMyButtonState(const TMyButtonDesc& desc)
    : Enabled(desc.Enabled), MouseInControl(desc.MouseInControl), FDown(desc.Down),
      FAllowDown(desc.AllowDown) {}

void TMyButtonState::SetDown(bool down) {
  if (FAllowDown) FDown = down;
}

void TMyButtonState::SetAllowDown(bool allow) {
  FAllowDown = allow;
  if (!allow) FDown = false;
}

TButtonFace TMyButtonState::Face() const {
  if (!Enabled) return TButtonFace::Disabled;
  // A held press dragged off the button falls through to Up, unless FDown keeps it Down.
  if (FDown || (MouseInControl && Pressed)) return TButtonFace::Down;
  if (MouseInControl) return TButtonFace::Over;
  return TButtonFace::Up;
}

TButtonPaint TMyButtonState::Paint(bool hasUp, bool hasDown, bool hasOver, bool hasDisable) const {
  using P = TButtonPaint;
  switch (Face()) {
  case TButtonFace::Disabled: return hasDisable ? P{P::ButtonDisable, true} : P{P::PushFrame, false};
  case TButtonFace::Up: return hasUp ? P{P::ButtonUp, true} : P{P::PushFrame, false};
  case TButtonFace::Down:
    if (hasDown) return {P::ButtonDown, true};
    return hasUp ? P{P::ButtonUp, false} : P{P::SunkenEdge, false};
  case TButtonFace::Over:
    if (hasOver) return {P::ButtonOver, true};
    return hasUp ? P{P::ButtonUp, false} : P{P::PushFrame, false};
  }
  return {};
}

void TMyButtonState::MouseDown(bool left, uint32_t now) {
  MouseInControl = true;
  if (!left || Pressed) return;
  FTimerExists = true;
  FInterval = 500;
  FTimerRunning = true;
  FTimerStart = now;
  // The handler runs before Pressed is set, so it still sees the button as not pressed.
  if (OnMousePressed) OnMousePressed(TSender::Button);
  Pressed = true;
}

bool TMyButtonState::MouseUp(bool left) {
  if (!left || !Pressed) return false;
  FTimerRunning = false;
  if (FAllowDown) FDown = !FDown;
  Pressed = false;
  return MouseInControl;
}

void TMyButtonState::MouseEnter(uint32_t now) {
  if (MouseInControl) return;
  if (Pressed && FTimerExists) {
    FTimerRunning = true;
    FTimerStart = now;
  }
  MouseInControl = true;
}

void TMyButtonState::MouseLeave() {
  if (!MouseInControl) return;
  FTimerRunning = false;
  MouseInControl = false;
}

void TMyButtonState::Tick(uint32_t now) {
  // Unsigned subtraction survives a wrapping counter: start 0xFFFFFFF0 and now 0x10 give 32.
  if (!FTimerRunning || now - FTimerStart < FInterval) return;
  FInterval = 50;
  // Counted from this call, not from the due time: a repeat due at 500 but ticked at 620 is next
  // due at 670.
  FTimerStart = now;
  if (OnMousePressed) OnMousePressed(TSender::Timer);
}

std::optional<uint32_t> TMyButtonState::NextRepeat(uint32_t now) const {
  if (!FTimerRunning) return std::nullopt;
  uint32_t elapsed = now - FTimerStart;
  return elapsed >= FInterval ? 0 : FInterval - elapsed;
}

std::optional<char> AcceleratorOf(std::string_view caption) {
  size_t amp = caption.find('&');
  // A "&" at the very end has no character after it and gives none.
  if (amp == std::string_view::npos || amp + 1 >= caption.size()) return std::nullopt;
  return caption[amp + 1];
}

bool IsAccelerator(char key, std::string_view caption, bool enabled, bool visible,
                   bool parentShowing) {
  std::optional<char> accel = AcceleratorOf(caption);
  return accel && SameText(std::string(1, *accel), std::string(1, key)) && enabled && visible &&
         parentShowing;
}

int32_t CaptionOffset(int32_t extent, int32_t textExtent) {
  // Text wider than the extent gives a negative offset, rounded towards zero: (10 - 13) / 2 is -1.
  return int32_t((int64_t(extent) - textExtent) / 2);
}
