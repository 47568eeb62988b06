/*
 * Turns the stored description of a configuration window into what is shown and done, without
 * calling the window system. Placeholders are filled into the control tree once for the texts on
 * show, and into a copy of a binding at each click. A click goes through ActionOfClick, which
 * finds the binding, and then StepOfAction, which turns its code into a step for the caller to
 * carry out. The functions keep no state between calls; the tree functions change the tree they
 * are given.
 */
#include "config/ConfigWindow.h"

#include "config/FormClasses.h"
#include "config/QvForms.h"
#include "config/ThumbnailGrid.h"
#include "core/Text.h"
#include "project/QvCProject.h"

namespace {
// Copies the text between the hits and continues behind each hit, so inserted text is not searched
// again; that is what lets an apostrophe be replaced by two without looping. `from` must not be
// empty, or `pos` would never advance.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  std::string out;
  size_t pos = 0;
  for (;;) {
    size_t hit = text.find(from, pos);
    if (hit == std::string::npos) break;
    out.append(text, pos, hit - pos);
    out += to;
    pos = hit + from.size();
  }
  out.append(text, pos);
  return out;
}

void ReplaceInChildren(TControlDesc& container, const TQvCSetting& setting) {
  for (const auto& child : container.Children) {
    TControlDesc& c = *child;
    // Skips timers, and what is nested in a container that is not a window of its own.
    if (ParentControl(c) != &container) continue;
    switch (c.Class) {
    case TFormClass::Label:
    case TFormClass::BitBtn:
    case TFormClass::MyButton: c.Caption = ReplacePlaceholders(c.Caption, setting); break;
    case TFormClass::MyMemo: {
      auto& memo = static_cast<TEditDesc&>(c);
      // Replacement works on the memo's whole text, and the lines are split anew afterwards.
      memo.Lines = SplitLines(ReplacePlaceholders(memo.MemoText(), setting));
      break;
    }
    case TFormClass::Panel: ReplaceInChildren(c, setting); break;
    default: break;
    }
  }
}
} // namespace

std::string ReplacePlaceholders(std::string_view text, const TQvCSetting& setting) {
  std::string out(text);
  // The three passes run on each other's results: a ProductName that contains "<Website>" gets the
  // address in the last pass, while a Website that contains "<CompanyName>" keeps it. An
  // apostrophe in a value is doubled, so "Kid's" goes in as "Kid''s".
  out = ReplaceAll(out, "<ScreensaverName>", ReplaceAll(setting.ProductName, "'", "''"));
  out = ReplaceAll(out, "<CompanyName>", ReplaceAll(setting.Publisher, "'", "''"));
  out = ReplaceAll(out, "<Website>", ReplaceAll(setting.Website, "'", "''"));
  return out;
}

TControlDesc* ParentControl(const TControlDesc& c) {
  if (c.Class == TFormClass::Timer || !c.Parent || !IsWindowedClass(c.Parent->Class))
    return nullptr;
  return c.Parent;
}

void ApplyPlaceholders(TControlDesc& window, const TQvCSetting& setting) {
  window.Caption = ReplacePlaceholders(window.Caption, setting);
  ReplaceInChildren(window, setting);
}

void ApplyTagVisibility(TControlDesc& window) {
  for (TControlDesc* c : window.Components)
    if (c->Class != TFormClass::TabSheet && c->Class != TFormClass::Timer)
      c->Visible = (c->Tag & 1) != 0;
}

// The lower bound comes last, so that an empty list gives 0 and not -1. That 0 names no picture,
// so callers must check the count before using it. With 5 pictures, 5 becomes 4 and -1 becomes 0.
int32_t ClampPictureIndex(int64_t index, int32_t count) {
  if (index >= count) index = int64_t(count) - 1;
  if (index < 0) index = 0;
  return int32_t(index);
}

std::optional<TAction> ActionOfClick(const TQvForms& forms, std::string_view windowName,
                                     std::string_view controlName, const TQvCSetting& setting) {
  const TAction* action = forms.FindForm(windowName).Actions.FindAction(controlName);
  if (!action) return std::nullopt;
  // Works on a copy; the stored binding keeps its placeholders for the next click.
  TAction run = *action;
  run.Param1 = ReplacePlaceholders(run.Param1, setting);
  run.Param2 = ReplacePlaceholders(run.Param2, setting);
  run.Param3 = ReplacePlaceholders(run.Param3, setting);
  return run;
}

TWindowFrame WindowFrameOf(const TWindowDesc& w) {
  TWindowFrame fit;
  // NoFrame wins over Sizeable when both are set.
  fit.BorderStyle = w.NoFrame ? fbsNone : w.Sizeable ? fbsSizeable : fbsSingle;
  if (w.ShowButtons) fit.BorderIcons |= biSystemMenu;
  if (w.MaximizeButton) fit.BorderIcons |= biMaximize;
  if (w.MinimizeButton) fit.BorderIcons |= biMinimize;
  fit.Maximized = w.MaximizeOnShow;
  return fit;
}

TActionStep StepOfAction(const TAction& action, int32_t currentIndex, int32_t pictureCount) {
  TActionStep step;
  switch (action.ActionCode) {
  case acOpenUrl:
    step.Kind = TActionStep::OpenUrl;
    step.Target = action.Param1;
    break;
  case acShowWindow:
    step.Kind = TActionStep::ShowWindow;
    step.Target = Trim(action.Param1);
    break;
  case acNextPicture:
  case acPreviousPicture:
    step.Kind = TActionStep::SelectPicture;
    // Widened to 64 bits before the step, so it cannot overflow. There is no wrapping round: next
    // from index 4 of 5 gives 5, which is clamped back to 4.
    step.Picture = ClampPictureIndex(
        int64_t(currentIndex) + (action.ActionCode == acNextPicture ? 1 : -1), pictureCount);
    break;
  case acPreviewSelectedFile:
    // Without pictures the step stays Nothing, whereas the wallpaper step below keeps its kind and
    // has Picture -1.
    if (pictureCount > 0) {
      step.Kind = TActionStep::PreviewPicture;
      step.Picture = ClampPictureIndex(currentIndex, pictureCount);
    }
    break;
  case acOpenSetting: step.Kind = TActionStep::OpenSetting; break;
  case acCloseWindow: step.Kind = TActionStep::CloseWindow; break;
  case acSetWallpaper:
    step.Kind = TActionStep::SetWallpaper;
    if (pictureCount > 0) step.Picture = ClampPictureIndex(currentIndex, pictureCount);
    break;
  // Codes without a case, such as 7, give a step that does nothing.
  default: break;
  }
  return step;
}

bool IsOpenableAddress(std::string_view target) {
  std::string upper = UpperCase(target);
  for (std::string_view scheme : {"HTTP://", "HTTPS://", "MAILTO:"})
    if (upper.size() > scheme.size() && upper.starts_with(scheme)) return true;
  return false;
}

