/*
 * Makes the form's controls kind by kind and pairs each kind with its painter. WidgetOf hands the
 * form window a record of a make function, a paint function and a nesting rule; the make functions
 * read the control's description and fill in the TFormControl they are given. Windowed kinds go
 * through CreateChild, except the thumbnail grid, which makes its own window, while windowless
 * kinds load pictures and may correct Bounds. Desc, Bounds and Font must therefore be set before
 * Make runs, and the final Bounds are known only after it.
 */
#include "app/win32/FormWidgets.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "app/win32/ThumbnailControl.h"
#include "config/BitBtnGlyph.h"
#include "config/FormScale.h"
#include "core/Error.h"

const char FormPanelClass[] = "LagoonFormPanel";

namespace {
// The control's own window inside the host, at its bounds, in its font; `style` and `exStyle`
// are its kind's, to which the bits every windowed control has are added.
void CreateChild(const TWidgetSite& site, TFormControl& c, const char* windowClass, DWORD style,
                 DWORD exStyle, const std::string& text, void* param = nullptr) {
  const TControlDesc& d = *c.Desc;
  const RECT& b = c.Bounds;
  // WS_CLIPSIBLINGS keeps overlapping controls of one host from painting over each other.
  // WS_VISIBLE is left out, so the window stays hidden until the form window shows it.
  style |= WS_CHILD | WS_CLIPSIBLINGS;
  if (d.TabStop) style |= WS_TABSTOP;
  if (!d.Enabled) style |= WS_DISABLED;
  c.Window = CreateWindowExA(exStyle, windowClass, text.c_str(), style, b.left, b.top,
                             b.right - b.left, b.bottom - b.top, site.Host, nullptr,
                             GetModuleHandleA(nullptr), param);
  if (!c.Window) throw EError("Cannot create the control " + d.Name);
  // The window only borrows the font, which belongs to the form's set and must outlive the window.
  SendMessageA(c.Window, WM_SETFONT, reinterpret_cast<WPARAM>(c.Font), FALSE);
}

void MakeNothing(const TWidgetSite&, TFormControl&) {}

void MakeButton(const TWidgetSite& site, TFormControl& c) {
  auto& button = static_cast<TButtonDesc&>(*c.Desc);
  DWORD style = button.Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  // A button with a glyph (only a TBitBtn has one) draws itself. Its glyphs are counted at the
  // bitmap's own size, then scaled with the form.
  c.Picture = DecodeFormPicture(button.Glyph);
  if (!c.Picture.Empty()) {
    c.Glyphs = GlyphCount(button, c.Picture.Image.Width(), c.Picture.Image.Height());
    c.Picture.Image =
        ScaleFormImage(c.Picture.Image, site.Scale, c.Picture.HasKey ? &c.Picture.Key : nullptr);
    // The button type is a number in the low bits, not a set of flags, so the old type is masked
    // out before BS_OWNERDRAW goes in. The host then gets WM_DRAWITEM for the button.
    style = (style & ~DWORD(BS_TYPEMASK)) | BS_OWNERDRAW;
  }
  CreateChild(site, c, "BUTTON", style, 0, button.Caption);
}

void MakeCheckBox(const TWidgetSite& site, TFormControl& c) {
  auto& box = static_cast<TCheckBoxDesc&>(*c.Desc);
  DWORD style = BS_AUTOCHECKBOX;
  if (box.Alignment == taLeftJustify) style |= BS_LEFTTEXT;
  CreateChild(site, c, "BUTTON", style, 0, box.Caption);
  if (box.Checked()) SendMessageA(c.Window, BM_SETCHECK, BST_CHECKED, 0);
}

// An edit or a memo: `style` the one's own, and the text it shows.
void MakeEditWindow(const TWidgetSite& site, TFormControl& c, DWORD style,
                    const std::string& text) {
  auto& edit = static_cast<TEditDesc&>(*c.Desc);
  DWORD exStyle = 0;
  if (edit.BorderStyle == bsSingle) exStyle |= WS_EX_CLIENTEDGE;
  if (edit.ReadOnly) style |= ES_READONLY;
  if (edit.CharCase == ecUpperCase) style |= ES_UPPERCASE;
  if (edit.CharCase == ecLowerCase) style |= ES_LOWERCASE;
  // The form window answers the edit's colour messages with this brush and deletes it after the
  // window is gone.
  c.Brush = CreateSolidBrush(ColourOf(edit.Color));
  CreateChild(site, c, "EDIT", style, exStyle, text);
  if (edit.MaxLength > 0) SendMessageA(c.Window, EM_LIMITTEXT, WPARAM(edit.MaxLength), 0);
  // Through uint8_t a character above 127 stays positive: 0x95 is sent as 149, not sign-extended
  // to a huge WPARAM.
  if (edit.PasswordChar)
    SendMessageA(c.Window, EM_SETPASSWORDCHAR, WPARAM(uint8_t(edit.PasswordChar)), 0);
}

void MakeEdit(const TWidgetSite& site, TFormControl& c) {
  auto& edit = static_cast<TEditDesc&>(*c.Desc);
  MakeEditWindow(site, c, ES_AUTOHSCROLL, edit.Text);
}

void MakeMemo(const TWidgetSite& site, TFormControl& c) {
  auto& memo = static_cast<TEditDesc&>(*c.Desc);
  DWORD style = ES_MULTILINE | ES_AUTOVSCROLL;
  if (memo.WantReturns) style |= ES_WANTRETURN;
  // In a multiline edit ES_AUTOHSCROLL is what turns wrapping off.
  if (!memo.WordWrap) style |= ES_AUTOHSCROLL;
  if (memo.ScrollBars == ssVertical || memo.ScrollBars == ssBoth) style |= WS_VSCROLL;
  if (memo.ScrollBars == ssHorizontal || memo.ScrollBars == ssBoth) style |= WS_HSCROLL;
  MakeEditWindow(site, c, style, memo.MemoText());
}

// A window of the form's own panel class, which paints the windowless controls it holds.
void MakePanel(const TWidgetSite& site, TFormControl& c) {
  // The owner travels as the creation parameter, which FormProc stores at WM_NCCREATE; without it
  // the panel's messages would go to DefWindowProcA and its controls would not be painted.
  CreateChild(site, c, FormPanelClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, "", site.Owner);
}

// The tab control; its pages are made by the form window, one per tab sheet.
void MakePageControl(const TWidgetSite& site, TFormControl& c) {
  DWORD style = WS_CLIPCHILDREN;
  if (static_cast<TPageControlDesc&>(*c.Desc).MultiLine) style |= TCS_MULTILINE;
  CreateChild(site, c, WC_TABCONTROLA, style, WS_EX_CONTROLPARENT, "");
}

void MakeThumbnailGrid(const TWidgetSite& site, TFormControl& c) {
  c.Grid = std::make_unique<TThumbnailControl>(static_cast<TThumbnailDesc&>(*c.Desc), site.Host,
                                               c.Bounds, c.Font);
  // The grid makes its window itself; the handle is copied here so that a lookup by window finds
  // the control.
  c.Window = c.Grid->Handle();
}

// No handler is ever bound to a timer of a form text: it only runs.
void MakeTimer(const TWidgetSite& site, TFormControl& c) {
  auto& timer = static_cast<TTimerDesc&>(*c.Desc);
  if (timer.Enabled && timer.Interval > 0) {
    // c.Timer is set only for a timer that is started, and the form window later kills the timer
    // by it. The id is built from the control's index, so two timers of a form don't share one.
    c.Timer = site.TimerId;
    SetTimer(site.Form, c.Timer, UINT(timer.Interval), nullptr);
  }
}

void MakeLabel(const TWidgetSite& site, TFormControl& c) {
  auto& label = static_cast<TLabelDesc&>(*c.Desc);
  if (!label.AutoSize) return;
  SIZE extent = LabelExtent(site.Host, label, c.Font);
  // A wrapped label keeps its width and only its height follows the text. Unwrapped, a label at
  // Left 10 with a caption of 57 x 13 gets right 67.
  if (!label.WordWrap) c.Bounds.right = c.Bounds.left + extent.cx;
  c.Bounds.bottom = c.Bounds.top + extent.cy;
}

void MakeImage(const TWidgetSite& site, TFormControl& c) {
  auto& image = static_cast<TImageDesc&>(*c.Desc);
  c.Picture = DecodeFormPicture(image.Picture);
  // The transparent colour is kept clean only where the picture is drawn transparent.
  bool keyed = c.Picture.HasKey && image.Transparent;
  c.Picture.Image = ScaleImageControlPicture(c.Picture.Image, image, site.Scale,
                                             keyed ? &c.Picture.Key : nullptr);
  // The size is taken after scaling, so the bounds match the scaled picture; with no picture the
  // given size stands.
  if (image.AutoSize && !c.Picture.Empty()) {
    c.Bounds.right = c.Bounds.left + c.Picture.Image.Width();
    c.Bounds.bottom = c.Bounds.top + c.Picture.Image.Height();
  }
}

void MakePictureButton(const TWidgetSite& site, TFormControl& c) {
  auto& button = static_cast<TMyButtonDesc&>(*c.Desc);
  c.Faces[0] = DecodeFormPicture(button.ButtonUp, site.Scale);
  c.Faces[1] = DecodeFormPicture(button.ButtonDown, site.Scale);
  c.Faces[2] = DecodeFormPicture(button.ButtonOver, site.Scale);
  c.Faces[3] = DecodeFormPicture(button.ButtonDisable, site.Scale);
  c.Button = std::make_unique<TMyButtonState>(button);
  // The up face alone decides the size; without one the bounds stay as given.
  if (button.AutoSize && !c.Faces[0].Empty()) {
    c.Bounds.right = c.Bounds.left + c.Faces[0].Image.Width();
    c.Bounds.bottom = c.Bounds.top + c.Faces[0].Image.Height();
  }
}
} // namespace

