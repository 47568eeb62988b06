/*
 * Turns a form's text into the tree of object descriptions. CreateFormFromText has the text
 * parsed, then TBuilder walks the parsed objects depth first: it creates a description, sets its
 * properties in text order through a table of setters, and nests its children. Names stored by
 * reference properties become pointers at the end, when the whole tree exists. A class's table
 * lists the property groups and event names it accepts, and the same tables answer FormClasses,
 * FindFormClass and FormPropertyNames. An error is thrown as EError and ends the build, so a
 * caller gets a complete tree or none.
 */
#include "config/FormBuilder.h"

#include <algorithm>
#include <span>
#include <type_traits>
#include <unordered_map>

#include "config/FormText.h"
#include "core/Error.h"
#include "core/Text.h"

namespace {
using C = TControlDesc;

// ---- Identifier tables of the library's enumerations, colours, cursors and character sets.

struct TNamed {
  // The spelling used in the form text, which is not always that of the C++ enumerator.
  const char* Name;
  int32_t Value;
};

// Blue is in the high byte and red in the low one, so clRed is 0x0000FF and clNavy 0x800000. A
// system colour is its index with the top bit set: clBtnFace is 0x80000000 | 15, which as a signed
// number is -2147483633. A form text may write either the name or that number.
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

// crSize and crSizeAll are two names for the same cursor, -22.
constexpr TNamed CursorNames[] = {
    {"crDefault", 0}, {"crNone", -1}, {"crArrow", -2}, {"crCross", -3}, {"crIBeam", -4},
    {"crSize", -22}, {"crSizeNESW", -6}, {"crSizeNS", -7}, {"crSizeNWSE", -8},
    {"crSizeWE", -9}, {"crUpArrow", -10}, {"crHourGlass", -11}, {"crDrag", -12},
    {"crNoDrop", -13}, {"crHSplit", -14}, {"crVSplit", -15}, {"crMultiDrag", -16},
    {"crSQLWait", -17}, {"crNo", -18}, {"crAppStart", -19}, {"crHelp", -20},
    {"crHandPoint", -21}, {"crSizeAll", -22},
};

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
// These values are single bits, not consecutive numbers, because ReadSet joins them with OR. The
// same holds for the font style, border icon and grid option tables.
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
// A shorter list for check boxes: with it taCenter is refused as an invalid value, although the
// enumeration has it.
constexpr TNamed LeftRightNames[] = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}};
constexpr TNamed TextLayoutNames[] = {
    {"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}};
constexpr TNamed BorderStyleNames[] = {{"bsNone", bsNone}, {"bsSingle", bsSingle}};
// Form borders share the spellings bsNone and bsSingle with the table above. The property decides
// which table is searched, so the text names need no prefix, while the C++ enumerators do to keep
// them apart.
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
  // The range is tested on the parsed number before it is narrowed, so 3000000000 is refused
  // instead of wrapping to a negative value. As in the other readers that take one value, `out` is
  // left alone on failure, which lets setters pass a field directly.
  if (v.Kind != TFormValueKind::Integer || v.Integer < INT32_MIN || v.Integer > INT32_MAX)
    return false;
  out = int32_t(v.Integer);
  return true;
}

bool ReadBool(const TFormValue& v, bool& out) {
  if (v.Kind != TFormValueKind::Boolean) return false;
  out = v.Boolean;
  return true;
}

bool ReadStr(const TFormValue& v, std::string& out) {
  if (v.Kind != TFormValueKind::String) return false;
  out = v.Ansi();
  return true;
}

// Only an identifier is looked up. A quoted string with the same letters is refused, and so is a
// name outside the given table, even when another table has it.
bool ReadNamed(const TFormValue& v, std::span<const TNamed> names, int32_t& out) {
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
  // A number outside 32 bits fails both ways: ReadInt refuses its range, and ReadNamed refuses it
  // because it is not an identifier.
  return ReadInt(v, out) || ReadNamed(v, names, out);
}

bool ReadSet(const TFormValue& v, std::span<const TNamed> names, uint32_t& out) {
  if (v.Kind != TFormValueKind::Set) return false;
  // The bits are gathered apart and stored only when each element was found, so one unknown name
  // leaves the property as it was. [akLeft, akRight] gives 1 | 4 = 5. An empty set gives 0, which
  // replaces the default and is not the same as leaving the property out.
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
  // This test comes first because the four bytes are indexed below and because `s.size() - 4`
  // would wrap round for a shorter input.
  if (s.size() < 4) throw EError("Stream read error");
  // Each byte goes through uint8_t so that a value above 127 is not sign-extended into the higher
  // bytes. The bytes 03 00 00 00 give a count of 3.
  uint32_t count = uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 |
                   uint32_t(uint8_t(s[2])) << 16 | uint32_t(uint8_t(s[3])) << 24;
  // Comparing with what remains after the count avoids adding to `count`, which could overflow
  // where size_t has 32 bits. Bytes beyond the count are ignored, and a count of 0 gives empty
  // data.
  if (count > s.size() - 4) throw EError("Stream read error");
  return std::string(s.substr(4, count));
}

// A picture property's data: one length byte and the graphic class's name, then its stored
// form. A class the player does not know gives an empty picture, as the library does.
bool ReadPicture(const TFormValue& v, TPictureDesc& out) {
  if (v.Kind != TFormValueKind::Binary) return false;
  std::string_view s = v.Text;
  // The name's length plus its own byte must fit in the data. For "TBitmap" the first byte is 7,
  // the name takes bytes 1 to 7 and the stored form starts at byte 8. The cast keeps lengths above
  // 127 from turning negative.
  if (s.empty() || size_t(uint8_t(s[0])) + 1 > s.size()) throw EError("Stream read error");
  std::string graphicClass(s.substr(1, uint8_t(s[0])));
  std::string_view rest = s.substr(1 + uint8_t(s[0]));
  // Cleared before the class is examined, so an unknown class also removes a picture set earlier.
  out = TPictureDesc();
  if (SameText(graphicClass, "TBitmap") || SameText(graphicClass, "TJPEGImage")) {
    out.Data = CountedData(rest);
    // The class is recorded only together with data, in one fixed spelling, so that an empty
    // picture has both fields empty and later code can compare the class exactly.
    if (!out.Data.empty()) out.GraphicClass = SameText(graphicClass, "TBitmap") ? "TBitmap" : "TJPEGImage";
  }
  return true;
}

// ---- Setters. An accessor gives the field of a control description that a row sets.

template <typename M>
struct TMember;
// Takes a pointer to member apart to find the class that declares the member. M needs that class
// as the target of its cast.
template <typename K, typename T>
struct TMember<T K::*> {
  using Class = K;
};

// Reaches a field through the base reference. The static_cast is not checked at run time: it holds
// only because a class's table lists rows for the description type that CreateControl makes for
// that class. Adding a row group to a class with another description type would write into memory
// that is not that field.
template <auto F>
auto& M(C& c) {
  return static_cast<typename TMember<decltype(F)>::Class&>(c).*F;
}
// Goes one level deeper, for a field inside a struct member: S<&C::Font, &TFontDesc::Height>(c) is
// c.Font.Height.
template <auto Outer, auto Inner>
auto& S(C& c) {
  return M<Outer>(c).*Inner;
}

using TSetter = bool (*)(C&, const TFormValue&);

// The accessor is a template argument, so each property gets a function of its own with the plain
// TSetter signature, and a table row needs no more than a name and a function pointer. The setters
// that follow use the same scheme.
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
// Differs from Enum below in that a plain number is accepted as well. It suits colours and
// cursors, whose values are not limited to the named ones, and the field must be an int32_t.
template <auto A, const auto& Names>
bool Named(C& c, const TFormValue& v) {
  int32_t x;
  if (!ReadIntOrNamed(v, Names, x)) return false;
  A(c) = x;
  return true;
}
// Takes names only, so "Align = 5" is refused while "Align = alClient" is accepted. The number
// found is cast to the field's own enumeration type, which is why one template can serve the
// different enumerations.
template <auto A, const auto& Names>
bool Enum(C& c, const TFormValue& v) {
  int32_t x;
  if (!ReadNamed(v, Names, x)) return false;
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
  // CountedData can throw, and it does so before the assignment, so Data and GraphicClass never
  // describe different pictures.
  p.Data = CountedData(v.Text);
  p.GraphicClass = p.Data.empty() ? "" : "TBitmap";
  return true;
}
template <auto A>
bool Binary(C& c, const TFormValue& v) {
  if (v.Kind != TFormValueKind::Binary) return false;
  A(c) = v.Text;
  return true;
}
template <auto A>
bool Strings(C& c, const TFormValue& v) {
  if (v.Kind != TFormValueKind::List) return false;
  // The lines are collected apart and moved in only after the last one was read, so a list with an
  // item that is not a string changes nothing. A valid list replaces the former lines; it does not
  // add to them.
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
  std::vector<int32_t> values;
  for (const TFormValue& item : v.Items()) {
    int32_t x;
    // The items must be numbers; a named constant in the list makes the whole property invalid.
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
  // Only the name is kept for now, because the object may stand further down in the text. Resolve
  // looks it up after the whole tree is built, and a name that leads nowhere is not an error.
  A(c) = SameText(v.Text, "nil") ? std::string() : v.Text;
  return true;
}
template <auto A>
bool Char(C& c, const TFormValue& v) {
  std::string s;
  // The length is counted in bytes of the ANSI form, so an empty string and a character that takes
  // two bytes are both refused.
  if (!ReadStr(v, s) || s.size() != 1) return false;
  A(c) = s[0];
  return true;
}

// Setting a value that a "Parent..." flag stands for clears the flag, when the value changes.
template <auto A, auto Flag, bool (*Read)(const TFormValue&, int32_t&)>
bool Clearing(C& c, const TFormValue& v) {
  int32_t x;
  if (!Read(v, x)) return false;
  // Writing the value the field already has leaves the flag set. A panel starts with clBtnFace and
  // ParentColor true, so "Color = clBtnFace" still follows the parent, while "Color = clRed" makes
  // the colour its own. A ParentColor line later in the text sets the flag again directly.
  if (A(c) != x) {
    A(c) = x;
    Flag(c) = false;
  }
  return true;
}
// Binds the colour table, because the Read parameter of Clearing takes a function with just the
// value and the result.
bool ReadColor(const TFormValue& v, int32_t& out) {
  return ReadIntOrNamed(v, ColorNames, out);
}
template <auto A, auto Flag>
bool ClearingBool(C& c, const TFormValue& v) {
  bool x;
  if (!ReadBool(v, x)) return false;
  // "ShowHint = False" on a new control changes nothing and keeps ParentShowHint; "ShowHint =
  // True" sets the value and clears it.
  if (A(c) != x) {
    A(c) = x;
    Flag(c) = false;
  }
  return true;
}

// Any change of the font makes the control's font its own.
template <TSetter Set>
bool FontPart(C& c, const TFormValue& v) {
  // Unlike Clearing, this does not compare with the old value: writing the size the font already
  // has also clears ParentFont. A refused value leaves the flag alone.
  if (!Set(c, v)) return false;
  c.ParentFont = false;
  return true;
}
bool FontName(C& c, const TFormValue& v) {
  std::string s;
  if (!ReadStr(v, s)) return false;
  if (!s.empty()) c.Font.Name = s; // an empty name keeps the font's
  c.ParentFont = false;
  return true;
}
bool FontCharset(C& c, const TFormValue& v) {
  int32_t x;
  // A character set has to fit in one byte, so 256 and -1 are refused even though they are valid
  // integers.
  if (!ReadIntOrNamed(v, CharsetNames, x) || x < 0 || x > 255) return false;
  c.Font.Charset = x;
  c.ParentFont = false;
  return true;
}

bool WindowWidth(C& c, const TFormValue& v) {
  auto& w = static_cast<TWindowDesc&>(c);
  if (!ReadInt(v, w.Width)) return false;
  // An outer width cancels a client width read earlier, since -1 means not set. The last line in
  // the text wins: Width followed by ClientWidth keeps both numbers, and the client width is then
  // the one in force.
  w.ClientWidth = -1;
  return true;
}
bool WindowHeight(C& c, const TFormValue& v) {
  auto& w = static_cast<TWindowDesc&>(c);
  if (!ReadInt(v, w.Height)) return false;
  // The height follows the same rule, independently of the width.
  w.ClientHeight = -1;
  return true;
}
bool CheckBoxChecked(C& c, const TFormValue& v) {
  bool x;
  if (!ReadBool(v, x)) return false;
  // Checked and State write the same field, so the later one in the text decides. "Checked =
  // False" also turns a grayed box into an unchecked one.
  static_cast<TCheckBoxDesc&>(c).State = x ? cbChecked : cbUnchecked;
  return true;
}
bool TimerInterval(C& c, const TFormValue& v) {
  int32_t x;
  // A negative interval is an invalid value; 0 is accepted and stored.
  if (!ReadInt(v, x) || x < 0) return false;
  static_cast<TTimerDesc&>(c).Interval = x;
  return true;
}
bool MemoText(C& c, const TFormValue& v) {
  std::string s;
  if (!ReadStr(v, s)) return false;
  // A memo keeps its text only as lines, so Text and Lines.Strings replace each other and the
  // later one in the text stays.
  static_cast<TEditDesc&>(c).Lines = SplitLines(s);
  return true;
}
// Down can only be set while AllowDown holds; clearing AllowDown clears Down.
bool MyButtonDown(C& c, const TFormValue& v) {
  auto& b = static_cast<TMyButtonDesc&>(c);
  bool x;
  if (!ReadBool(v, x)) return false;
  // A Down line that comes before "AllowDown = True" is accepted but has no effect, because
  // AllowDown is false in a new button. The order in the form text therefore matters.
  if (b.AllowDown) b.Down = x;
  return true;
}
bool MyButtonAllowDown(C& c, const TFormValue& v) {
  auto& b = static_cast<TMyButtonDesc&>(c);
  if (!ReadBool(v, b.AllowDown)) return false;
  if (!b.AllowDown) b.Down = false;
  return true;
}
// MultiRows chooses the scroll bar: vertical when the items wrap into rows.
bool ThumbnailMultiRows(C& c, const TFormValue& v) {
  auto& g = static_cast<TThumbnailDesc&>(c);
  if (!ReadBool(v, g.MultiRows)) return false;
  // This replaces a ScrollBars value read earlier, while a ScrollBars line further down replaces
  // this one.
  g.ScrollBars = g.MultiRows ? ssVertical : ssHorizontal;
  return true;
}
// The grid keeps at least one column and row, and fewer fixed ones than it has.
bool GridColCount(C& c, const TFormValue& v) {
  auto& g = static_cast<TThumbnailDesc&>(c);
  int32_t x;
  if (!ReadInt(v, x)) return false;
  // A count of 0 or less becomes 1. The fixed columns then give way: with 3 fixed columns, a
  // ColCount of 2 leaves 1 fixed, so at least one column can still scroll.
  g.ColCount = std::max(x, 1);
  if (g.FixedCols >= g.ColCount) g.FixedCols = g.ColCount - 1;
  return true;
}
bool GridRowCount(C& c, const TFormValue& v) {
  auto& g = static_cast<TThumbnailDesc&>(c);
  int32_t x;
  if (!ReadInt(v, x)) return false;
  // Rows follow the same rule as columns: a RowCount of 0 becomes 1, and FixedRows then drops to
  // 0.
  g.RowCount = std::max(x, 1);
  if (g.FixedRows >= g.RowCount) g.FixedRows = g.RowCount - 1;
  return true;
}
bool GridFixedCols(C& c, const TFormValue& v) {
  auto& g = static_cast<TThumbnailDesc&>(c);
  int32_t x;
  if (!ReadInt(v, x)) return false;
  if (x < 0) throw EError("Grid index out of range");
  // The comparison uses the count known at this point. A new grid has 5 columns, so "FixedCols =
  // 6" fails when it stands before "ColCount = 8" and passes after it. Throwing instead of
  // returning false gives the error message its own reason.
  if (x >= g.ColCount) throw EError("Fixed column count must be less than column count");
  g.FixedCols = x;
  return true;
}
bool GridFixedRows(C& c, const TFormValue& v) {
  auto& g = static_cast<TThumbnailDesc&>(c);
  int32_t x;
  if (!ReadInt(v, x)) return false;
  // A negative value and one that is too large get different messages; RowCount also has to come
  // first when more than 4 fixed rows are wanted.
  if (x < 0) throw EError("Grid index out of range");
  if (x >= g.RowCount) throw EError("Fixed row count must be less than row count");
  g.FixedRows = x;
  return true;
}

// ---- The property tables, in groups that classes share.

struct TPropRow {
  // A property of a nested object is written with its full dotted path, such as Font.Color, and is
  // matched as one name. No separate table exists for the inner object.
  const char* Name;
  TSetter Set;
};
using TRows = std::vector<TPropRow>;

const TRows ComponentRows = {{"Tag", Int<M<&C::Tag>>}};
// The properties that visible classes have in common. Alignment, anchors, colour and font are in
// groups of their own because some classes lack them: TEdit has no Align, for instance, so that
// line is reported there as a property that does not exist.
const TRows ControlRows = {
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
const TRows AnchorRows = {{"Anchors", Set<M<&C::Anchors>, AnchorNames>}};
const TRows AlignRows = {{"Align", Enum<M<&C::Align>, AlignNames>}};
const TRows ColorRows = {
    {"Color", Clearing<M<&C::Color>, M<&C::ParentColor>, ReadColor>},
    {"ParentColor", Bool<M<&C::ParentColor>>},
};
// ParentFont uses the plain setter and can switch the flag back on when it comes after the font
// lines.
const TRows FontRows = {
    {"Font.Charset", FontCharset},
    {"Font.Color", FontPart<Named<S<&C::Font, &TFontDesc::Color>, ColorNames>>},
    {"Font.Height", FontPart<Int<S<&C::Font, &TFontDesc::Height>>>},
    {"Font.Name", FontName},
    {"Font.Style", FontPart<Set<S<&C::Font, &TFontDesc::Style>, FontStyleNames>>},
    {"Font.Pitch", FontPart<Enum<S<&C::Font, &TFontDesc::Pitch>, PitchNames>>},
    {"ParentFont", Bool<M<&C::ParentFont>>},
};
const TRows CaptionRows = {{"Caption", Str<M<&C::Caption>>}};
const TRows WinRows = {
    {"TabOrder", Int<M<&C::TabOrder>>},
    {"TabStop", Bool<M<&C::TabStop>>},
    {"DesignSize", IntList<M<&C::DesignSize>>},
};
const TRows Ctl3DRows = {
    {"Ctl3D", ClearingBool<M<&C::Ctl3D>, M<&C::ParentCtl3D>>},
    {"ParentCtl3D", Bool<M<&C::ParentCtl3D>>},
};

using W = TWindowDesc;
// Width and Height appear here as well as in ControlRows. This group is listed later in a window's
// table, so these versions are the ones used, and they reset the client size.
const TRows WindowRows = {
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
// Listed only for TfmQvCOnfigWindow; a TForm that sets one of these gets the error for a property
// that does not exist.
const TRows FormParentRows = {
    {"Sizeable", Bool<M<&W::Sizeable>>},
    {"NoFrame", Bool<M<&W::NoFrame>>},
    {"MaximizeButton", Bool<M<&W::MaximizeButton>>},
    {"MinimizeButton", Bool<M<&W::MinimizeButton>>},
    {"ShowButtons", Bool<M<&W::ShowButtons>>},
    {"MaximizeOnShow", Bool<M<&W::MaximizeOnShow>>},
};

using L = TLabelDesc;
const TRows LabelRows = {
    {"Alignment", Enum<M<&L::Alignment>, AlignmentNames>},
    {"AutoSize", Bool<M<&L::AutoSize>>},
    {"FocusControl", Ref<M<&L::FocusControlName>>},
    {"Layout", Enum<M<&L::Layout>, TextLayoutNames>},
    {"ShowAccelChar", Bool<M<&L::ShowAccelChar>>},
    {"Transparent", Bool<M<&L::Transparent>>},
    {"WordWrap", Bool<M<&L::WordWrap>>},
};

using E = TEditDesc;
const TRows EditCommonRows = {
    {"BorderStyle", Enum<M<&E::BorderStyle>, BorderStyleNames>},
    {"HideSelection", Bool<M<&E::HideSelection>>},
    {"MaxLength", Int<M<&E::MaxLength>>},
    {"OEMConvert", Bool<M<&E::OEMConvert>>},
    {"ReadOnly", Bool<M<&E::ReadOnly>>},
};
const TRows EditRows = {
    {"AutoSelect", Bool<M<&E::AutoSelect>>},
    {"AutoSize", Bool<M<&E::AutoSize>>},
    {"CharCase", Enum<M<&E::CharCase>, CharCaseNames>},
    {"PasswordChar", Char<M<&E::PasswordChar>>},
    {"Text", Str<M<&E::Text>>},
};
// Text is here a view of Lines, whereas a TEdit stores it in a field of its own. That is why Text
// is in the separate groups and not in EditCommonRows.
const TRows MemoRows = {
    {"Alignment", Enum<M<&E::Alignment>, AlignmentNames>},
    {"Lines.Strings", Strings<M<&E::Lines>>},
    {"ScrollBars", Enum<M<&E::ScrollBars>, ScrollStyleNames>},
    {"WantReturns", Bool<M<&E::WantReturns>>},
    {"WantTabs", Bool<M<&E::WantTabs>>},
    {"WordWrap", Bool<M<&E::WordWrap>>},
    {"Text", MemoText},
};

using B = TButtonDesc;
const TRows ButtonRows = {
    {"Cancel", Bool<M<&B::Cancel>>},
    {"Default", Bool<M<&B::Default>>},
    {"ModalResult", Int<M<&B::ModalResult>>},
};
// A glyph lets the button count its glyphs from the bitmap's size, until NumGlyphs is set.
bool BitBtnGlyph(C& c, const TFormValue& v) {
  // The flag is set only after the bitmap was read. A NumGlyphs line further down clears it again,
  // so the order of the two lines decides which count holds.
  if (!Bitmap<M<&B::Glyph>>(c, v)) return false;
  static_cast<B&>(c).NumGlyphsFromGlyph = true;
  return true;
}
bool BitBtnNumGlyphs(C& c, const TFormValue& v) {
  auto& b = static_cast<B&>(c);
  int32_t n = 0;
  // Read into a local first, because 0 must not reach the field. A 7 gives 4, -3 gives 1, and 0
  // keeps the old count but still marks it as chosen by the text.
  if (!ReadInt(v, n)) return false;
  // Below 0 gives 1, above 4 gives 4, 0 leaves the count as it was.
  if (n != 0) b.NumGlyphs = std::clamp(n, 1, 4);
  b.NumGlyphsFromGlyph = false;
  return true;
}
const TRows BitBtnRows = {
    {"Glyph.Data", BitBtnGlyph},
    {"Kind", Enum<M<&B::Kind>, BitBtnKindNames>},
    {"Layout", Enum<M<&B::Layout>, ButtonLayoutNames>},
    {"Margin", Int<M<&B::Margin>>},
    {"NumGlyphs", BitBtnNumGlyphs},
    {"Spacing", Int<M<&B::Spacing>>},
    {"Style", Enum<M<&B::Style>, ButtonStyleNames>},
};

using K = TCheckBoxDesc;
const TRows CheckBoxRows = {
    {"Alignment", Enum<M<&K::Alignment>, LeftRightNames>},
    {"AllowGrayed", Bool<M<&K::AllowGrayed>>},
    {"Checked", CheckBoxChecked},
    {"State", Enum<M<&K::State>, CheckStateNames>},
    {"WordWrap", Bool<M<&K::WordWrap>>},
};

using P = TPanelDesc;
const TRows PanelRows = {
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
const TRows PageControlRows = {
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
// A tab sheet does not get WinRows, so TabOrder and TabStop are refused; DesignSize is repeated
// here because it would otherwise be missing too.
const TRows TabSheetRows = {
    {"ImageIndex", Int<M<&T::ImageIndex>>},
    {"PageIndex", Int<M<&T::PageIndex>>},
    {"TabVisible", Bool<M<&T::TabVisible>>},
    {"Highlighted", Bool<M<&T::Highlighted>>},
    {"DesignSize", IntList<M<&C::DesignSize>>},
};

using I = TImageDesc;
const TRows ImageRows = {
    {"AutoSize", Bool<M<&I::AutoSize>>},
    {"Center", Bool<M<&I::Center>>},
    {"IncrementalDisplay", Bool<M<&I::IncrementalDisplay>>},
    {"Picture.Data", Picture<M<&I::Picture>>},
    {"Proportional", Bool<M<&I::Proportional>>},
    {"Stretch", Bool<M<&I::Stretch>>},
    {"Transparent", Bool<M<&I::Transparent>>},
};

using SH = TShapeDesc;
const TRows ShapeRows = {
    {"Brush.Color", Named<M<&SH::BrushColor>, ColorNames>},
    {"Brush.Style", Enum<M<&SH::BrushStyle>, BrushStyleNames>},
    {"Pen.Color", Named<M<&SH::PenColor>, ColorNames>},
    {"Pen.Style", Enum<M<&SH::PenStyle>, PenStyleNames>},
    {"Pen.Width", Int<M<&SH::PenWidth>>},
    {"Shape", Enum<M<&SH::Shape>, ShapeTypeNames>},
};

using BV = TBevelDesc;
const TRows BevelRows = {
    {"Shape", Enum<M<&BV::Shape>, BevelShapeNames>},
    {"Style", Enum<M<&BV::Style>, BevelStyleNames>},
};

// A non-visual component keeps its place in the designer as Left and Top.
const TRows TimerRows = {
    {"Enabled", Bool<M<&C::Enabled>>},
    {"Interval", TimerInterval},
    {"Left", Int<M<&C::Left>>},
    {"Top", Int<M<&C::Top>>},
};

using MB = TMyButtonDesc;
// Down and AllowDown depend on each other and have setters of their own; the remaining rows are
// independent.
const TRows MyButtonRows = {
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
const TRows ThumbnailRows = {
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

// ---- Event properties: accepted when they name a handler of the root's class, without
// effect (behaviour is attached in code).

using TNames = std::vector<const char*>;
const TNames MouseEvents = {"OnMouseDown", "OnMouseMove", "OnMouseUp"};
const TNames ClickEvents = {"OnClick", "OnDblClick"};
const TNames KeyEvents = {"OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp"};
// Carries the key events itself and leaves out OnEnter and OnExit, so the window classes do not
// list KeyEvents.
const TNames WindowEvents = {"OnActivate", "OnClose", "OnCloseQuery", "OnCreate",
                             "OnDeactivate", "OnDestroy", "OnHide", "OnKeyDown",
                             "OnKeyPress", "OnKeyUp", "OnPaint", "OnResize", "OnShow"};

struct TClassTable {
  TFormClassInfo Info;
  // Pointers to the shared groups above, in order of precedence: a later group overrides an
  // earlier one. A class's special group therefore goes after the general ones.
  std::vector<const TRows*> Rows;
  std::vector<const TNames*> Events;
  // Events that are not worth a shared group, or that the class has without the rest of a group.
  TNames OwnEvents;
};

const std::vector<TClassTable>& ClassTables() {
  // Built on the first call and kept until the program ends, so references and pointers into it
  // stay valid. It holds the addresses of the row groups, which are filled when this file's
  // globals are initialised; a call from another file's global initialiser could come before that.
  static const std::vector<TClassTable> tables = {
      {{"TfmQvCOnfigWindow", TFormClass::ConfigWindow},
       {&ComponentRows, &ControlRows, &ColorRows, &FontRows, &CaptionRows, &Ctl3DRows,
        &WindowRows, &FormParentRows},
       {&ClickEvents, &MouseEvents, &WindowEvents},
       {}},
      {{"TForm", TFormClass::Form},
       {&ComponentRows, &ControlRows, &ColorRows, &FontRows, &CaptionRows, &Ctl3DRows,
        &WindowRows},
       {&ClickEvents, &MouseEvents, &WindowEvents},
       {}},
      {{"TLabel", TFormClass::Label},
       {&ComponentRows, &ControlRows, &AlignRows, &AnchorRows, &ColorRows, &FontRows,
        &CaptionRows, &LabelRows},
       {&ClickEvents, &MouseEvents},
       {}},
      {{"TEdit", TFormClass::Edit},
       {&ComponentRows, &ControlRows, &AnchorRows, &ColorRows, &FontRows, &WinRows, &Ctl3DRows,
        &EditCommonRows, &EditRows},
       {&ClickEvents, &MouseEvents, &KeyEvents},
       {"OnChange"}},
      {{"TButton", TFormClass::Button},
       {&ComponentRows, &ControlRows, &AnchorRows, &FontRows, &CaptionRows, &WinRows,
        &ButtonRows},
       {&ClickEvents, &MouseEvents, &KeyEvents},
       {}},
      {{"TBitBtn", TFormClass::BitBtn},
       {&ComponentRows, &ControlRows, &AnchorRows, &FontRows, &CaptionRows, &WinRows,
        &ButtonRows, &BitBtnRows},
       {&ClickEvents, &MouseEvents, &KeyEvents},
       {}},
      {{"TCheckBox", TFormClass::CheckBox},
       {&ComponentRows, &ControlRows, &AnchorRows, &ColorRows, &FontRows, &CaptionRows,
        &WinRows, &Ctl3DRows, &CheckBoxRows},
       {&ClickEvents, &MouseEvents, &KeyEvents},
       {}},
      {{"TPanel", TFormClass::Panel},
       {&ComponentRows, &ControlRows, &AlignRows, &AnchorRows, &ColorRows, &FontRows,
        &CaptionRows, &WinRows, &Ctl3DRows, &PanelRows},
       {&ClickEvents, &MouseEvents},
       {"OnEnter", "OnExit", "OnResize"}},
      {{"TPageControl", TFormClass::PageControl},
       {&ComponentRows, &ControlRows, &AlignRows, &AnchorRows, &FontRows, &WinRows,
        &PageControlRows},
       {&MouseEvents},
       {"OnChange", "OnChanging", "OnEnter", "OnExit"}},
      {{"TTabSheet", TFormClass::TabSheet},
       {&ComponentRows, &ControlRows, &FontRows, &CaptionRows, &TabSheetRows},
       {&MouseEvents},
       {"OnShow", "OnHide", "OnEnter", "OnExit", "OnResize"}},
      {{"TImage", TFormClass::Image},
       {&ComponentRows, &ControlRows, &AlignRows, &AnchorRows, &ImageRows},
       {&ClickEvents, &MouseEvents},
       {}},
      {{"TShape", TFormClass::Shape},
       {&ComponentRows, &ControlRows, &AlignRows, &AnchorRows, &ShapeRows},
       {&MouseEvents},
       {}},
      {{"TTimer", TFormClass::Timer}, {&ComponentRows, &TimerRows}, {}, {"OnTimer"}},
      {{"TMyButton", TFormClass::MyButton},
       {&ComponentRows, &ControlRows, &AlignRows, &AnchorRows, &FontRows, &CaptionRows,
        &MyButtonRows},
       {&ClickEvents, &MouseEvents},
       {"OnMousePressed"}},
      {{"TMyShape", TFormClass::MyShape},
       {&ComponentRows, &ControlRows, &AlignRows, &AnchorRows, &ShapeRows},
       {&MouseEvents},
       {"OnClick"}},
      {{"TMyBevel", TFormClass::MyBevel},
       {&ComponentRows, &ControlRows, &AlignRows, &AnchorRows, &BevelRows},
       {&MouseEvents},
       {"OnClick"}},
      {{"TMyMemo", TFormClass::MyMemo},
       {&ComponentRows, &ControlRows, &AlignRows, &AnchorRows, &ColorRows, &FontRows, &WinRows,
        &Ctl3DRows, &EditCommonRows, &MemoRows},
       {&ClickEvents, &MouseEvents, &KeyEvents},
       {"OnChange"}},
      {{"TQvPreview", TFormClass::QvPreview},
       {&ComponentRows, &ControlRows, &AlignRows, &AnchorRows, &ImageRows},
       {&ClickEvents, &MouseEvents},
       {}},
      {{"TQvThumbnail2", TFormClass::QvThumbnail2},
       {&ComponentRows, &ControlRows, &AlignRows, &AnchorRows, &ColorRows, &FontRows, &WinRows,
        &Ctl3DRows, &ThumbnailRows},
       {&ClickEvents, &MouseEvents, &KeyEvents},
       {"OnDrawCell", "OnSelectCell", "OnTopLeftChanged", "OnSelectItem"}},
  };
  return tables;
}

// Finds the table by a linear search. The listed classes match the enumeration one for one, so the
// error below is reached only when a class is added to TFormClass without a table.
const TClassTable& TableOf(TFormClass c) {
  for (const TClassTable& t : ClassTables())
    if (t.Info.Class == c) return t;
  throw EError("Class not registered");
}

// A row of a later group overrides one of the same name in an earlier group (a form's own
// Width, for example).
const TPropRow* FindRow(const TClassTable& table, std::string_view name) {
  // The search does not stop at the first match, because the last one must win. For a TForm, Width
  // is found first in ControlRows and then replaced by the row in WindowRows.
  const TPropRow* found = nullptr;
  for (const TRows* rows : table.Rows)
    for (const TPropRow& row : *rows)
      if (SameText(row.Name, name)) found = &row;
  return found;
}

// Asked only after FindRow found nothing, so a property would hide an event of the same name.
bool IsEvent(const TClassTable& table, std::string_view name) {
  for (const TNames* names : table.Events)
    for (const char* n : *names)
      if (SameText(n, name)) return true;
  for (const char* n : table.OwnEvents)
    if (SameText(n, name)) return true;
  return false;
}

// The part of a dotted name that does not resolve: the whole first segment unless some row
// continues it (Font.Foo gives Foo).
std::string MissingPart(const TClassTable& table, const std::string& name) {
  std::vector<std::string> parts = SplitString(name, '.');
  std::string prefix;
  for (const std::string& part : parts) {
    // The path grows by one segment per round and is tested as a prefix of the row names. For
    // Font.Foo, "Font" is continued by Font.Color and the loop goes on; "Font.Foo" is continued by
    // nothing, so Foo is returned. For Bar.Baz the first round already returns Bar.
    std::string path = prefix.empty() ? part : prefix + "." + part;
    bool continues = false;
    for (const TRows* rows : table.Rows)
      for (const TPropRow& row : *rows) {
        std::string_view r = row.Name;
        // The length test has to stand before the index. The dot test keeps a path from matching
        // in the middle of a word: "Pen.W" is not continued by Pen.Width.
        if (r.size() > path.size() && r[path.size()] == '.' && SameText(r.substr(0, path.size()), path))
          continues = true;
      }
    if (!continues) return part;
    prefix = path;
  }
  // Reached when each segment has a continuation, as for a bare "Font", which is a prefix of rows
  // but not a property itself.
  return parts.back();
}

bool IsValidIdent(std::string_view s) {
  if (s.empty()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    // A digit is allowed from the second character on: "Edit1" and "_1" pass, "1Edit" does not.
    // Letters outside ASCII are refused.
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

// Builds one tree. Root and Names point into that tree and are not reset, so a new builder is
// needed for another one.
class TBuilder {
public:
  std::unique_ptr<TControlDesc> Build(const TFormObject& root) {
    std::unique_ptr<TControlDesc> desc = Create(root);
    // Set before Fill, which compares against Root, adds to its Components and checks handler
    // names against its class. Ownership stays with `desc`, so the partial tree is freed if
    // something throws.
    Root = desc.get();
    Fill(*desc, root);
    // Comes last, because a reference may name an object that was created after the one that holds
    // it.
    Resolve();
    return desc;
  }

private:
  TControlDesc* Root = nullptr;
  // Upper-cased keys make "Edit1" and "EDIT1" the same name. The root is left out, so a component
  // may have the root's name, and a reference cannot point to the root.
  std::unordered_map<std::string, TControlDesc*> Names; // the root's components, upper-cased

  static std::unique_ptr<TControlDesc> Create(const TFormObject& obj) {
    const TFormClassInfo* info = FindFormClass(obj.ClassName);
    // An unknown class ends the build; it is not skipped, since its children would have no parent.
    if (!info) throw EError("Class " + obj.ClassName + " not found");
    std::unique_ptr<TControlDesc> desc = CreateControl(info->Class);
    desc->ClassName = info->Name;
    desc->Line = obj.Line;
    return desc;
  }

  void Fill(TControlDesc& desc, const TFormObject& obj) {
    if (!obj.Name.empty() && !IsValidIdent(obj.Name))
      throw EError("'" + obj.Name + "' is not a valid component name");
    // emplace does the lookup and the insertion at once and reports a duplicate without replacing
    // the first entry. Objects without a name are not recorded, so a form can have several of
    // them.
    if (&desc != Root && !obj.Name.empty() && !Names.emplace(UpperCase(obj.Name), &desc).second)
      throw EError("A component named " + obj.Name + " already exists");
    // Stored before the properties are read, because their error messages begin with it.
    desc.Name = obj.Name;
    const TClassTable& table = TableOf(desc.Class);
    // The order of the text is kept: several setters depend on what was set before, such as the
    // grid's counts, AllowDown and the client size. The properties of an object are set before its
    // children exist.
    for (const TFormProperty& prop : obj.Properties) SetProperty(desc, table, prop);
    for (const auto& child : obj.Children) {
      // An inherited object stands for one that the class's own design created; these
      // classes create none.
      if (child->Kind == TFormObjectKind::Inherited)
        throw EError("Ancestor for '" + child->Name + "' not found");
      // Tested before the child is created, so the list never grows past the limit. The root
      // itself is not counted.
      if (Root->Components.size() >= MaxFormObjects)
        throw EError("A form holds at most " + IntToStr(MaxFormObjects) + " objects");
      // The reference is to the description, not to the vector's slot, so it stays valid while
      // Children grows.
      TControlDesc& c = *desc.Children.emplace_back(Create(*child));
      c.Parent = &desc;
      // Added before its own children are filled in, which puts an object ahead of what is nested
      // in it. A panel with a button followed by a label gives panel, button, label.
      Root->Components.push_back(&c);
      Fill(c, *child);
    }
  }

  void SetProperty(TControlDesc& desc, const TClassTable& table, const TFormProperty& prop) {
    // Collects the reason from three sources: a value that was refused, a name that does not
    // exist, or an EError thrown by a setter. They all end in the same message, for example "Error
    // reading Grid1.FixedCols: Fixed column count must be less than column count".
    std::string inner;
    try {
      // Properties are tried before events, and a name that is neither is reported with just the
      // segment that failed.
      if (const TPropRow* row = FindRow(table, prop.Name)) {
        if (!row->Set(desc, prop.Value)) inner = "Invalid property value";
      } else if (IsEvent(table, prop.Name)) {
        if (!IsRootHandler(prop.Value)) inner = "Invalid property value";
      } else {
        inner = "Property " + MissingPart(table, prop.Name) + " does not exist";
      }
    } catch (const EError& e) {
      inner = e.Message();
    }
    if (!inner.empty())
      throw EError("Error reading " + (desc.Name.empty() ? desc.ClassName : desc.Name) + "." +
                   prop.Name + ": " + inner);
  }

  // The handlers the configuration window's class brings (TfmQvFormParent's FormCreate, its
  // own FormShow and FormClose); a plain form has none.
  bool IsRootHandler(const TFormValue& v) const {
    // The root's class counts, not that of the object with the event: a button in a configuration
    // window may name FormShow, while the same line in a TForm is an invalid value.
    if (v.Kind != TFormValueKind::Ident || Root->Class != TFormClass::ConfigWindow) return false;
    return SameText(v.Text, "FormCreate") || SameText(v.Text, "FormShow") ||
           SameText(v.Text, "FormClose");
  }

  TControlDesc* FindComponent(const std::string& name) const {
    // An empty name finds nothing, because Fill never records one. References that the text does
    // not set therefore resolve to null without a test of their own.
    auto it = Names.find(UpperCase(name));
    return it == Names.end() ? nullptr : it->second;
  }

  void Resolve() {
    auto resolveIn = [&](TControlDesc& d) {
      // The description types tested here do not derive from one another, so at most one branch
      // applies to an object.
      if (auto* w = dynamic_cast<TWindowDesc*>(&d)) {
        TControlDesc* c = FindComponent(w->ActiveControlName);
        // A control that cannot take the focus is treated like an unknown name: the pointer
        // becomes null and the build goes on.
        w->ActiveControl = c && IsWindowedClass(c->Class) ? c : nullptr;
      } else if (auto* l = dynamic_cast<TLabelDesc*>(&d)) {
        TControlDesc* c = FindComponent(l->FocusControlName);
        l->FocusControl = c && IsWindowedClass(c->Class) ? c : nullptr;
      } else if (auto* p = dynamic_cast<TPageControlDesc*>(&d)) {
        TControlDesc* c = FindComponent(p->ActivePageName);
        // The sheet must lie directly in this page control. A sheet of another page control has a
        // valid name and the right class but still gives null.
        p->ActivePage = c && c->Class == TFormClass::TabSheet && c->Parent == p ? c : nullptr;
      }
    };
    // The root is not in its own Components, so it needs a call of its own; without it a window's
    // active control would stay unresolved.
    resolveIn(*Root);
    for (TControlDesc* c : Root->Components) resolveIn(*c);
  }
};
} // namespace

const std::vector<TFormClassInfo>& FormClasses() {
  // Copied from the tables once, so the list of classes cannot differ from what the builder
  // accepts. The vector does not change afterwards, and pointers returned by FindFormClass stay
  // valid.
  static const std::vector<TFormClassInfo> classes = [] {
    std::vector<TFormClassInfo> v;
    for (const TClassTable& t : ClassTables()) v.push_back(t.Info);
    return v;
  }();
  return classes;
}

const TFormClassInfo* FindFormClass(std::string_view name) {
  for (const TFormClassInfo& info : FormClasses())
    if (SameText(info.Name, name)) return &info;
  // Null means the class is unknown; the caller has to test for it, as TBuilder does before it
  // reads the entry.
  return nullptr;
}

std::unique_ptr<TControlDesc> CreateControl(TFormClass c) {
  // The type made here must be the one that the class's property rows cast to. Classes that share
  // a type, such as TEdit and TMyMemo, are told apart by the value passed to the constructor.
  // There is no default branch, so a compiler can warn when an enumerator is added and not
  // handled.
  switch (c) {
  case TFormClass::ConfigWindow:
  case TFormClass::Form: return std::make_unique<TWindowDesc>(c);
  case TFormClass::Label: return std::make_unique<TLabelDesc>(c);
  case TFormClass::Edit:
  case TFormClass::MyMemo: return std::make_unique<TEditDesc>(c);
  case TFormClass::Button:
  case TFormClass::BitBtn: return std::make_unique<TButtonDesc>(c);
  case TFormClass::CheckBox: return std::make_unique<TCheckBoxDesc>(c);
  case TFormClass::Panel: return std::make_unique<TPanelDesc>(c);
  case TFormClass::PageControl: return std::make_unique<TPageControlDesc>(c);
  case TFormClass::TabSheet: return std::make_unique<TTabSheetDesc>(c);
  case TFormClass::Image:
  case TFormClass::QvPreview: return std::make_unique<TImageDesc>(c);
  case TFormClass::Shape:
  case TFormClass::MyShape: return std::make_unique<TShapeDesc>(c);
  case TFormClass::Timer: return std::make_unique<TTimerDesc>(c);
  case TFormClass::MyButton: return std::make_unique<TMyButtonDesc>(c);
  case TFormClass::MyBevel: return std::make_unique<TBevelDesc>(c);
  case TFormClass::QvThumbnail2: return std::make_unique<TThumbnailDesc>(c);
  }
  // Reached only with a value that is none of the enumerators above.
  return nullptr;
}

std::vector<std::string> FormPropertyNames(TFormClass c) {
  const TClassTable& table = TableOf(c);
  std::vector<std::string> names;
  // Leaves out a name that is already there, since an overriding row repeats one from an earlier
  // group: a form lists Width once, at its place in ControlRows. Events follow the properties.
  auto add = [&](const char* n) {
    for (const std::string& have : names)
      if (SameText(have, n)) return;
    names.push_back(n);
  };
  for (const TRows* rows : table.Rows)
    for (const TPropRow& row : *rows) add(row.Name);
  for (const TNames* events : table.Events)
    for (const char* n : *events) add(n);
  for (const char* n : table.OwnEvents) add(n);
  return names;
}

std::unique_ptr<TControlDesc> CreateFormFromText(std::string_view text) {
  // The parsed objects live until the function returns. The descriptions keep copies of the
  // strings and numbers, not pointers into them, so the returned tree stands alone and its root
  // owns the rest.
  std::unique_ptr<TFormObject> root = ReadFormText(text);
  return TBuilder().Build(*root);
}
