#pragma once
// The painting of a form's windowless controls (labels, images, previews, shapes, bevels,
// picture buttons) and of panel frames, into the back buffer of the window that holds them;
// and of bit buttons with a glyph.
#include <windows.h>

#include <cstdint>

#include "app/win32/FormControl.h"

// A 32-bit top-down DIB selected into `Dc` that covers the host's client rectangle from
// (OriginX, OriginY) on, Width x Height pixels; the DC's viewport is moved so that GDI draws
// in the host's client coordinates.
struct TPaintTarget {
  HDC Dc = nullptr;
  uint32_t* Bits = nullptr;
  int Width = 0, Height = 0;
  int OriginX = 0, OriginY = 0;
};

// The target's pixels as the portable drawing of pictures takes them (config/FormPicture.h).
TPixelTarget PixelsOf(const TPaintTarget& t);

// The painters of the kinds that paint themselves, each in `area`: a windowless control's
// bounds on the window it stands on, whose colour is `background`; a panel's client area,
// under the controls it holds. Each draws its text in the control's font.
void PaintLabel(TPaintTarget& t, TFormControl& c, const RECT& area, COLORREF background);
void PaintImage(TPaintTarget& t, TFormControl& c, const RECT& area, COLORREF background);
void PaintShape(TPaintTarget& t, TFormControl& c, const RECT& area, COLORREF background);
void PaintBevel(TPaintTarget& t, TFormControl& c, const RECT& area, COLORREF background);
void PaintPictureButton(TPaintTarget& t, TFormControl& c, const RECT& area, COLORREF background);
// The frame and caption a panel draws on its own background.
void PaintPanelFrame(TPaintTarget& t, TFormControl& c, const RECT& area, COLORREF background);

// A bit button with a glyph (an owner-drawn button): its frame as the item's state says, the
// glyph of that state with its key colour left out, and the caption, placed as its Layout,
// Margin and Spacing say; the caption in `textColour`, grayed when disabled.
void PaintBitBtn(const DRAWITEMSTRUCT& item, const TFormControl& c, COLORREF textColour);

// The size a label with AutoSize takes for its caption (word-wrapped within its width when
// WordWrap).
SIZE LabelExtent(HWND reference, const TLabelDesc& label, HFONT font);
