#pragma once
// One control of a form's tree on GTK: its description, its kind (from its class's row), its
// widget or the host it is painted on, and what it draws with.
#include <gtk/gtk.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/gtk/HostFixed.h"
#include "config/ControlDesc.h"
#include "config/FormClasses.h"
#include "config/FormPicture.h"
#include "config/MyButtonState.h"

class TThumbnailWidget;
struct TFormControl;

// A window of the form that holds others: the form itself, a panel, a tab sheet's page. It
// paints its background and the windowless controls it holds, and takes their pointer.
struct THost {
  GtkWidget* Widget = nullptr;     // a HostFixed
  TFormControl* Control = nullptr; // the panel or tab sheet; null for the form
  THostPainter Painter;
  std::vector<TFormControl*> Windowless; // in creation order
  TFormControl* Hover = nullptr;   // the windowless control under the pointer
};

struct TFormControl {
  TControlDesc* Desc = nullptr;
  TControlKind Kind = TControlKind::Form;
  size_t Index = 0;              // among the form's Components
  GtkWidget* Widget = nullptr;   // a windowed control's widget, put into its host
  GtkWidget* Focus = nullptr;    // the widget that takes the keyboard (an edit's entry, ...)
  THost* Host = nullptr;         // where it stands
  TFormRect Bounds;              // in its host's client area
  bool Shown = true;             // the control's own Visible
  TFormPicture Picture;          // TImage, TQvPreview; a TBitBtn's glyphs side by side
  int32_t Glyphs = 1;            // TBitBtn: how many glyphs Picture holds
  std::array<TFormPicture, 4> Faces; // TMyButton: up, down, over, disabled
  std::unique_ptr<TMyButtonState> Button;
  std::unique_ptr<TThumbnailWidget> Grid;
  const TFontDesc* Font = nullptr; // the font it draws with
};
