#pragma once
// The properties a form text may set, in groups that the form classes share (the class table,
// config/FormClasses.h, lists the groups of each class): each row a property name as the text
// writes it (dotted for a sub-property, Font.Name) and the setter that reads its value into a
// control description, with the library's setter rules (a colour clears ParentColor, Checked
// sets State, ...). And the event names, which a form text may set without effect.
#include <vector>

#include "config/ControlDesc.h"

struct TFormValue;

// Reads `value` into the row's field of the description; false when the value does not fit
// the property ("Invalid property value"). A setter may throw EError with a message of its
// own (a grid's fixed columns). The description is of the type that the row's class creates.
using TPropSetter = bool (*)(TControlDesc&, const TFormValue&);
struct TPropRow {
  const char* Name;
  TPropSetter Set;
};
using TPropRows = std::vector<TPropRow>;
using TEventNames = std::vector<const char*>;

namespace FormProps {
// Every component; the controls; the controls that align and anchor; colour, font, caption.
extern const TPropRows Component, Control, Align, Anchor, Color, Font, Caption;
// Windows of their own: tab order and design size; 3-D look.
extern const TPropRows Win, Ctl3D;
// The forms, and the frame properties of the configuration window's base class.
extern const TPropRows Window, FormParent;
// One class (or a class and the one derived from it) each.
extern const TPropRows Label, EditCommon, Edit, Memo, Button, BitBtn, CheckBox, Panel,
    PageControl, TabSheet, Image, Shape, Bevel, Timer, MyButton, Thumbnail;

extern const TEventNames MouseEvents, ClickEvents, KeyEvents, WindowEvents;
} // namespace FormProps
