/*
 * Builds a real window from a tree of control descriptions, runs it modally and reports clicks and
 * closing through callbacks. Controls with a window of their own become Win32 children; the rest
 * are painted onto their host by PaintHost and found under the pointer by WindowlessAt. The form,
 * its panels and its tab pages share one window procedure, which passes their messages to Message.
 * FControls runs parallel to FRoot.Components, so a control's index also gives its timer and
 * tooltip ids. Rebuild throws the controls away and makes them again from the tree, so only state
 * written to the tree outlives it.
 */
#include "app/win32/FormWindow.h"

#include <commctrl.h>

#include <algorithm>

#include "app/win32/FormPaint.h"
#include "app/win32/ThumbnailControl.h"
#include "config/BitBtnGlyph.h"
#include "config/FormScale.h"
#include "core/Error.h"
#include "platform/Codec.h"
#include "platform/win32/Dib.h"

namespace {
const char FormClassName[] = "LagoonForm";
const char PanelClassName[] = "LagoonFormPanel";
// Button ids must stay below FormTimerBase, which leaves room for 0x7000 (28672) controls.
// WM_TIMER tells the two kinds apart by this range alone.
constexpr UINT_PTR ButtonTimerBase = 0x1000; // + control index: a picture button's repeat
constexpr UINT_PTR FormTimerBase = 0x8000;   // + control index: a TTimer
// A back buffer never exceeds this many pixels a side, whatever size the form text asks for.
constexpr int MaxBufferSide = 8192;

// The object arrives as the creation parameter and is kept in the window's user data. Messages
// that come before WM_NCCREATE, or after the user data is set to zero during teardown, find no
// object and go to DefWindowProcA.
LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* form = reinterpret_cast<TFormWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (form) return form->Message(hwnd, message, wparam, lparam);
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// Registers both window classes once per process. Neither has a background brush, because
// PaintHost fills the background itself.
void RegisterOnce() {
  static bool registered = false;
  if (registered) return;
  INITCOMMONCONTROLSEX init{sizeof init, ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&init);
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = FormProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconA(wc.hInstance, MAKEINTRESOURCEA(1));
  wc.lpszClassName = FormClassName;
  RegisterClassA(&wc);
  // The same structure is used again: a panel differs from the form only in its name and in having
  // no icon.
  wc.hIcon = nullptr;
  wc.lpszClassName = PanelClassName;
  RegisterClassA(&wc);
  registered = true;
}

// A hint may hold a short and a long part: "Open|Opens a file" gives "Open". Without a bar, find
// returns npos and the whole text is kept; a leading bar gives an empty text, which AddHint skips.
std::string ShortHint(const std::string& hint) {
  return hint.substr(0, hint.find('|'));
}

// The font a control draws with: its own, or (ParentFont) that of the object it is in.
const TFontDesc& EffectiveFont(const TControlDesc& c) {
  const TControlDesc* at = &c;
  // Climbs while the object defers to its parent. The depth limit ends the walk even if the parent
  // links formed a loop.
  for (size_t depth = 0; at->ParentFont && at->Parent && depth < 300; ++depth) at = at->Parent;
  return at->Font;
}

// Follows ParentShowHint upward in the way EffectiveFont follows ParentFont, with the same depth
// limit.
bool EffectiveShowHint(const TControlDesc& c) {
  const TControlDesc* at = &c;
  for (size_t depth = 0; at->ParentShowHint && at->Parent && depth < 300; ++depth) at = at->Parent;
  return at->ShowHint;
}

// Compares the fields that FontOf reads, and the colour as well, so descriptions that differ only
// in colour get separate font handles.
bool SameFont(const TFontDesc& a, const TFontDesc& b) {
  return a.Charset == b.Charset && a.Color == b.Color && a.Height == b.Height && a.Name == b.Name &&
         a.Style == b.Style && a.Pitch == b.Pitch;
}

// The halves are signed: with the mouse captured, a point left of the window has a negative x.
// 0xFFFB must become -5, not 65531, or the hit tests would go wrong.
POINT PointOf(LPARAM lparam) {
  return {short(LOWORD(lparam)), short(HIWORD(lparam))};
}
} // namespace

// The two values that name no colour are tested first and give the fallback. A negative value
// carries a system colour index in its low byte: 0x8000000F, read as a signed 32-bit number, gives
// index 15, the button face. Other values are cut to their 24 colour bits.
COLORREF ColourOf(TColor colour, COLORREF fallback) {
  if (colour == clNone || colour == clDefault) return fallback;
  if (colour < 0) return GetSysColor(colour & 0xFF);
  return COLORREF(colour & 0xFFFFFF);
}

// Maps a cursor number to a shared system cursor, which must not be destroyed. An unlisted number
// gives null, and WM_SETCURSOR then leaves the choice to DefWindowProcA.
HCURSOR CursorOf(int32_t cursor) {
  LPCSTR id = nullptr;
  switch (cursor) {
  case crHandPoint: id = IDC_HAND; break;
  case crArrow: id = IDC_ARROW; break;
  case -3: id = IDC_CROSS; break;       // crCross
  case -4: id = IDC_IBEAM; break;       // crIBeam
  case -6: id = IDC_SIZENESW; break;    // crSizeNESW
  case -7: id = IDC_SIZENS; break;      // crSizeNS
  case -8: id = IDC_SIZENWSE; break;    // crSizeNWSE
  case -9: id = IDC_SIZEWE; break;      // crSizeWE
  case -10: id = IDC_UPARROW; break;    // crUpArrow
  case -11: id = IDC_WAIT; break;       // crHourGlass
  case -18: id = IDC_NO; break;         // crNo
  case -19: id = IDC_APPSTARTING; break; // crAppStart
  case -20: id = IDC_HELP; break;       // crHelp
  case -22: id = IDC_SIZEALL; break;    // crSizeAll
  default: return nullptr;
  }
  return LoadCursorA(nullptr, id);
}

// The caller owns the returned font. In this class it goes into FFonts, which DestroyControls
// empties. A negative Height asks for a character height, a positive one for a cell height, as
// CreateFontA defines it.
HFONT FontOf(const TFontDesc& font) {
  return CreateFontA(font.Height, 0, 0, 0, (font.Style & fsBold) ? FW_BOLD : FW_NORMAL,
                     (font.Style & fsItalic) != 0, (font.Style & fsUnderline) != 0,
                     (font.Style & fsStrikeOut) != 0, BYTE(font.Charset), OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     BYTE(font.Pitch == fpFixed      ? FIXED_PITCH
                          : font.Pitch == fpVariable ? VARIABLE_PITCH
                                                     : DEFAULT_PITCH),
                     font.Name.c_str());
}

