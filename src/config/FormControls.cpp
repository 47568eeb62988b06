/*
 * Answers what a control's surroundings decide, by following Parent links up from it with a bound
 * on the steps, so that even a circular chain ends, and picks the button a dialog key clicks; no
 * description is changed.
 */
#include "config/FormControls.h"

namespace {
// Parent chains are as deep as the form text nests; a walk stops after this many steps.
constexpr size_t MaxDepth = 300;
} // namespace

const TFontDesc& EffectiveFont(const TControlDesc& c) {
  const TControlDesc* at = &c;
  for (size_t depth = 0; at->ParentFont && at->Parent && depth < MaxDepth; ++depth) at = at->Parent;
  return at->Font;
}

std::string HintOf(const TControlDesc& c) {
  const TControlDesc* at = &c;
  for (size_t depth = 0; at->ParentShowHint && at->Parent && depth < MaxDepth; ++depth)
    at = at->Parent;
  if (!at->ShowHint) return {};
  // ShowHint comes from where the walk ended, the text from the control itself. "Save|Save the
  // file" gives "Save"; without a bar, find gives npos and the whole text stays.
  return c.Hint.substr(0, c.Hint.find('|'));
}

TColor BackgroundColorOf(const TControlDesc& host) {
  const TControlDesc* d = &host;
  for (size_t depth = 0; d->Parent && depth < MaxDepth; ++depth) {
    TControlKind kind = FormClassOf(d->Class).Kind;
    if (kind == TControlKind::TabSheet) return clBtnFace;
    if (kind == TControlKind::Panel && !d->ParentColor) break;
    d = d->Parent;
  }
  return d->Color;
}

int32_t DialogKeyButton(bool escape, const std::vector<TDialogButton>& buttons, int32_t focused) {
  if (!escape && focused >= 0 && size_t(focused) < buttons.size() && buttons[size_t(focused)].Usable)
    return focused;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const TDialogButton& b = buttons[i];
    if (b.Usable && b.Desc && (escape ? b.Desc->Cancel : b.Desc->Default)) return int32_t(i);
  }
  return -1;
}
