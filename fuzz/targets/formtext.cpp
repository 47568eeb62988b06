// The form-text reader and the form building on top of it: a text is read or refused with a
// message naming its line, and a text that reads either builds a control tree or is refused;
// a built tree scales for screens of other DPIs with every value kept inside 32 bits.
#include "FuzzCheck.h"
#include "config/FormBuilder.h"
#include "config/FormScale.h"
#include "config/FormText.h"
#include "core/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    FUZZ_CHECK(ReadFormText(text) != nullptr);
  } catch (const EError& e) {
    FUZZ_CHECK(!e.Message().empty());
    return 0;
  }
  try {
    std::unique_ptr<TControlDesc> root = CreateFormFromText(text);
    FUZZ_CHECK(root != nullptr);
    if (auto* w = dynamic_cast<TWindowDesc*>(root.get())) {
      ScaleForm(*root, FormScale(*w, 192));
      ScaleForm(*root, {4, 5});
    }
  } catch (const EError& e) {
    FUZZ_CHECK(!e.Message().empty());
  }
  return 0;
}