// A picture that is absent or cannot be decoded comes back empty instead of raising an error, so
// one bad image does not stop the form from being built. Callers test Empty() before they size
// anything by it.
TFormPicture DecodeFormPicture(const TPictureDesc& picture, TScaleRatio scale) {
  TFormPicture out;
  if (picture.Empty()) return out;
  std::string error;
  if (!Platform::DecodeImage(picture.Data.data(), picture.Data.size(), out.Image, error)) {
    out.Image = TBitmap32();
    return out;
  }
  // Only a "TBitmap" gets a transparent colour: that of its bottom left pixel, (0, 15) in a 16 by
  // 16 image. It is read before scaling, while the pixel still has its original value.
  if (picture.GraphicClass == "TBitmap" && !out.Image.Empty()) {
    out.HasKey = true;
    out.Key = out.Image.Pixel(0, out.Image.Height() - 1);
  }
  out.Image = ScaleFormImage(out.Image, scale, out.HasKey ? &out.Key : nullptr);
  return out;
}

// The window is created hidden and without size, sized once its styles are set, then given its
// tooltip window and its controls. The tips must come before the controls, since Build registers
// hints as it goes.
TFormWindow::TFormWindow(TControlDesc& root, const TFrameFit& fit) : FRoot(root), FFit(fit) {
  RegisterOnce();
  auto& window = static_cast<TWindowDesc&>(root);
  DWORD style = WS_CLIPCHILDREN;
  switch (fit.BorderStyle) {
  case fbsNone: style |= WS_POPUP; break;
  case fbsSizeable: style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME; break;
  default: style |= WS_OVERLAPPED | WS_CAPTION; break;
  }
  // The minimize and maximize boxes are added only along with the system menu, because Windows
  // shows them only on a window that has one.
  if (fit.BorderIcons & biSystemMenu) {
    style |= WS_SYSMENU;
    if (fit.BorderIcons & biMinimize) style |= WS_MINIMIZEBOX;
    if (fit.BorderIcons & biMaximize) style |= WS_MAXIMIZEBOX;
  }
  // Lets dialog keyboard handling look inside child windows. Panels, page controls and tab pages
  // carry the same style, so Tab reaches controls nested in them.
  DWORD exStyle = WS_EX_CONTROLPARENT;
  // Passing this lets FormProc bind the window to the object at WM_NCCREATE. Message therefore
  // already runs during this call, before FWindow is assigned.
  FWindow = CreateWindowExA(exStyle, FormClassName, window.Caption.c_str(), style, 0, 0, 0, 0,
                            nullptr, nullptr, GetModuleHandleA(nullptr), this);
  if (!FWindow) throw EError("Cannot create the window " + window.Name);
  SIZE size = FrameSize();
  SetWindowPos(FWindow, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  CreateTips();
  try {
    BuildControls();
  } catch (...) {
    FControls.clear();
    DestroyWindow(FWindow);
    for (HFONT font : FFonts) DeleteObject(font);
    throw;
  }
}

// The window's outer size for the tree's Width and Height, or for its client size where the
// text gives one.
SIZE TFormWindow::FrameSize() const {
  auto& window = static_cast<const TWindowDesc&>(FRoot);
  int width = std::clamp(window.Width, 0, 16384), height = std::clamp(window.Height, 0, 16384);
  // A negative client size means that the text gives none, and each direction is decided alone.
  // With a client width of 400 and a frame of 8 pixels on each side the result is 416 wide, while
  // an absent client height leaves Height as it stands.
  if (window.ClientWidth >= 0 || window.ClientHeight >= 0) {
    RECT r{0, 0, window.ClientWidth >= 0 ? std::min(window.ClientWidth, 16384) : width,
           window.ClientHeight >= 0 ? std::min(window.ClientHeight, 16384) : height};
    // The frame is worked out from the styles of the live window, so FWindow must exist before
    // this is called.
    AdjustWindowRectEx(&r, DWORD(GetWindowLongA(FWindow, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongA(FWindow, GWL_EXSTYLE)));
    if (window.ClientWidth >= 0) width = r.right - r.left;
    if (window.ClientHeight >= 0) height = r.bottom - r.top;
  }
  return {width, height};
}

// FWindow owns the tooltip window. If creation fails FTips stays null, and AddHint and SetShown
// then pass over hints.
void TFormWindow::CreateTips() {
  FTips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, FWindow, nullptr, GetModuleHandleA(nullptr),
                          nullptr);
  // Setting a maximum width is also what makes the tooltip break long text into lines.
  if (FTips) SendMessageA(FTips, TTM_SETMAXTIPWIDTH, 0, 400);
}

// The form's font and every control of the tree, each shown as the tree says.
void TFormWindow::BuildControls() {
  FFormFont = FontOf(FRoot.Font);
  // The form's font must be the first entry of FFonts: Build relies on FFonts[i + 1] belonging to
  // FFontDescs[i].
  FFonts.push_back(FFormFont);
  Build(FRoot, FWindow, 0, 0);
  for (auto& c : FControls) {
    if (!c) continue;
    // A tab sheet's visibility was already decided by ShowPage, and a timer has nothing to show.
    // The others were created hidden and appear only now that the whole tree stands.
    if (c->Desc->Class == TFormClass::TabSheet || c->Desc->Class == TFormClass::Timer) continue;
    SetShown(*c, c->Desc->Visible);
  }
}

// Every control, its windows, timers, brushes and fonts, and the hints; the form's window
// stays.
void TFormWindow::DestroyControls() {
  for (size_t i = 0; i < FControls.size(); ++i) {
    const auto& c = FControls[i];
    if (!c) continue;
    if (c->Timer) KillTimer(FWindow, c->Timer);
    if (c->Host) KillTimer(c->Host, ButtonTimerBase + i);
  }
  // These point into FControls or at child windows, so they are cleared before either goes.
  FHover = FPressed = nullptr;
  FFocus = nullptr;
  for (auto& c : FControls)
    if (c) c->Grid.reset();
  // Detaches panels and pages from the object, so that messages sent during their destruction go
  // to DefWindowProcA and not to Message, which would look into half-released controls.
  for (auto& c : FControls)
    if (c && c->Window) SetWindowLongPtrA(c->Window, GWLP_USERDATA, 0);
  // The form's own children; each takes what it holds with it.
  std::vector<HWND> children;
  for (auto& c : FControls)
    if (c && c->Window && GetParent(c->Window) == FWindow) children.push_back(c->Window);
  for (HWND child : children) DestroyWindow(child);
  if (FTips) DestroyWindow(FTips);
  FTips = nullptr;
  for (auto& c : FControls)
    if (c && c->Brush) DeleteObject(c->Brush);
  for (HFONT font : FFonts) DeleteObject(font);
  FFonts.clear();
  FFontDescs.clear();
  FFormFont = nullptr;
  FControls.clear();
}

// Makes the controls anew at the size the tree gives now. Changes made only to a window or to a
// TFormControl are lost, and callers must look their controls up again.
void TFormWindow::Rebuild(const RECT& proposed) {
  // Asked before the controls are destroyed, because the keyboard focus may be in one of them.
  const bool focused = GetActiveWindow() == FWindow;
  DestroyControls();
  SIZE size = FrameSize();
  RECT now{};
  GetWindowRect(FWindow, &now);
  // Keeps the window's centre: one that spans 100 to 500 has its centre at 300, so a new width of
  // 600 puts the left edge at 0. A proposed rectangle that is not empty replaces the position, but
  // its size is not used.
  int x = (now.left + now.right) / 2 - size.cx / 2, y = (now.top + now.bottom) / 2 - size.cy / 2;
  if (proposed.right > proposed.left && proposed.bottom > proposed.top)
    x = proposed.left, y = proposed.top;
  SetWindowPos(FWindow, nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  CreateTips();
  BuildControls();
  // The earlier focus window no longer exists, so the first tab stop takes its place, and is
  // focused only if the form was active.
  FFocus = GetNextDlgTabItem(FWindow, nullptr, FALSE);
  if (focused) SetFocus(FFocus ? FFocus : FWindow);
  InvalidateRect(FWindow, nullptr, TRUE);
}

TFormWindow::~TFormWindow() {
  FDone = true;
  DestroyControls();
  // Detached before it is destroyed, so that the last messages of the window do not reach an
  // object that is being taken down.
  SetWindowLongPtrA(FWindow, GWLP_USERDATA, 0);
  DestroyWindow(FWindow);
}

// Finds a control by address, so it works only for one already stored in FControls. Its timer and
// tooltip ids are derived from the result.
int TFormWindow::IndexOf(const TFormControl& c) const {
  for (size_t i = 0; i < FControls.size(); ++i)
    if (FControls[i].get() == &c) return int(i);
  return -1;
}

// Makes the controls nested in `desc`, in text order, inside `host` with their places moved
// by the offset; a control that paints on its parent holds no others.
void TFormWindow::Build(TControlDesc& desc, HWND host, int offsetX, int offsetY) {
  // Sized once, for the root; nested calls fill slots of the same array. A slot stays null when no
  // control is made for its component, so loops over FControls test for null.
  if (&desc == &FRoot) FControls.resize(FRoot.Components.size());
  const TScaleRatio scale = static_cast<const TWindowDesc&>(FRoot).Scale;
  std::vector<TFormControl*> windowed;
  for (const auto& child : desc.Children) {
    TControlDesc& d = *child;
    auto at = std::find(FRoot.Components.begin(), FRoot.Components.end(), &d);
    // A child that is not listed in Components has no slot; it is skipped together with what it
    // holds.
    if (at == FRoot.Components.end()) continue;
    auto made = std::make_unique<TFormControl>();
    TFormControl& c = *made;
    c.Desc = &d;
    c.Host = host;
    // A negative width or height counts as zero, so the rectangle is never turned inside out.
    c.Bounds = {offsetX + d.Left, offsetY + d.Top, offsetX + d.Left + std::max(d.Width, 0),
                offsetY + d.Top + std::max(d.Height, 0)};
    c.Shown = d.Visible;
    // Only the pointer moves. The object stays at its address, so the reference c remains good
    // below and IndexOf can already find it.
    FControls[size_t(at - FRoot.Components.begin())] = std::move(made);

    // One font per distinct description, however many controls use it.
    const TFontDesc& font = EffectiveFont(d);
    c.Font = SameFont(font, FRoot.Font) ? FFormFont : nullptr;
    // The offset of one skips the form's font, which has no entry in FFontDescs: a match at
    // description 0 takes FFonts[1].
    for (size_t i = 0; !c.Font && i < FFontDescs.size(); ++i)
      if (SameFont(font, FFontDescs[i])) c.Font = FFonts[i + 1];
    if (!c.Font) {
      c.Font = FontOf(font);
      FFonts.push_back(c.Font);
      FFontDescs.push_back(font);
    }

    if (d.Class == TFormClass::Timer) {
      auto& timer = static_cast<TTimerDesc&>(d);
      // No handler is ever bound to a timer of a form text: it only runs.
      if (timer.Enabled && timer.Interval > 0) {
        c.Timer = FormTimerBase + UINT_PTR(at - FRoot.Components.begin());
        SetTimer(FWindow, c.Timer, UINT(timer.Interval), nullptr);
      }
      continue;
    }
    if (IsWindowedClass(d.Class)) {
      CreateWindowed(c, host);
      // Kept for the ordering at the end. The nested Build calls order the windows of their own
      // parents.
      windowed.push_back(&c);
      if (d.Class == TFormClass::PageControl) CreatePages(c);
      else if (c.Window && d.Class != TFormClass::QvThumbnail2) Build(d, c.Window, 0, 0);
      continue;
    }
    // Windowless.
    switch (d.Class) {
    case TFormClass::Image:
    case TFormClass::QvPreview: {
      auto& image = static_cast<TImageDesc&>(d);
      // Decoded without the form's scale, because ScaleImageControlPicture receives the scale and
      // does the sizing.
      c.Picture = DecodeFormPicture(image.Picture);
      // The transparent colour is kept clean only where the picture is drawn transparent.
      bool keyed = c.Picture.HasKey && image.Transparent;
      c.Picture.Image = ScaleImageControlPicture(c.Picture.Image, image, scale,
                                                 keyed ? &c.Picture.Key : nullptr);
      if (image.AutoSize && !c.Picture.Empty()) {
        c.Bounds.right = c.Bounds.left + c.Picture.Image.Width();
        c.Bounds.bottom = c.Bounds.top + c.Picture.Image.Height();
      }
      break;
    }
    case TFormClass::MyButton: {
      auto& button = static_cast<TMyButtonDesc&>(d);
      // The slots are fixed: 0 up, 1 down, 2 pointer over, 3 disabled. With AutoSize the scaled up
      // face sets the size of the button, whatever the other faces measure.
      c.Faces[0] = DecodeFormPicture(button.ButtonUp, scale);
      c.Faces[1] = DecodeFormPicture(button.ButtonDown, scale);
      c.Faces[2] = DecodeFormPicture(button.ButtonOver, scale);
      c.Faces[3] = DecodeFormPicture(button.ButtonDisable, scale);
      c.Button = std::make_unique<TMyButtonState>(button);
      if (button.AutoSize && !c.Faces[0].Empty()) {
        c.Bounds.right = c.Bounds.left + c.Faces[0].Image.Width();
        c.Bounds.bottom = c.Bounds.top + c.Faces[0].Image.Height();
      }
      break;
    }
    case TFormClass::Label: {
      auto& label = static_cast<TLabelDesc&>(d);
      if (label.AutoSize) {
        SIZE extent = LabelExtent(host, label, c.Font);
        // A wrapped label keeps its given width and takes only the measured height; an unwrapped
        // one takes both.
        if (!label.WordWrap) c.Bounds.right = c.Bounds.left + extent.cx;
        c.Bounds.bottom = c.Bounds.top + extent.cy;
      }
      break;
    }
    default: break;
    }
    // Comes after the automatic sizing, because the tooltip is registered with a copy of the final
    // bounds.
    AddHint(c);
  }
  // Keyboard order: the windows of one parent stand in the order of their TabOrder.
  std::stable_sort(windowed.begin(), windowed.end(), [](TFormControl* a, TFormControl* b) {
    return a->Desc->TabOrder < b->Desc->TabOrder;
  });
  for (TFormControl* c : windowed)
    if (c->Window)
      SetWindowPos(c->Window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Collects class, styles and text by control kind, then creates the window in one place.
// WS_VISIBLE is left out on purpose: BuildControls shows the controls once all of them exist.
void TFormWindow::CreateWindowed(TFormControl& c, HWND host) {
  TControlDesc& d = *c.Desc;
  const RECT& b = c.Bounds;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  if (d.TabStop) style |= WS_TABSTOP;
  if (!d.Enabled) style |= WS_DISABLED;
  DWORD exStyle = 0;
  const char* cls = nullptr;
  std::string text = d.Caption;
  switch (d.Class) {
  case TFormClass::Button:
  case TFormClass::BitBtn:
    cls = "BUTTON";
    style |= static_cast<TButtonDesc&>(d).Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // A bit button with a glyph draws itself. Its glyphs are counted at the bitmap's own
    // size, then scaled with the form.
    if (d.Class == TFormClass::BitBtn) {
      auto& button = static_cast<TButtonDesc&>(d);
      c.Picture = DecodeFormPicture(button.Glyph);
      if (!c.Picture.Empty()) {
        c.Glyphs = GlyphCount(button, c.Picture.Image.Width(), c.Picture.Image.Height());
        c.Picture.Image = ScaleFormImage(c.Picture.Image, static_cast<const TWindowDesc&>(FRoot).Scale,
                                         c.Picture.HasKey ? &c.Picture.Key : nullptr);
        // The button kind is a number in the low bits and not a set of flags, so the old kind is
        // cleared before owner drawing is put in. Windows then sends WM_DRAWITEM to the host,
        // which paints the glyph. A button whose glyph is empty stays an ordinary push button.
        style = (style & ~DWORD(BS_TYPEMASK)) | BS_OWNERDRAW;
      }
    }
    break;
  case TFormClass::CheckBox:
    cls = "BUTTON";
    style |= BS_AUTOCHECKBOX;
    if (static_cast<TCheckBoxDesc&>(d).Alignment == taLeftJustify) style |= BS_LEFTTEXT;
    break;
  case TFormClass::Edit:
  case TFormClass::MyMemo: {
    auto& edit = static_cast<TEditDesc&>(d);
    cls = "EDIT";
    if (edit.BorderStyle == bsSingle) exStyle |= WS_EX_CLIENTEDGE;
    if (edit.ReadOnly) style |= ES_READONLY;
    if (edit.CharCase == ecUpperCase) style |= ES_UPPERCASE;
    if (edit.CharCase == ecLowerCase) style |= ES_LOWERCASE;
    if (d.Class == TFormClass::Edit) {
      style |= ES_AUTOHSCROLL;
      text = edit.Text;
    } else {
      style |= ES_MULTILINE | ES_AUTOVSCROLL;
      if (edit.WantReturns) style |= ES_WANTRETURN;
      if (!edit.WordWrap) style |= ES_AUTOHSCROLL;
      if (edit.ScrollBars == ssVertical || edit.ScrollBars == ssBoth) style |= WS_VSCROLL;
      if (edit.ScrollBars == ssHorizontal || edit.ScrollBars == ssBoth) style |= WS_HSCROLL;
      text = edit.MemoText();
    }
    // Handed out in the colour messages for as long as the edit lives, and deleted by
    // DestroyControls.
    c.Brush = CreateSolidBrush(ColourOf(d.Color));
    break;
  }
  case TFormClass::Panel:
    cls = PanelClassName;
    exStyle |= WS_EX_CONTROLPARENT;
    style |= WS_CLIPCHILDREN;
    // The window itself carries no text; PaintHost draws the panel from its description.
    text.clear();
    break;
  case TFormClass::PageControl:
    cls = WC_TABCONTROLA;
    exStyle |= WS_EX_CONTROLPARENT;
    style |= WS_CLIPCHILDREN;
    if (static_cast<TPageControlDesc&>(d).MultiLine) style |= TCS_MULTILINE;
    text.clear();
    break;
  case TFormClass::QvThumbnail2: {
    // The thumbnail control makes its own window and is given its font here, so the shared
    // creation and font code below is skipped. The record owns it through Grid.
    c.Grid = std::make_unique<TThumbnailControl>(static_cast<TThumbnailDesc&>(d), host, b, c.Font);
    c.Window = c.Grid->Handle();
    AddHint(c);
    return;
  }
  default: return; // tab sheets are made with their page control
  }
  c.Window = CreateWindowExA(exStyle, cls, text.c_str(), style, b.left, b.top, b.right - b.left,
                             b.bottom - b.top, host, nullptr, GetModuleHandleA(nullptr),
                             cls == PanelClassName ? this : nullptr);
  // During construction this reaches the constructor's handler, which takes the partly built form
  // down.
  if (!c.Window) throw EError("Cannot create the control " + d.Name);
  SendMessageA(c.Window, WM_SETFONT, reinterpret_cast<WPARAM>(c.Font), FALSE);
  if (d.Class == TFormClass::CheckBox && static_cast<TCheckBoxDesc&>(d).Checked())
    SendMessageA(c.Window, BM_SETCHECK, BST_CHECKED, 0);
  if (d.Class == TFormClass::Edit || d.Class == TFormClass::MyMemo) {
    auto& edit = static_cast<TEditDesc&>(d);
    // Zero keeps the system's own limit. The limit applies to typing, so a longer text given at
    // creation is not cut.
    if (edit.MaxLength > 0) SendMessageA(c.Window, EM_LIMITTEXT, WPARAM(edit.MaxLength), 0);
    // Goes through uint8_t because a plain char may be signed: 0xB7 would otherwise be widened to
    // a huge character code.
    if (edit.PasswordChar) SendMessageA(c.Window, EM_SETPASSWORDCHAR, WPARAM(uint8_t(edit.PasswordChar)), 0);
  }
  AddHint(c);
}

// The tab sheets of a page control: one tab each and a page window over the display area,
// the active page (or the first) shown.
void TFormWindow::CreatePages(TFormControl& tabs) {
  std::vector<TFormControl*> pages;
  RECT area{};
  GetClientRect(tabs.Window, &area);
  int index = 0;
  for (const auto& child : tabs.Desc->Children) {
    if (child->Class != TFormClass::TabSheet) continue;
    auto at = std::find(FRoot.Components.begin(), FRoot.Components.end(), child.get());
    if (at == FRoot.Components.end()) continue;
    auto made = std::make_unique<TFormControl>();
    TFormControl& page = *made;
    page.Desc = child.get();
    page.Host = tabs.Window;
    page.Font = tabs.Font;
    FControls[size_t(at - FRoot.Components.begin())] = std::move(made);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    // A copy is taken because the item structure wants a writable buffer.
    std::string caption = page.Desc->Caption;
    item.pszText = caption.data();
    SendMessageA(tabs.Window, TCM_INSERTITEMA, WPARAM(index++), reinterpret_cast<LPARAM>(&item));
    pages.push_back(&page);
  }
  // FALSE turns the control's client rectangle into the display area that the tabs leave free.
  SendMessageA(tabs.Window, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  int active = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    TFormControl* page = pages[i];
    page->Bounds = area;
    page->Window = CreateWindowExA(WS_EX_CONTROLPARENT, PanelClassName, "",
                                   WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, area.left,
                                   area.top, area.right - area.left, area.bottom - area.top,
                                   tabs.Window, nullptr, GetModuleHandleA(nullptr), this);
    if (!page->Window) throw EError("Cannot create the page " + page->Desc->Name);
    if (page->Desc == static_cast<TPageControlDesc&>(*tabs.Desc).ActivePage)
      active = int(i);
    Build(*page->Desc, page->Window, 0, 0);
  }
  // Also hides the other pages. Without an active page among them, the first is chosen.
  ShowPage(tabs, active);
}

// Counts the sheets in the order of FControls, while the tabs were inserted in the order of
// Children, so the sheets must stand in the same order in both lists. Selecting a tab by message
// sends no TCN_SELCHANGE, so this does not call itself again.
void TFormWindow::ShowPage(TFormControl& tabs, int page) {
  SendMessageA(tabs.Window, TCM_SETCURSEL, WPARAM(page), 0);
  int index = 0;
  for (auto& c : FControls) {
    if (!c || c->Desc->Class != TFormClass::TabSheet || c->Host != tabs.Window) continue;
    ShowWindow(c->Window, index++ == page ? SW_SHOWNA : SW_HIDE);
  }
}

// A control with a window is registered by its handle. A windowless one is registered as a
// rectangle of its host under its index plus one, so control 0 gets id 1. SetShown must build the
// same host and id pair to find the tool again.
void TFormWindow::AddHint(TFormControl& c) {
  if (!FTips || c.Desc->Hint.empty() || !EffectiveShowHint(*c.Desc)) return;
  std::string text = ShortHint(c.Desc->Hint);
  if (text.empty()) return;
  TOOLINFOA info{};
  info.cbSize = sizeof info;
  // Lets the tooltip watch the window's mouse messages itself, so Message has nothing to forward.
  info.uFlags = TTF_SUBCLASS;
  info.hwnd = c.Host;
  if (c.Window) {
    info.uFlags |= TTF_IDISHWND;
    info.uId = reinterpret_cast<UINT_PTR>(c.Window);
  } else {
    info.uId = UINT_PTR(IndexOf(c) + 1);
    info.rect = c.Bounds;
  }
  info.lpszText = text.data();
  SendMessageA(FTips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

// Writes the state to the tree too, so that Rebuild brings the control back the same way.
void TFormWindow::SetShown(TFormControl& c, bool shown) {
  c.Shown = shown;
  c.Desc->Visible = shown;
  if (c.Window) {
    // Which page is visible belongs to ShowPage; showing a sheet here could put two pages over
    // each other.
    if (c.Desc->Class != TFormClass::TabSheet) ShowWindow(c.Window, shown ? SW_SHOWNA : SW_HIDE);
    return;
  }
  if (FTips && !c.Desc->Hint.empty()) {
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = c.Host;
    info.uId = UINT_PTR(IndexOf(c) + 1);
    // An empty rectangle keeps the tip of a hidden control from appearing, without removing the
    // tool.
    info.rect = shown ? c.Bounds : RECT{0, 0, 0, 0};
    SendMessageA(FTips, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
  }
  Repaint(c);
}

// The caption is stored in the tree as well, so a button keeps its new text through Rebuild. The
// bounds of a windowless control are not measured again here.
void TFormWindow::SetText(TFormControl& c, const std::string& text) {
  c.Desc->Caption = text;
  if (c.Window) SetWindowTextA(c.Window, text.c_str());
  else Repaint(c);
}

// Changes the window only. The tree keeps its own ReadOnly, and Rebuild starts from that value
// again.
void TFormWindow::SetReadOnly(TFormControl& c, bool readOnly) {
  if (c.Window && (c.Desc->Class == TFormClass::Edit || c.Desc->Class == TFormClass::MyMemo))
    SendMessageA(c.Window, EM_SETREADONLY, readOnly, 0);
}

// The image is taken at the size it has, with no scaling and no transparent colour. It is not
// written to the tree, so after Rebuild the control shows the tree's picture again.
void TFormWindow::SetPicture(TFormControl& c, TBitmap32 image) {
  c.Picture.Image = std::move(image);
  c.Picture.HasKey = false;
  Repaint(c);
}

// A windowless control has to invalidate its part of the host. PaintHost then redraws the
// background and whatever else overlaps that rectangle.
void TFormWindow::Repaint(TFormControl& c) {
  if (c.Window) InvalidateRect(c.Window, nullptr, TRUE);
  else if (c.Host) InvalidateRect(c.Host, &c.Bounds, FALSE);
}

TFormControl* TFormWindow::ControlOfWindow(HWND hwnd) const {
  // Windowless controls have a null Window, so a null handle would otherwise match the first of
  // them.
  if (!hwnd) return nullptr;
  for (const auto& c : FControls)
    if (c && c->Window == hwnd) return c.get();
  return nullptr;
}

// IsWindowVisible also looks at the ancestors, so a control on a hidden tab page counts as not
// shown even when its own flag is set.
bool TFormWindow::EffectivelyShown(const TFormControl& c) const {
  return c.Shown && c.Host && IsWindowVisible(c.Host);
}

// The topmost shown, enabled windowless control of `host` under the point.
TFormControl* TFormWindow::WindowlessAt(HWND host, POINT p) const {
  // Runs backward because PaintHost paints forward, so the last control lies on top. Hidden and
  // disabled controls are passed over, and the pointer reaches what lies beneath them.
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TFormControl* c = it->get();
    if (!c || c->Window || c->Host != host || !c->Shown || !c->Desc->Enabled) continue;
    if (c->Desc->Class == TFormClass::Timer) continue;
    if (PtInRect(&c->Bounds, p)) return c;
  }
  return nullptr;
}

// Climbs from the host to the first tab sheet, which takes the button face colour, or to the first
// panel with a colour of its own. A panel with ParentColor directly on the form therefore gets the
// form's colour.
COLORREF TFormWindow::BackgroundOf(HWND host) const {
  const TControlDesc* d = &FRoot;
  if (host != FWindow)
    if (TFormControl* c = ControlOfWindow(host)) d = c->Desc;
  for (size_t depth = 0; d->Parent && depth < 300; ++depth) {
    if (d->Class == TFormClass::TabSheet) return GetSysColor(COLOR_BTNFACE);
    if (d->Class == TFormClass::Panel && !d->ParentColor) break;
    d = d->Parent;
  }
  return ColourOf(d->Color, GetSysColor(COLOR_BTNFACE));
}

// Draws the invalid part into an off-screen bitmap in the order background, panel frame,
// windowless controls, then copies it over in one step so that no half-drawn state is seen.
void TFormWindow::PaintHost(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  RECT area{};
  IntersectRect(&area, &ps.rcPaint, &client);
  // What lies beyond the screen is never seen: the buffer is at most the screen's size.
  int maxWidth = std::clamp(GetSystemMetrics(SM_CXVIRTUALSCREEN), 1, MaxBufferSide);
  int maxHeight = std::clamp(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1, MaxBufferSide);
  area.right = std::min<LONG>(area.right, area.left + maxWidth);
  area.bottom = std::min<LONG>(area.bottom, area.top + maxHeight);
  int w = area.right - area.left, h = area.bottom - area.top;
  if (w <= 0 || h <= 0) {
    // EndPaint is needed on the early ways out too: it pairs with BeginPaint and gives the device
    // context back.
    EndPaint(hwnd, &ps);
    return;
  }
  void* bits = nullptr;
  HBITMAP buffer = Platform::CreateTopDownDib(dc, w, h, &bits);
  if (!buffer) {
    EndPaint(hwnd, &ps);
    return;
  }
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, buffer);
  // Shifts the origin so that drawing code can use client coordinates: with area.left at 100,
  // client x 100 lands in column 0 of the buffer. The paint target carries the same offset for
  // code that writes pixels directly.
  SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
  TPaintTarget t{memory, static_cast<uint32_t*>(bits), w, h, int(area.left), int(area.top)};
  COLORREF background = BackgroundOf(hwnd);
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(memory, &area, brush);
  DeleteObject(brush);
  TFormControl* self = hwnd == FWindow ? nullptr : ControlOfWindow(hwnd);
  if (self && self->Desc->Class == TFormClass::Panel)
    PaintPanelFrame(t, static_cast<const TPanelDesc&>(*self->Desc), client, self->Font);
  for (const auto& c : FControls) {
    if (!c || c->Window || c->Host != hwnd || !c->Shown || c->Desc->Class == TFormClass::Timer)
      continue;
    RECT overlap{};
    if (!IntersectRect(&overlap, &c->Bounds, &area)) continue;
    // Saving and restoring the context undoes the clipping to one control, which would otherwise
    // also cut off the next.
    SaveDC(memory);
    IntersectClipRect(memory, c->Bounds.left, c->Bounds.top, c->Bounds.right, c->Bounds.bottom);
    PaintWindowless(t, *c, background, c->Font);
    RestoreDC(memory, -1);
  }
  // Back to the plain origin, so that (0, 0) in the copy below means the corner of the buffer.
  SetViewportOrgEx(memory, 0, 0, nullptr);
  BitBlt(dc, area.left, area.top, w, h, memory, 0, 0, SRCCOPY);
  // A bitmap cannot be deleted while it is selected into a context, so the old one is put back
  // first.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(buffer);
  EndPaint(hwnd, &ps);
}

// Called after changes of a button's press state, to start, move or stop its repeat timer. Setting
// a timer with an id in use replaces it, so a button has at most one. A wait of 3 ms is raised to
// the system minimum of 10.
void TFormWindow::ScheduleRepeat(TFormControl& c) {
  UINT_PTR id = ButtonTimerBase + UINT_PTR(IndexOf(c));
  std::optional<uint32_t> next = c.Button ? c.Button->NextRepeat(GetTickCount()) : std::nullopt;
  // The timer belongs to the host, so its ticks arrive there, and it must be killed on that same
  // window.
  if (next) SetTimer(c.Host, id, std::max<UINT>(*next, USER_TIMER_MINIMUM), nullptr);
  else KillTimer(c.Host, id);
}

// Windows timers go on firing, so the next wait is worked out again after each tick, and the timer
// is killed when no repeat is due.
void TFormWindow::ButtonTimer(TFormControl& c) {
  if (!c.Button) return;
  c.Button->Tick(GetTickCount());
  ScheduleRepeat(c);
}

void TFormWindow::PointerMoved(HWND host, POINT p) {
  // While a control is held down it alone follows the pointer: leaving and entering again change
  // its look, and hovering over others is ignored until the release.
  if (FPressed) {
    if (FPressed->Button && FPressed->Host == host) {
      bool inside = PtInRect(&FPressed->Bounds, p) != FALSE;
      if (inside != FPressed->Button->MouseInControl) {
        if (inside) FPressed->Button->MouseEnter(GetTickCount());
        else FPressed->Button->MouseLeave();
        ScheduleRepeat(*FPressed);
        Repaint(*FPressed);
      }
    }
    return;
  }
  TFormControl* under = WindowlessAt(host, p);
  if (under == FHover) return;
  if (FHover && FHover->Button) {
    // The old button is told of the leave before the new one gets its enter, so two buttons are
    // not lit at once.
    FHover->Button->MouseLeave();
    Repaint(*FHover);
  }
  FHover = under;
  if (FHover && FHover->Button) {
    FHover->Button->MouseEnter(GetTickCount());
    Repaint(*FHover);
  }
  // A leave request is used up when WM_MOUSELEAVE arrives, so it is made again whenever the
  // hovered control changes.
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, host, 0};
  TrackMouseEvent(&track);
}

void TFormWindow::PointerLeft(HWND host) {
  // Ignores a leave from a host that no longer holds the hovered control, as when the pointer has
  // already been seen over another panel.
  if (FPressed || !FHover || FHover->Host != host) return;
  if (FHover->Button) {
    FHover->Button->MouseLeave();
    Repaint(*FHover);
  }
  FHover = nullptr;
}

// Covers only the painted picture buttons; the keys of real buttons are left to IsDialogMessageA.
// The first match in component order wins, and the key counts as used even when no click handler
// is set.
bool TFormWindow::Accelerator(char key) {
  for (auto& c : FControls) {
    if (!c || !c->Button) continue;
    const std::string& caption = c->Desc->Caption;
    if (!IsAccelerator(key, caption, c->Button->Enabled, c->Shown, IsWindowVisible(c->Host) != FALSE))
      continue;
    if (OnClick) OnClick(*c);
    return true;
  }
  return false;
}

// Return clicks the focused button, or else the Default one; Escape clicks the Cancel one;
// neither when the focused control takes the key itself (a memo that wants returns).
bool TFormWindow::DialogKey(MSG& msg) {
  if (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE) return false;
  HWND focus = GetFocus();
  // The focused control is asked with the actual message, so it can claim Return and still leave
  // Escape to the form.
  if (focus && (SendMessageA(focus, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)) &
                DLGC_WANTALLKEYS))
    return false;
  auto usable = [](const TFormControl* c) {
    return c && c->Window &&
           (c->Desc->Class == TFormClass::Button || c->Desc->Class == TFormClass::BitBtn) &&
           IsWindowVisible(c->Window) && IsWindowEnabled(c->Window);
  };
  TFormControl* target = nullptr;
  if (msg.wParam == VK_RETURN && usable(ControlOfWindow(focus))) target = ControlOfWindow(focus);
  for (size_t i = 0; !target && i < FControls.size(); ++i) {
    TFormControl* c = FControls[i].get();
    if (!usable(c)) continue;
    // The cast is valid because usable lets only Button and BitBtn controls through.
    const auto& button = static_cast<const TButtonDesc&>(*c->Desc);
    if (msg.wParam == VK_RETURN ? button.Default : button.Cancel) target = c;
  }
  if (!target) return false;
  if (OnClick) OnClick(*target);
  return true;
}

void TFormWindow::ShowModal(HWND owner) {
  // For a top-level window this value sets the owner, which keeps the form above it. Without an
  // owner, WS_EX_APPWINDOW gives the form a taskbar button.
  if (owner) SetWindowLongPtrA(FWindow, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  else SetWindowLongA(FWindow, GWL_EXSTYLE, GetWindowLongA(FWindow, GWL_EXSTYLE) | WS_EX_APPWINDOW);
  RECT r{};
  GetWindowRect(FWindow, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  // Centred on the primary screen: 800 pixels on a width of 1920 start at 560.
  SetWindowPos(FWindow, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Remembers whether the owner was enabled, so that a window something else had already disabled
  // is not enabled at the end.
  bool ownerEnabled = owner && IsWindowEnabled(owner);
  if (ownerEnabled) EnableWindow(owner, FALSE);
  ShowWindow(FWindow, FFit.Maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
  // The focus at show; the activation gives it back later (see WM_ACTIVATE).
  HWND focus = nullptr;
  if (auto* active = static_cast<TWindowDesc&>(FRoot).ActiveControl)
    for (auto& c : FControls)
      if (c && c->Desc == active && c->Window && IsWindowVisible(c->Window)) focus = c->Window;
  // Used when the tree names no active control or that control is not visible now. This has to
  // follow ShowWindow, since IsWindowVisible also depends on the form.
  if (!focus) focus = GetNextDlgTabItem(FWindow, nullptr, FALSE);
  FFocus = focus;
  SetForegroundWindow(FWindow);
  SetFocus(focus ? focus : FWindow);

  MSG msg;
  while (!FDone) {
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      // A quit request closes the window and stays for the loops below.
      PostQuitMessage(int(msg.wParam));
      Close();
      break;
    }
    if (got == -1) break;
    // Messages for other windows of the thread skip the form's keyboard handling and are only
    // dispatched.
    bool ours = msg.hwnd == FWindow || IsChild(FWindow, msg.hwnd);
    if (ours && (msg.message == WM_SYSCHAR || msg.message == WM_CHAR)) {
      char cls[16] = {};
      GetClassNameA(GetFocus(), cls, sizeof cls);
      // A plain character typed into an edit is text and must not press a button. Alt with a
      // letter arrives as WM_SYSCHAR and works as an accelerator even there.
      bool typing = msg.message == WM_CHAR && lstrcmpiA(cls, "Edit") == 0;
      if (!typing && Accelerator(char(msg.wParam))) continue;
    }
    // Must come before IsDialogMessageA, which would handle Return and Escape in its own way.
    if (ours && msg.message == WM_KEYDOWN && DialogKey(msg)) continue;
    if (ours && IsDialogMessageA(FWindow, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // The owner takes the activation back before the window goes.
  if (ownerEnabled) EnableWindow(owner, TRUE);
  if (owner) SetActiveWindow(owner);
  ShowWindow(FWindow, SW_HIDE);
}

void TFormWindow::Close() {
  // A handler that calls Close again from inside OnClose returns here, so the callback runs once.
  if (FClosing) return;
  FClosing = true;
  if (OnClose) OnClose();
  FDone = true;
  // The modal loop sleeps in GetMessageA and tests FDone only after a message, so an empty one is
  // posted to wake it.
  PostMessageA(FWindow, WM_NULL, 0, 0);
}

// Serves the form, its panels and its pages alike, and hwnd tells which of them is meant.
// Notifications from child controls also arrive here, at the window that hosts them.
LRESULT TFormWindow::Message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
  case WM_PAINT: PaintHost(hwnd); return 0;
  // Claims the erasing as done, since PaintHost fills the background in its buffer; erasing here
  // as well would flicker.
  case WM_ERASEBKGND: return 1;
  case WM_ACTIVATE:
    // As a dialog does: the control that had the focus gets it back with the activation.
    if (hwnd != FWindow) break;
    if (LOWORD(wparam) == WA_INACTIVE) {
      HWND focus = GetFocus();
      if (focus && IsChild(FWindow, focus)) FFocus = focus;
    } else if (FFocus && IsWindow(FFocus) && IsChild(FWindow, FFocus) && IsWindowVisible(FFocus) &&
               IsWindowEnabled(FFocus)) {
      SetFocus(FFocus);
      // Returns without DefWindowProcA, which would put the focus on the form window itself.
      return 0;
    }
    break;
  case WM_CLOSE:
    if (hwnd == FWindow) {
      Close();
      return 0;
    }
    break;
  case 0x02E0: // WM_DPICHANGED: the DPI in its high word, the proposed place behind lparam
    if (hwnd != FWindow || !OnDpiChanged) break;
    // When no place is proposed the handler gets an empty rectangle, which Rebuild takes as the
    // wish to keep the window's centre.
    OnDpiChanged(HIWORD(wparam), lparam ? *reinterpret_cast<const RECT*>(lparam) : RECT{});
    return 0;
  case WM_MOUSEMOVE: PointerMoved(hwnd, PointOf(lparam)); return 0;
  case WM_MOUSELEAVE: PointerLeft(hwnd); return 0;
  case WM_LBUTTONDOWN:
  // The class asks for double clicks, so the second of two quick presses comes as this message.
  // Treating it as a press keeps fast clicking from losing every other click.
  case WM_LBUTTONDBLCLK: {
    TFormControl* c = WindowlessAt(hwnd, PointOf(lparam));
    if (!c) return 0;
    FPressed = c;
    // Capture brings the release to this window even when the pointer has left it.
    SetCapture(hwnd);
    if (c->Button) {
      c->Button->MouseDown(true, GetTickCount());
      ScheduleRepeat(*c);
      Repaint(*c);
    }
    return 0;
  }
  case WM_LBUTTONUP: {
    TFormControl* c = FPressed;
    if (!c) return 0;
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED at
    // once, and that case would end the same press a second time.
    FPressed = nullptr;
    ReleaseCapture();
    POINT p = PointOf(lparam);
    bool click = PtInRect(&c->Bounds, p) && c->Host == hwnd;
    if (c->Button) {
      // MouseUp stands first so that it runs even when the release was outside; the button must
      // leave its pressed state either way.
      click = c->Button->MouseUp(true) && click;
      ScheduleRepeat(*c);
      Repaint(*c);
    }
    // Comes last because the handler may rebuild the form, after which c no longer exists.
    if (click && OnClick) OnClick(*c);
    return 0;
  }
  case WM_RBUTTONDOWN:
  case WM_MBUTTONDOWN: {
    if (TFormControl* c = WindowlessAt(hwnd, PointOf(lparam)); c && c->Button) {
      c->Button->MouseDown(false, GetTickCount());
      Repaint(*c);
    }
    return 0;
  }
  case WM_CAPTURECHANGED:
    // The capture went to another window with no release seen, so the press ends here without a
    // click and the repeat timer is stopped.
    if (FPressed && reinterpret_cast<HWND>(lparam) != hwnd) {
      TFormControl* c = FPressed;
      FPressed = nullptr;
      if (c->Button) {
        c->Button->MouseUp(true);
        ScheduleRepeat(*c);
        Repaint(*c);
      }
    }
    return 0;
  case WM_TIMER:
    if (wparam >= ButtonTimerBase && wparam < FormTimerBase) {
      size_t i = wparam - ButtonTimerBase;
      // The index comes from the timer id, so it is checked against the present controls before
      // use.
      if (i < FControls.size() && FControls[i]) ButtonTimer(*FControls[i]);
      return 0;
    }
    // Ticks of the form's own timers end here without effect.
    if (wparam >= FormTimerBase) return 0;
    break;
  // A child offers this message to its parent first, with wparam naming the window under the
  // pointer. Panels, pages and the thumbnail grid are left to answer for themselves; returning
  // TRUE for the others stops them from setting their own cursor.
  case WM_SETCURSOR:
    if (LOWORD(lparam) == HTCLIENT) {
      HWND target = reinterpret_cast<HWND>(wparam);
      int32_t cursor = crDefault;
      if (target == hwnd) {
        POINT p{};
        GetCursorPos(&p);
        ScreenToClient(hwnd, &p);
        if (TFormControl* c = WindowlessAt(hwnd, p)) cursor = c->Desc->Cursor;
        else if (TFormControl* self = ControlOfWindow(hwnd)) cursor = self->Desc->Cursor;
        else if (hwnd == FWindow) cursor = FRoot.Cursor;
      } else if (TFormControl* c = ControlOfWindow(target);
                 c && c->Desc->Class != TFormClass::Panel && c->Desc->Class != TFormClass::TabSheet &&
                 !c->Grid) {
        cursor = c->Desc->Cursor;
      }
      if (HCURSOR h = CursorOf(cursor)) {
        SetCursor(h);
        return TRUE;
      }
    }
    break;
  case WM_COMMAND:
    // A null lparam means a menu or accelerator command, which has no control behind it.
    if (lparam && HIWORD(wparam) == BN_CLICKED)
      if (TFormControl* c = ControlOfWindow(reinterpret_cast<HWND>(lparam)); c && OnClick) {
        OnClick(*c);
        return 0;
      }
    break;
  case WM_DRAWITEM: {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
    TFormControl* c = item->CtlType == ODT_BUTTON ? ControlOfWindow(item->hwndItem) : nullptr;
    if (!c || c->Desc->Class != TFormClass::BitBtn) break;
    PaintBitBtn(*item, *c, ColourOf(EffectiveFont(*c->Desc).Color, RGB(0, 0, 0)));
    return TRUE;
  }
  case WM_NOTIFY: {
    auto* header = reinterpret_cast<NMHDR*>(lparam);
    // Sent once the user has picked another tab, so the selection read back is already the new
    // one.
    if (header->code == TCN_SELCHANGE)
      if (TFormControl* tabs = ControlOfWindow(header->hwndFrom))
        ShowPage(*tabs, int(SendMessageA(header->hwndFrom, TCM_GETCURSEL, 0, 0)));
    break;
  }
  // The control asks its parent for colours, and lparam names it. Check boxes, and edits that are
  // disabled or read-only, ask through WM_CTLCOLORSTATIC. Windows does not free the returned
  // brush, so it is kept in the control's record.
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORSTATIC:
  case WM_CTLCOLORBTN: {
    TFormControl* c = ControlOfWindow(reinterpret_cast<HWND>(lparam));
    if (!c) break;
    auto dc = reinterpret_cast<HDC>(wparam);
    SetTextColor(dc, ColourOf(EffectiveFont(*c->Desc).Color, RGB(0, 0, 0)));
    if (c->Brush) {
      SetBkColor(dc, ColourOf(c->Desc->Color));
      return reinterpret_cast<LRESULT>(c->Brush);
    }
    if (c->Desc->Class == TFormClass::CheckBox) {
      if (!c->Brush) c->Brush = CreateSolidBrush(BackgroundOf(hwnd));
      SetBkColor(dc, BackgroundOf(hwnd));
      return reinterpret_cast<LRESULT>(c->Brush);
    }
    break;
  }
  default: break;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}
