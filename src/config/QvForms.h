#pragma once
// The UI file: a count F, then F form blocks, each a counted form text, a counted action
// block and a counted trailing block that is skipped.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ActionList.h"
#include "config/ControlDesc.h"

class TQvForm {
public:
  std::string FormName;              // from the first line: "object <name>: <class>"
  std::vector<std::string> FormText; // the form text exactly as the UI file holds it
  TActionList Actions;
};

class TQvForms {
public:
  // ClearForms, then reads the UI file. Throws EError with "Cannot open file \"%s\". %s",
  // "'%s' is not a valid integer value" or "List index out of bounds (%d)"; forms added before
  // a failing block stay.
  void LoadFromFile(const std::string& path);
  // Reads a UI file's text (what LoadFromFile does after reading the file).
  void LoadFromText(std::string_view text);
  // Creates a form from its text (lines split at CR LF, LF or CR) and its action text.
  TQvForm& AddForm(std::string_view formText, std::string_view actionText);
  // The first form named `name`, letter case ignored; EError "List index out of bounds (-1)"
  // when there is none.
  TQvForm& FindForm(std::string_view name) const;
  void ClearForms() { FForms.clear(); }
  // The form text made ready for building: the root's class becomes TfmQvConfigWindow (and
  // FormName is set again from the first line), event lines ("On" not followed by a
  // lower-case letter), BorderIcons, BorderStyle, FormStyle and the first Visible line are
  // taken out; every kept line ends with CR LF. FormText itself stays as it is. A form without
  // lines gives EError "List index out of bounds (0)". With `origins`, it receives the line of
  // FormText (from 1) that each line of the result comes from.
  static std::string PrepareFormText(TQvForm& form, std::vector<int>* origins = nullptr);
  // Builds the window object tree from a prepared text (config/FormBuilder.h). The caller owns
  // the result.
  static std::unique_ptr<TControlDesc> CreateFormFromText(std::string_view text);

  int Count() const { return int(FForms.size()); }
  TQvForm& Form(int index) const { return *FForms.at(size_t(index)); }

private:
  std::vector<std::unique_ptr<TQvForm>> FForms;
};

// The form name of a form text's first line: without its first 7 characters, up to but not
// including the first ":"; no blanks are trimmed.
std::string FormNameOfLine(std::string_view firstLine);

// What configuration mode shows: the project's own configuration window when its UI file
// describes the form "MainWindow" (found as TQvForms::FindForm finds it), and the built-in
// settings dialog for a project whose UI file describes no such form (or no form at all).
enum class TConfigureWindow { SettingsDialog, MainWindow };
TConfigureWindow ConfigureWindowOf(const TQvForms& forms);