TWidget WidgetOf(TControlKind kind) {
  using K = TControlKind;
  using N = TNesting;
  switch (kind) {
  case K::Form: return {MakeNothing, nullptr, N::None};
  case K::Label: return {MakeLabel, PaintLabel, N::None};
  case K::Edit: return {MakeEdit, nullptr, N::InWindow};
  case K::Memo: return {MakeMemo, nullptr, N::InWindow};
  case K::Button: return {MakeButton, nullptr, N::InWindow};
  case K::CheckBox: return {MakeCheckBox, nullptr, N::InWindow};
  case K::Panel: return {MakePanel, PaintPanelFrame, N::InWindow};
  case K::PageControl: return {MakePageControl, nullptr, N::OnPages};
  case K::TabSheet: return {MakeNothing, nullptr, N::None};
  case K::Image: return {MakeImage, PaintImage, N::None};
  case K::Shape: return {MakeNothing, PaintShape, N::None};
  case K::Bevel: return {MakeNothing, PaintBevel, N::None};
  case K::Timer: return {MakeTimer, nullptr, N::None};
  case K::PictureButton: return {MakePictureButton, PaintPictureButton, N::None};
  case K::ThumbnailGrid: return {MakeThumbnailGrid, nullptr, N::None};
  }
  // Reached only by a value that none of the cases above names; such a control is neither made nor
  // painted.
  return {MakeNothing, nullptr, N::None};
}
