#pragma once
// The window object tree that a form text builds, before any window exists: one description
// per object with the values its properties set, in the component library's terms (colours
// as 0x00BBGGRR or a system colour, cursors and character sets by the library's numbers).
// The Windows side turns the tree into windows; the portable logic of the configuration
// window reads it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The 19 classes a form text may use; config/FormClasses.h holds a row for each, in this order.
enum class TFormClass : uint8_t {
  ConfigWindow, // TfmQvCOnfigWindow
  Form,         // TForm
  Label,
  Edit,
  Button,
  BitBtn,
  CheckBox,
  Panel,
  PageControl,
  TabSheet,
  Image,
  Shape,
  Timer,
  MyButton,
  MyShape,
  MyBevel,
  MyMemo,
  QvPreview,
  QvThumbnail2,
};

// A colour: 0x00BBGGRR, or clSystemColor | COLOR_xxx for a system colour (negative).
using TColor = int32_t;
constexpr TColor clSystemColor = int32_t(0x80000000u);
constexpr TColor clBlack = 0x000000, clWhite = 0xFFFFFF, clWindow = clSystemColor | 5,
                 clWindowText = clSystemColor | 8, clBtnFace = clSystemColor | 15,
                 clHighlight = clSystemColor | 13, clHighlightText = clSystemColor | 14,
                 clNone = 0x1FFFFFFF, clDefault = 0x20000000;

// Cursors by the library's numbers (crHandPoint is -21).
constexpr int32_t crDefault = 0, crArrow = -2, crHandPoint = -21;
constexpr int32_t DefaultCharset = 1; // DEFAULT_CHARSET

enum TAlign : int32_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind : uint32_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
enum TFontStyle : uint32_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
enum TFontPitch : int32_t { fpDefault, fpVariable, fpFixed };
enum TAlignment : int32_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : int32_t { tlTop, tlCenter, tlBottom };
enum TBorderStyle : int32_t { bsNone, bsSingle };
enum TFormBorderStyle : int32_t {
  fbsNone, fbsSingle, fbsSizeable, fbsDialog, fbsToolWindow, fbsSizeToolWin
};
enum TBorderIcon : uint32_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum TFormStyle : int32_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition : int32_t {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
  poMainFormCenter, poOwnerFormCenter
};
enum TWindowState : int32_t { wsNormal, wsMinimized, wsMaximized };
enum TDefaultMonitor : int32_t { dmDesktop, dmPrimary, dmMainForm, dmActiveForm };
enum TScrollStyle : int32_t { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TEditCharCase : int32_t { ecNormal, ecUpperCase, ecLowerCase };
enum TBevelCut : int32_t { bvNone, bvLowered, bvRaised, bvSpace };
enum TShapeType : int32_t {
  stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle
};
enum TBrushStyle : int32_t {
  bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};
enum TPenStyle : int32_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBevelShape : int32_t {
  bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer
};
enum TBevelStyle : int32_t { bsLowered, bsRaised };
enum TBitBtnKind : int32_t {
  bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll
};
enum TButtonLayout : int32_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonStyle : int32_t { bsAutoDetect, bsWin31, bsNew };
enum TCheckBoxState : int32_t { cbUnchecked, cbChecked, cbGrayed };
enum TTabPosition : int32_t { tpTop, tpBottom, tpLeft, tpRight };
enum TTabStyle : int32_t { tsTabs, tsButtons, tsFlatButtons };
enum TGridOption : uint32_t {
  goFixedVertLine = 1 << 0, goFixedHorzLine = 1 << 1, goVertLine = 1 << 2, goHorzLine = 1 << 3,
  goRangeSelect = 1 << 4, goDrawFocusSelected = 1 << 5, goRowSizing = 1 << 6,
  goColSizing = 1 << 7, goRowMoving = 1 << 8, goColMoving = 1 << 9, goEditing = 1 << 10,
  goTabs = 1 << 11, goRowSelect = 1 << 12, goAlwaysShowEditor = 1 << 13,
  goThumbTracking = 1 << 14
};

struct TFontDesc {
  int32_t Charset = DefaultCharset;
  TColor Color = clWindowText;
  int32_t Height = -11;
  std::string Name = "MS Sans Serif";
  uint32_t Style = 0; // TFontStyle bits
  TFontPitch Pitch = fpDefault;
};

// A picture as a form text stores it: the graphic class (TBitmap or TJPEGImage) and its file
// data (a BMP or JPEG file), both empty for an empty picture. The data is not decoded here.
struct TPictureDesc {
  std::string GraphicClass;
  std::string Data;
  bool Empty() const { return Data.empty(); }
};

// A scale of a form's pixels: Num / Den, in lowest terms (the screen's DPI over the form
// text's PixelsPerInch). A value is multiplied as MulDiv does (rounded to the nearest, halves
// away from zero) and kept inside 32 bits.
struct TScaleRatio {
  int32_t Num = 1, Den = 1;
  bool Identity() const { return Num == Den; }
  int32_t Apply(int32_t value) const {
    if (Num == Den || Den <= 0) return value;
    int64_t n = int64_t(value) * Num;
    int64_t q = (n < 0 ? -n : n) + Den / 2;
    q /= Den;
    if (n < 0) q = -q;
    return q > INT32_MAX ? INT32_MAX : q < INT32_MIN ? INT32_MIN : int32_t(q);
  }
  bool operator==(const TScaleRatio&) const = default;
};

struct TConstraintsDesc {
  int32_t MaxHeight = 0, MaxWidth = 0, MinHeight = 0, MinWidth = 0;
};

struct TScrollBarDesc {
  int32_t Increment = 8, Position = 0, Range = 0;
  bool Visible = true;
};

// What every object of a form has. Values a class does not publish keep their defaults.
struct TControlDesc {
  explicit TControlDesc(TFormClass c) : Class(c) {}
  virtual ~TControlDesc() = default;

