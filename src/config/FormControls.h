#pragma once
// What every toolkit's host of a form needs to know of its controls beyond their own
// descriptions: the font a control draws with, the hint it shows, the colour a window paints
// under the controls it holds, the keyboard order of the windowed controls of one parent, the
// button that Return or Escape clicks.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "config/ControlDesc.h"
#include "config/FormClasses.h"

// The font a control draws with: its own, or (ParentFont) that of the object it is in.
const TFontDesc& EffectiveFont(const TControlDesc& c);

// The hint a control shows when the pointer rests on it: the part of Hint before the first
// "|", when its ShowHint (or, ParentShowHint, that of the object it is in) is set; empty
// when it shows none.
std::string HintOf(const TControlDesc& c);

// The colour a window of the form (the form, a panel, a tab sheet's page) paints under the
// windowless controls it holds: a tab sheet and whatever it holds clBtnFace; a panel with its
// own colour that colour; otherwise the colour of the nearest such object up to the form's.
TColor BackgroundColorOf(const TControlDesc& host);

// The windowed controls among `controls` (children of one parent) in keyboard order: by
// TabOrder, those of equal TabOrder in creation order.
template <typename T, typename DescOf>
void SortByTabOrder(std::vector<T*>& controls, DescOf descOf);

// A button as the Return and Escape keys see it.
struct TDialogButton {
  const TButtonDesc* Desc = nullptr;
  bool Usable = false; // shown and enabled
};
// The button that the key clicks: for Return the focused button when it is usable, else the
// first usable Default button; for Escape the first usable Cancel button; -1 for none.
// `buttons` are the form's buttons in creation order, `focused` the index of the focused one
// (-1 when the focus is elsewhere).
int32_t DialogKeyButton(bool escape, const std::vector<TDialogButton>& buttons, int32_t focused);

template <typename T, typename DescOf>
void SortByTabOrder(std::vector<T*>& controls, DescOf descOf) {
  std::stable_sort(controls.begin(), controls.end(), [&](T* a, T* b) {
    return descOf(a)->TabOrder < descOf(b)->TabOrder;
  });
}
