// The class table's rows agree with each other and with what reads them: the builder finds a
// row by its name and by its class, the hosts cast a control's description by its kind and
// build every class of a kind alike.
#include <gtest/gtest.h>

#include <map>

#include "config/FormClasses.h"

namespace {
// The description type of each kind, which the hosts cast to.
bool DescriptionFitsKind(TControlKind kind, const TControlDesc* d) {
  switch (kind) {
  case TControlKind::Form: return dynamic_cast<const TWindowDesc*>(d);
  case TControlKind::Label: return dynamic_cast<const TLabelDesc*>(d);
  case TControlKind::Edit:
  case TControlKind::Memo: return dynamic_cast<const TEditDesc*>(d);
  case TControlKind::Button: return dynamic_cast<const TButtonDesc*>(d);
  case TControlKind::CheckBox: return dynamic_cast<const TCheckBoxDesc*>(d);
  case TControlKind::Panel: return dynamic_cast<const TPanelDesc*>(d);
  case TControlKind::PageControl: return dynamic_cast<const TPageControlDesc*>(d);
  case TControlKind::TabSheet: return dynamic_cast<const TTabSheetDesc*>(d);
  case TControlKind::Image: return dynamic_cast<const TImageDesc*>(d);
  case TControlKind::Shape: return dynamic_cast<const TShapeDesc*>(d);
  case TControlKind::Bevel: return dynamic_cast<const TBevelDesc*>(d);
  case TControlKind::Timer: return dynamic_cast<const TTimerDesc*>(d);
  case TControlKind::PictureButton: return dynamic_cast<const TMyButtonDesc*>(d);
  case TControlKind::ThumbnailGrid: return dynamic_cast<const TThumbnailDesc*>(d);
  }
  return false;
}

bool Publishes(TFormClass c, const std::string& name) {
  for (const std::string& n : FormPropertyNames(c))
    if (n == name) return true;
  return false;
}
} // namespace

TEST(FormClasses, EveryRowIsFoundAndAgreesWithItsKind) {
  std::map<TControlKind, bool> windowedOfKind;
  for (size_t i = 0; i < FormClasses().size(); ++i) {
    const TFormClassInfo& row = FormClasses()[i];
    SCOPED_TRACE(row.Name);
    // Found by its class (rows stand in the order of TFormClass) and by its name (no row
    // before it has the same name in another letter case).
    EXPECT_EQ(size_t(row.Class), i);
    EXPECT_EQ(FindFormClass(row.Name), &row);
    std::unique_ptr<TControlDesc> desc = CreateControl(row.Class);
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->Class, row.Class);
    EXPECT_TRUE(DescriptionFitsKind(row.Kind, desc.get()));
    bool windowed = windowedOfKind.emplace(row.Kind, row.Windowed).first->second;
    EXPECT_EQ(row.Windowed, windowed) << "another class of its kind is built otherwise";
    // A control in the Tab key's order is a window of its own; a click binding is its OnClick.
    EXPECT_TRUE(row.Windowed || !Publishes(row.Class, "TabOrder"));
    EXPECT_TRUE(!row.ClickBound || Publishes(row.Class, "OnClick"));
  }
}
