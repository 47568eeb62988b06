#include "config/ControlDesc.h"

// Each description starts from its class's state at creation.

TWindowDesc::TWindowDesc(TFormClass c) : TControlDesc(c) {
  // A window starts with its own colour and font instead of a parent's.
  Color = clBtnFace;
  ParentColor = false;
  ParentFont = false;
  if (c == TFormClass::ConfigWindow) {
    // The configuration window's own design, applied before the form text sets anything.
    Caption = "fmQvCOnfigWindow";
    Width = 339;
    Height = 478;
  } else {
    Width = 320;
    Height = 240;
  }
}

TLabelDesc::TLabelDesc(TFormClass c) : TControlDesc(c) {
  Width = 65;
  Height = 17;
}

TEditDesc::TEditDesc(TFormClass c) : TControlDesc(c) {
  Color = clWindow;
  ParentColor = false;
  TabStop = true;
  if (c == TFormClass::MyMemo) {
    Width = 185;
    Height = 89;
  } else {
    Width = 121;
    Height = 21;
  }
}

std::string TEditDesc::MemoText() const {
  std::string text;
  // Lines "a" and "b" give "a\r\nb\r\n"; no lines give an empty text.
  for (const std::string& line : Lines) text += line + "\r\n";
  return text;
}

TButtonDesc::TButtonDesc(TFormClass c) : TControlDesc(c) {
  Width = 75;
  Height = 25;
  TabStop = true;
}

TCheckBoxDesc::TCheckBoxDesc(TFormClass c) : TControlDesc(c) {
  Width = 97;
  Height = 17;
  TabStop = true;
}

TPanelDesc::TPanelDesc(TFormClass c) : TControlDesc(c) {
  Width = 185;
  Height = 41;
  // ParentColor stays true here, unlike for edits and thumbnail grids.
  Color = clBtnFace;
}

TPageControlDesc::TPageControlDesc(TFormClass c) : TControlDesc(c) {
  Width = 289;
  Height = 193;
  TabStop = true;
}

TTabSheetDesc::TTabSheetDesc(TFormClass c) : TControlDesc(c) {}

TImageDesc::TImageDesc(TFormClass c) : TControlDesc(c) {
  Width = 105;
  Height = 105;
}

TShapeDesc::TShapeDesc(TFormClass c) : TControlDesc(c) {
  Width = 65;
  Height = 65;
}

TBevelDesc::TBevelDesc(TFormClass c) : TControlDesc(c) {
  Width = 50;
  Height = 50;
}

TTimerDesc::TTimerDesc(TFormClass c) : TControlDesc(c) {}

TMyButtonDesc::TMyButtonDesc(TFormClass c) : TControlDesc(c) {}

TThumbnailDesc::TThumbnailDesc(TFormClass c) : TControlDesc(c) {
  Width = 350;
  Height = 250;
  Color = clWindow;
  ParentColor = false;
  TabStop = true;
}
