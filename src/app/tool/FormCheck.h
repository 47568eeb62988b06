#pragma once
// What the tool says about the forms of a UI file beyond what the player says: the line of a
// fault, the classes a form may use, and the controls a viewer will not see or whose clicks do
// nothing (hidden by their Tag, bound but of a class whose clicks run no binding, a binding
// that names no control), so that a window that builds but opens blank is noticed before it
// is packed. make-ui, forms and check share it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/ControlDesc.h"

class TQvForm;
class TQvForms;

// The line to name for a line of a form text as the UI file holds it (counted from 1); make-ui
// maps it to the line of the file the text was made from. None: the line itself.
using TFormLineMap = std::function<int(int)>;

// Something about a built form that a viewer will meet.
struct TFormFinding {
  int Line = 0;     // the line of the control concerned (after the line map); 0 for none
  int Binding = -1; // the binding concerned, its index in the form's Actions; -1 for none
  std::string Text; // what is wrong, naming the control
};

struct TCheckedForm {
  std::unique_ptr<TControlDesc> Root;
  std::vector<TFormFinding> Findings;
};

// Builds `form` as configuration mode builds it and looks at what was built: every control
// hidden by its Tag (bit 0 clear; tab sheets and timers are left alone, as the player leaves
// them), every binding whose control the form lacks, is the form itself or is of a class
// whose clicks run no binding, a second binding of a name, a code that does nothing, and,
// with `forms`, a "Show window" to a form the UI file lacks. A form that does not build
// throws EError with the player's message, " on line N" and, for an unknown class, the
// classes a form may use.
TCheckedForm CheckForm(TQvForm& form, const TQvForms* forms, const TFormLineMap& lineOf = {});

// A form-text or builder message with the line to name (0: none) and, for "Class X not
// found", the classes a form may use.
std::string FormErrorText(const std::string& reason, int line);

// "TfmQvCOnfigWindow, TForm, TLabel, ...": every class a form text may use, in registry order.
std::string FormClassNames();

// The UI file's text read as the player reads it, except that a text without any line (an
// empty file) is refused with a message that says so instead of the player's "List index out
// of bounds (0)". `name` names the file in that message.
void LoadUiText(TQvForms& forms, const std::string& text, const std::string& name);
