/*
 * Translates the values of a form text into fields of control descriptions. The tables in
 * FormProps pair a property name with a setter; a setter checks the kind of the value, often
 * through one of the Read functions, and stores it through an accessor that finds the field in the
 * description. A setter returns false for a value of the wrong kind, and some throw EError where
 * data is cut short or a grid index does not fit. Some setters also change a second field, so the
 * order in which properties are set can matter.
 */
#include "config/FormProperties.h"

#include <algorithm>
#include <span>
#include <type_traits>

#include "config/FormText.h"
#include "core/Error.h"
#include "core/Text.h"

namespace {
using C = TControlDesc;

// ---- Identifier tables of the library's enumerations, colours, cursors and character sets.

struct TNamed {
  const char* Name;
  // An ordinal, a bit of a set, a colour, a cursor or a character set number, depending on the
  // table; Enum casts it back to the field's own type.
  int32_t Value;
};

// Colours have red in the low byte and blue in the third, so clRed is 0x0000FF and clBlue
// 0xFF0000. System colours carry clSystemColor with the Windows system colour index in the low
// bits, such as 15 for clBtnFace; index 25 has no name here. Some values have two names, as
// 0x808080 has clGray and clDkGray.
constexpr TNamed ColorNames[] = {
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000},
    {"clOlive", 0x008080}, {"clNavy", 0x800000}, {"clPurple", 0x800080},
    {"clTeal", 0x808000}, {"clGray", 0x808080}, {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
    {"clLtGray", 0xC0C0C0}, {"clDkGray", 0x808080}, {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0}, {"clNone", clNone}, {"clDefault", clDefault},
    {"clScrollBar", clSystemColor | 0}, {"clBackground", clSystemColor | 1},
    {"clActiveCaption", clSystemColor | 2}, {"clInactiveCaption", clSystemColor | 3},
    {"clMenu", clSystemColor | 4}, {"clWindow", clSystemColor | 5},
    {"clWindowFrame", clSystemColor | 6}, {"clMenuText", clSystemColor | 7},
    {"clWindowText", clSystemColor | 8}, {"clCaptionText", clSystemColor | 9},
    {"clActiveBorder", clSystemColor | 10}, {"clInactiveBorder", clSystemColor | 11},
    {"clAppWorkSpace", clSystemColor | 12}, {"clHighlight", clSystemColor | 13},
    {"clHighlightText", clSystemColor | 14}, {"clBtnFace", clSystemColor | 15},
    {"clBtnShadow", clSystemColor | 16}, {"clGrayText", clSystemColor | 17},
    {"clBtnText", clSystemColor | 18}, {"clInactiveCaptionText", clSystemColor | 19},
    {"clBtnHighlight", clSystemColor | 20}, {"cl3DDkShadow", clSystemColor | 21},
    {"cl3DLight", clSystemColor | 22}, {"clInfoText", clSystemColor | 23},
    {"clInfoBk", clSystemColor | 24}, {"clHotLight", clSystemColor | 26},
    {"clGradientActiveCaption", clSystemColor | 27},
    {"clGradientInactiveCaption", clSystemColor | 28}, {"clMenuHighlight", clSystemColor | 29},
    {"clMenuBar", clSystemColor | 30},
};

// crSize and crSizeAll are two names of -22. A number that is not listed is accepted too, since
// the Cursor row reads with Named.
constexpr TNamed CursorNames[] = {
    {"crDefault", 0}, {"crNone", -1}, {"crArrow", -2}, {"crCross", -3}, {"crIBeam", -4},
    {"crSize", -22}, {"crSizeNESW", -6}, {"crSizeNS", -7}, {"crSizeNWSE", -8},
    {"crSizeWE", -9}, {"crUpArrow", -10}, {"crHourGlass", -11}, {"crDrag", -12},
    {"crNoDrop", -13}, {"crHSplit", -14}, {"crVSplit", -15}, {"crMultiDrag", -16},
    {"crSQLWait", -17}, {"crNo", -18}, {"crAppStart", -19}, {"crHelp", -20},
    {"crHandPoint", -21}, {"crSizeAll", -22},
};

// The Windows character set numbers, all within the range 0 to 255 that FontCharset allows; a form
// text may also give the number itself, as 204 for RUSSIAN_CHARSET.
constexpr TNamed CharsetNames[] = {
    {"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77}, {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130}, {"GB2312_CHARSET", 134}, {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161}, {"TURKISH_CHARSET", 162}, {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177}, {"ARABIC_CHARSET", 178}, {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222}, {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
};

constexpr TNamed AlignNames[] = {{"alNone", alNone},   {"alTop", alTop},
                                 {"alBottom", alBottom}, {"alLeft", alLeft},
                                 {"alRight", alRight}, {"alClient", alClient},
                                 {"alCustom", alCustom}};
// Used with ReadSet, which ORs the values together, so each value has to be a bit of its own and
// not an ordinal. The same holds for the font styles, border icons and grid options below.
constexpr TNamed AnchorNames[] = {
    {"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}};
constexpr TNamed FontStyleNames[] = {{"fsBold", fsBold},
                                     {"fsItalic", fsItalic},
                                     {"fsUnderline", fsUnderline},
                                     {"fsStrikeOut", fsStrikeOut}};
constexpr TNamed PitchNames[] = {
    {"fpDefault", fpDefault}, {"fpVariable", fpVariable}, {"fpFixed", fpFixed}};
constexpr TNamed AlignmentNames[] = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};
// The two sides a check box's Alignment may take; with this shorter table taCenter is refused
// there.
constexpr TNamed LeftRightNames[] = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}};
constexpr TNamed TextLayoutNames[] = {
    {"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}};
// Identifiers recur between enumerations, so a name takes its meaning from the table it is looked
// up in: bsSingle gives bsSingle for the BorderStyle of an edit or a panel, but fbsSingle for that
// of a form.
constexpr TNamed BorderStyleNames[] = {{"bsNone", bsNone}, {"bsSingle", bsSingle}};
constexpr TNamed FormBorderStyleNames[] = {
    {"bsNone", fbsNone},         {"bsSingle", fbsSingle},         {"bsSizeable", fbsSizeable},
    {"bsDialog", fbsDialog},     {"bsToolWindow", fbsToolWindow}, {"bsSizeToolWin", fbsSizeToolWin}};
constexpr TNamed BorderIconNames[] = {{"biSystemMenu", biSystemMenu},
                                      {"biMinimize", biMinimize},
                                      {"biMaximize", biMaximize},
                                      {"biHelp", biHelp}};
constexpr TNamed FormStyleNames[] = {{"fsNormal", fsNormal},
                                     {"fsMDIChild", fsMDIChild},
                                     {"fsMDIForm", fsMDIForm},
                                     {"fsStayOnTop", fsStayOnTop}};
constexpr TNamed PositionNames[] = {
    {"poDesigned", poDesigned},           {"poDefault", poDefault},
    {"poDefaultPosOnly", poDefaultPosOnly}, {"poDefaultSizeOnly", poDefaultSizeOnly},
    {"poScreenCenter", poScreenCenter},   {"poDesktopCenter", poDesktopCenter},
    {"poMainFormCenter", poMainFormCenter}, {"poOwnerFormCenter", poOwnerFormCenter}};
constexpr TNamed WindowStateNames[] = {
    {"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}};
constexpr TNamed MonitorNames[] = {{"dmDesktop", dmDesktop},
                                   {"dmPrimary", dmPrimary},
                                   {"dmMainForm", dmMainForm},
                                   {"dmActiveForm", dmActiveForm}};
constexpr TNamed ScrollStyleNames[] = {
    {"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}};
constexpr TNamed CharCaseNames[] = {
    {"ecNormal", ecNormal}, {"ecUpperCase", ecUpperCase}, {"ecLowerCase", ecLowerCase}};
constexpr TNamed BevelCutNames[] = {
    {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};
constexpr TNamed ShapeTypeNames[] = {{"stRectangle", stRectangle}, {"stSquare", stSquare},
                                     {"stRoundRect", stRoundRect}, {"stRoundSquare", stRoundSquare},
                                     {"stEllipse", stEllipse},     {"stCircle", stCircle}};
constexpr TNamed BrushStyleNames[] = {
    {"bsSolid", bsSolid},         {"bsClear", bsClear},         {"bsHorizontal", bsHorizontal},
    {"bsVertical", bsVertical},   {"bsFDiagonal", bsFDiagonal}, {"bsBDiagonal", bsBDiagonal},
    {"bsCross", bsCross},         {"bsDiagCross", bsDiagCross}};
constexpr TNamed PenStyleNames[] = {
    {"psSolid", psSolid},           {"psDash", psDash},   {"psDot", psDot},
    {"psDashDot", psDashDot},       {"psDashDotDot", psDashDotDot},
    {"psClear", psClear},           {"psInsideFrame", psInsideFrame}};
constexpr TNamed BevelShapeNames[] = {
    {"bsBox", bsBox},           {"bsFrame", bsFrame},         {"bsTopLine", bsTopLine},
    {"bsBottomLine", bsBottomLine}, {"bsLeftLine", bsLeftLine}, {"bsRightLine", bsRightLine},
    {"bsSpacer", bsSpacer}};
constexpr TNamed BevelStyleNames[] = {{"bsLowered", bsLowered}, {"bsRaised", bsRaised}};
constexpr TNamed BitBtnKindNames[] = {
    {"bkCustom", bkCustom}, {"bkOK", bkOK},       {"bkCancel", bkCancel}, {"bkHelp", bkHelp},
    {"bkYes", bkYes},       {"bkNo", bkNo},       {"bkClose", bkClose},   {"bkAbort", bkAbort},
    {"bkRetry", bkRetry},   {"bkIgnore", bkIgnore}, {"bkAll", bkAll}};
constexpr TNamed ButtonLayoutNames[] = {{"blGlyphLeft", blGlyphLeft},
                                        {"blGlyphRight", blGlyphRight},
                                        {"blGlyphTop", blGlyphTop},
                                        {"blGlyphBottom", blGlyphBottom}};
constexpr TNamed ButtonStyleNames[] = {
    {"bsAutoDetect", bsAutoDetect}, {"bsWin31", bsWin31}, {"bsNew", bsNew}};
// cbGrayed can be reached through the State row; Checked writes the same field but gives one of
// the other two states.
constexpr TNamed CheckStateNames[] = {
    {"cbUnchecked", cbUnchecked}, {"cbChecked", cbChecked}, {"cbGrayed", cbGrayed}};
constexpr TNamed TabPositionNames[] = {
    {"tpTop", tpTop}, {"tpBottom", tpBottom}, {"tpLeft", tpLeft}, {"tpRight", tpRight}};
constexpr TNamed TabStyleNames[] = {
    {"tsTabs", tsTabs}, {"tsButtons", tsButtons}, {"tsFlatButtons", tsFlatButtons}};
constexpr TNamed GridOptionNames[] = {
    {"goFixedVertLine", goFixedVertLine},     {"goFixedHorzLine", goFixedHorzLine},
    {"goVertLine", goVertLine},               {"goHorzLine", goHorzLine},
    {"goRangeSelect", goRangeSelect},         {"goDrawFocusSelected", goDrawFocusSelected},
    {"goRowSizing", goRowSizing},             {"goColSizing", goColSizing},
    {"goRowMoving", goRowMoving},             {"goColMoving", goColMoving},
    {"goEditing", goEditing},                 {"goTabs", goTabs},
    {"goRowSelect", goRowSelect},             {"goAlwaysShowEditor", goAlwaysShowEditor},
    {"goThumbTracking", goThumbTracking}};

// ---- Reading one value as the property's type; false means "Invalid property value".

bool ReadInt(const TFormValue& v, int32_t& out) {
  // The range is checked before the cast, so a number too large is refused instead of being cut:
  // 2147483647 passes, 2147483648 gives false. On failure out keeps its value, which lets setters
  // pass the field itself.
  if (v.Kind != TFormValueKind::Integer || v.Integer < INT32_MIN || v.Integer > INT32_MAX)
    return false;
  out = int32_t(v.Integer);
  return true;
}

bool ReadBool(const TFormValue& v, bool& out) {
  // The integers 0 and 1 are not accepted in place of a boolean.
  if (v.Kind != TFormValueKind::Boolean) return false;
  out = v.Boolean;
  return true;
}

bool ReadStr(const TFormValue& v, std::string& out) {
  if (v.Kind != TFormValueKind::String) return false;
  // The field receives what Ansi() makes of the text, not the Text member that the identifier and
  // binary readers use.
  out = v.Ansi();
  return true;
}

bool ReadNamed(const TFormValue& v, std::span<const TNamed> names, int32_t& out) {
  // A String value with the same letters is refused; it has to be an identifier.
  if (v.Kind != TFormValueKind::Ident) return false;
  for (const TNamed& n : names)
    if (SameText(n.Name, v.Text)) {
      out = n.Value;
      return true;
    }
  return false;
}

// An integer, or one of the names (colours, cursors, character sets).
bool ReadIntOrNamed(const TFormValue& v, std::span<const TNamed> names, int32_t& out) {
  // ReadInt leaves out alone when it fails, so the second reader can follow. An integer out of
  // range fails both, since ReadNamed wants an identifier.
  return ReadInt(v, out) || ReadNamed(v, names, out);
}

bool ReadSet(const TFormValue& v, std::span<const TNamed> names, uint32_t& out) {
  if (v.Kind != TFormValueKind::Set) return false;
  // Gathered aside, so one unknown element refuses the whole set and the field keeps its former
  // value. An empty set passes and gives 0; fsBold with fsItalic gives fsBold | fsItalic. The new
  // set replaces the old one rather than adding to it.
  uint32_t bits = 0;
  for (const std::string& e : v.Elements()) {
    const TNamed* found = nullptr;
    for (const TNamed& n : names)
      if (SameText(n.Name, e)) found = &n;
    if (!found) return false;
    bits |= uint32_t(found->Value);
  }
  out = bits;
  return true;
}

// A picture class's stored form: a 32-bit little-endian byte count, then that many bytes.
std::string CountedData(std::string_view s) {
  // Without this check the four count bytes could lie past the end, and s.size() - 4 below would
  // wrap round to a huge number.
  if (s.size() < 4) throw EError("Stream read error");
  // Each byte goes through uint8_t first; a plain char may be signed, and a byte of 0x80 or more
  // would then spread ones over the higher bits.
  uint32_t count = uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 |
                   uint32_t(uint8_t(s[2])) << 16 | uint32_t(uint8_t(s[3])) << 24;
  // A count of 3 before five bytes passes and the last two bytes are ignored; a count of 6 before
  // five bytes throws.
  if (count > s.size() - 4) throw EError("Stream read error");
  return std::string(s.substr(4, count));
}

// A picture property's data: one length byte and the graphic class's name, then its stored
// form. A class the player does not know gives an empty picture, as the library does.
bool ReadPicture(const TFormValue& v, TPictureDesc& out) {
  if (v.Kind != TFormValueKind::Binary) return false;
  std::string_view s = v.Text;
  // The length byte and the whole name must be there: a length of 7 for TBitmap needs at least 8
  // bytes, and the stored form then begins at index 8.
  if (s.empty() || size_t(uint8_t(s[0])) + 1 > s.size()) throw EError("Stream read error");
  std::string graphicClass(s.substr(1, uint8_t(s[0])));
  std::string_view rest = s.substr(1 + uint8_t(s[0]));
  // Drops what an earlier value left, so an unknown class, a count of 0 or a throw from
  // CountedData ends with the picture in its initial state.
  out = TPictureDesc();
  if (SameText(graphicClass, "TBitmap") || SameText(graphicClass, "TJPEGImage")) {
    out.Data = CountedData(rest);
    // The class is written in one fixed spelling because DecodeFormPicture compares it exactly
    // when it decides on a transparent colour.
    if (!out.Data.empty()) out.GraphicClass = SameText(graphicClass, "TBitmap") ? "TBitmap" : "TJPEGImage";
  }
  return true;
}

// ---- Setters. An accessor gives the field of a control description that a row sets.

template <typename M>
struct TMember;
// Takes the class K out of the type of a member pointer, so that M can tell which description a
// field belongs to: bool TLabelDesc::* gives TLabelDesc. A field inherited from a base names the
// base, which the cast in M reaches just as well.
template <typename K, typename T>
struct TMember<T K::*> {
  using Class = K;
};

// Gives the field F of the description c as a reference. The static_cast is not checked at run
// time: a row built on a field of TLabelDesc may be used for a class only if its description is a
// TLabelDesc, or else memory of another type is written. That is why the groups below follow the
// description types.
template <auto F>
auto& M(C& c) {
  return static_cast<typename TMember<decltype(F)>::Class&>(c).*F;
}
// Reaches one level deeper, for dotted names: Outer finds the nested struct in the description and
// Inner the field in it, as Font and then Height for Font.Height.
template <auto Outer, auto Inner>
auto& S(C& c) {
  return M<Outer>(c).*Inner;
}

using TSetter = TPropSetter;

// Each accessor makes a plain function with the signature of TPropSetter, which a table row can
// hold. The field has to be an int32_t, since ReadInt writes straight into it.
template <auto A>
bool Int(C& c, const TFormValue& v) {
  return ReadInt(v, A(c));
}
template <auto A>
bool Bool(C& c, const TFormValue& v) {
  return ReadBool(v, A(c));
}
template <auto A>
bool Str(C& c, const TFormValue& v) {
  return ReadStr(v, A(c));
}
// For fields where a number is as good as a name, such as colours and cursors. A number without a
// name is stored as it is.
template <auto A, const auto& Names>
bool Named(C& c, const TFormValue& v) {
  int32_t x;
  if (!ReadIntOrNamed(v, Names, x)) return false;
  A(c) = x;
  return true;
}
// For enumerations, where a name of the table is required: a number such as 2 is refused, so the
// field gets no value but those in the table.
template <auto A, const auto& Names>
bool Enum(C& c, const TFormValue& v) {
  int32_t x;
  if (!ReadNamed(v, Names, x)) return false;
  // A(c) is a reference, and the cast needs the enumeration type behind it to turn the number
  // back.
  A(c) = static_cast<std::remove_reference_t<decltype(A(c))>>(x);
  return true;
}
template <auto A, const auto& Names>
bool Set(C& c, const TFormValue& v) {
  return ReadSet(v, Names, A(c));
}
template <auto A>
bool Picture(C& c, const TFormValue& v) {
  return ReadPicture(v, A(c));
}
// A bitmap property stores the bitmap's form directly, without a class name.
template <auto A>
bool Bitmap(C& c, const TFormValue& v) {
  if (v.Kind != TFormValueKind::Binary) return false;
  TPictureDesc& p = A(c);
  // CountedData may throw; the assignment has then not happened and the former bitmap remains
  // whole, data and class.
  p.Data = CountedData(v.Text);
  // A count of 0 is a valid way to have no bitmap: data and class name both become empty.
  p.GraphicClass = p.Data.empty() ? "" : "TBitmap";
  return true;
}
template <auto A>
bool Binary(C& c, const TFormValue& v) {
  if (v.Kind != TFormValueKind::Binary) return false;
  // Copied as it stands: no class name and no byte count are looked for, unlike Picture and
  // Bitmap.
  A(c) = v.Text;
  return true;
}
template <auto A>
bool Strings(C& c, const TFormValue& v) {
  if (v.Kind != TFormValueKind::List) return false;
  // Collected aside and moved in at the end, so a list with one item that is not a string is
  // refused whole. The list replaces the lines held before; an empty list clears them.
  std::vector<std::string> lines;
  for (const TFormValue& item : v.Items()) {
    if (item.Kind != TFormValueKind::String) return false;
    lines.push_back(item.Ansi());
  }
  A(c) = std::move(lines);
  return true;
}
template <auto A>
bool IntList(C& c, const TFormValue& v) {
  if (v.Kind != TFormValueKind::List) return false;
  // Built aside as in Strings: DesignSize, ColWidths or RowHeights change as a whole or not at
  // all. The number of items is not checked here.
  std::vector<int32_t> values;
  for (const TFormValue& item : v.Items()) {
    int32_t x;
    if (!ReadInt(item, x)) return false;
    values.push_back(x);
  }
  A(c) = std::move(values);
  return true;
}
// A reference to another object of the form, by name; "nil" is none.
template <auto A>
bool Ref(C& c, const TFormValue& v) {
  if (v.Kind != TFormValueKind::Ident) return false;
  // The name is stored without a check that such an object exists, so a reference may be set
  // before the object it names.
  A(c) = SameText(v.Text, "nil") ? std::string() : v.Text;
  return true;
}
template <auto A>
bool Char(C& c, const TFormValue& v) {
  std::string s;
  // One byte exactly: an empty text and a longer one are both refused.
  if (!ReadStr(v, s) || s.size() != 1) return false;
  A(c) = s[0];
  return true;
}

// Setting a value that a "Parent..." flag stands for clears the flag, when the value changes.
template <auto A, auto Flag, bool (*Read)(const TFormValue&, int32_t&)>
bool Clearing(C& c, const TFormValue& v) {
  int32_t x;
  if (!Read(v, x)) return false;
  // An equal value leaves the flag alone: a control whose Color field already holds clBtnFace goes
  // on following its parent when it is set to clBtnFace, while clWindow is stored and clears
  // ParentColor. BackgroundColorOf then stops at such a panel.
  if (A(c) != x) {
    A(c) = x;
    // Setting the flag to True afterwards turns it on again, and the value stored here stays in
    // its field.
    Flag(c) = false;
  }
  return true;
}
// Binds the colour table, which gives the two-argument form that Clearing's Read parameter
// requires.
bool ReadColor(const TFormValue& v, int32_t& out) {
  return ReadIntOrNamed(v, ColorNames, out);
}
// The same rule for boolean fields, which Clearing's int32_t reader cannot fill; ShowHint with
// ParentShowHint and Ctl3D with ParentCtl3D use it. ShowHint set to False where it is False
// already keeps ParentShowHint.
template <auto A, auto Flag>
bool ClearingBool(C& c, const TFormValue& v) {
  bool x;
  if (!ReadBool(v, x)) return false;
  if (A(c) != x) {
    A(c) = x;
    Flag(c) = false;
  }
  return true;
}

// Any change of the font makes the control's font its own.
template <TSetter Set>
bool FontPart(C& c, const TFormValue& v) {
  // Set is the template's parameter here and hides the setter Set above. A refused value returns
  // before the flag is touched; an accepted one clears ParentFont even when it equals the old
  // value, unlike Clearing. EffectiveFont then stops at this control.
  if (!Set(c, v)) return false;
  c.ParentFont = false;
  return true;
}
// Written out instead of using FontPart because an empty name is accepted without being stored;
// ParentFont is cleared in that case too.
bool FontName(C& c, const TFormValue& v) {
  std::string s;
  if (!ReadStr(v, s)) return false;
  if (!s.empty()) c.Font.Name = s; // an empty name keeps the font's
  c.ParentFont = false;
  return true;
}
bool FontCharset(C& c, const TFormValue& v) {
  int32_t x;
  // 256 and -1 are refused although ReadInt takes them, and the control then goes on with the font
  // it had.
  if (!ReadIntOrNamed(v, CharsetNames, x) || x < 0 || x > 255) return false;
  c.Font.Charset = x;
  c.ParentFont = false;
  return true;
}

// Setting the outer width drops a client width given before: ClientWidth 392 and then Width 400
// leaves 400 and -1, while the other order leaves both 400 and 392, because the ClientWidth row
// does not touch Width.
bool WindowWidth(C& c, const TFormValue& v) {
  auto& w = static_cast<TWindowDesc&>(c);
  if (!ReadInt(v, w.Width)) return false;
  w.ClientWidth = -1;
  return true;
}
// The same for the height; ClientWidth is not touched, so the two directions are settled apart.
bool WindowHeight(C& c, const TFormValue& v) {
  auto& w = static_cast<TWindowDesc&>(c);
  if (!ReadInt(v, w.Height)) return false;
  w.ClientHeight = -1;
  return true;
}
bool CheckBoxChecked(C& c, const TFormValue& v) {
  bool x;
  if (!ReadBool(v, x)) return false;
  // Shares the field with the State row, so the later of the two wins: Checked False after State
  // cbGrayed leaves cbUnchecked.
  static_cast<TCheckBoxDesc&>(c).State = x ? cbChecked : cbUnchecked;
  return true;
}
bool TimerInterval(C& c, const TFormValue& v) {
  int32_t x;
  // 0 passes and is stored as it is; a negative interval is refused as an invalid value.
  if (!ReadInt(v, x) || x < 0) return false;
  static_cast<TTimerDesc&>(c).Interval = x;
  return true;
}
bool MemoText(C& c, const TFormValue& v) {
  std::string s;
  if (!ReadStr(v, s)) return false;
  // A memo keeps its text as lines, so Text is split into the field that Lines.Strings fills, and
  // whichever comes later replaces the other. The Text field of TEditDesc is left alone.
  static_cast<TEditDesc&>(c).Lines = SplitLines(s);
  return true;
}
// Down can only be set while AllowDown holds; clearing AllowDown clears Down.
bool MyButtonDown(C& c, const TFormValue& v) {
  auto& b = static_cast<TMyButtonDesc&>(c);
  bool x;
  if (!ReadBool(v, x)) return false;
  // Reports success even when nothing is stored. The order of the properties counts: with
  // AllowDown False at the start, Down True is dropped before AllowDown True and kept after it.
  if (b.AllowDown) b.Down = x;
  return true;
}
bool MyButtonAllowDown(C& c, const TFormValue& v) {
  auto& b = static_cast<TMyButtonDesc&>(c);
  if (!ReadBool(v, b.AllowDown)) return false;
  // Turning AllowDown on leaves Down as it is; it has to be set by a Down that follows.
  if (!b.AllowDown) b.Down = false;
  return true;
}
// MultiRows chooses the scroll bar: vertical when the items wrap into rows.
bool ThumbnailMultiRows(C& c, const TFormValue& v) {
  auto& g = static_cast<TThumbnailDesc&>(c);
  if (!ReadBool(v, g.MultiRows)) return false;
  // Overwrites a ScrollBars value set earlier; one set later stands, since its row writes the
  // field without looking at MultiRows.
  g.ScrollBars = g.MultiRows ? ssVertical : ssHorizontal;
  return true;
}
// The grid keeps at least one column and row, and fewer fixed ones than it has.
bool GridColCount(C& c, const TFormValue& v) {
  auto& g = static_cast<TThumbnailDesc&>(c);
  int32_t x;
  if (!ReadInt(v, x)) return false;
  // A count of 0 or below becomes 1 instead of being refused.
  g.ColCount = std::max(x, 1);
  // With FixedCols 2, a ColCount of 2 brings it down to 1 and a ColCount of 1 to 0; a ColCount of
  // 3 leaves it.
  if (g.FixedCols >= g.ColCount) g.FixedCols = g.ColCount - 1;
  return true;
}
// Mirrors GridColCount for RowCount and FixedRows.
bool GridRowCount(C& c, const TFormValue& v) {
  auto& g = static_cast<TThumbnailDesc&>(c);
  int32_t x;
  if (!ReadInt(v, x)) return false;
  g.RowCount = std::max(x, 1);
  if (g.FixedRows >= g.RowCount) g.FixedRows = g.RowCount - 1;
  return true;
}
bool GridFixedCols(C& c, const TFormValue& v) {
  auto& g = static_cast<TThumbnailDesc&>(c);
  int32_t x;
  if (!ReadInt(v, x)) return false;
  // A fixed count that does not fit is an error with its own message, where GridColCount would
  // adjust the number.
  if (x < 0) throw EError("Grid index out of range");
  // Compared with ColCount as it is at this moment: for 3 fixed columns ColCount has to be 4 or
  // more already, so a larger ColCount has to be set before FixedCols.
  if (x >= g.ColCount) throw EError("Fixed column count must be less than column count");
  g.FixedCols = x;
  return true;
}
// The counterpart of GridFixedCols, bound by RowCount in the same way; FixedRows is unchanged when
// it throws.
bool GridFixedRows(C& c, const TFormValue& v) {
  auto& g = static_cast<TThumbnailDesc&>(c);
  int32_t x;
  if (!ReadInt(v, x)) return false;
  if (x < 0) throw EError("Grid index out of range");
  if (x >= g.RowCount) throw EError("Fixed row count must be less than row count");
  g.FixedRows = x;
  return true;
}

// A glyph lets the button count its glyphs from the bitmap's size, until NumGlyphs is set.
bool BitBtnGlyph(C& c, const TFormValue& v) {
  // The bitmap goes first, so a refused value or cut data leaves NumGlyphsFromGlyph as it was.
  if (!Bitmap<M<&TButtonDesc::Glyph>>(c, v)) return false;
  static_cast<TButtonDesc&>(c).NumGlyphsFromGlyph = true;
  return true;
}
bool BitBtnNumGlyphs(C& c, const TFormValue& v) {
  auto& b = static_cast<TButtonDesc&>(c);
  int32_t n = 0;
  if (!ReadInt(v, n)) return false;
  // Below 0 gives 1, above 4 gives 4, 0 leaves the count as it was.
  if (n != 0) b.NumGlyphs = std::clamp(n, 1, 4);
  // Cleared for 0 as well, and the count kept from before then counts as set. A Glyph.Data that
  // comes later turns the counting from the bitmap on again.
  b.NumGlyphsFromGlyph = false;
  return true;
}
} // namespace

namespace FormProps {
// Each group is a table of its own so that classes can combine them; TFormClassInfo holds pointers
// to groups, so they have to live as long as the class rows do.
const TPropRows Component = {{"Tag", Int<M<&C::Tag>>}};
// These rows work on fields of TControlDesc itself, so the group fits a description of any type. A
// dotted name is one plain string in the table; the accessor S finds the nested struct.
const TPropRows Control = {
    {"Left", Int<M<&C::Left>>},
    {"Top", Int<M<&C::Top>>},
    {"Width", Int<M<&C::Width>>},
    {"Height", Int<M<&C::Height>>},
    {"Cursor", Named<M<&C::Cursor>, CursorNames>},
    {"Hint", Str<M<&C::Hint>>},
    {"ShowHint", ClearingBool<M<&C::ShowHint>, M<&C::ParentShowHint>>},
    {"ParentShowHint", Bool<M<&C::ParentShowHint>>},
    {"Visible", Bool<M<&C::Visible>>},
    {"Enabled", Bool<M<&C::Enabled>>},
    {"HelpContext", Int<M<&C::HelpContext>>},
    {"Constraints.MaxHeight", Int<S<&C::Constraints, &TConstraintsDesc::MaxHeight>>},
    {"Constraints.MaxWidth", Int<S<&C::Constraints, &TConstraintsDesc::MaxWidth>>},
    {"Constraints.MinHeight", Int<S<&C::Constraints, &TConstraintsDesc::MinHeight>>},
    {"Constraints.MinWidth", Int<S<&C::Constraints, &TConstraintsDesc::MinWidth>>},
};
const TPropRows Anchor = {{"Anchors", Set<M<&C::Anchors>, AnchorNames>}};
const TPropRows Align = {{"Align", Enum<M<&C::Align>, AlignNames>}};
const TPropRows Color = {
    {"Color", Clearing<M<&C::Color>, M<&C::ParentColor>, ReadColor>},
    {"ParentColor", Bool<M<&C::ParentColor>>},
};
// The rows other than ParentFont clear ParentFont when they accept a value. ParentFont itself is a
// plain boolean, so setting it to True after the font rows hands the drawing back to the parent's
// font, as EffectiveFont reads it.
const TPropRows Font = {
    {"Font.Charset", FontCharset},
    {"Font.Color", FontPart<Named<S<&C::Font, &TFontDesc::Color>, ColorNames>>},
    {"Font.Height", FontPart<Int<S<&C::Font, &TFontDesc::Height>>>},
    {"Font.Name", FontName},
    {"Font.Style", FontPart<Set<S<&C::Font, &TFontDesc::Style>, FontStyleNames>>},
    {"Font.Pitch", FontPart<Enum<S<&C::Font, &TFontDesc::Pitch>, PitchNames>>},
    {"ParentFont", Bool<M<&C::ParentFont>>},
};
const TPropRows Caption = {{"Caption", Str<M<&C::Caption>>}};
// TabOrder is stored as given, duplicates included; SortByTabOrder settles those by creation
// order.
const TPropRows Win = {
    {"TabOrder", Int<M<&C::TabOrder>>},
    {"TabStop", Bool<M<&C::TabStop>>},
    {"DesignSize", IntList<M<&C::DesignSize>>},
};
const TPropRows Ctl3D = {
    {"Ctl3D", ClearingBool<M<&C::Ctl3D>, M<&C::ParentCtl3D>>},
    {"ParentCtl3D", Bool<M<&C::ParentCtl3D>>},
};

using W = TWindowDesc;
// Rows for a TWindowDesc. Width and Height stand here again with setters that reset the client
// size, so the group has to come after Control in a form's list, where the later row wins.
const TPropRows Window = {
    {"Width", WindowWidth},
    {"Height", WindowHeight},
    {"ClientWidth", Int<M<&W::ClientWidth>>},
    {"ClientHeight", Int<M<&W::ClientHeight>>},
    {"ActiveControl", Ref<M<&W::ActiveControlName>>},
    {"AutoScroll", Bool<M<&W::AutoScroll>>},
    {"AutoSize", Bool<M<&W::AutoSize>>},
    {"BorderIcons", Set<M<&W::BorderIcons>, BorderIconNames>},
    {"BorderStyle", Enum<M<&W::BorderStyle>, FormBorderStyleNames>},
    {"BorderWidth", Int<M<&W::BorderWidth>>},
    {"FormStyle", Enum<M<&W::FormStyle>, FormStyleNames>},
    {"KeyPreview", Bool<M<&W::KeyPreview>>},
    {"OldCreateOrder", Bool<M<&W::OldCreateOrder>>},
    {"Scaled", Bool<M<&W::Scaled>>},
    {"PixelsPerInch", Int<M<&W::PixelsPerInch>>},
    {"TextHeight", Int<M<&W::TextHeight>>},
    {"Position", Enum<M<&W::Position>, PositionNames>},
    {"WindowState", Enum<M<&W::WindowState>, WindowStateNames>},
    {"DefaultMonitor", Enum<M<&W::DefaultMonitor>, MonitorNames>},
    {"HelpFile", Str<M<&W::HelpFile>>},
    {"Icon.Data", Binary<M<&W::IconData>>},
    {"AlphaBlend", Bool<M<&W::AlphaBlend>>},
    {"AlphaBlendValue", Int<M<&W::AlphaBlendValue>>},
    {"TransparentColor", Bool<M<&W::TransparentColor>>},
    {"TransparentColorValue", Named<M<&W::TransparentColorValue>, ColorNames>},
    {"HorzScrollBar.Increment", Int<S<&W::HorzScrollBar, &TScrollBarDesc::Increment>>},
    {"HorzScrollBar.Position", Int<S<&W::HorzScrollBar, &TScrollBarDesc::Position>>},
    {"HorzScrollBar.Range", Int<S<&W::HorzScrollBar, &TScrollBarDesc::Range>>},
    {"HorzScrollBar.Visible", Bool<S<&W::HorzScrollBar, &TScrollBarDesc::Visible>>},
    {"VertScrollBar.Increment", Int<S<&W::VertScrollBar, &TScrollBarDesc::Increment>>},
    {"VertScrollBar.Position", Int<S<&W::VertScrollBar, &TScrollBarDesc::Position>>},
    {"VertScrollBar.Range", Int<S<&W::VertScrollBar, &TScrollBarDesc::Range>>},
    {"VertScrollBar.Visible", Bool<S<&W::VertScrollBar, &TScrollBarDesc::Visible>>},
};
// Also rows for a TWindowDesc, kept apart from Window so that a class can have the one group
// without the other.
const TPropRows FormParent = {
    {"Sizeable", Bool<M<&W::Sizeable>>},
    {"NoFrame", Bool<M<&W::NoFrame>>},
    {"MaximizeButton", Bool<M<&W::MaximizeButton>>},
    {"MinimizeButton", Bool<M<&W::MinimizeButton>>},
    {"ShowButtons", Bool<M<&W::ShowButtons>>},
    {"MaximizeOnShow", Bool<M<&W::MaximizeOnShow>>},
};

using L = TLabelDesc;
// AutoSize, Alignment and WordWrap occur in several groups; each row names a field of its own
// description type and cannot stand in for its namesake elsewhere.
const TPropRows Label = {
    {"Alignment", Enum<M<&L::Alignment>, AlignmentNames>},
    {"AutoSize", Bool<M<&L::AutoSize>>},
    {"FocusControl", Ref<M<&L::FocusControlName>>},
    {"Layout", Enum<M<&L::Layout>, TextLayoutNames>},
    {"ShowAccelChar", Bool<M<&L::ShowAccelChar>>},
    {"Transparent", Bool<M<&L::Transparent>>},
    {"WordWrap", Bool<M<&L::WordWrap>>},
};

using E = TEditDesc;
// Edit and Memo are both built on TEditDesc, so these shared rows fit either.
const TPropRows EditCommon = {
    {"BorderStyle", Enum<M<&E::BorderStyle>, BorderStyleNames>},
    {"HideSelection", Bool<M<&E::HideSelection>>},
    {"MaxLength", Int<M<&E::MaxLength>>},
    {"OEMConvert", Bool<M<&E::OEMConvert>>},
    {"ReadOnly", Bool<M<&E::ReadOnly>>},
};
const TPropRows Edit = {
    {"AutoSelect", Bool<M<&E::AutoSelect>>},
    {"AutoSize", Bool<M<&E::AutoSize>>},
    {"CharCase", Enum<M<&E::CharCase>, CharCaseNames>},
    {"PasswordChar", Char<M<&E::PasswordChar>>},
    {"Text", Str<M<&E::Text>>},
};
// Text goes through MemoText here, where Edit's Text row stores the string itself.
const TPropRows Memo = {
    {"Alignment", Enum<M<&E::Alignment>, AlignmentNames>},
    {"Lines.Strings", Strings<M<&E::Lines>>},
    {"ScrollBars", Enum<M<&E::ScrollBars>, ScrollStyleNames>},
    {"WantReturns", Bool<M<&E::WantReturns>>},
    {"WantTabs", Bool<M<&E::WantTabs>>},
    {"WordWrap", Bool<M<&E::WordWrap>>},
    {"Text", MemoText},
};

using B = TButtonDesc;
const TPropRows Button = {
    {"Cancel", Bool<M<&B::Cancel>>},
    {"Default", Bool<M<&B::Default>>},
    {"ModalResult", Int<M<&B::ModalResult>>},
};
// These extend Button on the same TButtonDesc. Glyph.Data and NumGlyphs both decide
// NumGlyphsFromGlyph, hence their own setters.
const TPropRows BitBtn = {
    {"Glyph.Data", BitBtnGlyph},
    {"Kind", Enum<M<&B::Kind>, BitBtnKindNames>},
    {"Layout", Enum<M<&B::Layout>, ButtonLayoutNames>},
    {"Margin", Int<M<&B::Margin>>},
    {"NumGlyphs", BitBtnNumGlyphs},
    {"Spacing", Int<M<&B::Spacing>>},
    {"Style", Enum<M<&B::Style>, ButtonStyleNames>},
};

using K = TCheckBoxDesc;
const TPropRows CheckBox = {
    {"Alignment", Enum<M<&K::Alignment>, LeftRightNames>},
    {"AllowGrayed", Bool<M<&K::AllowGrayed>>},
    {"Checked", CheckBoxChecked},
    {"State", Enum<M<&K::State>, CheckStateNames>},
    {"WordWrap", Bool<M<&K::WordWrap>>},
};

using P = TPanelDesc;
const TPropRows Panel = {
    {"Alignment", Enum<M<&P::Alignment>, AlignmentNames>},
    {"AutoSize", Bool<M<&P::AutoSize>>},
    {"BevelInner", Enum<M<&P::BevelInner>, BevelCutNames>},
    {"BevelOuter", Enum<M<&P::BevelOuter>, BevelCutNames>},
    {"BevelWidth", Int<M<&P::BevelWidth>>},
    {"BorderWidth", Int<M<&P::BorderWidth>>},
    {"BorderStyle", Enum<M<&P::BorderStyle>, BorderStyleNames>},
    {"FullRepaint", Bool<M<&P::FullRepaint>>},
    {"Locked", Bool<M<&P::Locked>>},
};

using PC = TPageControlDesc;
// Style reads tab styles here, while the rows of that name in BitBtn and Bevel use other tables.
const TPropRows PageControl = {
    {"ActivePage", Ref<M<&PC::ActivePageName>>},
    {"HotTrack", Bool<M<&PC::HotTrack>>},
    {"MultiLine", Bool<M<&PC::MultiLine>>},
    {"RaggedRight", Bool<M<&PC::RaggedRight>>},
    {"ScrollOpposite", Bool<M<&PC::ScrollOpposite>>},
    {"Style", Enum<M<&PC::Style>, TabStyleNames>},
    {"TabHeight", Int<M<&PC::TabHeight>>},
    {"TabPosition", Enum<M<&PC::TabPosition>, TabPositionNames>},
    {"TabWidth", Int<M<&PC::TabWidth>>},
};

using T = TTabSheetDesc;
// DesignSize appears in Win as well; both rows set the same field of TControlDesc.
const TPropRows TabSheet = {
    {"ImageIndex", Int<M<&T::ImageIndex>>},
    {"PageIndex", Int<M<&T::PageIndex>>},
    {"TabVisible", Bool<M<&T::TabVisible>>},
    {"Highlighted", Bool<M<&T::Highlighted>>},
    {"DesignSize", IntList<M<&C::DesignSize>>},
};

using I = TImageDesc;
// Picture.Data expects the class name ahead of the data, while a bit button's Glyph.Data has none.
// With the setters exchanged, the first byte of a count would be taken for the length of a name.
const TPropRows Image = {
    {"AutoSize", Bool<M<&I::AutoSize>>},
    {"Center", Bool<M<&I::Center>>},
    {"IncrementalDisplay", Bool<M<&I::IncrementalDisplay>>},
    {"Picture.Data", Picture<M<&I::Picture>>},
    {"Proportional", Bool<M<&I::Proportional>>},
    {"Stretch", Bool<M<&I::Stretch>>},
    {"Transparent", Bool<M<&I::Transparent>>},
};

using SH = TShapeDesc;
// Brush.Color and Pen.Color use Named and not Clearing, since no Parent flag goes with them.
const TPropRows Shape = {
    {"Brush.Color", Named<M<&SH::BrushColor>, ColorNames>},
    {"Brush.Style", Enum<M<&SH::BrushStyle>, BrushStyleNames>},
    {"Pen.Color", Named<M<&SH::PenColor>, ColorNames>},
    {"Pen.Style", Enum<M<&SH::PenStyle>, PenStyleNames>},
    {"Pen.Width", Int<M<&SH::PenWidth>>},
    {"Shape", Enum<M<&SH::Shape>, ShapeTypeNames>},
};

using BV = TBevelDesc;
// Shape is also a row of the Shape group, but with another enumeration and another description
// type.
const TPropRows Bevel = {
    {"Shape", Enum<M<&BV::Shape>, BevelShapeNames>},
    {"Style", Enum<M<&BV::Style>, BevelStyleNames>},
};

// A non-visual component keeps its place in the designer as Left and Top.
const TPropRows Timer = {
    {"Enabled", Bool<M<&C::Enabled>>},
    {"Interval", TimerInterval},
    {"Left", Int<M<&C::Left>>},
    {"Top", Int<M<&C::Top>>},
};

using MB = TMyButtonDesc;
// Down and AllowDown need their own setters to keep their rule; the four pictures are set
// independently of one another.
const TPropRows MyButton = {
    {"ButtonUp.Data", Picture<M<&MB::ButtonUp>>},
    {"ButtonDown.Data", Picture<M<&MB::ButtonDown>>},
    {"ButtonOver.Data", Picture<M<&MB::ButtonOver>>},
    {"ButtonDisable.Data", Picture<M<&MB::ButtonDisable>>},
    {"AutoSize", Bool<M<&MB::AutoSize>>},
    {"Down", MyButtonDown},
    {"AllowDown", MyButtonAllowDown},
    {"MouseInControl", Bool<M<&MB::MouseInControl>>},
    {"ShowCaption", Bool<M<&MB::ShowCaption>>},
    {"Transparent", Bool<M<&MB::Transparent>>},
};

using G = TThumbnailDesc;
// The counts and fixed counts depend on one another, and MultiRows writes ScrollBars; the
// remaining rows each set one field without looking at the others.
const TPropRows Thumbnail = {
    {"BorderStyle", Enum<M<&G::BorderStyle>, BorderStyleNames>},
    {"ColCount", GridColCount},
    {"RowCount", GridRowCount},
    {"DefaultColWidth", Int<M<&G::DefaultColWidth>>},
    {"DefaultRowHeight", Int<M<&G::DefaultRowHeight>>},
    {"DefaultDrawing", Bool<M<&G::DefaultDrawing>>},
    {"FixedColor", Named<M<&G::FixedColor>, ColorNames>},
    {"FixedCols", GridFixedCols},
    {"FixedRows", GridFixedRows},
    {"GridLineWidth", Int<M<&G::GridLineWidth>>},
    {"Options", Set<M<&G::Options>, GridOptionNames>},
    {"ScrollBars", Enum<M<&G::ScrollBars>, ScrollStyleNames>},
    {"ColWidths", IntList<M<&G::ColWidths>>},
    {"RowHeights", IntList<M<&G::RowHeights>>},
    {"PictureWidth", Int<M<&G::PictureWidth>>},
    {"PictureHeight", Int<M<&G::PictureHeight>>},
    {"ShowCheckBox", Bool<M<&G::ShowCheckBox>>},
    {"ShowTitle", Bool<M<&G::ShowTitle>>},
    {"MultiRows", ThumbnailMultiRows},
};

// Event properties: a form text may name handlers of the root's class in them; they have no
// effect (behaviour is attached in code).
const TEventNames MouseEvents = {"OnMouseDown", "OnMouseMove", "OnMouseUp"};
const TEventNames ClickEvents = {"OnClick", "OnDblClick"};
const TEventNames KeyEvents = {"OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp"};
// Names the three key events itself; OnEnter and OnExit of KeyEvents are not among them.
const TEventNames WindowEvents = {"OnActivate", "OnClose", "OnCloseQuery", "OnCreate",
                                  "OnDeactivate", "OnDestroy", "OnHide", "OnKeyDown",
                                  "OnKeyPress", "OnKeyUp", "OnPaint", "OnResize", "OnShow"};
} // namespace FormProps