  TFormClass Class;
  std::string ClassName; // the registered spelling
  std::string Name;      // may be empty (a timer written without a name)
  int Line = 0;          // the object's line in the form text

  TControlDesc* Parent = nullptr; // the object it is nested in; none for the root
  std::vector<std::unique_ptr<TControlDesc>> Children; // nested objects, text order
  // Root only: every object below the root, in creation (text) order. The root owns them
  // through Children.
  std::vector<TControlDesc*> Components;

  int32_t Tag = 0;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  TAlign Align = alNone;
  uint32_t Anchors = akLeft | akTop;
  TConstraintsDesc Constraints;
  int32_t Cursor = crDefault;
  std::string Hint;
  bool ShowHint = false, ParentShowHint = true;
  bool Visible = true, Enabled = true;
  TColor Color = clWindow;
  bool ParentColor = true;
  TFontDesc Font;
  bool ParentFont = true;
  std::string Caption;
  int32_t HelpContext = 0;
  // Windowed controls.
  int32_t TabOrder = -1;
  bool TabStop = false;
  bool Ctl3D = true, ParentCtl3D = true;
  std::vector<int32_t> DesignSize;
};

// TfmQvCOnfigWindow and TForm.
struct TWindowDesc : TControlDesc {
  explicit TWindowDesc(TFormClass c);
  int32_t ClientWidth = -1, ClientHeight = -1; // -1: not set (Width and Height hold)
  std::string ActiveControlName;
  TControlDesc* ActiveControl = nullptr; // resolved after the whole text
  bool AutoScroll = true, AutoSize = false;
  uint32_t BorderIcons = biSystemMenu | biMinimize | biMaximize;
  TFormBorderStyle BorderStyle = fbsSizeable;
  int32_t BorderWidth = 0;
  TFormStyle FormStyle = fsNormal;
  bool KeyPreview = false, OldCreateOrder = false, Scaled = true;
  int32_t PixelsPerInch = 96, TextHeight = 13;
  TPosition Position = poDesigned;
  TWindowState WindowState = wsNormal;
  TDefaultMonitor DefaultMonitor = dmActiveForm;
  std::string HelpFile;
  std::string IconData; // the stored icon, not decoded
  bool AlphaBlend = false;
  int32_t AlphaBlendValue = 255;
  bool TransparentColor = false;
  TColor TransparentColorValue = clBlack;
  TScrollBarDesc HorzScrollBar, VertScrollBar;
  // What ScaleForm multiplied the tree's pixels by; the form's pictures are drawn at it.
  TScaleRatio Scale;
  // TfmQvFormParent (TfmQvCOnfigWindow only).
  bool Sizeable = false, NoFrame = false, MaximizeButton = false, MinimizeButton = false,
       ShowButtons = false, MaximizeOnShow = false;
};

struct TLabelDesc : TControlDesc {
  explicit TLabelDesc(TFormClass c);
  TAlignment Alignment = taLeftJustify;
  bool AutoSize = true, Transparent = false, WordWrap = false, ShowAccelChar = true;
  TTextLayout Layout = tlTop;
  std::string FocusControlName;
  TControlDesc* FocusControl = nullptr;
};

// TEdit and TMyMemo (whose Text is its Lines, each followed by CR LF).
struct TEditDesc : TControlDesc {
  explicit TEditDesc(TFormClass c);
  std::string Text;               // TEdit
  std::vector<std::string> Lines; // TMyMemo
  TAlignment Alignment = taLeftJustify;
  bool AutoSelect = true, AutoSize = true, HideSelection = true, OEMConvert = false;
  bool ReadOnly = false, WantReturns = true, WantTabs = false, WordWrap = true;
  TBorderStyle BorderStyle = bsSingle;
  TEditCharCase CharCase = ecNormal;
  int32_t MaxLength = 0;
  char PasswordChar = 0;
  TScrollStyle ScrollBars = ssNone;
  std::string MemoText() const; // the lines, each followed by CR LF
};

// TButton and TBitBtn.
struct TButtonDesc : TControlDesc {
  explicit TButtonDesc(TFormClass c);
  bool Default = false, Cancel = false;
  int32_t ModalResult = 0;
  TBitBtnKind Kind = bkCustom;
  TPictureDesc Glyph;
  TButtonLayout Layout = blGlyphLeft;
  int32_t Margin = -1, NumGlyphs = 1, Spacing = 4;
  bool NumGlyphsFromGlyph = false; // a Glyph was read after the last NumGlyphs
  TButtonStyle Style = bsAutoDetect;
};

struct TCheckBoxDesc : TControlDesc {
  explicit TCheckBoxDesc(TFormClass c);
  TAlignment Alignment = taRightJustify;
  bool AllowGrayed = false, WordWrap = false;
  TCheckBoxState State = cbUnchecked;
  bool Checked() const { return State == cbChecked; }
};

struct TPanelDesc : TControlDesc {
  explicit TPanelDesc(TFormClass c);
  TAlignment Alignment = taCenter;
  bool AutoSize = false, FullRepaint = true, Locked = false;
  TBevelCut BevelInner = bvNone, BevelOuter = bvRaised;
  int32_t BevelWidth = 1, BorderWidth = 0;
  TBorderStyle BorderStyle = bsNone;
};

struct TPageControlDesc : TControlDesc {
  explicit TPageControlDesc(TFormClass c);
  std::string ActivePageName;
  TControlDesc* ActivePage = nullptr; // a tab sheet nested in this page control
  bool HotTrack = false, MultiLine = false, RaggedRight = false, ScrollOpposite = false;
  TTabStyle Style = tsTabs;
  int32_t TabHeight = 0, TabWidth = 0;
  TTabPosition TabPosition = tpTop;
};

struct TTabSheetDesc : TControlDesc {
  explicit TTabSheetDesc(TFormClass c);
  int32_t ImageIndex = -1, PageIndex = -1;
  bool TabVisible = true, Highlighted = false;
};

// TImage and TQvPreview.
struct TImageDesc : TControlDesc {
  explicit TImageDesc(TFormClass c);
  TPictureDesc Picture;
  bool AutoSize = false, Center = false, IncrementalDisplay = false, Proportional = false,
       Stretch = false, Transparent = false;
};

// TShape and TMyShape.
struct TShapeDesc : TControlDesc {
  explicit TShapeDesc(TFormClass c);
  TShapeType Shape = stRectangle;
  TColor BrushColor = clWhite;
  TBrushStyle BrushStyle = bsSolid;
  TColor PenColor = clBlack;
  TPenStyle PenStyle = psSolid;
  int32_t PenWidth = 1;
};

struct TBevelDesc : TControlDesc {
  explicit TBevelDesc(TFormClass c);
  TBevelShape Shape = bsBox;
  TBevelStyle Style = bsLowered;
};

struct TTimerDesc : TControlDesc {
  explicit TTimerDesc(TFormClass c);
  int32_t Interval = 1000;
};

struct TMyButtonDesc : TControlDesc {
  explicit TMyButtonDesc(TFormClass c);
  TPictureDesc ButtonUp, ButtonDown, ButtonOver, ButtonDisable;
  bool AutoSize = true, Down = false, AllowDown = false, MouseInControl = false,
       ShowCaption = false, Transparent = true;
};

struct TThumbnailDesc : TControlDesc {
  explicit TThumbnailDesc(TFormClass c);
  int32_t ColCount = 5, RowCount = 5, FixedCols = 0, FixedRows = 0;
  int32_t DefaultColWidth = 100, DefaultRowHeight = 80, GridLineWidth = 1;
  bool DefaultDrawing = false;
  TColor FixedColor = clBtnFace;
  uint32_t Options = goFixedVertLine | goFixedHorzLine;
  TScrollStyle ScrollBars = ssVertical;
  TBorderStyle BorderStyle = bsSingle;
  std::vector<int32_t> ColWidths, RowHeights;
  int32_t PictureWidth = 80, PictureHeight = 60;
  bool ShowCheckBox = false, ShowTitle = false, MultiRows = true;
  // The scale of the cell's own margins, frame and check box (ScaleForm sets the form's).
  TScaleRatio CellScale;
};
