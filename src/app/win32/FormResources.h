#pragma once
// What a form's controls draw with on Windows: the RGB of a colour of the form text, the
// system cursor of a cursor number, the form's fonts (one per distinct description). The
// pictures, decoded and at the form's scale, and the font a control draws with are the
// portable config/FormPicture.h and config/FormControls.h.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "config/ControlDesc.h"
#include "config/FormControls.h"
#include "config/FormPicture.h"
#include "core/Bitmap32.h"

// The RGB of a colour of the form text: 0x00BBGGRR as it stands, a system colour from the
// system. clNone and clDefault give `fallback`.
COLORREF ColourOf(TColor colour, COLORREF fallback = RGB(255, 255, 255));
// The system cursor of a cursor number of the form text (crHandPoint the hand); nullptr for
// crDefault.
HCURSOR CursorOf(int32_t cursor);

// A font of the form text; the caller deletes it.
HFONT FontOf(const TFontDesc& font);

// The fonts of one form: its own, and one for each other description, however many controls
// use it.
class TFormFonts {
public:
  TFormFonts() = default;
  ~TFormFonts() { Clear(); }
  TFormFonts(const TFormFonts&) = delete;
  TFormFonts& operator=(const TFormFonts&) = delete;

  // Makes the form's own font, the first of the set.
  HFONT Start(const TFontDesc& form);
  // The font of a description: the form's own when it is the form's, else the one made for an
  // equal description, else a new one.
  HFONT Of(const TFontDesc& font);
  // Deletes every font of the set.
  void Clear();

private:
  TFontDesc FFormDesc;
  std::vector<HFONT> FFonts; // the form's own first
  std::vector<TFontDesc> FDescs; // what FFonts[1...] were made from
};
