/*
 * Builds a form from its text and lists what a viewer would miss in the result. CheckForm prepares
 * the text, builds the control tree, then walks first the components and then the bindings, adding
 * findings as it goes. Faults that prevent building are thrown as EError through FormErrorText
 * instead. Lines pass through two steps, from the prepared text back to the form text and then
 * through the caller's map, so that messages name a line the user can find.
 */
#include "app/tool/FormCheck.h"

#include "config/FormClasses.h"
#include "config/FormText.h"
#include "config/QvForms.h"
#include "core/Error.h"
#include "core/Text.h"

namespace {
// A null result marks a code without an action; CheckForm relies on that to report bindings that
// do nothing.
const char* ActionNameOf(int code) {
  switch (code) {
  case acOpenUrl: return "Open URL";
  case acShowWindow: return "Show window";
  case acNextPicture: return "Next picture";
  case acPreviousPicture: return "Previous picture";
  case acPreviewSelectedFile: return "Preview selected file";
  case acOpenSetting: return "Open setting";
  case acCloseWindow: return "Close window";
  case acSetWallpaper: return "Set as a Wallpaper";
  default: return nullptr;
  }
}

std::string ClickBoundNames() {
  std::string names;
  for (const TFormClassInfo& c : FormClasses())
    if (c.ClickBound) names += (names.empty() ? "" : ", ") + std::string(c.Name);
  return names;
}

// A control without a name is called by its class, so that a finding still names something.
std::string NameOf(const TControlDesc& c) {
  return c.Name.empty() ? c.ClassName : c.Name;
}
} // namespace

std::string FormClassNames() {
  std::string names;
  for (const TFormClassInfo& c : FormClasses()) names += (names.empty() ? "" : ", ") + std::string(c.Name);
  return names;
}

std::string FormErrorText(const std::string& reason, int line) {
  std::string text = reason;
  if (line > 0) text += " on line " + IntToStr(line);
  if (reason.starts_with("Class ") && reason.ends_with(" not found"))
    text += " (a form may use " + FormClassNames() + "; lagoon forms --classes lists them)";
  return text;
}

TCheckedForm CheckForm(TQvForm& form, const TQvForms* forms, const TFormLineMap& lineOf) {
  auto mapped = [&](int line) { return line > 0 && lineOf ? lineOf(line) : line; };
  if (form.FormText.empty())
    throw EError("the form text has no line (its line count is 0)");
  std::vector<int> origins;
  const std::string prepared = TQvForms::PrepareFormText(form, &origins);
  // A line of the prepared text as a line of the form text as the UI file holds it.
  auto lineOfPrepared = [&](int line) {
    return line >= 1 && size_t(line) <= origins.size() ? mapped(origins[size_t(line - 1)]) : 0;
  };
  TCheckedForm checked;
  try {
    checked.Root = TQvForms::CreateFormFromText(prepared);
  } catch (const EFormTextError& e) {
    // The builder's line refers to the prepared text, so it is translated before it is shown.
    throw EError(FormErrorText(e.Reason, lineOfPrepared(e.Line)));
  }
  const TControlDesc& root = *checked.Root;
  std::vector<TFormFinding>& out = checked.Findings;

  // What FormShow does to every component: visibility by Tag, tab sheets and timers apart.
  for (const TControlDesc* c : root.Components) {
    if (c->Class == TFormClass::TabSheet || c->Class == TFormClass::Timer) continue;
    // Only the lowest bit counts: Tag 2 gives 0 and is reported, Tag 3 gives 1 and is not.
    if ((c->Tag & 1) == 0)
      out.push_back({lineOfPrepared(c->Line), -1,
                     NameOf(*c) + " is hidden: its Tag is " + IntToStr(c->Tag) +
                         " (a control shows only when bit 0 of its Tag is set, as in Tag = 3)"});
  }

  const TActionList& actions = form.Actions;
  for (int k = 0; k < actions.Count(); ++k) {
    const std::string& name = actions.Name(k);
    const TAction& action = actions.Action(k);
    bool repeated = false;
    // Looks only at earlier bindings, so the first of a name is not reported. For the names A, B,
    // A the third is, and the continue spares it the checks below.
    for (int j = 0; j < k; ++j) repeated = repeated || SameText(actions.Name(j), name);
    if (repeated) {
      out.push_back({0, k, name + " has a second binding, which never runs: only the first acts"});
      continue;
    }
    const char* actionName = ActionNameOf(action.ActionCode);
    const TControlDesc* control = nullptr;
    for (const TControlDesc* c : root.Components)
      if (SameText(c->Name, name)) control = c;
    if (!control) {
      // With no control there is no line to name, so the finding carries 0 and the binding's index
      // k.
      out.push_back({0, k,
                     SameText(name, form.FormName)
                         ? "the binding of " + name + " names the form itself; only its controls "
                                                      "run bindings"
                         : form.FormName + " has no control named " + name});
    } else if (!IsClickBound(control->Class)) {
      out.push_back({lineOfPrepared(control->Line), k,
                     name + " is a " + control->ClassName +
                         ", whose clicks run no binding: its binding" +
                         (actionName ? std::string(" (") + actionName + ")" : std::string()) +
                         " never runs; the classes whose clicks do are " + ClickBoundNames()});
    }
    // Separate from the control tests above, so one binding can give two findings, such as a
    // missing control and a code without an action.
    if (!actionName)
      out.push_back({0, k, "the binding of " + name + " has the code " +
                               IntToStr(action.ActionCode) + ", which does nothing"});
    // Without forms the other windows are unknown, so the target is not checked.
    if (forms && action.ActionCode == acShowWindow) {
      const std::string target = Trim(action.Param1);
      bool found = false;
      for (int n = 0; n < forms->Count(); ++n) found = found || SameText(forms->Form(n).FormName, target);
      if (!found) out.push_back({0, k, "no form is named " + target});
    }
  }
  return checked;
}

// Only a text of nothing but blanks and line breaks is refused here; "0" is a valid file without
// forms and goes on to LoadFromText.
void LoadUiText(TQvForms& forms, const std::string& text, const std::string& name) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos)
    throw EError(name + " is empty: a UI file starts with the number of its forms (\"0\" for "
                        "none, and configuring then opens the player's settings dialog)");
  forms.LoadFromText(text);
}
