// The UI file: form blocks, their form texts and action blocks.
#include "FuzzCheck.h"
#include "config/QvForms.h"
#include "core/Error.h"
#include "core/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TQvForms forms;
  try {
    forms.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const EError& e) {
    FUZZ_CHECK(!e.Message().empty());
  }
  // Runs after a refusal too, so whatever forms the reader kept before it threw must also pass
  // these checks.
  for (int i = 0; i < forms.Count(); ++i) {
    const TQvForm& form = forms.Form(i);
    // Compares names, not addresses, so a lookup that finds another form of the same name passes.
    FUZZ_CHECK(SameText(forms.FindForm(form.FormName).FormName, form.FormName));
    for (int a = 0; a < form.Actions.Count(); ++a)
      FUZZ_CHECK(form.Actions.FindAction(form.Actions.Name(a)) != nullptr);
  }
  return 0;
}
