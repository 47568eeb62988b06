#include "config/FormClasses.h"

#include "core/Error.h"
#include "core/Text.h"

namespace {
template <typename D>
std::unique_ptr<TControlDesc> Make(TFormClass c) {
  return std::make_unique<D>(c);
}
} // namespace

const std::vector<TFormClassInfo>& FormClasses() {
  using K = TControlKind;
  using namespace FormProps;
  static const std::vector<TFormClassInfo> classes = {
      {.Name = "TfmQvCOnfigWindow", .Class = TFormClass::ConfigWindow, .Kind = K::Form,
       .Windowed = true, .Create = Make<TWindowDesc>,
       .Properties = {&Component, &Control, &Color, &Font, &Caption, &Ctl3D, &Window,
                      &FormParent},
       .Events = {&ClickEvents, &MouseEvents, &WindowEvents}},
      {.Name = "TForm", .Class = TFormClass::Form, .Kind = K::Form,
       .Windowed = true, .Create = Make<TWindowDesc>,
       .Properties = {&Component, &Control, &Color, &Font, &Caption, &Ctl3D, &Window},
       .Events = {&ClickEvents, &MouseEvents, &WindowEvents}},
      {.Name = "TLabel", .Class = TFormClass::Label, .Kind = K::Label,
       .ClickBound = true, .Create = Make<TLabelDesc>,
       .Properties = {&Component, &Control, &Align, &Anchor, &Color, &Font, &Caption, &Label},
       .Events = {&ClickEvents, &MouseEvents}},
      {.Name = "TEdit", .Class = TFormClass::Edit, .Kind = K::Edit,
       .Windowed = true, .Create = Make<TEditDesc>,
       .Properties = {&Component, &Control, &Anchor, &Color, &Font, &Win, &Ctl3D, &EditCommon,
                      &Edit},
       .Events = {&ClickEvents, &MouseEvents, &KeyEvents},
       .OwnEvents = {"OnChange"}},
      {.Name = "TButton", .Class = TFormClass::Button, .Kind = K::Button,
       .Windowed = true, .Create = Make<TButtonDesc>,
       .Properties = {&Component, &Control, &Anchor, &Font, &Caption, &Win, &Button},
       .Events = {&ClickEvents, &MouseEvents, &KeyEvents}},
      {.Name = "TBitBtn", .Class = TFormClass::BitBtn, .Kind = K::Button,
       .Windowed = true, .ClickBound = true, .Create = Make<TButtonDesc>,
       .Properties = {&Component, &Control, &Anchor, &Font, &Caption, &Win, &Button, &BitBtn},
       .Events = {&ClickEvents, &MouseEvents, &KeyEvents}},
      {.Name = "TCheckBox", .Class = TFormClass::CheckBox, .Kind = K::CheckBox,
       .Windowed = true, .Create = Make<TCheckBoxDesc>,
       .Properties = {&Component, &Control, &Anchor, &Color, &Font, &Caption, &Win, &Ctl3D,
                      &CheckBox},
       .Events = {&ClickEvents, &MouseEvents, &KeyEvents}},
      {.Name = "TPanel", .Class = TFormClass::Panel, .Kind = K::Panel,
       .Windowed = true, .ClickBound = true, .Create = Make<TPanelDesc>,
       .Properties = {&Component, &Control, &Align, &Anchor, &Color, &Font, &Caption, &Win,
                      &Ctl3D, &Panel},
       .Events = {&ClickEvents, &MouseEvents},
       .OwnEvents = {"OnEnter", "OnExit", "OnResize"}},
      {.Name = "TPageControl", .Class = TFormClass::PageControl, .Kind = K::PageControl,
       .Windowed = true, .Create = Make<TPageControlDesc>,
       .Properties = {&Component, &Control, &Align, &Anchor, &Font, &Win, &PageControl},
       .Events = {&MouseEvents},
       .OwnEvents = {"OnChange", "OnChanging", "OnEnter", "OnExit"}},
      {.Name = "TTabSheet", .Class = TFormClass::TabSheet, .Kind = K::TabSheet,
       .Windowed = true, .Create = Make<TTabSheetDesc>,
       .Properties = {&Component, &Control, &Font, &Caption, &TabSheet},
       .Events = {&MouseEvents},
       .OwnEvents = {"OnShow", "OnHide", "OnEnter", "OnExit", "OnResize"}},
      {.Name = "TImage", .Class = TFormClass::Image, .Kind = K::Image,
       .ClickBound = true, .Create = Make<TImageDesc>,
       .Properties = {&Component, &Control, &Align, &Anchor, &Image},
       .Events = {&ClickEvents, &MouseEvents}},
      {.Name = "TShape", .Class = TFormClass::Shape, .Kind = K::Shape,
       .Create = Make<TShapeDesc>,
       .Properties = {&Component, &Control, &Align, &Anchor, &Shape},
       .Events = {&MouseEvents}},
      {.Name = "TTimer", .Class = TFormClass::Timer, .Kind = K::Timer,
       .Create = Make<TTimerDesc>,
       .Properties = {&Component, &Timer},
       .OwnEvents = {"OnTimer"}},
      {.Name = "TMyButton", .Class = TFormClass::MyButton, .Kind = K::PictureButton,
       .ClickBound = true, .Create = Make<TMyButtonDesc>,
       .Properties = {&Component, &Control, &Align, &Anchor, &Font, &Caption, &MyButton},
       .Events = {&ClickEvents, &MouseEvents},
       .OwnEvents = {"OnMousePressed"}},
      {.Name = "TMyShape", .Class = TFormClass::MyShape, .Kind = K::Shape,
       .ClickBound = true, .Create = Make<TShapeDesc>,
       .Properties = {&Component, &Control, &Align, &Anchor, &Shape},
       .Events = {&MouseEvents},
       .OwnEvents = {"OnClick"}},
      {.Name = "TMyBevel", .Class = TFormClass::MyBevel, .Kind = K::Bevel,
       .ClickBound = true, .Create = Make<TBevelDesc>,
       .Properties = {&Component, &Control, &Align, &Anchor, &Bevel},
       .Events = {&MouseEvents},
       .OwnEvents = {"OnClick"}},
      {.Name = "TMyMemo", .Class = TFormClass::MyMemo, .Kind = K::Memo,
       .Windowed = true, .Create = Make<TEditDesc>,
       .Properties = {&Component, &Control, &Align, &Anchor, &Color, &Font, &Win, &Ctl3D,
                      &EditCommon, &Memo},
       .Events = {&ClickEvents, &MouseEvents, &KeyEvents},
       .OwnEvents = {"OnChange"}},
      {.Name = "TQvPreview", .Class = TFormClass::QvPreview, .Kind = K::Image,
       .ClickBound = true, .Create = Make<TImageDesc>,
       .Properties = {&Component, &Control, &Align, &Anchor, &Image},
       .Events = {&ClickEvents, &MouseEvents}},
      {.Name = "TQvThumbnail2", .Class = TFormClass::QvThumbnail2, .Kind = K::ThumbnailGrid,
       .Windowed = true, .Create = Make<TThumbnailDesc>,
       .Properties = {&Component, &Control, &Align, &Anchor, &Color, &Font, &Win, &Ctl3D,
                      &Thumbnail},
       .Events = {&ClickEvents, &MouseEvents, &KeyEvents},
       .OwnEvents = {"OnDrawCell", "OnSelectCell", "OnTopLeftChanged", "OnSelectItem"}},
  };
  return classes;
}

