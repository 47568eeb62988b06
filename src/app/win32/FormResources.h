#pragma once
// What a form's controls draw with on Windows: the RGB of a colour of the form text, the
// system cursor of a cursor number, the form's fonts (one per distinct description), and its
// pictures decoded and at its scale.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "config/ControlDesc.h"
#include "core/Bitmap32.h"

// The RGB of a colour of the form text: 0x00BBGGRR as it stands, a system colour from the
// system. clNone and clDefault give `fallback`.
COLORREF ColourOf(TColor colour, COLORREF fallback = RGB(255, 255, 255));
// The system cursor of a cursor number of the form text (crHandPoint the hand); nullptr for
// crDefault.
HCURSOR CursorOf(int32_t cursor);

// A font of the form text; the caller deletes it.
HFONT FontOf(const TFontDesc& font);
// The font a control draws with: its own, or (ParentFont) that of the object it is in.
const TFontDesc& EffectiveFont(const TControlDesc& c);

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

// A picture of a form text, decoded and at the form's scale. A TBitmap is drawn transparent
// with the colour of its bottom-left pixel as the transparent one; a JPEG has no transparent
// colour.
struct TFormPicture {
  TBitmap32 Image;
  bool HasKey = false;
  TColor32 Key = 0;
  bool Empty() const { return Image.Empty(); }
};
// Decodes the picture of a form text and resizes it smoothly by `scale` (its transparent
// colour kept clean); an empty or undecodable picture gives an empty one.
TFormPicture DecodeFormPicture(const TPictureDesc& picture, TScaleRatio scale = {});
