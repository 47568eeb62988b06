#pragma once
// The 19 classes a form text may use, one row each, in registry order: everything the player
// knows of a class is in its row (its name, the kind of control it is on the screen, whether
// it is a window of its own, whether clicks on it run the window's bindings, the description
// it is built into, and the properties and events a form text may set on it). The builder,
// the configuration window and each toolkit's host read the facts from here; a host maps the
// kind to its widget.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ControlDesc.h"
#include "config/FormProperties.h"

// What a class is on the screen. Classes that differ only in what they publish share a kind
// (TQvPreview is an image, TMyShape a shape, TBitBtn a button), and the description of every
// class of a kind is of the type named here, which the hosts rely on.
enum class TControlKind : uint8_t {
  Form,          // TfmQvCOnfigWindow, TForm: TWindowDesc
  Label,         // TLabelDesc
  Edit,          // one line: TEditDesc
  Memo,          // TMyMemo, lines: TEditDesc
  Button,        // TButton, TBitBtn (which may have a glyph): TButtonDesc
  CheckBox,      // TCheckBoxDesc
  Panel,         // TPanelDesc
  PageControl,   // TPageControlDesc
  TabSheet,      // TTabSheetDesc
  Image,         // TImage, TQvPreview: TImageDesc
  Shape,         // TShape, TMyShape: TShapeDesc
  Bevel,         // TMyBevel: TBevelDesc
  Timer,         // no control, it only runs: TTimerDesc
  PictureButton, // TMyButton: TMyButtonDesc
  ThumbnailGrid, // TQvThumbnail2: TThumbnailDesc
};

struct TFormClassInfo {
  const char* Name; // the registered spelling: TfmQvCOnfigWindow, TForm, TLabel, ...
  TFormClass Class;
  TControlKind Kind;
  // A window of its own, which can hold other controls and take the focus; the others paint
  // on the window they stand in, and a timer is no control at all.
  bool Windowed = false;
  // A click on it runs the configuration window's binding of its name.
  bool ClickBound = false;
  // A new description of the class, in its state at creation.
  std::unique_ptr<TControlDesc> (*Create)(TFormClass) = nullptr;
  // The property groups; a row of a later group overrides one of the same name in an earlier
  // group (a form's own Width).
  std::vector<const TPropRows*> Properties = {};
  // The event names: shared groups, then the class's own.
  std::vector<const TEventNames*> Events = {};
  TEventNames OwnEvents = {};
};

// The rows, in registry order, which is the order of TFormClass.
const std::vector<TFormClassInfo>& FormClasses();
// The class registered under `name`, letters compared without regard to case; nullptr when
// there is none.
const TFormClassInfo* FindFormClass(std::string_view name);
// The row of a class.
const TFormClassInfo& FormClassOf(TFormClass c);

// A new description of the class, in its state at creation.
std::unique_ptr<TControlDesc> CreateControl(TFormClass c);
// Whether objects of the class are windows of their own.
bool IsWindowedClass(TFormClass c);
// Whether clicks on the class run the window's bindings: TLabel, TMyShape, TPanel, TMyBevel,
// TImage, TQvPreview, TBitBtn, TMyButton.
bool IsClickBound(TFormClass c);
// The names of the properties a form text may set on the class (events included), in table
// order.
std::vector<std::string> FormPropertyNames(TFormClass c);