const TFormClassInfo* FindFormClass(std::string_view name) {
  for (const TFormClassInfo& info : FormClasses())
    if (SameText(info.Name, name)) return &info;
  return nullptr;
}

const TFormClassInfo& FormClassOf(TFormClass c) {
  const std::vector<TFormClassInfo>& classes = FormClasses();
  size_t i = size_t(c);
  if (i >= classes.size() || classes[i].Class != c) throw EError("Class not registered");
  return classes[i];
}

std::unique_ptr<TControlDesc> CreateControl(TFormClass c) {
  return FormClassOf(c).Create(c);
}

bool IsWindowedClass(TFormClass c) {
  return FormClassOf(c).Windowed;
}

bool IsClickBound(TFormClass c) {
  return FormClassOf(c).ClickBound;
}

std::vector<std::string> FormPropertyNames(TFormClass c) {
  const TFormClassInfo& info = FormClassOf(c);
  std::vector<std::string> names;
  auto add = [&](const char* n) {
    for (const std::string& have : names)
      if (SameText(have, n)) return;
    names.push_back(n);
  };
  for (const TPropRows* rows : info.Properties)
    for (const TPropRow& row : *rows) add(row.Name);
  for (const TEventNames* events : info.Events)
    for (const char* n : *events) add(n);
  for (const char* n : info.OwnEvents) add(n);
  return names;
}
