#pragma once
// The picture button's logic (TMyButton) without a window: its states, which picture a paint
// draws, the press that repeats while it is held (at the press, after 500 ms, then every
// 50 ms, paused while the pointer is off the button), and its accelerator. Time is the
// caller's: every call that can start or run the repeat takes the current milliseconds.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

struct TMyButtonDesc;

enum class TButtonFace { Up, Over, Down, Disabled };

// One of the four pictures, or a drawn frame when the fallbacks hold no picture.
struct TButtonPaint {
  enum TKind { ButtonUp, ButtonDown, ButtonOver, ButtonDisable, PushFrame, SunkenEdge };
  TKind Kind = PushFrame;
  // Whether the button's Transparent decides how the picture is drawn; false where a
  // fallback draws ButtonUp with the picture's own transparency untouched.
  bool UseTransparent = false;
};

class TMyButtonState {
public:
  // Who OnMousePressed names as its sender.
  enum class TSender { Button, Timer };

  TMyButtonState() = default;
  explicit TMyButtonState(const TMyButtonDesc& desc);

  bool Enabled = true;
  bool MouseInControl = false;
  bool Pressed = false;
  std::function<void(TSender)> OnMousePressed;

  bool Down() const { return FDown; }
  bool AllowDown() const { return FAllowDown; }
  // Down changes only while AllowDown holds; clearing AllowDown clears Down.
  void SetDown(bool down);
  void SetAllowDown(bool allow);

  TButtonFace Face() const;
  // What paint draws, given which of the four pictures hold one.
  TButtonPaint Paint(bool hasUp, bool hasDown, bool hasOver, bool hasDisable) const;

  // Any button down sets MouseInControl. The left one, when not already pressed, starts the
  // repeat (500 ms), fires OnMousePressed with the button as sender and sets Pressed.
  void MouseDown(bool left, uint32_t now);
  // The left button up while pressed: the repeat stops, Down toggles when AllowDown, Pressed
  // clears. True when the library's handling clicks the button (the release is over it).
  bool MouseUp(bool left);
  // The pointer enters or leaves (only a change counts): leaving pauses the repeat, entering
  // while pressed resumes it, counting its interval afresh.
  void MouseEnter(uint32_t now);
  void MouseLeave();
  // A due repeat: the interval becomes 50 ms and OnMousePressed fires with the timer as
  // sender. One repeat per call at most, as one timer message is one tick.
  void Tick(uint32_t now);
  // Milliseconds from `now` until the next repeat is due (0 when overdue); none while the
  // repeat is not running.
  std::optional<uint32_t> NextRepeat(uint32_t now) const;

private:
  bool FDown = false, FAllowDown = false;
  bool FTimerExists = false, FTimerRunning = false;
  uint32_t FInterval = 500, FTimerStart = 0;
};

// The character after the first "&" of a caption (none when there is none), and whether a
// typed key is that accelerator of an enabled, visible button on a showing parent.
std::optional<char> AcceleratorOf(std::string_view caption);
bool IsAccelerator(char key, std::string_view caption, bool enabled, bool visible,
                   bool parentShowing);
// Where the caption goes: (extent - text extent) div 2, for x and y alike.
int32_t CaptionOffset(int32_t extent, int32_t textExtent);
