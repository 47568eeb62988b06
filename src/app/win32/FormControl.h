#pragma once
// One control of a form's tree on the screen: its description, its kind (from its class's row),
// its own window or the window it paints on, and what it draws with.
#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>

#include "app/win32/FormResources.h"
#include "config/ControlDesc.h"
#include "config/FormClasses.h"
#include "config/MyButtonState.h"

class TThumbnailControl;

struct TFormControl {
  TControlDesc* Desc = nullptr;
  TControlKind Kind = TControlKind::Form;
  HWND Window = nullptr; // a windowed control's own window (a tab sheet's page)
  HWND Host = nullptr;   // the window it stands in: a windowless control is painted by it
  RECT Bounds{};         // in the host's client area
  bool Shown = true;     // the control's own Visible
  TFormPicture Picture;  // TImage, TQvPreview; a TBitBtn's glyphs, side by side
  int32_t Glyphs = 1;    // TBitBtn: how many glyphs Picture holds
  std::array<TFormPicture, 4> Faces; // TMyButton: up, down, over, disabled
  std::unique_ptr<TMyButtonState> Button;
  std::unique_ptr<TThumbnailControl> Grid;
  HFONT Font = nullptr;
  HBRUSH Brush = nullptr; // the background of a windowed control
  UINT_PTR Timer = 0;

  bool Windowless() const { return !Window; }
};
